#pragma once

class Editor;

// The sets of conventions a user picks from: Classic keeps the program's own
// long-standing behaviour in every point; Modern follows what users of
// today's modellers expect.  Custom is any other mix of the items.
enum class PreferenceProfile : int { Classic = 0, Modern = 1, Custom = 2 };

// The user's preferences, kept by the shell between runs.  Every default is
// the Classic behaviour: a fresh session (a script, a test) is Classic.
struct PreferenceValues {
    int autosaveMinutes = 2;   // 0: no autosave
    int livePanes = 1;         // the other panes follow a drag while it runs
    int undoDepth = 12;        // undo steps kept
    int referenceOpacity = 50; // percent, for a newly chosen reference image
    int keepBackups = 1;       // a save keeps the file it replaces as NAME~
    int classicObj = 0;        // OBJ files are written in the classic frame (x, z, y, corners reversed)
    int typedDragValues = 0;   // keys typed during a drag edit its value (the shading keys wait for its end)
    int modelSnap = 0;         // Drag Verts snaps in model units: to the grid's size, with Ctrl to a vertex
    int quietReduceVerts = 0;  // Reduce Verts tells its count in the status bar, not in a message box

    // ---- the conventions a profile sets ---------------------------------------
    int profile = static_cast<int>(PreferenceProfile::Classic);
    int frameOnOpen = 0;      // opening a file frames it, the perspective pane looking from above and in front
    int turntableOrbit = 0;   // the right button turns the model about its up axis, the horizon level
    int keepUndoOnSave = 0;   // a save leaves the undo history as it is
    int oneDragModes = 0;     // a mode key only turns its mode on; the mode ends with its drag or Escape
    int clickReplaces = 0;    // a click or lasso replaces the selection (Shift adds, Ctrl removes)
    int flatShading = 0;      // Solid and Textured light each poly by its own plane (View > Flat Shading)
    // How far the turntable turns per pixel of mouse travel (degrees).
    double orbitDegreesPerPixel = 0.4;
};

// Every convention item, each an on/off field a profile sets: the one list
// the profile functions and the Preferences dialog walk.
inline constexpr int PreferenceValues::*kConventionItems[] = {
    &PreferenceValues::frameOnOpen,      &PreferenceValues::turntableOrbit, &PreferenceValues::keepUndoOnSave,
    &PreferenceValues::oneDragModes,     &PreferenceValues::clickReplaces,  &PreferenceValues::flatShading,
    &PreferenceValues::typedDragValues,  &PreferenceValues::modelSnap,      &PreferenceValues::quietReduceVerts};

// The range the turntable's sensitivity is kept in.
constexpr double kMinOrbitDegreesPerPixel = 0.05;
constexpr double kMaxOrbitDegreesPerPixel = 5.0;

// The values with every convention item as the profile has it (Custom
// leaves them as they are) and the profile recorded.
PreferenceValues WithProfile(PreferenceValues values, PreferenceProfile profile);
// The profile whose items all match the values, else Custom.
PreferenceProfile ProfileOf(const PreferenceValues& values);
// "Classic", "Modern", "Custom".
const char* ProfileName(PreferenceProfile profile);

// Puts the session's preferences into force: the undo depth of the
// document's history, whether the panes follow drags, whether its saves
// keep NAME~ and the undo history, the frame its OBJ files are written in,
// and the convention items the panes follow.  A session whose conventions
// are held Classic (session scripts) gets the Classic items whatever its
// preferences say.  The shell puts the autosave interval into force itself,
// and keeps the values between runs.
void ApplyPreferences(Editor& editor);
