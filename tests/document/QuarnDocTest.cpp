/*
 * Drives a QuarnDoc without a window and compares what it holds and reports after each call. The
 * tests start from OnNewDocument or from an open, change the public model, surface list or
 * history, and then read those members back. Messages the document raises are collected by the
 * HeadlessMessages object, where the tests count them and read their text. Files for the open
 * tests are written to a temporary folder, while ApplyRead is given a FileRead built by hand, so
 * its outcome can be set without a file.
 */
#include "document/QuarnDoc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/NativeBuilder.h"
#include "formats/NativeFormat.h"
#include "platform/MessageBox.h"

namespace {

// The message collector is declared before the document, so it is built first and destroyed last,
// and is there for the whole life of the document.
class QuarnDocTest : public ::testing::Test {
protected:
    HeadlessMessages messages;
    std::unique_ptr<QuarnDoc> doc = std::make_unique<QuarnDoc>();
};

// Several views write to one log, so the log gives the order in which they were told as well as
// which ones. The log is held by reference and must outlive the views. The hook runs after the
// entry is made, which lets a view change the document's view list in the middle of an update.
class RecordingView : public DocumentView {
public:
    explicit RecordingView(std::vector<const DocumentView*>& log) : log_(log) {}
    void OnDocumentUpdate(DocumentView* sender) override {
        log_.push_back(this);
        lastSender = sender;
        if (onUpdate) onUpdate();
    }
    DocumentView* lastSender = nullptr;
    std::function<void()> onUpdate;

private:
    std::vector<const DocumentView*>& log_;
};

}  // namespace

TEST_F(QuarnDocTest, ANewDocumentAfterEditsHasOnlyTheDefaultSurfaceAndNoHistory) {
    EXPECT_TRUE(doc->surfaces.empty()) << "no surface before the first new or open";
    doc->OnNewDocument();
    doc->model.verts.Add(Point(1, 1, 1));
    doc->AddSurface("wing");
    doc->PushUndo("Cube");
    doc->SetModifiedFlag(true);
    doc->SetPathName("/somewhere/model.qrn");

    ASSERT_EQ(doc->OnNewDocument(), 1);
    ASSERT_EQ(doc->surfaces.size(), 1u);
    EXPECT_EQ(doc->surfaces[0]->id, 0u);
    EXPECT_STREQ(doc->surfaces[0]->name, "default");
    EXPECT_EQ(doc->model.verts.count, 0);
    // The starting state is itself a snapshot, so one snapshot means zero steps to undo.
    EXPECT_EQ(doc->UndoPosition(), 0);
    EXPECT_EQ(doc->history.snapshots.size(), 1u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->PathName(), "");
}

TEST_F(QuarnDocTest, DeleteContentsEmptiesModelAndListButNotTheHistory) {
    doc->OnNewDocument();
    doc->model.verts.Add(Point(1, 1, 1));
    doc->model.AddTexture("a.pcx");
    doc->PushUndo("Cube");
    // This empties the surface list completely, default surface included, and leaves the undo
    // position at 1. A caller that goes on using the document has to call EnsureDefaultSurface, as
    // below.
    doc->DeleteContents();
    EXPECT_TRUE(doc->surfaces.empty());
    EXPECT_EQ(doc->model.verts.count, 0);
    EXPECT_EQ(doc->model.textureCount, 0);
    EXPECT_EQ(doc->UndoPosition(), 1);
    doc->EnsureDefaultSurface();
    ASSERT_EQ(doc->surfaces.size(), 1u);
    EXPECT_STREQ(doc->surfaces[0]->name, "default");
}

TEST_F(QuarnDocTest, SurfaceListOperations) {
    doc->OnNewDocument();
    // AddSurface returns the id, not the index. Ids are single bits handed out from the lowest,
    // here 1, then 2, while the default surface has 0. FindSurface goes from id to index and gives
    // -1 for an id that no record has.
    EXPECT_EQ(doc->AddSurface("new surface"), 1u);
    EXPECT_EQ(doc->AddSurface("new surface"), 2u);
    EXPECT_EQ(doc->FindSurface(2), 2);
    EXPECT_EQ(doc->FindSurface(0), 0);
    EXPECT_EQ(doc->FindSurface(4), -1);

    for (int index : {0, -1, 3}) doc->RemoveSurface(index);  // never the default, never beyond the list
    EXPECT_EQ(doc->surfaces.size(), 3u);
    doc->RemoveSurface(1);
    ASSERT_EQ(doc->surfaces.size(), 2u);
    // The later record moves down: id 2 was at index 2 and is now at index 1, so an index kept
    // across a removal goes stale.
    EXPECT_EQ(doc->surfaces[1]->id, 2u);
    EXPECT_EQ(doc->surfaceIds.taken & 1u, 1u) << "removing a record keeps its id taken";
    // Bits 1 and 2 are both still taken although the record with id 1 is gone, so the next free
    // bit is 4.
    EXPECT_EQ(doc->AddSurface("next"), 4u);

    // With every id taken the record still joins, on id 0.
    doc->surfaceIds.taken = 0xFFFFFFFFu;
    // The list held the default surface and the ids 2 and 4, so this is the fourth record. It
    // shares id 0 with the default surface, and a search by id finds the default, which comes
    // first.
    EXPECT_EQ(doc->AddSurface("late"), 0u);
    EXPECT_EQ(doc->surfaces.size(), 4u);
    EXPECT_EQ(doc->surfaces.back()->id, 0u);
    EXPECT_EQ(doc->FindSurface(0), 0) << "the first record with the id";
}

