/*
 * Builds the picture-size dialog, fills both fields from the caller's remembered size or else the
 * pane, and on OK writes the result back through that same reference.
 */
#include "views/FinalRenderDialog.h"

#include <algorithm>

namespace {

// Applied only to the pane's size: a side of 10 is proposed as 16, one of 5000 as 4096.
int Clamp(int side) { return std::clamp(side, FinalRenderDialog::kMinSide, FinalRenderDialog::kMaxSide); }

}  // namespace

FinalRenderDialog::FinalRenderDialog(FinalRenderSize& chosen, int paneWidth, int paneHeight)
    : Dialog(kResource, "Final Render", {0, 0, 160, 74}),
      chosen_(chosen),
      paneWidth_(paneWidth),
      paneHeight_(paneHeight) {
    Add(ControlKind::GroupBox, kIdStatic, "Picture Size", {7, 7, 90, 46});
    AddLabel("Width:", {14, 21, 26, 8});
    AddIntEdit(kWidth, "Width", kMinSide, kMaxSide, {44, 19, 46, 12});
    AddLabel("Height:", {14, 37, 26, 8});
    AddIntEdit(kHeight, "Height", kMinSide, kMaxSide, {44, 35, 46, 12});
    Add(ControlKind::DefaultButton, kIdOk, "OK", {103, 7, 50, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {103, 25, 50, 14});
}

void FinalRenderDialog::OnInit() {
    // Zero means not chosen yet, tested for each side separately.
    width = chosen_.width ? chosen_.width : Clamp(paneWidth_);
    height = chosen_.height ? chosen_.height : Clamp(paneHeight_);
    SetInt(kWidth, width);
    SetInt(kHeight, height);
}

bool FinalRenderDialog::OnOk() {
    ReadInt(kWidth, width);
    ReadInt(kHeight, height);
    // Stored nowhere else, so cancelling keeps the earlier choice.
    chosen_.width = width;
    chosen_.height = height;
    return true;
}
