// The UV editor's pane: shown in place of the perspective pane and back,
// the texture and the wireframe where the corners' u, v put them, zoom and pan.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/Model.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"
#include "views/CommandIds.h"
#include "views/Editor.h"
#include "views/PaneKind.h"
#include "views/PanePicture.h"
#include "views/UvPane.h"

namespace {

// An editor with two selected quads, the first laid over the unit square.
struct QuadEditor {
    QuadEditor() {
        Model& m = editor.Doc().model;
        for (const Point& p : {Point(0, 0, 0), Point(10, 0, 0), Point(10, 10, 0), Point(0, 10, 0)}) m.verts.Add(p);
        for (int q = 0; q < 2; ++q) {
            Poly& p = m.polys[static_cast<size_t>(m.polyCount++)];
            p.Reset();
            p.count = 4;
            const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
            for (int k = 0; k < 4; ++k) p.verts[k] = k, p.u[k] = q == 0 ? u[k] : 0.1f + 0.2f * u[k], p.v[k] = q == 0 ? v[k] : 0.1f + 0.2f * v[k];
        }
        editor.CommitStep(editor.Active(), "Quads");
        EXPECT_EQ(editor.Execute(CommandId::SelectAll), Editor::Outcome::Done);
    }
    UvPane& Shown() {
        EXPECT_EQ(editor.Execute(CommandId::ViewUvEditor), Editor::Outcome::Done);
        auto* pane = dynamic_cast<UvPane*>(&editor.Pane(editor.UvEditorSlot()));
        EXPECT_NE(pane, nullptr);
        return *pane;
    }
    HeadlessMessages messages;
    HeadlessUi ui;
    MemoryProfile profile;
    Editor editor{profile};
};

}  // namespace

TEST(UvPane, StandsInForThePerspectivePaneAndGivesItBackAsItWas) {
    QuadEditor e;
    const int slot = PaneIndexOf(ViewKind::Perspective);
    ::Pane* perspective = &e.editor.Pane(slot);
    UvPane& uv = e.Shown();
    EXPECT_EQ(e.editor.UvEditorSlot(), slot);
    EXPECT_EQ(&e.editor.Pane(slot), &uv);
    EXPECT_EQ(uv.AsModelView(), nullptr);
    EXPECT_EQ(PaneKindOf(uv.Kind()).word, std::string("uv"));
    // Camera commands still reach the hidden perspective pane.
    EXPECT_EQ(e.editor.Execute(CommandId::ShadeSolid), Editor::Outcome::Done);
    EXPECT_EQ(e.editor.Execute(CommandId::ViewUvEditor), Editor::Outcome::Done);
    EXPECT_EQ(e.editor.UvEditorSlot(), -1);
    EXPECT_EQ(&e.editor.Pane(slot), perspective);
    EXPECT_EQ(e.editor.PerspectivePane()->GetRenderMode(), RenderMode::Solid);
}

TEST(UvPane, DrawsTheCheckerTheRepeatsFadedAndTheCornersAsWires) {
    QuadEditor e;
    UvPane& uv = e.Shown();
    PanePicture picture(kPaneInitialWidth, kPaneInitialHeight);
    PaintPane(uv, picture);
    const auto at = [&](double u, double v) {
        return picture.At(static_cast<int>(std::lround(uv.PixelX(u))), static_cast<int>(std::lround(uv.PixelY(v))));
    };
    // No picture in the slot: a checker of 8 squares across the unit square.
    const ColorRef light = at(0.19, 0.06), dark = at(0.06, 0.06);
    EXPECT_NE(light, dark);
    EXPECT_EQ(at(0.44, 0.06), light);
    // The tile to the right repeats it, halfway to the background.
    EXPECT_NE(at(1.06, 0.06), dark);
    EXPECT_EQ(at(1.06, 0.06), at(1.06 + 0.25, 0.06 + 0.25));
    // The first quad's edge runs along the square's left side in white;
    // the second lies inside the first, so both overlap and show red.
    const ColorRef wire = at(0.0, 0.5);
    EXPECT_EQ(wire, Rgb(255, 40, 40));
    Model& m = e.editor.Doc().model;
    for (int k = 0; k < 4; ++k) m.polys[1].u[k] += 2.0f;  // moved off into a faded tile: no overlap
    PaintPane(uv, picture);
    EXPECT_EQ(at(0.0, 0.5), Rgb(255, 255, 255));
    EXPECT_NE(uv.StatusText().find("2 polys"), std::string::npos) << uv.StatusText();
}

