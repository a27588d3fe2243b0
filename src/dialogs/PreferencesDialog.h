#pragma once
#include "platform/Dialog.h"

// The user's preferences, kept by the shell between runs.
struct PreferenceValues {
    int autosaveMinutes = 2;   // 0: no autosave
    int livePanes = 1;         // the other panes follow a drag while it runs
    int undoDepth = 12;        // undo steps kept
    int referenceOpacity = 50; // percent, for a newly chosen reference image
    int keepBackups = 1;       // a save keeps the file it replaces as NAME~
    int classicObj = 0;        // OBJ files are written in the classic frame (x, z, y, corners reversed)
    int typedDragValues = 0;   // keys typed during a drag edit its value (the shading keys wait for its end)
    int modelSnap = 0;         // Drag Verts snaps in model units: to the grid's size, with Ctrl to a vertex
};

// "Preferences": Autosave every N minutes (0 turns it off), Other panes
// follow drags, Undo steps (1 to 100) and the Reference image opacity (0 to
// 100 percent), Keep the previous version as NAME~, Write OBJ files in the
// classic frame, Keys typed during a drag set its value, Drags snap in model
// units.  Numbers are checked on OK as in the other dialogs.
class PreferencesDialog : public Dialog {
public:
    static constexpr int kResource = 401;
    static constexpr int kAutosave = 4101;
    static constexpr int kLivePanes = 4102;
    static constexpr int kUndoDepth = 4103;
    static constexpr int kOpacity = 4104;
    static constexpr int kKeepBackups = 4105;
    static constexpr int kClassicObj = 4106;
    static constexpr int kTypedDragValues = 4110;
    static constexpr int kModelSnap = 4111;
    static constexpr int kMaxAutosaveMinutes = 120;
    static constexpr int kMinUndo = 1, kMaxUndo = 100;

    explicit PreferencesDialog(const PreferenceValues& start);

    PreferenceValues values;

protected:
    void OnInit() override;
    bool OnOk() override;
};
