#include "views/Editor.h"

#include "base/Assert.h"
#include "files/ReplaceFile.h"
#include "model/Selection.h"
#include "platform/MemoryRefusal.h"
#include "views/Framing.h"
#include "views/MakePane.h"
#include "views/PerspectivePane.h"
#include "views/ReferenceImage.h"
#include "views/tools/TypedValue.h"
#include "geometry/MirrorSelection.h"
#include "document/UnusedVerts.h"

namespace {

// The pane as the document's views know it (so that an update skips the
// pane that sent it), or nullptr for a pane that does not follow the document.
DocumentView* AsDocumentView(Pane& pane) { return dynamic_cast<DocumentView*>(&pane); }

}  // namespace

// A headless pane window whose status text is the editor's status bar.
class Editor::StatusHost : public RecordingPaneHost {
public:
    StatusHost(Editor& editor, int width, int height)
        : RecordingPaneHost(width, height), editor_(editor) {}
    void SetStatusText(const std::string& text) override {
        RecordingPaneHost::SetStatusText(text);
        editor_.SetStatus(text);
    }

private:
    Editor& editor_;
};

Editor::Editor(Profile& profile, std::array<PaneHost*, kPaneCount> hosts) : files_(doc_, profile) {
    doc_.KeepSelectionInSteps(&session_.selection);
    for (int i = 0; i < kPaneCount; ++i) {
        if (hosts[i]) {
            hosts_[i] = hosts[i];
        } else {
            ownHosts_[i] = std::make_unique<StatusHost>(*this, kPaneInitialWidth, kPaneInitialHeight);
            hosts_[i] = ownHosts_[i].get();
        }
    }
    for (int i = 0; i < kPaneCount; ++i) {
        panes_[i] = MakeModelPane(session_, doc_, PaneKindAt(i).kind, hosts_[i]);
        panes_[i]->OnCreate();
        panes_[i]->OnSize(hosts_[i]->ClientWidth(), hosts_[i]->ClientHeight());
    }
    // A new or opened document shares no vertex or poly with the old one, so
    // the Selection's lists are emptied whenever the document is replaced.
    files_.SetOnReplaced([this] {
        session_.selection.Clear();
        // The pictures to model over come with the model they belong to.
        LoadReferences(*this);
        doc_.UpdateAllViews(nullptr);
        if (!doc_.PathName().empty()) FrameOpenedModel(*this);
    });
    doc_.OnNewDocument();
}

Editor::~Editor() {
    // The panes go first: they unregister from the document.
    for (auto& pane : panes_) pane.reset();
}

void Editor::SetActivePane(int index) {
    if (index < 0 || index >= kPaneCount) return;
    active_ = index;
    if (maximized_ >= 0 && maximized_ != index) SetMaximizedPane(index);
}

void Editor::PlacePane(int index, std::unique_ptr<::Pane> pane) {
    QUARN_ASSERT(index >= 0 && index < kPaneCount, "a pane slot out of range");
    // The old pane goes first: a model pane unregisters from the document
    // and the session as it goes.
    panes_[index] = std::move(pane);
    panes_[index]->SetHost(hosts_[index]);
    panes_[index]->OnCreate();
    panes_[index]->OnSize(hosts_[index]->ClientWidth(), hosts_[index]->ClientHeight());
}

PerspectivePane* Editor::PerspectivePane() {
    if (::PerspectivePane* registered = session_.view.perspectiveView) return registered;
    for (auto& pane : panes_) {
        ModelView* model = pane->AsModelView();
        if (::PerspectivePane* perspective = model ? model->AsPerspective() : nullptr) return perspective;
    }
    return nullptr;
}

// ---- commands -----------------------------------------------------------------

CommandState Editor::StateFor(::Pane& pane) {
    const ModelView* model = pane.AsModelView();
    const Selection& sel = session_.selection;
    CommandState s;
    s.selectedVerts = sel.VertexCount();
    s.selectedEdges = sel.EdgeCount();
    s.selectionMode = sel.Mode();
    s.selectedPolys = sel.PolyCount();
    s.editMode = model ? model->GetEditMode() : EditMode::Select;
    s.gridSnap = session_.view.gridSnap;
    s.paneShowsModel = model != nullptr;
    s.paneIsPerspective = model && model->IsPerspective();
    s.perspectiveExists = PerspectivePane() != nullptr;
    for (const auto& surface : doc_.surfaces)
        if (surface->selected) ++s.chosenSurfaces;
    s.modelVerts = doc_.model.VertexCount();
    s.undoPosition = doc_.UndoPosition();
    s.redoCount = doc_.RedoCount();
    s.toolbarShown = toolbarShown_;
    s.statusBarShown = statusBarShown_;
    s.paneMaximized = maximized_ >= 0;
    s.recentFiles = files_.Recent().Count();
    if (const ::PerspectivePane* perspective = PerspectivePane()) s.perspectiveMode = perspective->GetRenderMode();
    s.groundGrid = session_.view.groundGrid;
    s.flatShading = session_.view.flatShading != 0;
    s.uvStretch = session_.view.uvStretch;
    s.symmetryX = session_.view.symmetryX != 0;
    return s;
}

