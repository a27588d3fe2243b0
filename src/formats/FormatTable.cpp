/*
 * Chooses how a model file is read, written, imported or exported by walking one shared table in
 * order and taking the first entry whose path test and abilities both fit. The native entry
 * accepts any path and stays last, so it catches what the others leave. Further formats can be put
 * in front of it and taken out again while the program runs. Saving checks the model for
 * non-finite numbers before the chosen writer is called.
 */
#include "formats/FormatTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "formats/Formats.h"
#include "formats/GltfWrite.h"
#include "formats/NativeFormat.h"
#include "model/Model.h"

namespace {

// The name tests look for the extension anywhere in the path, in lower or
// upper case (not mixed).
bool Contains(const std::string& path, const char* lower, const char* upper) {
    return path.find(lower) != std::string::npos || path.find(upper) != std::string::npos;
}

bool PicksObj(const std::string& path) { return Contains(path, ".obj", ".OBJ"); }
bool Picks3ds(const std::string& path) { return Contains(path, ".3ds", ".3DS"); }
bool PicksVib(const std::string& path) { return Contains(path, ".vib", ".VIB"); }
// Matches whatever is asked, so an entry with this test hides later ones of the same abilities and
// belongs at the end.
bool PicksAny(const std::string&) { return true; }

// Other tools' formats hold no surfaces.
FileWrite WriteObj(const Model& model, const std::vector<const Surface*>&, const std::string& path,
                   const FileAsk& ask) {
    return WriteObjFile(model, path, ask);
}
FileWrite WriteVib(const Model& model, const std::vector<const Surface*>&, const std::string& path, const FileAsk&) {
    return WriteVirtuaLightFile(model, path);
}
FileWrite WriteGltf(const Model& model, const std::vector<const Surface*>& surfaces, const std::string& path,
                    const FileAsk& ask) {
    return WriteGltfFile(model, surfaces, path, ask);
}
FileWrite WriteNative(const Model& model, const std::vector<const Surface*>& surfaces, const std::string& path,
                      const FileAsk&) {
    return WriteNativeModel(model, surfaces, path);
}
FileRead ReadNative(FileInput& input) { return ReadNativeFile(input.bytes, NativeReadOptions()); }

// Every model file that fills a whole model is a few megabytes; one far
// beyond that is not read into memory at all.
constexpr size_t kMaxModelFileBytes = size_t{256} << 20;
// A .glb file carries its images, which may be large pictures.
constexpr size_t kMaxGltfFileBytes = size_t{512} << 20;

// The entries in the order their name tests are tried.
std::vector<FileFormat>& Table() {
    // Built on first use, so a static AddedFileFormat in another source file finds it ready; it is
    // complete before that object is, and therefore outlives it at exit.
    static std::vector<FileFormat> formats = {
        {.name = "Wavefront OBJ",
         .shortName = "OBJ",
         .extensions = {"obj"},
         .picks = PicksObj,
         .read = ReadObjFile,
         .write = WriteObj,
         .filter = {"OBJ Files (*.obj)", "*.obj"},
         .import = ImportRole::ReplacesDocument,
         .maxBytes = kMaxModelFileBytes,
         .unreadable = MessageId::OpenCouldNotOpen,
         .exportModel = {.command = 33292, .name = "Wavefront OBJ"}},
        {.name = "3D Studio",
         .shortName = "3D Studio",
         .extensions = {"3ds"},
         .picks = Picks3ds,
         .read = ReadThreeDsFile,
         .write = nullptr,
         .filter = {"3D Studio Files (*.3ds)", "*.3ds"},
         .import = ImportRole::ReplacesDocument,
         .maxBytes = kMaxModelFileBytes,
         .unreadable = MessageId::OpenCouldNotLoad},
        {.name = "VirtuaLight",
         .shortName = "VirtuaLight",
         .extensions = {"vib"},
         .picks = PicksVib,
         .read = nullptr,
         .write = WriteVib,
         .filter = {"VirtuaLight Files (*.vib)", "*.vib"},
         .exportModel = {.command = 33293, .name = "VirtuaLight"}},
        // File, Import does not take glTF files: such a path is read as a
        // native surface file, as it was before glTF was read at all.  Its
        // export proposes .glb first: one file carries the model and its
        // images.
        {.name = "glTF",
         .shortName = "glTF",
         .extensions = {"glb", "gltf"},
         .picks = IsGltfPath,
         .read = ReadGltfFile,
         .write = WriteGltf,
         .filter = {"glTF Files (*.gltf;*.glb)", "*.gltf;*.glb"},
         .import = ImportRole::None,
         .carriesImages = true,
         .maxBytes = kMaxGltfFileBytes,
         .unreadable = MessageId::OpenCouldNotLoad,
         .exportModel = {.command = 33294,
                         .name = "glTF 2.0",
                         .filters = {{"glTF Binary (*.glb)", "*.glb"}, {"glTF Files (*.gltf)", "*.gltf"}}}},
        {.name = "Quarn",
         .shortName = "QRN",
         .extensions = {"qrn"},
         .picks = PicksAny,
         .read = ReadNative,
         .write = WriteNative,
         .filter = {"Quarn Files (*.qrn)", "*.qrn"},
         .import = ImportRole::JoinsAsSurface,
         .native = true,
         .maxBytes = kMaxNativeFileBytes,
         .unreadable = MessageId::OpenCouldNotOpen},
    };
    return formats;
}

}  // namespace

