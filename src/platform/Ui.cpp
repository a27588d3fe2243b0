/*
 * Routes the program's dialogs through one process-wide pointer and supplies two implementations
 * that need no user. Ui() reads the pointer at each call and falls back to a built-in that cancels
 * everything. HeadlessUi puts itself there when constructed and restores its predecessor when
 * destroyed, so nested ones must end in reverse order. Its answers come from queues, and an empty
 * queue means cancel.
 */
#include "platform/Ui.h"

#include <cstdio>
#include <sys/stat.h>

#include "platform/Dialog.h"

namespace {

// True for folders too; a path that stat cannot examine counts as absent.
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// With nobody to ask, every question is cancelled and every dialog is
// closed as soon as it opens, so nothing can wait for an answer forever.
class NoUi : public UiServices {
public:
    std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }
    std::optional<uint32_t> ChooseColor(uint32_t) override { return std::nullopt; }
    int RunModal(Dialog& dialog) override {
        dialog.Open();
        // A dialog may already have ended while opening, and then its own result stands.
        if (dialog.IsOpen()) dialog.PressCancel();
        return dialog.Result();
    }
};

NoUi& BuiltIn() {
    static NoUi ui;
    return ui;
}

UiServices*& Installed() {
    static UiServices* ui = nullptr;
    return ui;
}

}  // namespace

MessageAnswer UiServices::AskSaveChanges(const std::string& documentName) {
    return ShowMessage("Save changes to " + documentName + "?", "Quarn", MessageButtons::YesNoCancel);
}

UiServices& Ui() {
    UiServices* ui = Installed();
    return ui ? *ui : BuiltIn();
}

// Only the pointer is kept, so the caller must keep `ui` alive while it is installed.
UiServices* SetUi(UiServices* ui) {
    UiServices* old = Installed();
    Installed() = ui;
    return old;
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the last path component is searched for a dot: "v1.2/hull" gains the extension, while
// "hull." stays as it is.
std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    if (extension.empty()) return path;
    const std::string name = FileNameOf(path);
    if (name.empty() || name.find('.') != std::string::npos) return path;
    return path + "." + extension;
}

// ---- HeadlessUi -----------------------------------------------------------------

HeadlessUi::HeadlessUi() {
    previous_ = SetUi(this);
    installed_ = true;
}

HeadlessUi::~HeadlessUi() {
    if (installed_) SetUi(previous_);
}

// The request is recorded even if the answer is a cancel. The length limit leaves room for a
// terminator: with maxPath 512, 511 bytes pass and 512 cancel.
std::optional<std::string> HeadlessUi::ChooseFile(const FileRequest& request) {
    fileRequests_.push_back(request);
    if (files_.empty()) return std::nullopt;
    std::optional<std::string> answer = files_.front();
    files_.pop_front();
    if (!answer || answer->empty()) return std::nullopt;

    std::string path = *answer;
    // The dialogs add the default extension to a bare name; an open dialog
    // only when the name as typed names no file.
    if (request.save || !FileExists(path)) path = WithDefaultExtension(path, request.defaultExtension);
    // A path the dialog's buffer cannot hold is not handed back.
    if (request.maxPath > 0 && static_cast<int>(path.size()) >= request.maxPath) return std::nullopt;
    // Asked after the extension is added, so the question concerns the file that would really be
    // replaced.
    if (request.save && request.overwritePrompt && FileExists(path)) {
        const MessageAnswer a = ShowMessage(FileNameOf(path) + " already exists.\nDo you want to replace it?",
                                            "Save As", MessageButtons::YesNo);
        if (a != MessageAnswer::Yes) return std::nullopt;
    }
    return path;
}

std::optional<uint32_t> HeadlessUi::ChooseColor(uint32_t /*initial*/) {
    if (colors_.empty()) return std::nullopt;
    std::optional<uint32_t> answer = colors_.front();
    colors_.pop_front();
    // Clears the top byte, so 0xFF112233 comes back as 0x00112233.
    if (answer) *answer &= 0x00FFFFFFu;
    return answer;
}

int HeadlessUi::RunModal(Dialog& dialog) {
    dialog.Open();
    dialogsRun_.push_back(dialog.Title());
    Driver driver;
    if (!drivers_.empty()) {
        // Taken off the queue before it runs, so a driver that opens another dialog gets the next
        // one queued. An empty queued driver still uses its turn, and its dialog is cancelled.
        driver = std::move(drivers_.front());
        drivers_.pop_front();
    } else {
        driver = driver_;
    }
    if (driver && dialog.IsOpen()) driver(dialog);
    if (dialog.IsOpen()) dialog.PressCancel();
    return dialog.Result();
}
