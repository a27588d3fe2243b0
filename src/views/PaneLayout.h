#pragma once
#include "views/ViewTypes.h"

// The main frame's 2 x 2 splitter, as data: the shell and the script runner
// build their panes from it, in this order.
struct PaneSlot {
    ViewKind kind;
    int row;
    int column;
};

constexpr int kPaneCount = 4;
constexpr PaneSlot kPaneLayout[kPaneCount] = {
    {ViewKind::Top, 0, 0},
    {ViewKind::Perspective, 0, 1},
    {ViewKind::RightSide, 1, 0},
    {ViewKind::Back, 1, 1},
};

// Every column starts this wide and every row this high; the splitter never
// lets a pane shrink below the minimum.
constexpr int kPaneInitialWidth = 500;
constexpr int kPaneInitialHeight = 320;
constexpr int kPaneMinimumSize = 10;

// The pane index of a kind in kPaneLayout, or -1.
constexpr int PaneIndexOf(ViewKind kind) {
    for (int i = 0; i < kPaneCount; ++i)
        if (kPaneLayout[i].kind == kind) return i;
    return -1;
}
