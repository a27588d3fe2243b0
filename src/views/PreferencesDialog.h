#pragma once
#include "platform/Dialog.h"
#include "views/Preferences.h"

// "Preferences": Autosave every N minutes (0 turns it off), Other panes
// follow drags, Undo steps (1 to 100) and the Reference image opacity (0 to
// 100 percent), Keep the previous version as NAME~, Write OBJ files in the
// classic frame; then the profile and each convention item it sets, with
// the turntable's sensitivity.  Choosing a profile sets its items; changing an
// item shows the profile the items now match (Custom when none).  Numbers
// are checked on OK as in the other dialogs.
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
    static constexpr int kClickReplaces = 4112;
    // The conventions' controls.
    static constexpr int kProfile = 4120;
    static constexpr int kFrameOnOpen = 4121;
    static constexpr int kTurntable = 4122;
    static constexpr int kOrbitSpeed = 4123;
    static constexpr int kKeepUndo = 4124;
    static constexpr int kOneDragModes = 4125;
    static constexpr int kFlatShading = 4126;
    static constexpr int kQuietReduceVerts = 4127;
    static constexpr int kMaxAutosaveMinutes = 120;
    static constexpr int kMinUndo = 1, kMaxUndo = 100;

    explicit PreferencesDialog(const PreferenceValues& start);

    PreferenceValues values;

protected:
    void OnInit() override;
    void OnClick(int id) override;
    void OnSelChange(int id) override;
    bool OnOk() override;

private:
    // The convention check boxes into `items` and back.
    void ShowItems(const PreferenceValues& items);
    void ReadItems(PreferenceValues& items) const;
};
