/*
 * Loads and saves the preference values through QSettings, and asks for a profile when the store
 * is still empty. Reading settles the stored profile first and lets it supply the fallbacks for
 * the convention items; writing stores each item explicitly, so after one write the profile no
 * longer fills any gaps. Both directions share one group and must spell each key alike. The
 * default QSettings constructor takes its location from the application's organisation and name,
 * which therefore have to be set before any call here.
 */
#include "app/PreferenceStore.h"

#include <QSettings>

#include "platform/Ui.h"
#include "views/ProfileQuestion.h"

namespace {

constexpr char kGroup[] = "Preferences";

// A missing key or text that is no number leaves ok false and gives the fallback. An out-of-range
// number is replaced, not clamped: an opacity of 150 in a range of 0 to 100 reads as the default,
// not as 100.
int Read(QSettings& s, const char* key, int fallback, int min, int max) {
    bool ok = false;
    const int v = s.value(QString::fromLatin1(key)).toInt(&ok);
    return ok && v >= min && v <= max ? v : fallback;
}

double ReadReal(QSettings& s, const char* key, double fallback, double min, double max) {
    bool ok = false;
    const double v = s.value(QString::fromLatin1(key)).toDouble(&ok);
    return ok && v >= min && v <= max ? v : fallback;  // NaN fails both
}

}  // namespace

PreferenceValues ReadPreferences() {
    const PreferenceValues defaults;
    PreferenceValues v;
    QSettings s;
    s.beginGroup(QString::fromLatin1(kGroup));
    v.autosaveMinutes = Read(s, "autosaveMinutes", defaults.autosaveMinutes, 0, PreferencesDialog::kMaxAutosaveMinutes);
    v.livePanes = Read(s, "livePanes", defaults.livePanes, 0, 1);
    v.undoDepth = Read(s, "undoDepth", defaults.undoDepth, PreferencesDialog::kMinUndo, PreferencesDialog::kMaxUndo);
    v.referenceOpacity = Read(s, "referenceOpacity", defaults.referenceOpacity, 0, 100);
    v.keepBackups = Read(s, "keepBackups", defaults.keepBackups, 0, 1);
    v.classicObj = Read(s, "classicObj", defaults.classicObj, 0, 1);
    v.orbitDegreesPerPixel = ReadReal(s, "orbitDegreesPerPixel", defaults.orbitDegreesPerPixel,
                                      kMinOrbitDegreesPerPixel, kMaxOrbitDegreesPerPixel);
    // The profile has to be known before the items below, as it decides their fallbacks. The range
    // check keeps the cast between 0 and Custom; a stored number outside that reads as the default
    // profile.
    const auto profile = static_cast<PreferenceProfile>(
        Read(s, "profile", defaults.profile, 0, static_cast<int>(PreferenceProfile::Custom)));
    const PreferenceValues items = WithProfile(defaults, profile);
    v.profile = items.profile;
    v.frameOnOpen = Read(s, "frameOnOpen", items.frameOnOpen, 0, 1);
    v.turntableOrbit = Read(s, "turntableOrbit", items.turntableOrbit, 0, 1);
    v.keepUndoOnSave = Read(s, "keepUndoOnSave", items.keepUndoOnSave, 0, 1);
    v.oneDragModes = Read(s, "oneDragModes", items.oneDragModes, 0, 1);
    v.clickReplaces = Read(s, "clickReplaces", items.clickReplaces, 0, 1);
    v.typedDragValues = Read(s, "typedDragValues", items.typedDragValues, 0, 1);
    v.modelSnap = Read(s, "modelSnap", items.modelSnap, 0, 1);
    v.quietReduceVerts = Read(s, "quietReduceVerts", items.quietReduceVerts, 0, 1);
    v.flatShading = Read(s, "flatShading", items.flatShading, 0, 1);
    return v;
}

void WritePreferences(const PreferenceValues& v) {
    QSettings s;
    s.beginGroup(QString::fromLatin1(kGroup));
    s.setValue(QStringLiteral("autosaveMinutes"), v.autosaveMinutes);
    s.setValue(QStringLiteral("livePanes"), v.livePanes);
    s.setValue(QStringLiteral("undoDepth"), v.undoDepth);
    s.setValue(QStringLiteral("referenceOpacity"), v.referenceOpacity);
    s.setValue(QStringLiteral("keepBackups"), v.keepBackups);
    s.setValue(QStringLiteral("classicObj"), v.classicObj);
    s.setValue(QStringLiteral("typedDragValues"), v.typedDragValues);
    s.setValue(QStringLiteral("modelSnap"), v.modelSnap);
    s.setValue(QStringLiteral("orbitDegreesPerPixel"), v.orbitDegreesPerPixel);
    s.setValue(QStringLiteral("profile"), v.profile);
    s.setValue(QStringLiteral("frameOnOpen"), v.frameOnOpen);
    s.setValue(QStringLiteral("turntableOrbit"), v.turntableOrbit);
    s.setValue(QStringLiteral("keepUndoOnSave"), v.keepUndoOnSave);
    s.setValue(QStringLiteral("oneDragModes"), v.oneDragModes);
    s.setValue(QStringLiteral("quietReduceVerts"), v.quietReduceVerts);
    s.setValue(QStringLiteral("clickReplaces"), v.clickReplaces);
    s.setValue(QStringLiteral("flatShading"), v.flatShading);
    s.sync();
}

// Keys of every group count, not just the preferences, so a store holding anything else is already
// no first start.
bool SettingsAreEmpty() { return QSettings().allKeys().isEmpty(); }

bool AskProfileOnFirstStart(UiServices& ui) {
    if (!SettingsAreEmpty()) return false;
    ProfileQuestion question;
    ui.RunModal(question);
    // The dialog's result is not looked at: whatever chosen holds when it closes is stored,
    // applied over the built-in defaults.
    WritePreferences(WithProfile(PreferenceValues{}, question.chosen));
    return true;
}
