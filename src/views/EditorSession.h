#pragma once
#include "dialogs/RememberedValues.h"
#include "geometry/EdgeMidpointTable.h"
#include "model/Selection.h"
#include "views/FinalRenderDialog.h"
#include "views/ViewSettings.h"

// What one run of the editor keeps beside its document: the selection, the
// settings the panes share, the values the dialogs remember and the scratch
// of the editing operations.  The editor owns one and hands its parts by
// reference to whatever needs them; two sessions in one process share
// nothing.  It starts as a fresh run of the editor does.
struct EditorSession {
    EditorSession() = default;
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    Selection selection;
    ViewSettings view;
    RememberedValues remembered;
    FinalRenderSize finalRenderSize;
    // The midpoints of the last subdivide or split.
    EdgeMidpointTable midpoints;
};