Pane& Editor::Target(const CommandInfo& info, ::Pane& pane) {
    if (info.paneUse != PaneUse::Perspective) return pane;
    const ModelView* model = pane.AsModelView();
    if (model && model->IsPerspective()) return pane;
    ::PerspectivePane* perspective = PerspectivePane();
    // The enabling rule refuses a perspective row when there is no perspective pane.
    QUARN_ASSERT(perspective, "a perspective command with no perspective pane");
    return *perspective;
}

ModelView& CommandCall::ModelPane() const {
    ModelView* model = pane.AsModelView();
    QUARN_ASSERT(model, "a model-pane command sent to a pane that shows no model");
    return *model;
}

PerspectivePane& CommandCall::Perspective() const {
    ::PerspectivePane* perspective = ModelPane().AsPerspective();
    QUARN_ASSERT(perspective, "a perspective command sent to a flat pane");
    return *perspective;
}

bool Editor::IsEnabled(int id) {
    const CommandInfo* info = FindCommand(id);
    return info && info->handler && ::IsEnabled(*info, StateFor(Active()));
}

bool Editor::IsChecked(int id) {
    const CommandInfo* info = FindCommand(id);
    return info && ::IsChecked(*info, StateFor(Active()));
}

MenuItemText Editor::ItemText(int id) {
    if (id == CommandId::Undo) return UndoItemText(doc_.UndoPosition(), doc_.UndoLabel());
    if (id == CommandId::Redo) return RedoItemText(doc_.RedoCount(), doc_.RedoLabel());
    int recent = id - CommandId::RecentFile;
    if (recent >= 0 && recent < CommandId::kRecentFileCount && recent < files_.Recent().Count())
        return {files_.Recent().MenuText(recent), true};
    const CommandInfo* info = FindCommand(id);
    if (!info) return {"", false};
    return {info->menuText, IsEnabled(id)};
}

Editor::Outcome Editor::Execute(int id) { return ExecuteOn(id, Active()); }

Editor::Outcome Editor::ExecuteOn(int id, ::Pane& pane) {
    const CommandInfo* info = FindCommand(id);
    if (!info) return Outcome::Unknown;
    // The rule is asked again here: a key or a script can send a command
    // whose menu item is greyed.
    const CommandState state = StateFor(pane);
    if (!info->handler) return Outcome::Disabled;
    if (!::IsEnabled(*info, state)) return PaneFits(*info, state) ? Outcome::Disabled : Outcome::NotForPane;
    ::Pane& target = Target(*info, pane);
    CommandCall call{*this, target, *info};
    // Every file a command writes over (saves, exports, textures) follows
    // the user's choice of keeping the previous version.
    const BackupChoice backups(doc_.keepBackups);
    RunRefusingExhaustion(*info, [&] {
        if (info->bothHalves && session_.view.symmetryX) SelectMirrorImages(doc_.model, session_.selection, Edges());
        if (info->handler(call) && info->end == CommandEnd::CommitStep) CommitStep(target, info->undoLabel);
        // Any Recompute may have purged unused vertices at the user's word.
        session_.selection.FollowRenumbering(doc_.model);
    });
    FollowModeChange();
    return Outcome::Done;
}

void Editor::FollowModeChange() {
    std::array<EditMode, kPaneCount> now{};
    for (int i = 0; i < kPaneCount; ++i)
        if (const ModelView* pane = ModelPane(i)) now[i] = pane->GetEditMode();
    for (int i = 0; session_.view.oneDragModes && i < kPaneCount; ++i) {
        if (now[i] == lastModes_[i]) continue;
        const EditMode mode = now[i];
        for (int j = 0; j < kPaneCount; ++j) {
            ModelView* pane = ModelPane(j);
            if (!pane) continue;
            pane->SetEditMode(mode);
            now[j] = mode;
        }
        break;
    }
    lastModes_ = now;
}

