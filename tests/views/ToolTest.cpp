#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ViewFixture.h"
#include "views/Pane.h"
#include "views/tools/DragVertsTool.h"
#include "views/tools/RotateTool.h"
#include "views/tools/ScaleTool.h"
#include "views/tools/TypedValue.h"

namespace {

// The least a tool needs of a pane: one model unit a pixel along x and y
// (the Top pane's axes), no snap, and a record of what the tool asked for.
class FakeContext final : public ToolContext {
public:
    FakeContext(QuarnDoc& doc, EditorSession& session) : doc_(doc), session_(session) {}

    QuarnDoc& Document() override { return doc_; }
    EditorSession& Session() override { return session_; }
    const PaneKind& KindRow() const override { return PaneKindOf(ViewKind::Top); }
    bool ModelToPixel(const Point& p, PixelPoint& out) const override {
        out = {static_cast<int>(p.x), static_cast<int>(-p.y)};
        return true;
    }
    void PixelToModel(int x, int y, int& X, int& Y) const override {
        X = x;
        Y = -y;
    }
    Point PixelDeltaToModel(int dx, int dy) const override {
        return Point(static_cast<float>(dx), static_cast<float>(-dy), 0.0f);
    }
    PixelPoint Snap(PixelPoint p) const override { return p; }
    bool Snapping() const override { return false; }
    PixelPoint& Anchor() override { return anchor; }
    PixelPoint LastPointer() const override { return {0, 0}; }
    bool HasCapture() const override { return true; }
    Canvas* PaintTarget() const override { return nullptr; }
    void SetEditMode(EditMode m) override { mode = m; }
    void SetStatus(const std::string& text) override { status = text; }
    void Invalidate(bool /*erase*/) override { ++invalidations; }
    void UpdateOtherViews() override { ++otherViews; }

    PixelPoint anchor{0, 0};
    EditMode mode = EditMode::DragVerts;
    std::string status;
    int invalidations = 0, otherViews = 0;

private:
    QuarnDoc& doc_;
    EditorSession& session_;
};

class ToolTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        session.view.leftButtonHeld = 1;  // as the pane sets it around a press
    }
    void Select(std::initializer_list<int> verts) {
        for (int v : verts) session.selection.SelectVertex(doc.model, v, true);
    }
    const Point& At(int v) const { return doc.model.verts.location[v]; }

    FakeContext context{doc, session};
};

}  // namespace

TEST_F(ToolTest, ADragWorksThroughTheContextAloneAndItsCancelLeavesNoTrace) {
    const int a = AddVertex(1, 2, 3), b = AddVertex(-4, 0, 0);
    Select({a});
    const int undo = doc.UndoPosition();
    DragVertsTool drag(context, EditMode::DragVerts);
    drag.Press({10, 10}, 0);
    ASSERT_TRUE(drag.Dragging());
    EXPECT_TRUE(drag.Move({15, 7}, 0));
    EXPECT_EQ(At(a), Point(6, 5, 3));
    EXPECT_EQ(At(b), Point(-4, 0, 0));
    EXPECT_EQ(drag.ValueText(), "Move: x 5, y 3, z 0");
    EXPECT_EQ(context.invalidations, 1);
    session.view.livePanes = 0;
    EXPECT_TRUE(drag.Move({16, 7}, 0));
    EXPECT_EQ(context.otherViews, 1);  // only the live move told the others
    drag.Cancel();
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(At(a), Point(1, 2, 3));
    EXPECT_EQ(doc.UndoPosition(), undo);
    // With the drag over, a move is the pane's again.
    EXPECT_FALSE(drag.Move({30, 30}, 0));

    // With nothing selected a press ends the mode instead of starting a drag.
    session.selection.Clear();
    drag.Press({10, 10}, 0);
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(context.mode, EditMode::Select);
}

TEST_F(ToolTest, ARefusedTurnLeavesTheDragWhereItWas) {
    // An eighth of a turn about the origin carries the corner at
    // (3e38, 3e38) past the largest float; a quarter turn does not.
    const int a = AddVertex(3e38f, 3e38f, 0), b = AddVertex(-3e38f, -3e38f, 0), c = AddVertex(0, 0, 0);
    AddPoly({a, b, c});  // so that the release's Recompute keeps them
    Select({a, b, c});
    RotateTool rotate(context, EditMode::RotateSelection);
    rotate.Press({100, 100}, 0);
    EXPECT_TRUE(rotate.Move({10, 100}, 0));  // 90 px left: 45 degrees
    EXPECT_EQ(At(a), Point(3e38f, 3e38f, 0));
    EXPECT_EQ(context.status, "Rotate Selection would give coordinates too large to hold");
    EXPECT_EQ(rotate.ValueText(), "Rotate: 0 degrees");
    // The next move turns from where the drag stood: 180 px right of the
    // anchor, which the refusal left alone, is 90 degrees the other way.
    EXPECT_TRUE(rotate.Move({280, 100}, 0));
    EXPECT_EQ(rotate.ValueText(), "Rotate: -90 degrees");
    EXPECT_NEAR(At(a).x, 3e38, 1e32);
    EXPECT_NEAR(At(a).y, -3e38, 1e32);
    rotate.Release();
    EXPECT_EQ(doc.UndoLabel(), "Rotate Selection");
    EXPECT_EQ(context.mode, EditMode::Select);
}

namespace {

// Types `keys` into a tool, one character a key, '<' for Backspace.
void TypeKeys(Tool& tool, const std::string& keys) {
    for (char c : keys) {
        const TypedKey key = c == '<' ? TypedKey{.kind = TypedKey::Kind::Backspace} : TypedKey{.character = c};
        EXPECT_TRUE(tool.Type(key)) << c;
    }
}

}  // namespace

