#pragma once
#include "dialogs/RememberedValues.h"
#include "geometry/EdgeMidpointTable.h"
#include "image/Color.h"
#include "model/Selection.h"
#include "views/FinalRenderDialog.h"
#include "views/Preferences.h"
#include "views/ViewSettings.h"
#include "views/tools/LassoPath.h"

// What one run of the editor keeps beside its document: the selection, the
// settings the panes share, the screen's palette state, the values the
// dialogs remember and the scratch of the editing operations.  The editor owns one and hands its parts by
// reference to whatever needs them; two sessions in one process share
// nothing.  It starts as a fresh run of the editor does.
struct EditorSession {
    EditorSession() = default;
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    Selection selection;
    // The edges of the document's polys, refreshed by whoever asks it
    // (EdgeIndex::Refresh rebuilds it only when the corner lists changed).
    EdgeIndex edges;
    // The lasso under way, shared by the panes as the mouse is.
    LassoPath lasso;
    ViewSettings view;
    // The perspective pane's display surface is attached to it.
    PaletteState palette;
    RememberedValues remembered;
    FinalRenderSize finalRenderSize;
    // The user's preferences (the shell keeps them between runs).
    PreferenceValues preferences;
    // Session scripts hold the convention items Classic, whatever the
    // preferences say (ApplyPreferences).
    bool classicConventions = false;
    // The midpoints of the last subdivide or split.
    EdgeMidpointTable midpoints;
};
