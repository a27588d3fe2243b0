/*
 * Checks the undo history through the document that owns it. Each command changes the model and
 * then pushes a snapshot of the result, so undoing means restoring the snapshot before the current
 * one and redoing the one after it. The position counts the steps back to the oldest snapshot
 * kept, which makes the number of snapshots one more than the number of steps when nothing waits
 * to be redone. The tests walk this list in both directions and look at what a restore brings
 * back, what it leaves alone, and what is dropped at the depth limit.
 */
#include "document/UndoHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/QuarnDoc.h"
#include "platform/MessageBox.h"

namespace {

class UndoTest : public ::testing::Test {
protected:
    // A new document takes the starting snapshot, without which the first command would have no
    // state to go back to.
    void SetUp() override { doc->OnNewDocument(); }

    // One "command": a vertex more, whose x is the step number, and the push.
    void Step(int n) {
        // The change comes first and the push second: a snapshot holds the state after its
        // command. Pushed the other way round, an undo would land one vertex off.
        doc->model.verts.Add(Point(float(n), 0, 0));
        doc->PushUndo(("Step " + std::to_string(n)).c_str());
    }
    int VertexCount() const { return doc->model.verts.count; }

    HeadlessMessages messages;
    std::unique_ptr<QuarnDoc> doc = std::make_unique<QuarnDoc>();
};

}  // namespace

TEST_F(UndoTest, AfterResetNothingCanBeUndoneOrRedone) {
    EXPECT_EQ(doc->UndoPosition(), 0);
    EXPECT_EQ(doc->RedoCount(), 0);
    EXPECT_EQ(doc->UndoLabel(), "");
    EXPECT_EQ(doc->RedoLabel(), "");
    ASSERT_EQ(doc->history.snapshots.size(), 1u);
    // The starting snapshot has a label of its own, yet UndoLabel stays empty at position 0, since
    // there is no step to name. Undo and Redo at the ends of the list do nothing.
    EXPECT_EQ(doc->history.snapshots[0]->label, "initial");
    doc->Undo();
    doc->Redo();
    EXPECT_EQ(doc->UndoPosition(), 0);
    EXPECT_EQ(doc->RedoCount(), 0);
}

TEST_F(UndoTest, OneCommandUndoneAndRedone) {
    Step(1);
    EXPECT_EQ(doc->UndoPosition(), 1);
    EXPECT_EQ(doc->UndoLabel(), "Step 1");
    doc->Undo();
    EXPECT_EQ(VertexCount(), 0);
    EXPECT_EQ(doc->UndoPosition(), 0);
    // UndoLabel names the snapshot now current and RedoLabel the one after it, so one undo moves
    // "Step 1" from the first to the second.
    EXPECT_EQ(doc->UndoLabel(), "");
    EXPECT_EQ(doc->RedoCount(), 1);
    EXPECT_EQ(doc->RedoLabel(), "Step 1");
    doc->Redo();
    EXPECT_EQ(VertexCount(), 1);
    EXPECT_EQ(doc->UndoPosition(), 1);
    EXPECT_EQ(doc->RedoCount(), 0);
    EXPECT_EQ(doc->RedoLabel(), "");
}

TEST_F(UndoTest, ThirteenCommandsLeaveTwelveStepsAndTheOldestStateFallsOff) {
    for (int n = 1; n <= 13; ++n) Step(n);
    // The starting state and 13 commands would make 14 snapshots. At the depth of 12 used here, 13
    // remain: twelve steps and the state they lead back to.
    EXPECT_EQ(doc->history.snapshots.size(), 13u);
    EXPECT_EQ(doc->UndoPosition(), 12);
    for (int i = 0; i < 12; ++i) doc->Undo();
    EXPECT_EQ(doc->UndoPosition(), 0);
    EXPECT_EQ(doc->RedoCount(), 12);
    // The state after the first command, not the initial one.
    EXPECT_EQ(VertexCount(), 1);
    EXPECT_EQ(doc->RedoLabel(), "Step 2");
    doc->Undo();  // a thirteenth does nothing
    EXPECT_EQ(VertexCount(), 1);
    EXPECT_EQ(doc->RedoCount(), 12);
    for (int i = 0; i < 12; ++i) doc->Redo();
    EXPECT_EQ(VertexCount(), 13);
    EXPECT_EQ(doc->model.verts.location[12].x, 13.0f);
    EXPECT_EQ(doc->UndoLabel(), "Step 13");
}

