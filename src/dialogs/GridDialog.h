#pragma once
#include "dialogs/GridStyle.h"
#include "platform/Dialog.h"

// The fields of a pane's grid that "Grid Properties" shows and writes.  The
// command copies them from the pane's Grid before the dialog opens and back
// after OK, so the dialog needs nothing from the views.
struct GridValues {
    bool visible = true;
    bool snap = true;
    int stepX = 4, stepY = 4;
    int majorEveryX = 16, majorEveryY = 16;
    GridStyle style = GridStyle::Lines;
};

// "Grid Properties": size 2 .. 64 (digits only), Snap, Show, and the style.
// On OK an odd size is lowered by one; both steps take the size and a major
// line falls every 64 / size steps.  `values` then holds the new grid, and
// `values.stepX` is the size the command hands on to the view settings.
class GridDialog : public Dialog {
public:
    static constexpr int kResource = 142;
    static constexpr int kSize = 1042;
    static constexpr int kSnap = 1041;
    static constexpr int kShow = 1043;
    static constexpr int kLines = 1044;
    static constexpr int kDots = 1045;
    static constexpr int kMinSize = 2, kMaxSize = 64;
    // A major line every kMajorSpan / size steps: every 64 model units.
    static constexpr int kMajorSpan = 64;

    explicit GridDialog(const GridValues& grid);

    GridValues values;

protected:
    void OnInit() override;
    bool OnOk() override;
};
