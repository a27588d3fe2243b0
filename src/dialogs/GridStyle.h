#pragma once

// How a flat pane's grid is drawn; only Lines are drawn, Dots are kept for
// the Grid dialog.
enum class GridStyle : int { Lines = 0, Dots = 1 };