TEST_F(QuarnDocTest, ClearMarksClearsModelMarksAndSurfaceChoices) {
    doc->OnNewDocument();
    doc->AddSurface("wing");
    doc->surfaces[0]->selected = 1;
    doc->surfaces[1]->selected = 1;
    // The document has no vertices or polys here, so these marks sit in the last slots, far past
    // the used part. Clearing must cover the whole arrays and not stop at the counts.
    doc->model.verts.selected[kMaxVertices - 1] = 1;
    doc->model.polys[kMaxPolys - 1].selected = 1;
    doc->ClearMarks();
    EXPECT_EQ(doc->surfaces[0]->selected, 0);
    EXPECT_EQ(doc->surfaces[1]->selected, 0);
    EXPECT_EQ(doc->model.verts.selected[kMaxVertices - 1], 0);
    EXPECT_EQ(doc->model.polys[kMaxPolys - 1].selected, 0);
}

TEST_F(QuarnDocTest, UpdateAllViewsTellsEveryViewButTheSender) {
    std::vector<const DocumentView*> log;
    RecordingView a(log), b(log), c(log);
    doc->AddView(&a);
    doc->AddView(&b);
    doc->AddView(&b);  // once only
    doc->AddView(&c);
    doc->UpdateAllViews(&b);
    EXPECT_EQ(log, (std::vector<const DocumentView*>{&a, &c}));
    EXPECT_EQ(a.lastSender, &b);

    // A view that goes away while the others are told is not told.
    log.clear();
    // The first view told removes the last one, so the update has to notice changes to the list
    // while it runs. With a null sender no view is skipped, which is why the second view is in the
    // log this time.
    a.onUpdate = [&] { doc->RemoveView(&c); };
    doc->UpdateAllViews(nullptr);
    EXPECT_EQ(log, (std::vector<const DocumentView*>{&a, &b}));
}

TEST_F(QuarnDocTest, TheReaderIsChosenByTheExactSpellingOfTheExtension) {
    // Mixed case is no OBJ file: the native reader takes it and refuses it.
    TempFolder folder;
    const std::string path = folder.File("ship.Obj");
    // The text is a sound OBJ triangle, the same as the one the next test opens from a ".obj"
    // file, so the refusal comes from the spelling of the name and not from the content.
    WriteBytes(path, FileBytes().Text("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n").bytes);
    EXPECT_NE(doc->OnOpenDocument(path), OpenOutcome::Opened);
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].text, "Open Failed:  Invalid file type");
}