TEST_F(UndoTest, ANewCommandAfterUndoDropsTheRedoSteps) {
    Step(1);
    Step(2);
    Step(3);
    doc->Undo();
    doc->Undo();
    EXPECT_EQ(doc->RedoCount(), 2);
    // Two undos left the state after "Step 1", with one vertex. This push drops steps 2 and 3, so
    // the list is the starting state, "Step 1" and "Step 9", and the model has two vertices. The
    // Redo below finds nothing and changes nothing.
    Step(9);
    EXPECT_EQ(doc->RedoCount(), 0);
    EXPECT_EQ(doc->RedoLabel(), "");
    EXPECT_EQ(doc->UndoPosition(), 2);
    EXPECT_EQ(doc->history.snapshots.size(), 3u);
    doc->Redo();
    EXPECT_EQ(VertexCount(), 2);
    doc->Undo();
    EXPECT_EQ(VertexCount(), 1);
    EXPECT_EQ(doc->model.verts.location[0].x, 1.0f);
}

TEST_F(UndoTest, RestoringBringsBackPolysAndSurfacesButKeepsLiveVertexFlags) {
    Model& m = doc->model;
    for (int v = 0; v < 3; ++v) m.verts.Add(Point(float(v), float(v * v), 0));
    Poly& p = m.polys[m.polyCount++];
    p.count = 3;
    p.verts[0] = 0;
    p.verts[1] = 1;
    p.verts[2] = 2;
    const uint32_t id = doc->AddSurface("hull");
    p.surface = id;
    m.AddTexture("missing.pcx");
    doc->PushUndo("Create Poly");

    // Hide the surface, then throw it away.
    doc->surfaces[1]->SetProps(SurfaceProp::Hidden);
    doc->PushUndo("Modify Surface");
    // Discard is what gives the id back; RemoveSurface by itself leaves it taken. It has to come
    // first, while the record is still in the list.
    doc->surfaces[1]->Discard();
    doc->RemoveSurface(1);
    m.RemoveTexture(0);
    EXPECT_EQ(doc->surfaceIds.taken & id, 0u);
    doc->PushUndo("Modify Surface");

    doc->Undo();
    ASSERT_EQ(doc->surfaces.size(), 2u);
    EXPECT_EQ(doc->surfaces[1]->id, id);
    EXPECT_STREQ(doc->surfaces[1]->name, "hull");
    EXPECT_EQ(doc->surfaces[1]->props, SurfaceProp::Hidden);
    // A restored record must point at the live model of this document, or later changes through
    // the surface would miss it.
    EXPECT_EQ(doc->surfaces[1]->model, &doc->model);
    EXPECT_EQ(doc->surfaceIds.taken & id, id) << "the restored record's id is in use again";
    EXPECT_EQ(m.polys[0].surface, id);
    EXPECT_EQ(m.polys[0].state, SurfaceProp::Hidden);
    ASSERT_EQ(m.textureCount, 1);
    EXPECT_STREQ(m.textures[0].name, "missing.pcx");

    doc->Undo();  // before hiding: the poly's state comes back, vertex flags stay as they are now
    EXPECT_EQ(m.polys[0].state, 0u);
    EXPECT_EQ(doc->surfaces[1]->props, 0u);
    // The snapshot restored here was taken before the hiding, so these flags show that a restore
    // does not write vertex flags. Poly state and vertex flags can therefore disagree after an
    // undo.
    for (int v = 0; v < 3; ++v) EXPECT_EQ(m.verts.flags[v], SurfaceProp::Hidden);
    EXPECT_EQ(doc->surfaces[1]->cloneOffset, Point(64, 0, 0));
}

TEST_F(UndoTest, SnapshotsHoldOnlyTheUsedPartsAndKeepThemWhenTheDocumentChanges) {
    Step(1);
    const Snapshot& s = *doc->history.snapshots.back();
    EXPECT_EQ(s.location.size(), 1u);
    EXPECT_EQ(s.normal.size(), 1u);
    EXPECT_EQ(s.polys.size(), 0u);
    // The bound catches a snapshot that reserves room for the model's full vertex arrays when one
    // vertex is in use.
    EXPECT_LE(s.location.capacity(), 16u);
    // Changing the live model leaves the snapshot as it was.
    doc->model.verts.location[0].x = 99;
    doc->model.verts.selected[0] = 1;
    // Undoing takes the vertex away and redoing writes its slot again from the snapshot, so both
    // the 99 and the mark must be gone.
    doc->Undo();
    doc->Redo();
    EXPECT_EQ(doc->model.verts.location[0].x, 1.0f);
    EXPECT_EQ(doc->model.verts.selected[0], 0);
}

