#include "app/PreferenceStore.h"

#include <QSettings>

namespace {

constexpr char kGroup[] = "Preferences";

int Read(QSettings& s, const char* key, int fallback, int min, int max) {
    bool ok = false;
    const int v = s.value(QString::fromLatin1(key)).toInt(&ok);
    return ok && v >= min && v <= max ? v : fallback;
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
    v.typedDragValues = Read(s, "typedDragValues", defaults.typedDragValues, 0, 1);
    v.modelSnap = Read(s, "modelSnap", defaults.modelSnap, 0, 1);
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
    s.sync();
}
