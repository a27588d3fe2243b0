#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/EmbeddedImages.h"
#include "document/UndoHistory.h"
#include "formats/FileInput.h"
#include "formats/ModelFile.h"
#include "model/Model.h"
#include "model/Surface.h"

// Something that shows the document and must redraw when it changes (the
// framework's "update all views").
class Selection;

class DocumentView {
public:
    virtual ~DocumentView() = default;
    // The document changed; `sender` is the view that made the change, or
    // nullptr.  The sender has already redrawn itself.
    virtual void OnDocumentUpdate(DocumentView* sender) = 0;
};

// How an open ended, so that the caller knows what the document now holds.
enum class OpenOutcome {
    Opened,   // the file's model is the document
    Refused,  // the document is as it was (the reader refused, or memory ran out)
    Emptied,  // the read failed after the document was emptied (a failure the format
              // defines so): no half-read model stands, and none of the old one
};

// How the last save or export of the document ended.  Whoever must know
// whether a write failed asks this, never the text of the box it showed.
enum class WriteEnd {
    None,       // nothing written since ForgetLastWrite
    Written,    // the file is written
    Cancelled,  // the user said no to a writer's question: nothing written, no failure
    Failed,     // refused or failed, and the user was told why
};

// The single document: the model, the ordered surface list and the undo
// history.  Chooses the reader or writer of a file by its path alone, and
// is the only one to apply what a reader found.
class QuarnDoc {
public:
    enum class Use {
        Editing,
        // Read one file, then only shown or written, never edited (the
        // command line's dump, convert, render and thumbnail): no history is
        // kept (KeepNoHistory), so that the model's memory is the read's lists
        // alone, written once.
        ReadOnce,
    };
    explicit QuarnDoc(Use use = Use::Editing);
    ~QuarnDoc();
    QuarnDoc(const QuarnDoc&) = delete;
    QuarnDoc& operator=(const QuarnDoc&) = delete;

    Model model;
    // The ids the surfaces, their copies in the history and the records
    // removed from the list have taken; nothing in the document clears it.
    SurfaceIds surfaceIds;
    std::vector<std::unique_ptr<Surface>> surfaces;  // list order; 0 is normally "default"
    UndoHistory history;

