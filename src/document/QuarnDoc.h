#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/UndoHistory.h"
#include "model/Model.h"
#include "model/Surface.h"

// Something that shows the document and must redraw when it changes (the
// framework's "update all views").
class DocumentView {
public:
    virtual ~DocumentView() = default;
    // The document changed; `sender` is the view that made the change, or
    // nullptr.  The sender has already redrawn itself.
    virtual void OnDocumentUpdate(DocumentView* sender) = 0;
};

// The single document: the model, the ordered surface list and the undo
// history.  Chooses the reader or writer of a file by its path alone.
class QuarnDoc {
public:
    QuarnDoc();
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
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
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
    // Reader by substring of the path: ".obj"/".OBJ", ".3ds"/".3DS", else
    // native.  Each reader reports its own failures with a box; answers 1 or 0.
    int OnOpenDocument(const std::string& path);
    // Writer by substring: empty path refused, ".obj"/".OBJ", ".vib"/".VIB",
    // else native version 5 (which clears the modified flag and the history).
    int OnSaveDocument(const std::string& path);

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

    // ---- copying polys wholesale (document/SurfaceTransfer.cpp) ----------
    // Each answers 1 or 0 (after a message box) and clears the vertex marks
    // it used on every path.
    // A copy of the polys exactly on `source`'s id, with their vertices moved
    // by its clone offset, in a new uniquely named surface that is selected.
    int CloneSurface(Surface& source);
    // Copies of the selected polys and their vertices, lying on the sources;
    // the marks move onto the copies.
    int CloneSelection();
    // An OBJ or 3DS path replaces the document; a native file (versions 1 to
    // 5) joins the model as one new selected surface.
    int ImportSurfaceFile(const std::string& path);
    // Writes the first selected surface as a native version-5 file.
    int ExportSelectedSurface(const std::string& path);

    // ---- undo ------------------------------------------------------------
    // One snapshot "initial" of the current state; nothing to undo or redo.
    void ResetUndo();
    // Drops the redo steps, lets the oldest state go when 12 steps are held,
    // and appends a snapshot of the current state with the label.
    void PushUndo(const char* label);
    // Restore the state one step back or forward (nothing at either end).
    // Vertex flags stay as they are; surface records are fresh copies, which
    // register their ids.  The caller rebuilds the selection, marks the
    // document modified and redraws.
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

private:
    bool modified_ = false;
    std::string path_;
    std::vector<DocumentView*> views_;
};
