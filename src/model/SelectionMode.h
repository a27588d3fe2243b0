#pragma once

// What a click and the lasso pick, and what the selection is made of: the
// vertices (with the polys their marks close), the edges (with their ends
// marked), or the polys (with their corners marked).
enum class SelectionMode { Vertex = 0, Edge = 1, Face = 2 };

// The word of a mode in the JSON state: "vertex", "edge", "face".
const char* SelectionModeWord(SelectionMode mode);
