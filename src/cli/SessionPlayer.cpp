#include "cli/SessionPlayer.h"

#include <fstream>

#include "files/ReplaceFile.h"
#include "formats/FormatTable.h"
#include "model/Selection.h"
#include "platform/Dialog.h"
#include "views/EditorSession.h"
#include "views/ModelView.h"
#include "views/PanePicture.h"

namespace {

// What the box of a refused line names, for lines that are no command.
constexpr char kLineOutOfMemory[] = "to finish that action";

MessageAnswer AnswerFromWord(const std::string& word) {
    if (word == "cancel") return MessageAnswer::Cancel;
    if (word == "yes") return MessageAnswer::Yes;
    if (word == "no") return MessageAnswer::No;
    return MessageAnswer::Ok;
}

void WriteIntArray(JsonWriter& out, const std::vector<int32_t>& values) {
    out.BeginArray();
    for (int32_t v : values) out.Int(v);
    out.EndArray();
}

}  // namespace

SessionPlayer::SessionPlayer(FILE* err) : err_(err) {
    messages_.SetEcho([this](const HeadlessMessages::Box& box) {
        log_.push_back({box.caption, box.text, AnswerName(box.answer)});
        if (err_) std::fprintf(err_, "%s: %s\n", box.caption.c_str(), box.text.c_str());
    });
    ui_.SetDriver([this](Dialog& dialog) { DriveDialog(dialog); });
    editor_ = std::make_unique<Editor>(profile_);
    // A script plays the same way for everyone: the convention items stay
    // Classic even when it changes them in the Preferences dialog.
    editor_->Session().classicConventions = true;
}

SessionPlayer::~SessionPlayer() { editor_.reset(); }

// ---- playing ----------------------------------------------------------------------

int SessionPlayer::PlayFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = "cannot read the script " + path;
        Note(error_);
        return kFailed;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return Play(lines);
}

int SessionPlayer::Play(const std::vector<std::string>& lines) {
    lines_ = lines;
    next_ = 0;
    status_ = kPlayed;
    stopped_ = false;
    error_.clear();
    ScriptLine line;
    while (!stopped_ && NextLine(line)) {
        if (hook_) hook_(line.number, false);
        // Commands, opens, saves and texture loads refuse their own lack of
        // memory; whatever else runs out of it is refused here, line by line,
        // and the session goes on.
        bool goOn = true;
        editor_->RunGuarded(kLineOutOfMemory, [&] { goOn = PlayLine(line); });
        if (!goOn) break;
        if (hook_) hook_(line.number, true);
        if (editor_->ExitRequested()) break;
    }
    return status_;
}

bool SessionPlayer::NextLine(ScriptLine& line) {
    while (next_ < lines_.size()) {
        const int number = static_cast<int>(next_) + 1;
        std::string why;
        if (!ParseScriptLine(lines_[next_++], number, line, why)) {
            line.number = number;
            line.source = lines_[next_ - 1];
            return Stop(line, why);
        }
        if (line.kind != ScriptLine::Kind::Blank) return true;
    }
    return false;
}

bool SessionPlayer::Stop(const ScriptLine& line, const std::string& why) {
    error_ = "line " + std::to_string(line.number) + ": " + why + ": \"" + line.source + "\"";
    Note(error_);
    status_ = kBadScript;
    stopped_ = true;
    return false;
}

namespace {

// Commands that write a file the user chose, besides the script's own save
// lines: a failure among them fails the script as a failed save does.
bool WritesAFile(int id) {
    return id == CommandId::FileSave || id == CommandId::FileSaveAs || id == CommandId::FileExport ||
           FormatForExportCommand(id) != nullptr;
}

}  // namespace

void SessionPlayer::NoteFailedSave() {
    // A save or export the user cancelled is no failure; one that was refused
    // or could not write is.
    if (editor_->Doc().LastWrite() == WriteEnd::Failed) status_ = kFailed;
}

void SessionPlayer::Note(const std::string& text) {
    if (err_) std::fprintf(err_, "quarn run: %s\n", text.c_str());
}

void SessionPlayer::LogDisabled(const char* name, bool notForPane) {
    log_.push_back({"disabled", name, ""});
    if (!err_) return;
    if (notForPane)
        std::fprintf(err_, "disabled: %s (the active pane shows no model)\n", name);
    else
        std::fprintf(err_, "disabled: %s\n", name);
}

