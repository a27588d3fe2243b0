#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"

class Dialog;

// The window system's common dialogs and the modal loop, as the program asks
// for them: choose a file to open or save, choose a colour, run a dialog
// presenter modally, ask whether to save a modified document.  One
// process-wide implementation answers them: the Qt shell installs its own;
// tests and scripts use HeadlessUi.

struct FileFilter {
    std::string name;     // "PCX Files (*.PCX)"
    std::string pattern;  // "*.PCX"; several patterns joined by ';'
};

struct FileRequest {
    bool save = false;                // a save dialog, else an open dialog
    std::vector<FileFilter> filters;  // in the order shown; the first is chosen
    std::string defaultExtension;     // appended when the name typed has none ("PCX")
    bool overwritePrompt = false;     // save: ask before an existing file is replaced
    bool hideReadOnly = true;         // no "open as read-only" box
    std::string initialName;          // proposed file name, may be empty
    std::string folder;               // where the dialog starts; empty: the folder a file was last chosen in
    int maxPath = 512;                // longest path the dialog hands back
};

class UiServices {
public:
    virtual ~UiServices() = default;
    // Answers the chosen path, or nothing when the user cancelled.
    virtual std::optional<std::string> ChooseFile(const FileRequest& request) = 0;
    // Colours are the window system's 0x00BBGGRR values, in and out.
    virtual std::optional<uint32_t> ChooseColor(uint32_t initial) = 0;
    // Opens the dialog and runs it until it ends; answers its result
    // (kIdOk or kIdCancel from Dialog.h).
    virtual int RunModal(Dialog& dialog) = 0;
    // "Save changes to NAME?" with Yes, No and Cancel.
    virtual MessageAnswer AskSaveChanges(const std::string& documentName);
};

// The process-wide implementation (a HeadlessUi with nothing queued until
// one is installed).
UiServices& Ui();
// Installs `ui` (nullptr: back to the built-in headless one); answers the
// one it replaces (nullptr for the built-in one).
UiServices* SetUi(UiServices* ui);

// A file name with the default extension added when it has none, as the
// file dialogs do it ("hull" + "QRN" -> "hull.QRN"; "hull.qrn" stays).
std::string WithDefaultExtension(const std::string& path, const std::string& extension);
// The part of a path after its last folder separator.
std::string FileNameOf(const std::string& path);

// Answers for tests and `quarn run`: files and colours come from queues
// (an empty queue cancels); a modal dialog is opened and handed to a
// driver, which acts on it as the user would and returns once it is done.
// A dialog still open when its driver returns is closed with Cancel, like
// a window whose user went away.
class HeadlessUi : public UiServices {
public:
    using Driver = std::function<void(Dialog& dialog)>;

    HeadlessUi();   // installs itself
    ~HeadlessUi() override;  // restores the one it replaced
    HeadlessUi(const HeadlessUi&) = delete;
    HeadlessUi& operator=(const HeadlessUi&) = delete;

    void QueueFile(const std::string& path) { files_.push_back(path); }
    void QueueFileCancel() { files_.push_back(std::nullopt); }
    void QueueColor(uint32_t bgr) { colors_.push_back(bgr); }
    void QueueColorCancel() { colors_.push_back(std::nullopt); }
    // A driver for the next dialog only; queued drivers go first.
    void QueueDriver(Driver driver) { drivers_.push_back(std::move(driver)); }
    // The driver for every dialog that finds no queued one.
    void SetDriver(Driver driver) { driver_ = std::move(driver); }

    const std::vector<FileRequest>& FileRequests() const { return fileRequests_; }
    // Every dialog run so far, by title at the time it opened.
    const std::vector<std::string>& DialogsRun() const { return dialogsRun_; }

    std::optional<std::string> ChooseFile(const FileRequest& request) override;
    std::optional<uint32_t> ChooseColor(uint32_t initial) override;
    int RunModal(Dialog& dialog) override;

private:
    std::deque<std::optional<std::string>> files_;
    std::deque<std::optional<uint32_t>> colors_;
    std::deque<Driver> drivers_;
    Driver driver_;
    std::vector<FileRequest> fileRequests_;
    std::vector<std::string> dialogsRun_;
    UiServices* previous_ = nullptr;
    bool installed_ = false;
};
