#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "formats/FileInput.h"
#include "formats/ModelFile.h"
#include "platform/Ui.h"

class Model;
class Surface;

// Every file format the program reads or writes, one entry each.  The path
// alone picks the format: the first entry whose name test accepts the path
// and that can do what is asked (read or write) is used, so a folder named
// "x.obj" sends every file below it to the OBJ reader.  The native entry is
// last and accepts every path.
//
// A new format is one entry: its name test, its reader and/or writer (in a
// file of its own in this folder) and its filter, placed before the native
// entry.  The document (QuarnDoc::OnOpenDocument, OnSaveDocument,
// ImportSurfaceFile) and the command line, which goes through the document,
// need nothing more.

// A reader is handed the file's bytes (formats/FileInput.h); ReadModelFile
// (document/ReadModelFile.h) reads them for it.
using FormatReader = FileRead (*)(FileInput& input);
using FormatWriter = FileWrite (*)(const Model& model, const std::vector<const Surface*>& surfaces,
                                   const std::string& path, const FileAsk& ask);

// What File, Import does with a path the entry picks.
enum class ImportRole {
    None,              // nothing: the next entry that picks the path decides
    ReplacesDocument,  // read as File, Open reads it, but the document keeps its path
    JoinsAsSurface,    // the file joins the model as one new surface (native only)
};

struct FileFormat {
    const char* name;                         // what the entry is, for people reading the table
    bool (*picks)(const std::string& path);   // the name test
    FormatReader read;                        // nullptr: the format is not read
    FormatWriter write;                       // nullptr: the format is not written
    FileFilter filter;                        // its line in a file dialog
    ImportRole import = ImportRole::None;
    // The program's own format: a file of it holds the whole document, so a
    // save is a save (the modified flag and the history are cleared).
    bool native = false;
    // The file carries its images itself (glTF): a save need not write the
    // slots' images beside it for it to find them again.
    bool carriesImages = false;
    // The largest file read for the reader: no model can come from a larger
    // one, so it is refused before it is held.
    size_t maxBytes = 0;
    // What the user is told when the file cannot be read (missing, not a
    // regular file, too large).
    const char* unreadable = nullptr;
};

// The entries in the order their name tests are tried.
const std::vector<FileFormat>& FileFormats();
// The first entry that picks `path` and has a reader / a writer; the native
// entry when no other does.
const FileFormat& FormatForReading(const std::string& path);
const FileFormat& FormatForWriting(const std::string& path);
// The first entry that picks `path` and has an import role; the native
// entry when no other does.
const FileFormat& FormatForImport(const std::string& path);
// True when an entry that is read but never written picks `path`: a document
// read from such a file cannot be saved back under its name.
bool ReadOnlyFormatPicks(const std::string& path);
const FileFormat& NativeFileFormat();

// Every save and export goes through here: the model is written by `format`
// only when all its vertices are finite, so no writer ever spells an
// infinity or NaN; otherwise the save fails with a message and the old file
// stays as it was.
FileWrite WriteModelFile(const FileFormat& format, const Model& model, const std::vector<const Surface*>& surfaces,
                         const std::string& path, const FileAsk& ask);
// The failed save's message when some vertex of `model` is not finite, else "".
std::string NonFiniteRefusal(const Model& model);
