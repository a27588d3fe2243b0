// Two editors in one process (a second window, the tests): whatever one does
// to its document, selection and settings, the other neither sees nor draws.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dialogs/CubeDialog.h"
#include "platform/MessageBox.h"
#include "render/VideoMemory.h"
#include "views/CommandIds.h"
#include "views/Editor.h"
#include "views/ModelView.h"
#include "views/PanePicture.h"

namespace {

using Pixels = std::vector<uint32_t>;

Pixels Picture(Editor& editor, int pane) {
    PanePicture picture(kPaneInitialWidth, kPaneInitialHeight);
    PaintPane(*editor.ModelPane(pane), picture);
    return Pixels(picture.Pixels(), picture.Pixels() + kPaneInitialWidth * kPaneInitialHeight);
}

}  // namespace

TEST(EditorSession, TwoEditorsInOneProcessShareNoState) {
    HeadlessMessages messages;
    MemoryProfile profileA, profileB;
    auto a = std::make_unique<Editor>(profileA);
    Editor b(profileB);
    Pixels before[kPaneCount];
    for (int i = 0; i < kPaneCount; ++i) before[i] = Picture(b, i);

    // Everything a user can change beside the document, changed in a.
    a->Doc().model.CreateCube(a->Session().selection, 32, 32, 32, 0, 0, 0);
    a->CommitStep(a->Active(), "Cube");
    ASSERT_EQ(a->Execute(CommandId::SelectAll), Editor::Outcome::Done);
    ASSERT_EQ(a->Execute(CommandId::Subdivide), Editor::Outcome::Done);
    for (int id : {CommandId::ZoomIn, CommandId::GridSnap, CommandId::ShowVertexNormals})
        ASSERT_EQ(a->Execute(id), Editor::Outcome::Done) << id;
    EXPECT_EQ(a->Doc().AddSurface("a"), 1u);
    CubeDialog cube(a->Session().remembered);
    cube.Open();
    cube.Type(CreationId::SizeX, "100");
    cube.PressOk();
    a->Session().finalRenderSize = {640, 480};

    EXPECT_EQ(b.Doc().model.VertexCount(), 0);
    EXPECT_EQ(b.Session().selection.VertexCount(), 0);
    EXPECT_EQ(b.Session().selection.PolyCount(), 0);
    EXPECT_TRUE(a->IsEnabled(CommandId::Delete));
    EXPECT_FALSE(b.IsEnabled(CommandId::Delete));
    EXPECT_GT(a->Session().midpoints.Count(), 0);
    EXPECT_EQ(b.Session().midpoints.Count(), 0);
    EXPECT_EQ(b.Session().view.zoomPercent, 100);
    EXPECT_EQ(b.Session().view.unitsPerPixel, 1.0f);
    EXPECT_FALSE(a->IsChecked(CommandId::GridSnap));
    EXPECT_TRUE(b.IsChecked(CommandId::GridSnap));
    EXPECT_EQ(b.Session().view.showVertexNormals, 0);
    EXPECT_EQ(b.Doc().AddSurface("b"), 1u) << "b's surface ids are its own";
    CubeDialog other(b.Session().remembered);
    other.Open();
    EXPECT_EQ(other.Text(CreationId::SizeX), "64");
    EXPECT_EQ(b.Session().finalRenderSize.width, 0);
    for (int i = 0; i < kPaneCount; ++i) EXPECT_EQ(Picture(b, i), before[i]) << "pane " << i;
    EXPECT_NE(Picture(*a, PaneIndexOf(ViewKind::Top)), before[PaneIndexOf(ViewKind::Top)]);
    EXPECT_EQ(a->PerspectivePane(), a->ModelPane(PaneIndexOf(ViewKind::Perspective)));
    EXPECT_EQ(b.PerspectivePane(), b.ModelPane(PaneIndexOf(ViewKind::Perspective)));
    // Each palette state tells its own editor's display surface.
    EXPECT_EQ(a->Session().palette.video, a->ModelPane(PaneIndexOf(ViewKind::Perspective))->AsPerspective()->Video());
    EXPECT_EQ(b.Session().palette.video, b.ModelPane(PaneIndexOf(ViewKind::Perspective))->AsPerspective()->Video());

    // The first editor gone, the second still has its perspective pane and
    // draws as before.
    a.reset();
    EXPECT_EQ(b.Session().view.perspectiveView, b.ModelPane(PaneIndexOf(ViewKind::Perspective)));
    EXPECT_EQ(b.Session().palette.video, b.ModelPane(PaneIndexOf(ViewKind::Perspective))->AsPerspective()->Video());
    EXPECT_TRUE(b.IsEnabled(CommandId::CameraProperties));
    for (int i = 0; i < kPaneCount; ++i) EXPECT_EQ(Picture(b, i), before[i]) << "pane " << i;
}
