/*
 * Exercises an editor window's autosave file, its saved preferences and the recovery of work left
 * behind by a killed process. The program plays both sides: given a flag, main() runs it as a
 * child editor, and the test starts itself that way, reads the autosave path from the child's
 * output and kills it. Both processes share one scratch folder through the environment, which has
 * to be set before a child starts. Every test gets a newly opened window, and a dialog's answer is
 * armed before the call that opens the dialog, because that call blocks until it closes.
 */
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "AppTestSupport.h"
#include "TestWindow.h"
#include "app/AutosaveKeeper.h"
#include "app/MainFrame.h"
#include "app/PreferenceStore.h"
#include "app/QtUi.h"
#include "views/CommandIds.h"
#include "app/DialogWindow.h"
#include "views/PreferencesDialog.h"
#include <QLineEdit>
#include "document/UnusedVerts.h"

namespace Id = CommandId;

namespace {

// The child mode of this program: an editor with an unsaved cube that is
// autosaved and then waits to be killed.
constexpr char kChildFlag[] = "--autosave-child";

int RunChild() {
    TestWindow frame;
    frame.Open();
    frame->GetEditor().Doc().model.CreateCube(frame->GetEditor().Session().selection, 32, 32, 32, 0, 0, 0);
    RecomputeAndAsk(frame->GetEditor().Doc().model);
    // SaveNow() writes nothing for a document without unsaved changes, so the flag has to be set
    // first.
    frame->GetEditor().Doc().SetModifiedFlag(true);
    if (!frame->Autosave().SaveNow()) return 3;
    std::printf("written %s\n", frame->Autosave().Written().c_str());
    // Output to a pipe is buffered in blocks, so without the flush the line would stay in this
    // process while the parent waits for it.
    std::fflush(stdout);
    // Waits here until the test kills it.
    return QApplication::exec();
}

}  // namespace

class AutosaveTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;
    // Declared after scratch_, so it is destroyed first, while the folder still exists.
    TestWindow frame_;
    ModalDriver modal_;

    QuarnDoc& Doc() { return frame_->GetEditor().Doc(); }

    // An editor started in a process of its own, autosaved, then killed
    // with SIGKILL as a crash would end it.  Answers its autosave file.
    QString CrashAChild() {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QString::fromLatin1(kChildFlag)});
        child.start();
        if (!child.waitForStarted(10000)) return {};
        QString written;
        // Ends at the path line, or with an empty path when the child exits early or stays silent
        // for 20 seconds. The prefix is 8 characters, so "written /a/b" gives "/a/b".
        while (written.isEmpty() && child.waitForReadyRead(20000)) {
            const QString line = QString::fromLocal8Bit(child.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("written "))) written = line.mid(8);
        }
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished(10000);
        // QProcess reports death by a signal as CrashExit; a child that ended by itself yields an
        // empty string.
        return child.exitStatus() == QProcess::CrashExit ? written : QString();
    }

    // Arms a click on the button with exactly this text in the next message box. It must come
    // before the call that opens the box.
    void Answer(const QString& button) {
        modal_.Next([button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            for (QAbstractButton* b : box ? box->buttons() : QList<QAbstractButton*>())
                if (b->text() == button) b->click();
        });
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        UseScratchSettings(scratch_);
        // The child inherits the environment: both keep their autosaves here.
        qputenv("XDG_STATE_HOME", scratch_.path().toLocal8Bit());
    }

    void init() {
        modal_.seen = 0;
        frame_.Open();
    }

    // Closes the window, then removes the autosaves so that none is left for the next test's
    // recovery. The preferences survive this, which the preferences test relies on.
    void cleanup() {
        frame_.Close();
        std::filesystem::remove_all(scratch_.path().toStdString() + "/quarn");
    }

    void writtenWhileModifiedAndRemovedOnceSaved() {
        AutosaveKeeper& keeper = frame_->Autosave();
        QCOMPARE(keeper.Minutes(), 2);
        QVERIFY(!keeper.SaveNow());  // nothing unsaved: nothing written
        Doc().model.CreateCube(frame_->GetEditor().Session().selection, 8, 8, 8, 0, 0, 0);
        Doc().SetModifiedFlag(true);
        QVERIFY(keeper.SaveNow());
        const QString untitled = QString::fromStdString(keeper.Written());
        QVERIFY(untitled.startsWith(scratch_.path() + QStringLiteral("/quarn/autosave/Untitled-")));
        QVERIFY(QFileInfo::exists(untitled));
        // Saved under a name: the autosave goes.
        const std::string path = QDir(scratch_.path()).filePath(QStringLiteral("ship.qrn")).toStdString();
        QCOMPARE(frame_->GetEditor().Files().SaveTo(path), 1);
        frame_->RunCommand(Id::SelectAll);
        QVERIFY(!QFileInfo::exists(untitled));
        QVERIFY(keeper.Written().empty());
        // Off: the timer stops.
        keeper.SetMinutes(0);
        QCOMPARE(keeper.Minutes(), 0);
    }

    void preferencesAreKeptAndPutIntoForceAtTheNextStart() {
        modal_.Next([](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(DialogWindow::WidgetName(PreferencesDialog::kAutosave));
            QVERIFY(edit);
            edit->setFocus();
            // Selecting the old text makes the typed digit replace it; otherwise 2 could become
            // 27.
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("7"));
            auto* depth = dialog->findChild<QLineEdit*>(DialogWindow::WidgetName(PreferencesDialog::kUndoDepth));
            QVERIFY(depth);
            depth->setFocus();
            depth->selectAll();
            QTest::keyClicks(depth, QStringLiteral("30"));
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        frame_->RunCommand(Id::Preferences);
        QCOMPARE(modal_.seen, 1);
        QCOMPARE(frame_->Autosave().Minutes(), 7);
        QCOMPARE(ReadPreferences().autosaveMinutes, 7);
        // A new window reads them back.
        cleanup();
        // The window opened here is the one the framework's own cleanup() closes after the test.
        init();
        QCOMPARE(frame_->Autosave().Minutes(), 7);
        QCOMPARE(Doc().history.depth, 30);
        // Puts the defaults back, since stored preferences outlast the window and would reach
        // later tests.
        WritePreferences(PreferenceValues{});
    }

    void aKilledEditorsWorkIsOfferedAndRecoveredAsAnUntitledModifiedDocument() {
        const QString left = CrashAChild();
        QVERIFY2(!left.isEmpty(), "the child editor did not autosave before it was killed");
        QVERIFY(QFileInfo::exists(left));

        // Later keeps it for another time, Discard removes it.
        Answer(QStringLiteral("Later"));
        // OfferRecovery() answers true only for Recover; Later and Discard both give false and
        // differ in whether the file stays.
        QVERIFY(!frame_->Autosave().OfferRecovery());
        QCOMPARE(modal_.seen, 1);
        QVERIFY(modal_.lastText.startsWith(QStringLiteral("Quarn found unsaved changes to Untitled")));
        QVERIFY(QFileInfo::exists(left));

        Answer(QStringLiteral("Recover"));
        QVERIFY(frame_->Autosave().OfferRecovery());
        QCOMPARE(Doc().model.VertexCount(), 8);
        QVERIFY(Doc().IsModified());
        QVERIFY(Doc().PathName().empty());
        frame_->UpdateTitle();
        QCOMPARE(frame_->windowTitle(), QStringLiteral("Untitled* (recovered from Untitled) - Quarn"));
        // Kept until the recovered work is saved somewhere.
        QVERIFY(QFileInfo::exists(left));
        const std::string path = QDir(scratch_.path()).filePath(QStringLiteral("recovered.qrn")).toStdString();
        QCOMPARE(frame_->GetEditor().Files().SaveTo(path), 1);
        frame_->RunCommand(Id::SelectNone);
        QVERIFY(!QFileInfo::exists(left));
        QCOMPARE(frame_->windowTitle(), QStringLiteral("recovered.qrn - Quarn"));

        // The first autosave went with the save above, so Discard needs a second killed child.
        const QString again = CrashAChild();
        QVERIFY(!again.isEmpty());
        QCOMPARE(frame_->GetEditor().Files().New(), 1);
        // Armed after New(), so that the box it answers is the one from OfferRecovery().
        Answer(QStringLiteral("Discard"));
        QVERIFY(!frame_->Autosave().OfferRecovery());
        QVERIFY(!QFileInfo::exists(again));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Checked after QApplication exists, which the child's window needs, and before qExec(), which
    // would take the flag for a test option.
    if (argc > 1 && std::string(argv[1]) == kChildFlag) return RunChild();
    AutosaveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AutosaveTest.moc"