    // ---- framework slots -------------------------------------------------
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true);
    // Whether the document differs from its saved state (the file it was
    // last read from or written to, or the empty new document): the title's
    // unsaved mark.  Unlike the modified flag, which any undo or redo sets,
    // it is false again once undo or redo lands on the step the document was
    // saved at, unless a change no step holds (a nudge) came since.
    bool DiffersFromSaved() const;
    // The path the framework keeps for Save: cleared by OnNewDocument, set
    // by every successful OnOpenDocument and OnSaveDocument (any format).
    // A failed open leaves it as it was, even when the reader had already
    // emptied the document; deciding what to do then is the framework's.
    const std::string& PathName() const { return path_; }
    void SetPathName(const std::string& path) { path_ = path; }

    // Empties the model and the surface list; the history is untouched.
    void DeleteContents();
    // Empty model, the surface "default", a fresh history, not modified.  Answers 1.
    int OnNewDocument();
    // Reads the file with the reader the format table picks for the path
    // (formats/FormatTable.h; the native one when no other does) through
    // ReadModelFile, and applies it with ApplyRead, which shows its
    // messages; answers how it ended.
    // The file and those beside it are read through `files` (tests and fuzz
    // targets hand files held in memory).
    OpenOutcome OnOpenDocument(const std::string& path, const FileLookup& files = DiskFiles());
    // An empty path is refused; else the writer the format table picks (the
    // native one, version 5, when no other does; it alone clears the
    // modified flag and, unless keepUndoOnSave, the history).  Its messages are shown; answers 1 or 0.
    // A save that runs out of memory writes nothing ("Not enough memory to
    // save NAME").
    int OnSaveDocument(const std::string& path);
    // Writes the document with the writer the table picks for the path, as a
    // copy: the path, the modified flag, the history and the folder textures
    // are looked up in stay as they are.  Its messages are shown; answers 1
    // when the file was written.
    int ExportCopy(const std::string& path);
    // How the last OnSaveDocument, ExportCopy or ExportSelectedSurface ended.
    WriteEnd LastWrite() const { return lastWrite_; }
    void ForgetLastWrite() { lastWrite_ = WriteEnd::None; }

    // ---- surfaces --------------------------------------------------------
    // Appends a record with a fresh id (0 when none is free); answers the id.
    uint32_t AddSurface(const char* name);
    // Index of the first record with this id, or -1.
    int FindSurface(uint32_t id) const;
    // Removes the record at index (never index 0); its id stays taken.
    void RemoveSurface(int index);
    // Every mark of the model and every surface's selected flag to 0.
    void ClearMarks();
    // Appends a new record with this name and id, taking the id (used
    // by the readers, which take ids from the file).
    Surface& AppendSurface(const char* name, uint32_t id);
    // When the list has no record with id 0, puts one named "default" at
    // the front (after a read, the list is then empty or starts with id 0).
    void EnsureDefaultSurface();

    // ---- applying what a reader found --------------------------------------
    // The one place a read replaces the document.  Refused: the messages are
    // shown and nothing changes.  Running out of memory on the way puts the
    // document back as it was and passes the exception on.  Otherwise the document is emptied and the
    // messages shown; EmptiedFirst stops there.  Taken then fills the model
    // and the surface list from the records, recomputes (which may ask about
    // unused vertices), clears the modified flag, makes sure "default"
    // exists and resets the history.  Answers 1 when the records were taken.
    // Vertices the file placed at no finite position (native files can hold
    // infinities and NaN bit for bit, OBJ text can spell them) are moved to
    // the origin and counted in a warning; the document is then modified,
    // since it no longer matches its file.
    // The records are taken, not copied: the read is left without them.
    int ApplyRead(FileRead&& read);

    // ---- copying polys wholesale (document/SurfaceTransfer.cpp) ----------
    // Each answers 1 or 0 (after a message box) and clears the vertex marks
    // it used on every path.
    // A copy of the polys exactly on `source`'s id, with their vertices moved
    // by its clone offset, in a new uniquely named surface that is selected.
    int CloneSurface(Surface& source);
    // Copies of the selected polys and their vertices, lying on the sources;
    // the marks move onto the copies.
    int CloneSelection();
    // A path the format table gives to another tool's reader replaces the
    // document (as an open does, but the path is kept); a native file
    // (versions 1 to 5) joins the model as one new selected surface.  Out of
    // memory: "Not enough memory to import NAME", the document as it was.
    int ImportSurfaceFile(const std::string& path);
    // Writes the first selected surface as a native version-5 file.
    int ExportSelectedSurface(const std::string& path);

    // ---- undo ------------------------------------------------------------
    // For a document that is read and then only shown or written, never
    // edited (the command line's dump, convert, render and thumbnail): no
    // snapshot is taken from then on, so a large model is not copied for
    // nothing.  The history stays empty: position 0, nothing to redo, no
    // labels, as an untouched history reads.
    void KeepNoHistory() { keepsHistory_ = false; }
    // One snapshot "initial" of the current state; nothing to undo or redo.
    void ResetUndo();
    // Drops the redo steps, lets the oldest state go when 12 steps are held,
    // and appends a snapshot of the current state with the label.
    void PushUndo(const char* label);
    // The editing session's selection, whose lists every step holds and
    // Undo and Redo put back (nullptr: none, the caller rebuilds the lists).
    void KeepSelectionInSteps(Selection* selection) { selection_ = selection; }
    // Restore the state one step back or forward (nothing at either end).
    // Vertex flags stay as they are; surface records are fresh copies, which
    // register their ids; the selection's lists come back with the marks.
    // The caller marks the document modified and redraws.
    void Undo();
    void Redo();
    int32_t UndoPosition() const;
    std::string UndoLabel() const;
    int32_t RedoCount() const;
    std::string RedoLabel() const;

    // ---- views -----------------------------------------------------------
    // A view registers once; adding it again does nothing.
    void AddView(DocumentView* view);
    void RemoveView(DocumentView* view);
    // Tells every registered view but the sender, in the order they were
    // added.  A view may add or remove views meanwhile; one removed before
    // its turn is not told.
    void UpdateAllViews(DocumentView* sender);

    // Names of the texture slots whose images came inside the file read
    // (glTF) and have no file of their own yet: a save writes them beside
    // the saved file (document/EmbeddedImages.h).  Emptied by a native save,
    // which leaves them beside the document, and by New and every open.
    std::vector<HeldImage> heldImages;
    // What the names of those images start with when a save writes them
    // (document/EmbeddedImages.h, HeldImageName); empty for the plain names.
    std::string heldImagePrefix;
    // Whether saves and exports keep the file they replace as NAME~ (the
    // user's preference; on by default).
    bool keepBackups = true;
    // Whether OBJ files are written in the classic frame, for pipelines
    // built on the files of earlier versions (the user's preference; off by
    // default).
    bool classicObj = false;
    // Whether a native save leaves the undo history as it is instead of
    // starting it afresh (the user's preference; off by default).
    bool keepUndoOnSave = false;

private:
    // Moves the read vertices from `firstVertex` on that are not finite to
    // the origin, with a warning naming how many; answers that count.  Texture
    // coordinates of the read polys from `firstPoly` on that are not finite
    // become 0 without a word: no picture can be placed by them.
    int32_t MendNonFinite(int32_t firstVertex, int32_t firstPoly);

    friend class DocumentCheckpoint;  // puts the path back without allocating

    // The import itself, without the refusal when memory runs out.
    int ImportSurface(const std::string& path);

    // Records how a write ended, for LastWrite; answers true when written.
    bool WriteEnded(WriteEnd end);

    // A step was taken or restored: the document equals the current step,
    // and the modified flag set next is that step's.
    void StepTaken();

    WriteEnd lastWrite_ = WriteEnd::None;
    bool modified_ = false;
    SavedMark savedMark_;
    bool keepsHistory_ = true;
    Selection* selection_ = nullptr;
    std::string path_;
    std::vector<DocumentView*> views_;
};