bool SessionPlayer::PlayLine(const ScriptLine& line) {
    using K = ScriptLine::Kind;
    Editor& editor = *editor_;
    if (line.IsDialogLine()) return Stop(line, "no dialog is open");
    if (PassiveLine(line)) return true;
    switch (line.kind) {
        case K::New: Command(line, CommandId::FileNew, nullptr); return true;
        case K::Open: editor.Files().Open(line.text); return true;
        case K::Save: {
            editor.Doc().ForgetLastWrite();
            Command(line, CommandId::FileSave, nullptr);
            NoteFailedSave();
            return true;
        }
        case K::SaveAs: {
            editor.Doc().ForgetLastWrite();
            editor.Files().SaveTo(line.text);
            NoteFailedSave();
            return true;
        }
        case K::Import:
        case K::Export: {
            // The path is the file dialog's answer; a refused command asks
            // nothing, so nothing is queued for it.
            const int id = line.kind == K::Import ? CommandId::FileImport : CommandId::FileExport;
            if (editor.IsEnabled(id)) ui_.QueueFile(line.text);
            editor.Doc().ForgetLastWrite();
            Command(line, id, nullptr);
            if (line.kind == K::Export) NoteFailedSave();
            return true;
        }
        case K::Pane: editor.SetActivePane(line.pane); return true;
        case K::Command: {
            const CommandInfo* info = line.id ? FindCommand(line.id) : FindCommandByName(line.text);
            if (!info) return Stop(line, "unknown command");
            editor.Doc().ForgetLastWrite();
            Command(line, info->id, info->name);
            if (WritesAFile(info->id)) NoteFailedSave();
            return true;
        }
        case K::Key: {
            if (editor.TypeIntoDrag(line.chord)) return true;
            const int id = FindAccelerator(line.chord);
            if (id) Command(line, id, nullptr);  // keys that are no accelerator do nothing
            return true;
        }
        case K::Mouse: Mouse(line); return true;
        case K::Wheel: {
            Pane& pane = editor.Pane(line.pane);
            pane.OnMouseWheel(line.values[0], pane.ClientWidth() / 2, pane.ClientHeight() / 2, 0);
            return true;
        }
        case K::Resize: {
            if (RecordingPaneHost* host = editor.HeadlessHost(line.pane)) {
                host->width = line.values[0];
                host->height = line.values[1];
            }
            editor.Pane(line.pane).OnSize(line.values[0], line.values[1]);
            editor.Pane(line.pane).Invalidate(true);
            return true;
        }
        default: return Stop(line, "unknown line");
    }
}

