#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "AppTestSupport.h"
#include "app/LastFolder.h"
#include "app/QtUi.h"

// Where the desktop's file dialog opens: the folder the request names, else
// the folder a file was last chosen in (kept in the settings), and the first
// filter chosen.
class FileDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;
    QTemporaryDir documents_;
    QTemporaryDir elsewhere_;
    QtUi ui_;
    ModalDriver modal_;

    // Runs the dialog for `request`; the user looks at where it opened and
    // picks `name` there, or cancels when `name` is empty.
    std::optional<std::string> Choose(const FileRequest& request, const QString& name, QString& openedIn,
                                      QString& filter) {
        modal_.Next([&openedIn, &filter, name](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            openedIn = dialog->directory().absolutePath();
            filter = dialog->selectedNameFilter();
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            // The name typed, then done() rather than accept(): accept() and
            // selectFile() wait for the file system model, which gathers the
            // folder in a thread of its own.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit) {
                dialog->reject();
                return;
            }
            edit->setText(name);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
        return ui_.ChooseFile(request);
    }

private slots:
    void initTestCase() { UseScratchSettings(scratch_); }

    void startsInTheDocumentsFolderElseTheLastOneUsed() {
        QSettings().remove(QStringLiteral("Files"));
        FileRequest request;
        request.save = true;
        request.filters = {{"Texture Images (*.PNG;*.PCX)", "*.PNG;*.PCX"}, {"All Files (*.*)", "*.*"}};
        request.folder = documents_.path().toStdString();
        QString openedIn, filter;
        const std::optional<std::string> chosen = Choose(request, QStringLiteral("hull.png"), openedIn, filter);
        QCOMPARE(openedIn, QDir(documents_.path()).absolutePath());
        QVERIFY(filter.startsWith(QStringLiteral("Texture Images")));
        QVERIFY(chosen.has_value());
        QCOMPARE(QString::fromStdString(*chosen), QDir(documents_.path()).filePath(QStringLiteral("hull.png")));
        QCOMPARE(LastFileFolder(), QDir(documents_.path()).absolutePath());

        // No document folder, or one that is gone: the last folder, kept
        // across runs in the settings.
        for (const std::string& folder : {std::string(), documents_.path().toStdString() + "/gone"}) {
            request.folder = folder;
            QVERIFY(!Choose(request, QString(), openedIn, filter).has_value());
            QCOMPARE(openedIn, QDir(documents_.path()).absolutePath());
        }
        // A cancelled dialog leaves the last folder as it was; a file chosen
        // elsewhere moves it.
        request.folder = elsewhere_.path().toStdString();
        QVERIFY(!Choose(request, QString(), openedIn, filter).has_value());
        QCOMPARE(LastFileFolder(), QDir(documents_.path()).absolutePath());
        QVERIFY(Choose(request, QStringLiteral("wing.png"), openedIn, filter).has_value());
        QCOMPARE(LastFileFolder(), QDir(elsewhere_.path()).absolutePath());
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
