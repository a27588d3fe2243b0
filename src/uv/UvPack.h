#pragma once
#include <vector>

#include "uv/UvPoint.h"

// Packs islands into the unit square.  Each island is a set of points at
// one common scale (model units); each is turned to the rectangle of least
// area about its points, then all are placed without overlap, a margin
// apart and a half margin in from the square's sides, as large as fits, the
// islands lying either all wider than tall or all taller than wide,
// whichever packs larger.  Scale and turn are the same for every point of
// an island, so shapes keep their proportions.  Answers the scale used
// (texture units per model unit), 0 when there is nothing to pack.
double PackIslands(std::vector<std::vector<UvPoint>>& islands, double margin);
