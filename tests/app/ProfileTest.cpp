/*
 * Checks how the profile question and the Preferences page turn clicks and keys into stored
 * settings, reading them back through ReadPreferences. Each case gets a directory of its own in
 * init, because whether the question is asked depends on the settings being empty. Answers are
 * queued on modal_ before the call that opens the dialog.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include "AppTestSupport.h"
#include "TestWindow.h"
#include "app/DialogWindow.h"
#include "app/PreferenceStore.h"
#include "app/QtUi.h"
#include "views/CommandIds.h"
#include "views/ProfileQuestion.h"
#include "views/ViewSettings.h"

// The first start's question and the profile on the Preferences page, as a
// user meets them in the shell.
class ProfileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> scratch_;
    // A count that stays the same after a second call shows that no further question appeared.
    ModalDriver modal_;

    template <class W>
    static W* Control(QWidget* dialog, int id) {
        // Gives null when the id is missing or belongs to another class of widget, so callers
        // check the result before using it.
        return dialog->findChild<W*>(DialogWindow::WidgetName(id));
    }

private slots:
    void init() {
        // Every case starts with no settings at all.
        scratch_ = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch_->isValid());
        // Has to follow the new directory, or the settings would still be looked for in the
        // previous one.
        UseScratchSettings(*scratch_);
        modal_.seen = 0;
    }

    void theFirstStartAsksOnceAndKeepsTheAnswer() {
        QtUi ui;
        QVERIFY(SettingsAreEmpty());
        modal_.Next([](QWidget* dialog) {
            auto* modern = Control<QRadioButton>(dialog, ProfileQuestion::kModern);
            QVERIFY(modern);
            // Classic is already chosen when the question opens, so pressing Return alone would
            // keep it.
            QVERIFY(Control<QRadioButton>(dialog, ProfileQuestion::kClassic)->isChecked());
            modern->click();
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        QVERIFY(AskProfileOnFirstStart(ui));
        QCOMPARE(modal_.seen, 1);
        QCOMPARE(modal_.lastTitle, QStringLiteral("Welcome to Quarn"));
        const PreferenceValues read = ReadPreferences();
        QCOMPARE(read.profile, static_cast<int>(PreferenceProfile::Modern));
        // The sum comes to 6 when each of the six switches is 1, so one that Modern left off would
        // show.
        QCOMPARE(read.turntableOrbit + read.frameOnOpen + read.keepUndoOnSave + read.oneDragModes + read.clickReplaces +
                     read.flatShading,
                 6);
        // Asked once only.
        QVERIFY(!AskProfileOnFirstStart(ui));
        QCOMPARE(modal_.seen, 1);
    }

    void closingTheQuestionOrHavingAnySettingKeepsClassic() {
        QtUi ui;
        modal_.Next([](QWidget* dialog) { dialog->close(); });
        QVERIFY(AskProfileOnFirstStart(ui));
        QCOMPARE(ReadPreferences().profile, static_cast<int>(PreferenceProfile::Classic));
        // Closing the question must store something too, or the next start would ask again.
        QVERIFY(!SettingsAreEmpty());
        // Settings an earlier version left (only a recent file) are never asked about.
        QSettings().clear();
        // A single unrelated key is enough for the settings not to count as empty.
        QSettings().setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/tmp/ship.qrn"));
        QVERIFY(!AskProfileOnFirstStart(ui));
        QCOMPARE(modal_.seen, 1);
        QCOMPARE(ReadPreferences().profile, static_cast<int>(PreferenceProfile::Classic));
        QCOMPARE(ReadPreferences().turntableOrbit, 0);
    }

    void thePreferencesPageShowsTheProfileAndEachItem() {
        TestWindow frame;
        frame.Open();
        modal_.Next([](QWidget* dialog) {
            auto* profile = Control<QComboBox>(dialog, PreferencesDialog::kProfile);
            auto* turntable = Control<QCheckBox>(dialog, PreferencesDialog::kTurntable);
            auto* keepUndo = Control<QCheckBox>(dialog, PreferencesDialog::kKeepUndo);
            QVERIFY(profile && turntable && keepUndo);
            QCOMPARE(profile->currentText(), QStringLiteral("Classic"));
            QVERIFY(!turntable->isChecked());
            // Modern from the list ticks its items; one item off reads Custom.
            profile->setFocus();
            // One step down the list goes from Classic to Modern, and the boxes must follow before
            // the dialog is accepted.
            QTest::keyClick(profile, Qt::Key_Down);
            QCOMPARE(profile->currentText(), QStringLiteral("Modern"));
            QVERIFY(turntable->isChecked());
            QVERIFY(keepUndo->isChecked());
            keepUndo->click();
            QCOMPARE(profile->currentText(), QStringLiteral("Custom"));
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        frame->RunCommand(CommandId::Preferences);
        QCOMPARE(modal_.seen, 1);
        const PreferenceValues read = ReadPreferences();
        QCOMPARE(read.profile, static_cast<int>(PreferenceProfile::Custom));
        // Turntable stays on from Modern while the undo item was switched off by hand, which is
        // what makes the profile Custom.
        QCOMPARE(read.turntableOrbit, 1);
        QCOMPARE(read.keepUndoOnSave, 0);
        // In force at once.
        QCOMPARE(frame->GetEditor().Session().view.turntableOrbit, 1);
        // Read from the running editor, not from the stored settings, so a change that waited for
        // the next start would fail.
        QVERIFY(!frame->GetEditor().Doc().keepUndoOnSave);
        frame.Close();
    }
};

QTEST_MAIN(ProfileTest)
#include "ProfileTest.moc"