const std::vector<FileFormat>& FileFormats() { return Table(); }

// The new entry goes just before the native one and after the others, so an earlier format that
// takes the same path still wins. Inserting may move the whole vector: references and pointers
// from earlier look-ups must not be used afterwards.
AddedFileFormat::AddedFileFormat(FileFormat format) : name_(format.name) {
    Table().insert(Table().end() - 1, std::move(format));
}

AddedFileFormat::~AddedFileFormat() {
    std::vector<FileFormat>& table = Table();
    for (auto f = table.begin(); f != table.end(); ++f)
        if (name_ == f->name && !f->native) {
            // Erasing invalidates the iterator, so the search ends here instead of stepping on.
            table.erase(f);
            return;
        }
}

// Having a reader counts as much as the name: a.vib passes the VirtuaLight test, but that entry
// has no reader, so the walk goes on to the native one. A path with two extensions, such as
// a.obj.3ds, goes to the earlier entry, OBJ.
const FileFormat& FormatForReading(const std::string& path) {
    for (const FileFormat& f : FileFormats())
        if (f.read && f.picks(path)) return f;
    return NativeFileFormat();
}

// A path like a.3ds ends at the native writer, because the 3D Studio entry has none;
// ReadOnlyFormatPicks lets a caller notice this beforehand.
const FileFormat& FormatForWriting(const std::string& path) {
    for (const FileFormat& f : FileFormats())
        if (f.write && f.picks(path)) return f;
    return NativeFileFormat();
}

const FileFormat& FormatForImport(const std::string& path) {
    for (const FileFormat& f : FileFormats())
        if (f.import != ImportRole::None && f.picks(path)) return f;
    return NativeFileFormat();
}

// True for a.3ds, which can be read but not written. An unknown extension gives false, since the
// native entry that takes it does both.
bool ReadOnlyFormatPicks(const std::string& path) {
    for (const FileFormat& f : FileFormats())
        if (f.read && !f.write && f.picks(path)) return true;
    return false;
}

// Relies on the native entry being last, which AddedFileFormat preserves when it inserts and
// removes.
const FileFormat& NativeFileFormat() { return FileFormats().back(); }

// Command 0 marks an entry without an export command, so asking for 0 finds nothing; the caller
// must handle nullptr.
const FileFormat* FormatForExportCommand(int command) {
    for (const FileFormat& f : FileFormats())
        if (f.exportModel.command != 0 && f.exportModel.command == command) return &f;
    return nullptr;
}

// Compares the full name exactly, case included: "Wavefront OBJ" is found, its short name "OBJ" is
// not.
const FileFormat* FindFileFormat(const std::string& name) {
    for (const FileFormat& f : FileFormats())
        if (name == f.name) return &f;
    return nullptr;
}

// The native name is put first although its entry is last. The built-in table gives "QRN, OBJ, 3D
// Studio, VirtuaLight and glTF".
std::string FormatNamesInWords() {
    std::vector<const char*> names = {NativeFileFormat().shortName};
    for (const FileFormat& f : FileFormats())
        if (!f.native) names.push_back(f.shortName);
    std::string words;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) words += i + 1 == names.size() ? " and " : ", ";
        words += names[i];
    }
    return words;
}

// Vertices are checked first, and texture coordinates only when those are all finite, so one
// refusal names one kind of problem. A message with id None means the model may be written.
FileMessage NonFiniteRefusal(const Model& model) {
    if (const int32_t bad = model.verts.NonFiniteCount(); bad > 0)
        return {.id = MessageId::SaveNonFiniteVerts, .args = {std::to_string(bad)}};
    int corners = 0;
    for (int32_t i = 0; i < model.CheckedPolyCount(); ++i) {
        const Poly& p = model.polys[i];
        for (int k = 0; k < p.Corners(); ++k)
            corners += std::isfinite(p.u[k]) && std::isfinite(p.v[k]) ? 0 : 1;
    }
    // A corner counts once even when both its u and v are non-finite.
    if (corners == 0) return {};
    return {.id = MessageId::SaveNonFiniteTexCoords, .args = {std::to_string(corners)}};
}

// The format must have a writer, as write is called without a test. A refusal returns before that
// call, so the writer never sees the path.
FileWrite WriteModelFile(const FileFormat& format, const Model& model, const std::vector<const Surface*>& surfaces,
                         const std::string& path, const FileAsk& ask) {
    if (FileMessage refused = NonFiniteRefusal(model); refused.id != MessageId::None)
        return {.written = false, .messages = {std::move(refused)}};
    return format.write(model, surfaces, path, ask);
}
