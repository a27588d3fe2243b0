#pragma once
#include <functional>
#include <string>
#include <vector>

class QuarnDoc;
struct FileFormat;

// Where the recent-file list is kept between runs.  The desktop shell keeps
// it in its settings; headless runs and tests keep it in memory.
class Profile {
public:
    virtual ~Profile() = default;
    virtual std::vector<std::string> ReadRecentFiles() const = 0;
    virtual void WriteRecentFiles(const std::vector<std::string>& paths) = 0;
};

class MemoryProfile : public Profile {
public:
    std::vector<std::string> ReadRecentFiles() const override { return paths_; }
    void WriteRecentFiles(const std::vector<std::string>& paths) override { paths_ = paths; }

private:
    std::vector<std::string> paths_;
};

// The recent-file list: the last 4 files opened or saved, newest first, each
// once.  Every change is written to the profile at once.
class RecentFileList {
public:
    static constexpr int kSize = 4;

    explicit RecentFileList(Profile& profile);

    void Add(const std::string& path);
    void Remove(int index);
    int Count() const { return static_cast<int>(paths_.size()); }
    // The entry, or "" for an index out of range.
    std::string Entry(int index) const;
    const std::vector<std::string>& Entries() const { return paths_; }
    // The menu line of an entry: "&1 " followed by the path.
    std::string MenuText(int index) const;

private:
    Profile& profile_;
    std::vector<std::string> paths_;
};

// The framework's File commands on the one document: New, Open, Save, Save
// As, the recent files and Exit, with the prompt to save a modified document
// before it is replaced or closed, and the window title.
class FileCommands {
public:
    FileCommands(QuarnDoc& doc, Profile& profile);

    // Called after every new or open that succeeded or left the document
    // replaced, so that the panes and the selection catch up.
    void SetOnReplaced(std::function<void()> onReplaced) { onReplaced_ = std::move(onReplaced); }

    // "Save changes to <name>?" (Yes, No, Cancel) when the document is
    // modified.  Yes saves (Save As when the document has no path).  Answers
    // true when the caller may go on replacing or closing the document.
    bool SaveModified();

    int New();                         // 1 when a new document is in place
    // Asks for a file to open through the file dialog; "" when cancelled.
    std::string ChooseOpenPath();
    int Open(const std::string& path);  // 1 when the file was opened
    int OpenRecent(int index);          // a failed open drops the entry
    // To the path of the document; Save As when it has none, or when it was
    // read from a format the program does not write (3D Studio).
    int Save();
    int SaveAs();                       // asks for the path (file dialog)
    int SaveTo(const std::string& path);  // Save As with a chosen path
    // File, Export Model: asks for a path with the dialog of `format` and
    // writes a copy there.  The document keeps its path, its
    // format and its modified flag, so the next Save writes what it wrote
    // before.  Answers 1 when the copy was written.
    int ExportCopy(const FileFormat& format);
    // True when the program may end (the save prompt was answered so).
    bool Exit();

    // "ship.qrn - Quarn", "Untitled - Quarn" before the first save.
    std::string Title() const;
    // The name the document is known by: the path, or "Untitled".
    std::string DisplayName() const;

    RecentFileList& Recent() { return recent_; }
    const RecentFileList& Recent() const { return recent_; }

private:
    int OpenFile(const std::string& path);  // Open after the save prompt

    QuarnDoc& doc_;
    RecentFileList recent_;
    std::function<void()> onReplaced_;
};

struct FileRequest;
// The file dialog of File, Open (save = false) and Save As (save = true):
// the document's own type first, then every file.
FileRequest DocumentFileRequest(bool save, const std::string& initialName);
// The save dialog of File, Export Model for `format`, proposing the
// document's name with the format's first extension.
FileRequest ExportFileRequest(const FileFormat& format, const std::string& documentName);
// The file dialogs of File, Import and File, Export: native files only,
// starting in the folder of the document at `documentPath`.
FileRequest SurfaceFileRequest(bool save, const std::string& documentPath);
