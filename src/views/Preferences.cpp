/*
 * Turns the stored preferences into behaviour. A profile is a way of filling the convention items:
 * WithProfile writes them all at once, and ProfileOf works backwards, building each profile from
 * the given values and comparing. ApplyPreferences then copies the session's values into the
 * document and the view settings, so a change to session.preferences does not reach those copies
 * until it is called again.
 */
#include "views/Preferences.h"

#include "views/Editor.h"
#include "views/ViewSettings.h"

namespace {

// Whether two sets of values agree on every convention item.
bool SameItems(const PreferenceValues& a, const PreferenceValues& b) {
    for (auto item : kConventionItems)
        if (a.*item != b.*item) return false;
    return true;
}

}  // namespace

PreferenceValues WithProfile(PreferenceValues values, PreferenceProfile profile) {
    values.profile = static_cast<int>(profile);
    if (profile == PreferenceProfile::Custom) return values;
    const int on = profile == PreferenceProfile::Modern ? 1 : 0;
    for (auto item : kConventionItems) values.*item = on;
    return values;
}

// The stored `profile` field and the items outside kConventionItems play no part. The comparison
// is exact: an item holding 2 matches neither 0 nor 1 and gives Custom.
PreferenceProfile ProfileOf(const PreferenceValues& values) {
    for (PreferenceProfile p : {PreferenceProfile::Classic, PreferenceProfile::Modern})
        if (SameItems(values, WithProfile(values, p))) return p;
    return PreferenceProfile::Custom;
}

const char* ProfileName(PreferenceProfile profile) {
    switch (profile) {
        case PreferenceProfile::Classic: return "Classic";
        case PreferenceProfile::Modern: return "Modern";
        case PreferenceProfile::Custom: break;
    }
    return "Custom";
}

void ApplyPreferences(Editor& editor) {
    EditorSession& session = editor.Session();
    const PreferenceValues& p = session.preferences;
    editor.Doc().history.SetDepth(p.undoDepth);
    session.view.livePanes = p.livePanes;
    editor.Doc().keepBackups = p.keepBackups != 0;
    editor.Doc().classicObj = p.classicObj != 0;
    // `c` is a copy, so holding a session Classic leaves the user's stored choice untouched.
    const PreferenceValues c = session.classicConventions ? WithProfile(p, PreferenceProfile::Classic) : p;
    editor.Doc().keepUndoOnSave = c.keepUndoOnSave != 0;
    ViewSettings& view = session.view;
    view.frameOnOpen = c.frameOnOpen;
    view.turntableOrbit = c.turntableOrbit;
    view.oneDragModes = c.oneDragModes;
    view.clickReplaces = c.clickReplaces;
    view.typedDragValues = c.typedDragValues;
    view.modelSnap = c.modelSnap;
    view.quietReduceVerts = c.quietReduceVerts;
    view.flatShading = c.flatShading;
    view.orbitDegreesPerPixel = p.orbitDegreesPerPixel;
}
