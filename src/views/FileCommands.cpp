#include "views/FileCommands.h"

#include <algorithm>

#include "document/QuarnDoc.h"
#include "formats/FormatTable.h"
#include "model/TexturePath.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"

namespace {

// The framework's names: the program's title, and the name of a document
// that was never saved.
constexpr const char kAppTitle[] = "Quarn";
constexpr const char kUntitled[] = "Untitled";

// A document read from a 3D Studio file has no writer of that format: the
// path would send it to the native writer, which would put a native file in
// place of the 3DS file, and that file then opens neither way (the path still
// names the 3D Studio reader).  Such a document is saved under a new name.
bool NoWriterFor(const std::string& path) { return ReadOnlyFormatPicks(path); }

// "ship.3ds" with "obj" is "ship.obj".
std::string WithExtension(const std::string& name, const std::string& extension) {
    const size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + "." + extension;
}

// "ship.3ds" proposed as "ship.qrn".
std::string NativeName(const std::string& name) { return WithExtension(name, NativeFileFormat().extensions.front()); }

}  // namespace

// ---- recent files ----------------------------------------------------------

RecentFileList::RecentFileList(Profile& profile) : profile_(profile) {
    for (const std::string& p : profile_.ReadRecentFiles()) {
        if (p.empty() || std::find(paths_.begin(), paths_.end(), p) != paths_.end()) continue;
        if (Count() == kSize) break;
        paths_.push_back(p);
    }
}

void RecentFileList::Add(const std::string& path) {
    if (path.empty()) return;
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
    paths_.insert(paths_.begin(), path);
    if (Count() > kSize) paths_.resize(kSize);
    profile_.WriteRecentFiles(paths_);
}

void RecentFileList::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    paths_.erase(paths_.begin() + index);
    profile_.WriteRecentFiles(paths_);
}

std::string RecentFileList::Entry(int index) const {
    return index >= 0 && index < Count() ? paths_[index] : std::string();
}

std::string RecentFileList::MenuText(int index) const {
    if (index < 0 || index >= Count()) return "";
    return "&" + std::to_string(index + 1) + " " + paths_[index];
}

// ---- file commands ---------------------------------------------------------

FileCommands::FileCommands(QuarnDoc& doc, Profile& profile) : doc_(doc), recent_(profile) {}

std::string FileCommands::DisplayName() const {
    return doc_.PathName().empty() ? std::string(kUntitled) : FileNameOf(doc_.PathName());
}

std::string FileCommands::Title() const { return DisplayName() + " - " + kAppTitle; }

bool FileCommands::SaveModified() {
    if (!doc_.IsModified()) return true;
    MessageAnswer answer = Ui().AskSaveChanges(DisplayName());
    if (answer == MessageAnswer::Cancel) return false;
    if (answer == MessageAnswer::No) return true;
    return Save() == 1;
}

int FileCommands::New() {
    if (!SaveModified()) return 0;
    int result = doc_.OnNewDocument();
    doc_.SetPathName("");
    if (onReplaced_) onReplaced_();
    return result;
}

int FileCommands::Open(const std::string& path) {
    if (path.empty()) return 0;
    if (!SaveModified()) return 0;
    return OpenFile(path);
}

int FileCommands::OpenFile(const std::string& path) {
    bool wasModified = doc_.IsModified();
    doc_.SetModifiedFlag(false);
    const OpenOutcome opened = doc_.OnOpenDocument(path);
    if (opened == OpenOutcome::Opened) {
        doc_.SetModifiedFlag(false);
        doc_.SetPathName(path);
        recent_.Add(path);
        if (onReplaced_) onReplaced_();
        return 1;
    }
    // The reader has told the user what failed.  A refused file leaves the
    // document as it was; a read that failed after emptying it is followed by
    // a new document, so that no half-read model is passed off as the old file.
    if (opened == OpenOutcome::Refused) {
        doc_.SetModifiedFlag(wasModified);
        return 0;
    }
    doc_.OnNewDocument();
    doc_.SetPathName("");
    if (onReplaced_) onReplaced_();
    return 0;
}