// View > UV Stretch fills each face over the texture: blue where the layout
// keeps the model's shape, towards red where it stretches it, red where
// faces overlap; off again, the texture shows as it was.
TEST(UvPane, UvStretchFillsFacesBlueToRedAndOverlapsRed) {
    QuadEditor e;
    UvPane& uv = e.Shown();
    PanePicture picture(kPaneInitialWidth, kPaneInitialHeight);
    const auto at = [&](double u, double v) {
        return picture.At(static_cast<int>(std::lround(uv.PixelX(u))), static_cast<int>(std::lround(uv.PixelY(v))));
    };
    const auto red = [](ColorRef c) { return int(c & 0xFF); };
    const auto blue = [](ColorRef c) { return int((c >> 16) & 0xFF); };
    PaintPane(uv, picture);
    const ColorRef plain = at(0.6, 0.6);
    EXPECT_EQ(e.editor.Execute(CommandId::UvStretch), Editor::Outcome::Done);
    EXPECT_TRUE(e.editor.StateFor(e.editor.Active()).uvStretch);

    // The second quad lies inside the first: both overlap, both red.
    PaintPane(uv, picture);
    for (const double u : {0.2, 0.6}) {
        const ColorRef c = at(u, u);
        EXPECT_GT(red(c), blue(c) + 60) << "overlap at " << u;
    }

    Model& m = e.editor.Doc().model;
    // Off the square, as large as the first but three times as high as wide.
    for (int k = 0; k < 4; ++k) {
        Poly& p = m.polys[1];
        p.u[k] = 1.05f + 0.577f * (p.u[k] - 0.1f) / 0.2f;
        p.v[k] = 1.732f * (p.v[k] - 0.1f) / 0.2f;
    }
    PaintPane(uv, picture);
    const ColorRef even = at(0.6, 0.6), stretched = at(1.3, 0.5);
    EXPECT_GT(blue(even), red(even) + 60) << "the square laid as the model's square";
    EXPECT_NE(even, plain);
    EXPECT_GT(red(stretched), blue(stretched) + 60) << "a layout three times the other's aspect";
    EXPECT_EQ(at(0.0, 0.5), Rgb(255, 255, 255)) << "the wires stay on top";

    EXPECT_EQ(e.editor.Execute(CommandId::UvStretch), Editor::Outcome::Done);
    PaintPane(uv, picture);
    EXPECT_EQ(at(0.6, 0.6), plain);
}

TEST(UvPane, WheelZoomsAboutThePointerAndTheRightButtonPans) {
    QuadEditor e;
    UvPane& uv = e.Shown();
    const double u = uv.U(120), v = uv.V(90), scale = uv.Scale();
    uv.OnMouseWheel(120, 120, 90, 0);
    EXPECT_GT(uv.Scale(), scale);
    EXPECT_NEAR(uv.U(120), u, 1e-9);
    EXPECT_NEAR(uv.V(90), v, 1e-9);
    const double x0 = uv.PixelX(0), y0 = uv.PixelY(0);
    uv.OnRButtonDown(100, 100, MouseFlag::Right);
    uv.OnMouseMove(130, 90, MouseFlag::Right);
    uv.OnRButtonUp(130, 90, 0);
    EXPECT_DOUBLE_EQ(uv.PixelX(0), x0 + 30);
    EXPECT_DOUBLE_EQ(uv.PixelY(0), y0 - 10);
    uv.OnMouseMove(200, 200, 0);  // no button: no pan
    EXPECT_DOUBLE_EQ(uv.PixelX(0), x0 + 30);
}