// Steps that leave a texture alone share its pixels with the model; one that
// writes into it (the template) writes into a copy of its own, so undoing
// gives the old pixels back and redoing the new ones.
TEST_F(UndoTest, TexturesAreSharedByTheStepsAndATemplateUndoesToTheOldPixels) {
    Model& m = doc->model;
    const int32_t a = m.verts.Add(Point(0, 0, 0));
    m.verts.Add(Point(8, 0, 0));
    m.verts.Add(Point(8, 8, 0));
    m.verts.Add(Point(0, 8, 0));
    Poly& q = m.polys[m.polyCount++];
    q.Reset();
    q.count = 4;
    for (int k = 0; k < 4; ++k) q.verts[k] = a + k;
    q.selected = 1;
    ASSERT_EQ(m.AddTexture("absent.pcx"), 0);
    const std::vector<uint8_t> white(16 * 16, 255);
    m.TextureBitmap(0).SetIndexed(16, 16, white.data());
    doc->PushUndo("Texture");
    for (int n = 1; n <= 3; ++n) Step(n);

    // A plain pointer, so it does not add to the use count tested below. The loop starts at 1
    // because the starting snapshot was taken before there was a texture.
    const uint8_t* before = m.TextureImage(0)->indexed.get();
    for (size_t i = 1; i < doc->history.snapshots.size(); ++i)
        EXPECT_EQ(doc->history.snapshots[i]->textures[0].image.indexed.get(), before) << i;
    // The four steps are "Texture" and steps 1 to 3; with the model that makes five owners of one
    // pixel buffer.
    EXPECT_EQ(m.TextureImage(0)->indexed.use_count(), 5) << "the model and its four steps";

    // The image was filled with 255, so the pixels of value 0 are the ones drawn by the template.
    // The result is -1 when there is no image, which keeps that apart from a blank one.
    const auto lines = [&] {
        const Bitmap* image = m.TextureImage(0);
        return image ? static_cast<int>(std::count(image->indexed.get(), image->indexed.get() + image->count, 0))
                     : -1;
    };
    m.PaintTemplate(0, Axis::Z);
    const int drawn = lines();
    ASSERT_GT(drawn, 0);
    // The buffer has five owners, so painting in place would change the pixels of four earlier
    // steps as well. The model must have moved to another buffer, and the old one must still be
    // 255 in all 16 * 16 = 256 places.
    EXPECT_NE(m.TextureImage(0)->indexed.get(), before);
    EXPECT_EQ(std::count(before, before + 256, 255), 256) << "the steps' pixels were not written";
    doc->PushUndo("Template");
    Step(4);  // an edit after the texture change

    // The first undo takes back the vertex of step 4, and the drawn lines stay. The second takes
    // back the template and returns the very same old buffer, not a copy with equal pixels. At the
    // end there are 4 + 3 + 1 = 8 vertices.
    doc->Undo();
    EXPECT_EQ(lines(), drawn);
    doc->Undo();
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(m.TextureImage(0)->indexed.get(), before);
    doc->Redo();
    EXPECT_EQ(lines(), drawn);
    doc->Redo();
    EXPECT_EQ(lines(), drawn);
    EXPECT_EQ(VertexCount(), 8);
}

TEST_F(UndoTest, TheDepthIsChosenWithinItsLimitsAndALowerDepthDropsTheOldestSteps) {
    struct Case {
        int asked, kept;
    };
    // The depth is held between 1 and 100, so 0 becomes 1 and 250 becomes 100. Each case pushes
    // five steps more than it may keep, which makes the limit act.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{40, 40}, Case{100, 100}, Case{250, 100}}) {
        doc->ResetUndo();
        doc->history.SetDepth(c.asked);
        for (int n = 1; n <= c.kept + 5; ++n) Step(n);
        EXPECT_EQ(doc->UndoPosition(), c.kept) << c.asked;
        EXPECT_EQ(doc->history.snapshots.size(), static_cast<size_t>(c.kept + 1)) << c.asked;
    }
    // Lowered with a deep history: the next push keeps the newest three steps.
    doc->history.SetDepth(3);
    const int before = VertexCount();
    // This leaves one vertex more than before, and three undos take away three: before + 1 - 3 =
    // before - 2.
    Step(500);
    EXPECT_EQ(doc->UndoPosition(), 3);
    for (int n = 0; n < 3; ++n) doc->Undo();
    EXPECT_EQ(doc->UndoPosition(), 0);
    EXPECT_EQ(VertexCount(), before - 2);  // the state three steps before "Step 500"
}

TEST_F(UndoTest, ADocumentThatKeepsNoHistoryTakesNoSnapshotsAndReadsAsUntouched) {
    QuarnDoc oneShot;
    // Called ahead of OnNewDocument, which would otherwise take the starting snapshot. With an
    // empty list the queries must still answer 0 or an empty label, and Undo must leave the one
    // vertex in place.
    oneShot.KeepNoHistory();
    oneShot.OnNewDocument();
    oneShot.model.verts.Add(Point(1, 2, 3));
    oneShot.PushUndo("Step");
    EXPECT_TRUE(oneShot.history.snapshots.empty());
    EXPECT_EQ(oneShot.UndoPosition(), 0);
    EXPECT_EQ(oneShot.RedoCount(), 0);
    EXPECT_EQ(oneShot.UndoLabel(), "");
    oneShot.Undo();
    EXPECT_EQ(oneShot.model.verts.count, 1);
}