// An open says how it ended, and so what the document holds: the file's
// model (with or without messages on the way), the old document untouched,
// or an emptied one.
TEST_F(QuarnDocTest, AnOpenAnswersHowItEnded) {
    TempFolder folder;
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    struct Case {
        const char* name;
        std::string text;  // the OBJ file; empty for none
        OpenOutcome outcome;
        size_t boxes;
        int32_t vertsAfter;  // the old document has 2
    };
    // The second case names a material file that is not there, which costs a message but not the
    // open. In the last, the face asks for vertices 2 and 9 when the file has one, and by then the
    // old model is lost.
    const Case cases[] = {
        {"read", triangle, OpenOutcome::Opened, 0, 3},
        {"read with a message", "mtllib gone.mtl\n" + triangle, OpenOutcome::Opened, 1, 3},
        {"no file", "", OpenOutcome::Refused, 1, 2},
        {"emptied", "v 0 0 0\nf 1 2 9\n", OpenOutcome::Emptied, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again with two vertices, so the count afterwards tells the endings
        // apart: 2 is the old document, 3 the file's model, 0 an emptied one.
        doc->OnNewDocument();
        doc->model.verts.Add(Point(1, 1, 1));
        doc->model.verts.Add(Point(2, 2, 2));
        const std::string path = folder.File(std::string(c.name) + ".obj");
        // An empty text writes no file at all, so that case opens a path that does not exist.
        if (!c.text.empty()) WriteBytes(path, FileBytes().Text(c.text.c_str()).bytes);
        messages.ClearBoxes();
        EXPECT_EQ(doc->OnOpenDocument(path), c.outcome);
        EXPECT_EQ(messages.Boxes().size(), c.boxes);
        EXPECT_EQ(doc->model.verts.count, c.vertsAfter);
        // Both sides are truth values, so this also checks that a refused or emptied document does
        // not take the path.
        EXPECT_EQ(doc->PathName() == path, c.outcome == OpenOutcome::Opened);
    }
}

// A read's messages are shown at one point relative to the change: before
// it when the read is refused, after the emptying otherwise; only a taken
// read fills the document and starts its list with the default surface.
TEST_F(QuarnDocTest, ApplyingAReadShowsItsMessagesBeforeOrAfterTheEmptyingByOutcome) {
    struct Case {
        const char* name;
        ReadOutcome outcome;
        int result;
        int32_t vertsWhenShown;  // the model's vertex count while the first box is up
        int32_t vertsAfter;
        size_t surfacesAfter;
        bool modifiedAfter;
    };
    // The two old surfaces are the default and "old"; the two after a taken read are the default
    // and "wing". An emptied document has none, not even the default, and its modified flag stays
    // set.
    const Case cases[] = {
        {"refused", ReadOutcome::Refused, 0, 2, 2, 2, true},
        {"emptied first", ReadOutcome::EmptiedFirst, 0, 0, 0, 0, true},
        {"taken", ReadOutcome::Taken, 1, 0, 3, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->OnNewDocument();
        doc->model.verts.Add(Point(1, 1, 1));
        doc->model.verts.Add(Point(2, 2, 2));
        doc->AddSurface("old");
        doc->SetModifiedFlag(true);

        FileRead read;
        read.outcome = c.outcome;
        read.messages = {{.id = MessageId::OpenDamaged}, {.id = MessageId::NamesChanged, .args = {"a"}}};
        read.records.location = {Point(0, 0, 0), Point(10, 0, 0), Point(0, 10, 0)};
        Poly p;
        p.count = 3;
        p.verts[1] = 1;
        p.verts[2] = 2;
        read.records.polys = {p};
        // Normals and flags run parallel to the locations, so three vertices need three of each.
        read.records.normal.assign(3, Point());
        read.records.flags.assign(3, 0);
        SurfaceRecord wing;
        wing.id = 8;
        std::strcpy(wing.name, "wing");
        read.records.surfaces = {wing};

        std::vector<int32_t> vertsWhenShown;
        messages.ClearBoxes();
        // The echo runs while a box is up and notes the live vertex count. This is how the test
        // sees whether the emptying came before or after the message, which the final state cannot
        // show.
        messages.SetEcho([&](const HeadlessMessages::Box&) { vertsWhenShown.push_back(doc->model.verts.count); });
        EXPECT_EQ(doc->ApplyRead(std::move(read)), c.result);
        // The echo refers to a vector local to this round of the loop, so it must be taken off
        // before the round ends.
        messages.SetEcho(nullptr);

        ASSERT_EQ(messages.Boxes().size(), 2u);
        EXPECT_EQ(messages.Boxes()[0].text, "Open Failed:  file is damaged");
        EXPECT_EQ(messages.Boxes()[1].caption, "WARNING");
        EXPECT_EQ(vertsWhenShown[0], c.vertsWhenShown);
        EXPECT_EQ(doc->model.verts.count, c.vertsAfter);
        ASSERT_EQ(doc->surfaces.size(), c.surfacesAfter);
        EXPECT_EQ(doc->IsModified(), c.modifiedAfter);
        // The read brought "wing" alone, so the default surface was added by the document, ahead
        // of the file's own. The undo position is back at 0: an open cannot be undone.
        if (c.outcome == ReadOutcome::Taken) {
            EXPECT_STREQ(doc->surfaces[0]->name, "default");
            EXPECT_STREQ(doc->surfaces[1]->name, "wing");
            EXPECT_EQ(doc->UndoPosition(), 0);
        }
    }
}

// However many messages a read brings, the user sees each distinct one once
// and at most twenty of them, then one box that counts the rest.
TEST_F(QuarnDocTest, AReadShowsEachDistinctMessageOnceAndCountsThosePastTwenty) {
    FileRead read;
    read.outcome = ReadOutcome::Refused;
    // This makes 100 rounds of the same 25 messages, 2500 in all. They share one id and differ in
    // the argument, so the argument counts in telling them apart. Twenty boxes plus the counting
    // one make 21, and the rest is 25 - 20 = 5, repeats not counted.
    for (int r = 0; r < 100; ++r)
        for (int i = 0; i < 25; ++i)
            read.messages.push_back({.id = MessageId::OpenNeedsExtension, .args = {"x" + std::to_string(i)}});
    messages.ClearBoxes();
    EXPECT_EQ(doc->ApplyRead(std::move(read)), 0);
    ASSERT_EQ(messages.Boxes().size(), 21u);
    // Box 19 carries x19, so the messages keep the order of their first appearance.
    EXPECT_EQ(messages.Boxes()[19].text,
              "Open Failed:  the file needs the glTF extension x19, which Quarn does not read");
    EXPECT_EQ(messages.Boxes()[20].text, "And 5 more messages not shown");
    EXPECT_EQ(messages.Boxes()[20].caption, "ERROR");
}