void Editor::RunRefusingExhaustion(const CommandInfo& info, const std::function<void()>& work) {
    // Commands nest (the Polygon dialog's buttons run commands), so each
    // depth keeps its own checkpoint; the storage stays for the next command.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } nested(depth_);
    const size_t level = static_cast<size_t>(depth_ - 1);
    Checkpoint* kept = nullptr;
    RefuseOnExhaustion(
        std::string("for ") + info.name,
        [&] {
            if (checkpoints_.size() <= level) checkpoints_.resize(level + 1);
            if (!checkpoints_[level]) checkpoints_[level] = std::make_unique<Checkpoint>();
            Checkpoint& slot = *checkpoints_[level];
            slot.document.Take(doc_, DocumentCheckpoint::Images::Shared);
            slot.selection = session_.selection;
            kept = &slot;
            work();
            slot.document.Release();
        },
        [&] {
            // Before the checkpoint stood, nothing had changed.  A step taken
            // since holds the finished change: it stays, and the lists follow
            // its marks.  Otherwise the document and the selection go back.
            if (kept && kept->document.HistoryUnchanged(doc_)) {
                kept->document.Restore(doc_);
                session_.selection = std::move(kept->selection);
            } else if (kept) {
                // The step stands: the shares of what it replaced go now.
                kept->document.Release();
            }
            AfterRefusal();
        });
}

bool Editor::RunGuarded(const std::string& tail, const std::function<void()>& work) {
    return RefuseOnExhaustion(tail, work, [this] { AfterRefusal(); });
}

void Editor::AfterRefusal() {
    try {
        session_.selection.FollowRenumbering(doc_.model);
        Redraw(Active());
    } catch (const std::bad_alloc&) {
        // The lists keep what they named and the panes redraw at their next
        // paint; the next command that rebuilds the lists brings them in line.
    } catch (const std::length_error&) {
    }
}

Editor::Outcome Editor::Key(const KeyChord& chord) {
    if (TypeIntoDrag(chord)) return Outcome::Done;
    int id = FindAccelerator(chord);
    if (id == 0) return Outcome::Unknown;
    return Execute(id);
}

bool Editor::TypeIntoDrag(const KeyChord& chord) {
    if (!session_.view.typedDragValues) return false;
    const std::optional<TypedKey> key = TypedKeyOfChord(chord);
    if (!key) return false;
    // One mouse: at most one pane has a drag under way.
    for (int i = 0; i < kPaneCount; ++i)
        if (ModelView* pane = ModelPane(i); pane && pane->DragInProgress()) return pane->TypeIntoDrag(*key);
    return false;
}

// ---- common ends ----------------------------------------------------------------

void Editor::CommitStep(::Pane& pane, const char* label) {
    RecomputeAndAsk(doc_.model);
    // A purge at the Recompute renumbers; the step holds the lists as they follow it.
    session_.selection.FollowRenumbering(doc_.model);
    // The edit may have removed edges the selection names; the step holds
    // only edges the model has.
    if (session_.selection.EdgeCount() > 0) session_.selection.DropMissingEdges(Edges());
    doc_.PushUndo(label ? label : "");
    pane.Invalidate(true);
    doc_.SetModifiedFlag(true);
    UpdateOtherPanes(pane);
}

const EdgeIndex& Editor::Edges() {
    session_.edges.Refresh(doc_.model);
    return session_.edges;
}

void Editor::ClearAll() {
    doc_.ClearMarks();
    session_.selection.Clear();
}

void Editor::Redraw(::Pane& pane) {
    pane.Invalidate(true);
    UpdateOtherPanes(pane);
}

void Editor::UpdateOtherPanes(::Pane& sender) { doc_.UpdateAllViews(AsDocumentView(sender)); }

// ---- the shell's state ------------------------------------------------------------

void Editor::SetToolbarShown(bool shown) {
    toolbarShown_ = shown;
    if (shell_.showToolbar) shell_.showToolbar(shown);
}

void Editor::SetStatusBarShown(bool shown) {
    statusBarShown_ = shown;
    if (shell_.showStatusBar) shell_.showStatusBar(shown);
}

void Editor::SetMaximizedPane(int index) {
    maximized_ = index >= 0 && index < kPaneCount ? index : -1;
    if (shell_.maximizePane) shell_.maximizePane(maximized_);
}

void Editor::RequestExit() {
    exitRequested_ = true;
    if (shell_.exit) shell_.exit();
}
