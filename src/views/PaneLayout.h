#pragma once
#include "views/PaneKind.h"

// The main frame's 2 x 2 splitter: the shell and the script runner build
// their panes in this order, row by row, each of the kind whose row in the
// pane-kind table names that place.
constexpr int kPaneRows = 2;
constexpr int kPaneColumns = 2;
constexpr int kPaneCount = kPaneRows * kPaneColumns;

// Every column starts this wide and every row this high; the splitter never
// lets a pane shrink below the minimum.
constexpr int kPaneInitialWidth = 500;
constexpr int kPaneInitialHeight = 320;
constexpr int kPaneMinimumSize = 10;

// The kind of the pane at `index` (0 .. kPaneCount - 1) in the splitter.
const PaneKind& PaneKindAt(int index);
// The pane index of a kind in the splitter, or -1 for a kind with no place.
int PaneIndexOf(ViewKind kind);
