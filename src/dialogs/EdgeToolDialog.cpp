/*
 * Builds one small form that serves four tools: the tool given at construction decides the title,
 * the height, the first number's label and range, and whether the depth and each-face controls
 * exist. OnInit copies the remembered values into the public fields and the controls, and OnOk
 * reads the controls back into both. The RememberedValues object is held by reference, so it must
 * outlive the dialog.
 */
#include "dialogs/EdgeToolDialog.h"

namespace {

const char* TitleOf(EdgeTool tool) {
    switch (tool) {
        case EdgeTool::LoopCut: return "Loop Cut";
        case EdgeTool::BevelEdges: return "Bevel Edges";
        case EdgeTool::InsetFaces: return "Inset Faces";
        case EdgeTool::ExtrudeEdges: return "Extrude Edges";
    }
    return "";
}

}  // namespace

EdgeToolDialog::EdgeToolDialog(EdgeTool tool, RememberedValues& remembered)
    : Dialog(kResource, TitleOf(tool), {0, 0, 160, tool == EdgeTool::InsetFaces ? 64 : 44}),
      tool_(tool),
      remembered_(remembered) {
    if (tool == EdgeTool::LoopCut) {
        AddLabel("Fraction:", {7, 9, 40, 8});
        AddFloatEdit(kAmount, "Fraction", 0.0, 1.0, {50, 7, 50, 12});
    } else {
        AddLabel("Distance:", {7, 9, 40, 8});
        AddFloatEdit(kAmount, "Distance", 0.0, kMaxDistance, {50, 7, 50, 12});
    }
    // Only Inset Faces makes these two controls, so OnInit and OnOk test the tool before they
    // touch kDepth or kEachFace.
    if (tool == EdgeTool::InsetFaces) {
        AddLabel("Depth:", {7, 27, 40, 8});
        AddFloatEdit(kDepth, "Depth", -kMaxDistance, kMaxDistance, {50, 25, 50, 12});
        Add(ControlKind::CheckBox, kEachFace, "Each face", {7, 45, 90, 10});
    }
    Add(ControlKind::DefaultButton, kIdOk, "OK", {110, 7, 43, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {110, 25, 43, 14});
}

// Answers a reference, so OnInit reads and OnOk assigns the tool's own slot through the same
// switch.
double& EdgeToolDialog::Remembered() {
    switch (tool_) {
        case EdgeTool::LoopCut: return remembered_.loopCutFraction;
        case EdgeTool::BevelEdges: return remembered_.bevelEdgeDistance;
        case EdgeTool::InsetFaces: return remembered_.insetDistance;
        case EdgeTool::ExtrudeEdges: return remembered_.edgeExtrusionDistance;
    }
    // A reference must name something, so a value outside the enumerators falls back to the bevel
    // distance.
    return remembered_.bevelEdgeDistance;
}

void EdgeToolDialog::OnInit() {
    amount = Remembered();
    SetFloat(kAmount, amount);
    if (tool_ != EdgeTool::InsetFaces) return;
    depth = remembered_.insetDepth;
    eachFace = remembered_.insetEachFace;
    SetFloat(kDepth, depth);
    SetChecked(kEachFace, eachFace);
}

bool EdgeToolDialog::OnOk() {
    ReadFloat(kAmount, amount);
    Remembered() = amount;
    if (tool_ == EdgeTool::InsetFaces) {
        ReadFloat(kDepth, depth);
        eachFace = IsChecked(kEachFace);
        remembered_.insetDepth = depth;
        remembered_.insetEachFace = eachFace;
    }
    return true;
}