int FileCommands::OpenRecent(int index) {
    std::string path = recent_.Entry(index);
    if (path.empty()) return 0;
    if (!SaveModified()) return 0;
    if (OpenFile(path) == 1) return 1;
    // The entry that did not open is dropped.
    recent_.Remove(index);
    return 0;
}

int FileCommands::Save() {
    if (doc_.PathName().empty() || NoWriterFor(doc_.PathName())) return SaveAs();
    return SaveTo(doc_.PathName());
}

int FileCommands::SaveAs() {
    const std::string proposed = NoWriterFor(doc_.PathName()) ? NativeName(DisplayName()) : DisplayName();
    FileRequest request = DocumentFileRequest(true, proposed);
    request.folder = ModelFolderOf(doc_.PathName());
    std::optional<std::string> path = Ui().ChooseFile(request);
    if (!path || path->empty()) return 0;
    return SaveTo(*path);
}

std::string FileCommands::ChooseOpenPath() {
    FileRequest request = DocumentFileRequest(false, "");
    request.folder = ModelFolderOf(doc_.PathName());
    std::optional<std::string> path = Ui().ChooseFile(request);
    return path ? *path : std::string();
}

int FileCommands::SaveTo(const std::string& path) {
    // A failed save keeps the old path and leaves whatever the writer left:
    // the old file stays untouched and no other file is removed.
    if (doc_.OnSaveDocument(path) != 1) return 0;
    doc_.SetPathName(path);
    recent_.Add(path);
    return 1;
}

int FileCommands::ExportCopy(const FileFormat& format) {
    FileRequest request = ExportFileRequest(format, DisplayName());
    request.folder = ModelFolderOf(doc_.PathName());
    std::optional<std::string> path = Ui().ChooseFile(request);
    if (!path || path->empty()) return 0;
    return doc_.ExportCopy(*path);
}

bool FileCommands::Exit() { return SaveModified(); }

namespace {

// File, Open's first filter: every type some reader takes, so a model of any
// of them shows without choosing its type first.
FileFilter AllModelsFilter() {
    std::string patterns;
    for (const FileFormat& f : FileFormats()) {
        if (!f.read) continue;
        if (!patterns.empty()) patterns += ';';
        patterns += f.filter.pattern;
    }
    std::string shown = patterns;
    std::replace(shown.begin(), shown.end(), ';', ' ');
    return {"All models (" + shown + ")", patterns};
}

// The native type first, as it always was, then the other readable types in
// the table's order.
std::vector<FileFilter> OpenFilters() {
    std::vector<FileFilter> filters = {AllModelsFilter(), NativeFileFormat().filter};
    for (const FileFormat& f : FileFormats())
        if (f.read && !f.native) filters.push_back(f.filter);
    filters.push_back({"All Files (*.*)", "*.*"});
    return filters;
}

}  // namespace

FileRequest ExportFileRequest(const FileFormat& format, const std::string& documentName) {
    const std::string extension = format.extensions.empty() ? "" : format.extensions.front();
    FileRequest request;
    request.save = true;
    request.filters = format.exportModel.filters;
    if (request.filters.empty()) request.filters = {format.filter};
    request.defaultExtension = extension;
    request.overwritePrompt = true;
    request.initialName = WithExtension(documentName, extension);
    return request;
}

FileRequest DocumentFileRequest(bool save, const std::string& initialName) {
    FileRequest request;
    request.save = save;
    request.filters = save ? std::vector<FileFilter>{NativeFileFormat().filter, {"All Files (*.*)", "*.*"}}
                           : OpenFilters();
    request.defaultExtension = NativeFileFormat().extensions.front();
    request.overwritePrompt = save;
    request.initialName = initialName;
    return request;
}

FileRequest SurfaceFileRequest(bool save, const std::string& documentPath) {
    FileRequest request;
    request.save = save;
    request.folder = ModelFolderOf(documentPath);
    request.filters = {{"QRN Files (*.qrn)", "*.QRN"}};
    request.defaultExtension = "QRN";
    request.overwritePrompt = save;
    return request;
}
