#pragma once
#include <string>

#include "platform/Canvas.h"

class Editor;

// What the window shows of the editor's state besides the panes: the title
// with its unsaved-changes mark and the status text of a pane at rest.  The
// shell asks for these after every command, undo, redo, open and new, so
// that nothing on screen waits for the next mouse move.

// What the status bar adds while Symmetry X is on, so that the mode that
// changes what every edit does is never out of sight.
inline constexpr char kSymmetryStatus[] = "  [Symmetry X]";

// "ship.qrn* - Quarn" while the document has unsaved changes, else the plain
// title; a recovered document adds where it came from:
// "Untitled* (recovered from ship.qrn) - Quarn".
std::string WindowTitle(Editor& editor, const std::string& recoveredFrom = "");

// The window's status text for a pointer resting at model coordinates
// (x, y): "(00012,-0004)" alone, or followed by "  Selected: 8 verts, 6
// polys" while anything is selected.  (The panes' own text, which scripts
// record, says "Verts:8 Polys:6".)
std::string PointerStatus(PixelPoint modelPointer, int selectedVerts, int selectedPolys);

// The status text of pane `index` as it stands now: its last pointer
// position with the selection's present counts, and the Symmetry X mark.
// The window shows it whenever no button is held, so the counts are those
// after the last click, lasso or command, never one event late.
std::string RestingStatus(Editor& editor, int index);
