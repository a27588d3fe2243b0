#pragma once
#include <cstddef>
#include <cstdint>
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
// An entry is the whole story of its format: a new format is one entry, placed
// before the native one, and its reader and/or writer in files of their own.
// Everything that lists formats is made from the table: the document's open,
// save, export and import (QuarnDoc), the file dialogs' lines, the commands
// of File, Export Model and their dialogs, `quarn convert --to` and the usage
// text, and the About box.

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

// The format's command in File, Export Model.
struct ExportModelCommand {
    // Its command number; 0: the format is not in the submenu.
    uint16_t command = 0;
    // The command's name, which scripts use; its menu text is "&NAME...".
    const char* name = nullptr;
    // The lines of its save dialog; none: the format's own filter.
    std::vector<FileFilter> filters = {};
};

struct FileFormat {
    const char* name;       // what the entry is; tests and people reading the table go by it
    const char* shortName;  // as the About box lists it ("QRN", "OBJ")
    // The extensions its files take, lower case.  The first is the one its
    // save dialogs propose; when the format is written, each is a word
    // `quarn convert --to` takes, and the saved files take it.
    std::vector<const char*> extensions;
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
    MessageId unreadable = MessageId::None;
    ExportModelCommand exportModel = {};
};

// The entries in the order their name tests are tried.
const std::vector<FileFormat>& FileFormats();
// Puts `format` in the table, before the native entry, for as long as the
// value lives: a format that comes and goes with a test.  The File, Export
// Model commands are made once, when the command table is, so such a format
// has none there.
class AddedFileFormat {
public:
    explicit AddedFileFormat(FileFormat format);
    ~AddedFileFormat();
    AddedFileFormat(const AddedFileFormat&) = delete;
    AddedFileFormat& operator=(const AddedFileFormat&) = delete;

private:
    std::string name_;
};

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
// The entry whose File, Export Model command is `command`, or nullptr.
const FileFormat* FormatForExportCommand(int command);
// The entry named `name` (FileFormat::name), or nullptr.
const FileFormat* FindFileFormat(const std::string& name);
// The shortNames as a sentence lists them, the native format first, then
// the table's order: "QRN, OBJ, 3D Studio and VirtuaLight".
std::string FormatNamesInWords();

// Every save and export goes through here: the model is written by `format`
// only when all its vertices are finite, so no writer ever spells an
// infinity or NaN; otherwise the save fails with a message and the old file
// stays as it was.
FileWrite WriteModelFile(const FileFormat& format, const Model& model, const std::vector<const Surface*>& surfaces,
                         const std::string& path, const FileAsk& ask);
// The failed save's message when some vertex or texture coordinate of
// `model` is not finite; its id is None when all are.
FileMessage NonFiniteRefusal(const Model& model);
