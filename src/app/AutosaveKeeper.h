#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <string>

class Editor;
class QWidget;

// The shell's side of autosave: a timer that writes the document every few
// minutes while it has unsaved changes, the removal of that file once the
// changes are saved or dropped, and the offer to recover what a crash left
// ("Recover", "Discard", "Later").  What the files are called, where they
// go and which are offered is the core's (views/Autosave.h).
class AutosaveKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultMinutes = 2;

    AutosaveKeeper(Editor& editor, QWidget* window);
    ~AutosaveKeeper() override;

    // Every `minutes` minutes; 0 turns autosave off.
    void SetMinutes(int minutes);
    int Minutes() const { return minutes_; }
    // The folder the autosaves go to ($XDG_STATE_HOME/quarn/autosave).
    std::string Folder() const;
    // Writes the document now when it is modified; answers whether a file was written.
    bool SaveNow();
    // The file last written, or "".
    const std::string& Written() const { return written_; }
    // After any change of the document: once it is no longer modified (saved,
    // new, opened), its autosave and a recovered one are removed.
    void AfterChange();
    // The window closes normally: nothing is left to recover.
    void Closed();
    // Offers the autosaves of the present document that a crash left, newest
    // first; answers true when one was recovered.
    bool OfferRecovery();
    // The name of the document a recovered one was saved from, while it is unsaved; else "".
    const std::string& RecoveredFrom() const { return recoveredFrom_; }

private:
    void Recover(const std::string& path, const std::string& original);

    Editor& editor_;
    QWidget* window_;
    QTimer timer_;
    int minutes_ = kDefaultMinutes;
    std::string written_;
    std::string recoveredFile_;
    std::string recoveredFrom_;
};
