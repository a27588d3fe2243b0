/*
 * Tests the dialogs that edit one poly or a list of polys directly in the document's model. Check
 * boxes are collected in the dialog and reach the poly flags only on OK, whereas Triangulate,
 * Flatten and Remove act at the click. Flip Normal and Remove in the single dialog go through the
 * PaneCommands callbacks that the caller supplies. Many expectations rely on the fixture's empty
 * model, where vertices and polys are numbered from 0 in the order they are added.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/MultiPolygonDialog.h"
#include "dialogs/PolygonDialog.h"
#include "DialogFixtures.h"
#include "platform/MessageBox.h"

namespace {

// kLuminous and kSecondaryLuminous stand for the same PolyFlag::Luminous bit, the first in flags
// and the second in secondaryFlags.
constexpr int kFlatShaded = 1056, kLuminous = 1057, kTranslucent = 1058, kSecondaryLuminous = 1062;

class PolygonDialogsTest : public DialogFixture {
protected:
    // A flat regular hexagon in z = 0, its corners carrying u = 0 .. 5.
    int32_t AddHexagon() {
        Model& m = doc.model;
        int32_t v[6];
        // Corner i sits at i times 60 degrees on a circle of radius 10, so corner 1 is about (5,
        // 8.66).
        for (int i = 0; i < 6; ++i)
            v[i] = AddVert(m, static_cast<float>(std::cos(i * M_PI / 3) * 10),
                           static_cast<float>(std::sin(i * M_PI / 3) * 10), 0);
        return AddPoly(m, {v[0], v[1], v[2], v[3], v[4], v[5]});
    }

    HeadlessMessages boxes;
};

// OK builds the flags anew from the boxes, so bits that have no box are lost: 0x30 becomes 0.
// Cancel leaves them as they were.
TEST_F(PolygonDialogsTest, CloseRebuildsTheFlagsFromTheBoxesAndTheCloseBoxWritesNothing) {
    const int32_t p = AddSquare(0);
    doc.model.polys[p].flags = 0x30;  // bits without a box, as a file may set them
    {
        PolygonDialog d(doc, p, {});
        d.Open();
        d.PressCancel();
        EXPECT_EQ(doc.model.polys[p].flags, 0x30u);
    }
    PolygonDialog d(doc, p, {});
    d.Open();
    d.PressOk();
    EXPECT_EQ(doc.model.polys[p].flags, 0u);

    doc.model.polys[p].flags = PolyFlag::Luminous | PolyFlag::TextureClamp;
    PolygonDialog again(doc, p, {});
    again.Open();
    EXPECT_EQ(again.Check(kLuminous), CheckState::Checked);
    // 1066 is the box for TextureClamp. It is left alone below and must survive OK.
    EXPECT_EQ(again.Check(1066), CheckState::Checked);
    // Toggles Luminous off, while the next click turns Specular 1 on.
    again.Click(kLuminous);
    again.Click(1068);  // Specular 1
    again.Click(kIdOk);
    EXPECT_EQ(doc.model.polys[p].flags, PolyFlag::TextureClamp | PolyFlag::Specular1);
}

TEST_F(PolygonDialogsTest, ShowsCornersCurvatureSurfaceAndTexture) {
    const uint32_t hull = doc.AddSurface("hull");
    const int32_t p = AddSquare(0, hull);
    doc.model.AddTexture("missing.pcx");
    doc.model.polys[p].texture = 0;
    PolygonDialog d(doc, p, {});
    d.Open();
    EXPECT_EQ(d.Text(PolygonDialog::kVerts), "4");
    // A square in one plane has no curvature.
    EXPECT_EQ(d.Text(PolygonDialog::kCurvature), "0.00000");
    EXPECT_EQ(d.Text(PolygonDialog::kSurface), "hull");
    EXPECT_EQ(d.Text(PolygonDialog::kTexture), "missing.pcx");
    EXPECT_TRUE(d.IsEnabled(PolygonDialog::kTriangulate));
    EXPECT_FALSE(d.IsEnabled(PolygonDialog::kDoubleSide));

    // A surface id without a record and a texture index of -1 must still open the dialog and show
    // placeholder text.
    doc.model.polys[p].surface = 64;  // no record has it
    doc.model.polys[p].texture = -1;
    PolygonDialog other(doc, p, {});
    other.Open();
    EXPECT_EQ(other.Text(PolygonDialog::kSurface), "(unknown)");
    EXPECT_EQ(other.Text(PolygonDialog::kTexture), "(none)");
}

// A hexagon gives 6 - 2 = 4 triangles. The first takes over the hexagon's slot and three are
// appended, so polyCount goes from 1 to 4.
TEST_F(PolygonDialogsTest, HexagonTriangulatesIntoAFanFromItsFirstCorner) {
    const int32_t p = AddHexagon();
    selection.SelectPoly(doc.model, p, true);
    PolygonDialog d(doc, p, {});
    d.Open();
    d.Click(PolygonDialog::kTriangulate);
    Model& m = doc.model;
    ASSERT_EQ(m.polyCount, 4);
    // Vertex numbers double as expected u values, because corner i of the hexagon is vertex i and
    // carries u = i.
    const int32_t expected[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}};
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        ASSERT_EQ(m.polys[t].count, 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(m.polys[t].verts[i], expected[t][i]);
            // Each corner keeps the texture coordinate it had in the hexagon.
            EXPECT_EQ(m.polys[t].u[i], static_cast<float>(expected[t][i]));
        }
    }
    EXPECT_EQ(selection.Polys(), std::vector<int32_t>{0}) << "the new triangles do not join the selection";
    EXPECT_EQ(m.polys[1].selected, 0);
    // The dialog refreshes itself after the split: with 3 corners left there is nothing more to
    // triangulate.
    EXPECT_FALSE(d.IsEnabled(PolygonDialog::kTriangulate));
    EXPECT_EQ(d.Text(PolygonDialog::kVerts), "3");
}

TEST_F(PolygonDialogsTest, TriangleCannotBeTriangulated) {
    Model& m = doc.model;
    const int32_t p = AddPoly(m, {AddVert(m, 0, 0, 0), AddVert(m, 1, 0, 0), AddVert(m, 0, 1, 0)});
    PolygonDialog d(doc, p, {});
    d.Open();
    EXPECT_FALSE(d.IsEnabled(PolygonDialog::kTriangulate));
    // Click answers false for a disabled button, and the model stays as it is.
    EXPECT_FALSE(d.Click(PolygonDialog::kTriangulate));
    EXPECT_EQ(m.polyCount, 1);
}

// The room is checked before anything is written, so the hexagon keeps its 6 corners and exactly
// one error box appears.
TEST_F(PolygonDialogsTest, TriangulateWithoutRoomChangesNothing) {
    const int32_t p = AddHexagon();
    doc.model.polyCount = kMaxPolys - 2;  // room for two triangles, three needed
    PolygonDialog d(doc, p, {});
    d.Open();
    d.Click(PolygonDialog::kTriangulate);
    EXPECT_EQ(doc.model.polyCount, kMaxPolys - 2);
    EXPECT_EQ(doc.model.polys[p].count, 6);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
}

// Flatten moves the corners onto one plane and takes along vertices at exactly the same position.
// A vertex that is only close by stays put.
TEST_F(PolygonDialogsTest, FlattenPutsAWarpedQuadAndWhatLiesOnItsCornersOnItsMeanPlane) {
    Model& m = doc.model;
    const int32_t p = AddSquare(0);
    // The square was added to an empty model, so its third corner, (1, 1, 0), is vertex 2.
    m.verts.location[2].z = 0.5f;                  // warp one corner
    const int32_t twin = AddVert(m, 1, 1, 0.5f);  // a vertex exactly on that corner
    const int32_t near = AddVert(m, 1, 1, 0.25f);  // and one merely near it
    PolygonDialog d(doc, p, {});
    d.Open();
    // Makes sure the warp is visible first; otherwise the zero after Flatten would prove nothing.
    ASSERT_NE(d.Text(PolygonDialog::kCurvature), "0.00000");
    d.Click(PolygonDialog::kFlatten);
    EXPECT_EQ(d.Text(PolygonDialog::kCurvature), "0.00000");

    Point4 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = Point4(m.verts.location[i]);
    const Plane plane = PolygonPlane(corners, 4);
    // The normal need not have length 1. Dividing both sides by its length turns the tolerance
    // into a distance from the plane.
    const double length = plane.n.Length();
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Dot(plane.n, corners[i]) / length, plane.d / length, 1e-5) << "corner " << i;
    EXPECT_EQ(m.verts.location[twin], m.verts.location[2]);
    EXPECT_EQ(m.verts.location[near].z, 0.25f);
}

// Both buttons only call what the caller put into PaneCommands. The removal callback works on the
// selection, not on the dialog's poly index, so the poly must be selected beforehand.
TEST_F(PolygonDialogsTest, FlipNormalRunsThePaneCommandAndRemoveEndsTheDialogUnwritten) {
    const int32_t keep = AddSquare(0);
    const int32_t gone = AddSquare(4);
    doc.model.polys[keep].flags = 0x30;
    doc.model.polys[gone].flags = 0x30;
    selection.SelectPoly(doc.model, gone, true);
    int flips = 0;
    PaneCommands commands;
    commands.flipNormal = [&] { ++flips; };
    commands.removePoly = [&] { doc.model.RemovePolys(selection); };
    PolygonDialog d(doc, gone, commands);
    d.Open();
    d.Click(PolygonDialog::kFlipNormal);
    EXPECT_EQ(flips, 1);
    EXPECT_TRUE(d.IsOpen());
    // This tick is still pending when Remove closes the dialog and must not be written to the
    // remaining poly.
    d.Click(kLuminous);
    d.Click(PolygonDialog::kRemove);
    EXPECT_FALSE(d.IsOpen());
    ASSERT_EQ(doc.model.polyCount, 1);
    EXPECT_EQ(doc.model.polys[0].flags, 0x30u) << "the poly left in the slot is not written";
}

// A box is checked or unchecked when all listed polys agree and indeterminate when they differ. On
// OK an indeterminate box changes no poly, and a definite one sets or clears its bit in each of
// them.
TEST_F(PolygonDialogsTest, MultipleBoxesStartIndeterminateWhereThePolysDisagree) {
    const int32_t a = AddSquare(0), b = AddSquare(4), c = AddSquare(8);
    Model& m = doc.model;
    m.polys[b].flags = PolyFlag::Luminous | 0x30;
    // Uses |= so that b keeps Luminous and 0x30 while all three gain FlatShaded.
    for (int32_t p : {a, b, c}) m.polys[p].flags |= PolyFlag::FlatShaded;
    m.polys[c].secondaryFlags = PolyFlag::Luminous;

    MultiPolygonDialog left(doc, {a, b, c});
    left.Open();
    EXPECT_EQ(left.Check(kLuminous), CheckState::Indeterminate);
    EXPECT_EQ(left.Check(kFlatShaded), CheckState::Checked);
    EXPECT_EQ(left.Check(kTranslucent), CheckState::Unchecked);
    EXPECT_EQ(left.Check(kSecondaryLuminous), CheckState::Indeterminate);
    EXPECT_EQ(left.Text(MultiPolygonDialog::kPolys), "3");
    left.Click(kTranslucent);
    left.PressOk();
    EXPECT_EQ(m.polys[a].flags, PolyFlag::FlatShaded | PolyFlag::Translucent);
    EXPECT_EQ(m.polys[b].flags, PolyFlag::FlatShaded | PolyFlag::Translucent | PolyFlag::Luminous | 0x30)
        << "an indeterminate box and bits without a box are left alone";
    EXPECT_EQ(m.polys[c].secondaryFlags, PolyFlag::Luminous);

    MultiPolygonDialog luminous(doc, {a, b, c});
    luminous.Open();
    luminous.Click(kLuminous);  // indeterminate -> unchecked
    luminous.Click(kLuminous);  // -> checked
    // A single click takes this box from indeterminate to unchecked, so OK clears the bit that
    // only c had.
    luminous.Click(kSecondaryLuminous);
    luminous.PressOk();
    for (int32_t p : {a, b, c}) {
        EXPECT_NE(m.polys[p].flags & PolyFlag::Luminous, 0u) << p;
        EXPECT_EQ(m.polys[p].secondaryFlags & PolyFlag::Luminous, 0u) << p;
    }

    MultiPolygonDialog closeBox(doc, {a, b, c});
    closeBox.Open();
    closeBox.Click(kFlatShaded);
    closeBox.PressCancel();
    EXPECT_NE(m.polys[a].flags & PolyFlag::FlatShaded, 0u);
}

// Agreement is judged over the listed polys only: a and b share the default surface, and adding c
// with "hull" makes it "(multiple)".
TEST_F(PolygonDialogsTest, MultipleShowsSurfaceAndTextureWhenThePolysAgree) {
    const uint32_t hull = doc.AddSurface("hull");
    const int32_t a = AddSquare(0), b = AddSquare(4), c = AddSquare(8, hull);
    doc.model.AddTexture("one.pcx");
    MultiPolygonDialog same(doc, {a, b});
    same.Open();
    EXPECT_EQ(same.Text(MultiPolygonDialog::kSurface), "default");
    EXPECT_EQ(same.Text(MultiPolygonDialog::kTexture), "(none)");

    // Only a gets texture 0 here; b and c still have none, which counts as a difference.
    doc.model.polys[a].texture = 0;
    MultiPolygonDialog mixed(doc, {a, b, c});
    mixed.Open();
    EXPECT_EQ(mixed.Text(MultiPolygonDialog::kSurface), "(multiple)");
    EXPECT_EQ(mixed.Text(MultiPolygonDialog::kTexture), "(multiple)");

    doc.model.polys[b].texture = 0;
    MultiPolygonDialog textured(doc, {a, b});
    textured.Open();
    EXPECT_EQ(textured.Text(MultiPolygonDialog::kTexture), "one.pcx");
}

TEST_F(PolygonDialogsTest, MultipleTriangulatesAndFlattensEveryListedPoly) {
    Model& m = doc.model;
    const int32_t hex = AddHexagon();
    const int32_t quad = AddSquare(20);
    // The hexagon took vertices 0 to 5, so the quad's third corner is vertex 8 and is looked up
    // through the poly.
    m.verts.location[static_cast<size_t>(m.polys[quad].verts[2])].z = 1.0f;
    MultiPolygonDialog d(doc, {hex, quad});
    d.Open();
    // Flatten comes first, while the quad still has four corners; a triangle is flat whatever its
    // corners are.
    d.Click(MultiPolygonDialog::kFlatten);
    EXPECT_EQ(CurvatureText(m, quad), "0.00000");
    d.Click(MultiPolygonDialog::kTriangulate);
    // Two polys to begin with, three more from the hexagon and one from the quad make 6.
    EXPECT_EQ(m.polyCount, 2 + 3 + 1);
    EXPECT_EQ(m.polys[hex].count, 3);
    EXPECT_EQ(m.polys[quad].count, 3);
    EXPECT_EQ(d.Text(MultiPolygonDialog::kPolys), "2") << "the counts shown are not refreshed";
    const int before = m.polyCount;
    d.Click(MultiPolygonDialog::kFlipNormal);
    EXPECT_EQ(m.polyCount, before);
    EXPECT_TRUE(d.IsOpen());
}

}  // namespace