TEST_F(ToolTest, ATypedDistanceMovesFromThePressAndTheMouseWaitsForIt) {
    const int a = AddVertex(1, 2, 3), b = AddVertex(-4, 0, 0);
    AddPoly({a, b, AddVertex(0, 0, 0)});  // so that the release's Recompute keeps them
    Select({a, b});
    DragVertsTool drag(context, EditMode::DragVerts);
    drag.Press({10, 10}, 0);
    drag.Move({13, 4}, 0);  // mostly up: a number goes along y
    TypeKeys(drag, "10");
    EXPECT_EQ(At(a), Point(1, 12, 3));
    EXPECT_EQ(At(b), Point(-4, 10, 0));
    EXPECT_EQ(drag.ValueText(), "Move: x 0, y 10, z 0  (typed 10)");
    // The mouse moves nothing while the number stands.
    drag.Move({40, 10}, 0);
    EXPECT_EQ(At(a), Point(1, 12, 3));
    // x locks the number to model x; z and z again to x and y.
    TypeKeys(drag, "x");
    EXPECT_EQ(At(a), Point(11, 2, 3));
    TypeKeys(drag, "zz-");
    EXPECT_EQ(At(a), Point(-9, -8, 3));
    EXPECT_EQ(drag.ValueText(), "Move: x -10, y -10, z 0  (typed -10 along x y)");
    // With the number taken back the mouse, held to x and y, has its way
    // again: (40, 10) is 30 pixels right of the press.
    TypeKeys(drag, "<<-");
    EXPECT_EQ(At(a), Point(31, 2, 3));
    EXPECT_EQ(drag.ValueText(), "Move: x 30, y 0, z 0  (along x y)");
    EXPECT_TRUE(drag.Type({.kind = TypedKey::Kind::Enter}));
    drag.Release();
    EXPECT_EQ(doc.UndoLabel(), "Drag Verts");
    // A cancel puts back the press's places whatever was typed; a new
    // drag starts with nothing typed.
    drag.Press({0, 0}, 0);
    TypeKeys(drag, "5z");
    EXPECT_EQ(At(b), Point(26, 0, 5));
    drag.Cancel();
    EXPECT_EQ(At(b), Point(26, 0, 0));
    EXPECT_FALSE(drag.Type({.character = '1'}));  // no drag, no typing
    drag.Press({0, 0}, 0);
    EXPECT_EQ(drag.ValueText(), "Move: x 0, y 0, z 0");
}

TEST_F(ToolTest, TypedFactorsAndAnglesOnTheirAxes) {
    const int a = AddVertex(2, 4, 6), b = AddVertex(-2, -4, -6);
    AddPoly({a, b, AddVertex(0, 0, 0)});
    Select({a, b});
    ScaleTool scale(context, EditMode::ScaleVerts);
    scale.Press({0, 0}, 0);  // pivot (0, 0, 0)
    TypeKeys(scale, "3");
    EXPECT_EQ(At(a), Point(6, 12, 18));
    // A lock lets go of the other axes: they are back where the press found them.
    TypeKeys(scale, "y");
    EXPECT_EQ(At(a), Point(2, 12, 6));
    EXPECT_EQ(scale.ValueText(), "Scale: 3 times  (typed 3 along y)");
    scale.Release();

    RotateTool rotate(context, EditMode::RotateSelection);
    rotate.Press({0, 0}, 0);
    TypeKeys(rotate, "90");  // about the Top pane's z
    EXPECT_NEAR(At(a).x, -12, 1e-5);
    EXPECT_NEAR(At(a).y, 2, 1e-5);
    EXPECT_EQ(At(a).z, 6);
    TypeKeys(rotate, "x");  // about x instead: y and z turn, x is back
    EXPECT_NEAR(At(a).x, 2, 1e-5);
    EXPECT_NEAR(At(a).y, -6, 1e-5);
    EXPECT_NEAR(At(a).z, 12, 1e-5);
    EXPECT_EQ(rotate.ValueText(), "Rotate: 90 degrees  (typed 90 along x)");
    // Taken back, the turn is the mouse's (none yet) about x.
    TypeKeys(rotate, "<<");
    EXPECT_EQ(rotate.ValueText(), "Rotate: 0 degrees  (along x)");
    EXPECT_NEAR(At(a).y, 12, 1e-5);
    rotate.Release();

    // A factor the floats cannot hold leaves the vertices and says why.
    session.selection.Clear();
    doc.ClearMarks();
    const int big = AddVertex(0, 1e15f, 0), low = AddVertex(0, -1e15f, 0);
    AddPoly({big, low, AddVertex(0, 0, 0)});
    Select({big, low});
    scale.Press({0, 0}, 0);
    // 4 followed by nines: the factor passes 3.4e23 at the last key.
    TypeKeys(scale, "4" + std::string(TypedValue::kMaxLength - 1, '9'));
    EXPECT_TRUE(std::isfinite(At(big).y));
    const std::string refusal = " - Scale Verts would give coordinates too large to hold";
    const std::string text = scale.ValueText();
    ASSERT_GE(text.size(), refusal.size());
    EXPECT_EQ(text.substr(text.size() - refusal.size()), refusal);
    TypeKeys(scale, std::string(TypedValue::kMaxLength - 1, '<'));
    EXPECT_EQ(scale.ValueText(), "Scale: 4 times  (typed 4)");
    EXPECT_EQ(At(big), Point(0, 4e15f, 0));
}