bool SessionPlayer::PassiveLine(const ScriptLine& line) {
    using K = ScriptLine::Kind;
    switch (line.kind) {
        case K::Answer: messages_.Queue(AnswerFromWord(line.text)); return true;
        case K::File:
            if (line.cancelled)
                ui_.QueueFileCancel();
            else
                ui_.QueueFile(line.text);
            return true;
        case K::Color:
            if (line.cancelled) {
                ui_.QueueColorCancel();
            } else {
                // RRGGBB as written; the colour chooser answers 0x00BBGGRR.
                const unsigned c = line.colour;
                ui_.QueueColor(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
            }
            return true;
        case K::Dump: Dump(line.text); return true;
        case K::Render: Render(line.pane, line.text); return true;
        default: return false;
    }
}

void SessionPlayer::Command(const ScriptLine& /*line*/, int id, const char* name) {
    const CommandInfo* info = FindCommand(id);
    const Editor::Outcome outcome = editor_->Execute(id);
    if (outcome == Editor::Outcome::Disabled || outcome == Editor::Outcome::NotForPane)
        LogDisabled(name ? name : info ? info->name : "", outcome == Editor::Outcome::NotForPane);
}

void SessionPlayer::Mouse(const ScriptLine& line) {
    using M = ScriptLine::MouseAction;
    Editor& editor = *editor_;
    Pane& pane = editor.Pane(line.pane);
    unsigned flags = 0;
    if (line.left) flags |= MouseFlag::Left;
    if (line.right) flags |= MouseFlag::Right;
    if (line.shift) flags |= MouseFlag::Shift;
    if (line.ctrl) flags |= MouseFlag::Ctrl;
    const int x = line.values[0], y = line.values[1];
    switch (line.mouse) {
        // A press makes the pane the active one, as a click on a window
        // gives it the focus; the pressed button is held in its message.
        case M::Down:
            editor.SetActivePane(line.pane);
            pane.OnLButtonDown(x, y, flags | MouseFlag::Left);
            break;
        case M::DoubleClick:
            editor.SetActivePane(line.pane);
            pane.OnLButtonDblClk(x, y, flags | MouseFlag::Left);
            break;
        case M::RightDown:
            editor.SetActivePane(line.pane);
            pane.OnRButtonDown(x, y, flags | MouseFlag::Right);
            break;
        case M::Up: pane.OnLButtonUp(x, y, flags & ~MouseFlag::Left); break;
        case M::RightUp: pane.OnRButtonUp(x, y, flags & ~MouseFlag::Right); break;
        case M::Move: pane.OnMouseMove(x, y, flags); break;
    }
}

// ---- dialogs ----------------------------------------------------------------------

void SessionPlayer::DriveDialog(Dialog& dialog) {
    ScriptLine line;
    while (dialog.IsOpen() && !stopped_ && NextLine(line)) {
        if (line.IsDialogLine()) {
            DialogLine(dialog, line);
        } else if (!PassiveLine(line)) {
            // The dialog is modal: nothing else can happen until it closes.
            Stop(line, "the dialog \"" + dialog.Title() + "\" is still open");
        }
    }
    // A dialog left open at the end of the script (or when it stopped) is
    // closed with Cancel by the headless Ui.
}

bool SessionPlayer::DialogLine(Dialog& dialog, const ScriptLine& line) {
    using K = ScriptLine::Kind;
    bool done = false;
    switch (line.kind) {
        case K::Set: done = dialog.Type(line.id, line.text); break;
        case K::Click: done = dialog.Click(line.id); break;
        case K::Choose: done = dialog.Choose(line.id, line.values); break;
        case K::Slide: done = dialog.Slide(line.id, line.values[0]); break;
        case K::Ok: done = dialog.PressOk(); break;
        case K::Cancel: done = dialog.PressCancel(); break;
        default: break;
    }
    // A control the user could not reach (missing, disabled, of another
    // kind) takes nothing; the session goes on, as a user's click on a
    // greyed button does.
    if (!done) Note("line " + std::to_string(line.number) + ": the dialog did not take \"" + line.source + "\"");
    return done;
}

// ---- output -----------------------------------------------------------------------

std::string SessionPlayer::State() {
    Editor& editor = *editor_;
    JsonStateOptions options;
    options.messages = log_;
    options.extra = [&editor](JsonWriter& out) {
        const Selection& sel = editor.Session().selection;
        out.Key("selection");
        out.BeginObject();
        out.Key("verts");
        WriteIntArray(out, sel.Vertices());
        out.Key("polys");
        WriteIntArray(out, sel.Polys());
        // Vertex mode's state is the two lists alone; the other modes add
        // their name and the edges.
        if (sel.Mode() != SelectionMode::Vertex) {
            out.MemberString("mode", SelectionModeWord(sel.Mode()));
            out.Key("edges");
            out.BeginArray();
            sel.EdgeList().ForEach([&](MeshEdge e) {
                out.BeginArray();
                out.Int(e.a);
                out.Int(e.b);
                out.EndArray();
            });
            out.EndArray();
        }
        out.EndObject();

        const ViewSettings& s = editor.Session().view;
        out.Key("settings");
        out.BeginObject();
        out.Member("zoomPercent", s.zoomPercent);
        // The state writes the flags as 0 or 1.
        out.Member("gridShow", s.gridShow ? 1 : 0);
        out.Member("gridSnap", s.gridSnap ? 1 : 0);
        out.Member("gridSize", s.gridSize);
        out.Member("showVertexNormals", s.showVertexNormals);
        out.EndObject();

        out.Key("panes");
        out.BeginArray();
        for (int i = 0; i < kPaneCount; ++i) {
            out.BeginObject();
            out.MemberString("kind", editor.Pane(i).KindRow().jsonName);
            // A pane that shows no model has no mode or origin to report.
            if (const ModelView* model = editor.ModelPane(i)) {
                const ModelView& pane = *model;
                out.Member("editMode", static_cast<int>(pane.GetEditMode()));
                out.Member("renderMode", static_cast<int>(pane.GetRenderMode()));
                out.Key("origin");
                out.BeginArray();
                out.Int(pane.Origin().x);
                out.Int(pane.Origin().y);
                out.EndArray();
            }
            out.EndObject();
        }
        out.EndArray();

        out.MemberString("status", editor.Status());
    };
    return JsonState(editor.Doc(), options);
}

void SessionPlayer::Dump(const std::string& path) {
    std::string text = State();
    text.push_back('\n');
    // The state is made again at will: no backup of the one it replaces.
    if (ReplaceFileContents(path, text.data(), text.size(), {.keepBackup = false}) != ReplaceResult::Ok) {
        Note("cannot write the state to " + path);
        status_ = kFailed;
    }
}

void SessionPlayer::Render(int pane, const std::string& path) {
    if (!WritePanePicture(editor_->Pane(pane), path)) {
        Note("cannot write the picture " + path);
        status_ = kFailed;
    }
}
