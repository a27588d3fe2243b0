#pragma once
#include <string>
#include <vector>

#include "formats/FileInput.h"
#include "formats/ModelFile.h"

class Model;
class Surface;
struct ThreeDsScene;

// The readers and writers of other tools' files.  A reader turns a file's
// bytes, which its caller read (formats/FileInput.h), into a FileRead, and a
// writer a model into a file; neither touches a document or shows a message: the messages travel in the value and the document shows
// them where it applies it (QuarnDoc::ApplyRead, OnSaveDocument).  A writer
// that needs an answer before it goes on asks through the FileAsk it is given.  The native format is in
// formats/NativeFormat.h; formats/FormatTable.h picks one by the file's name.

// Wavefront OBJ with its MTL libraries (formats/ObjImport.cpp).  A file that
// cannot be read is Refused; once it is read, every failure is EmptiedFirst,
// and the libraries that cannot be opened are told after the emptying.
FileRead ReadObjFile(FileInput& input);
// The OBJ file and its MTL library beside it, written together
// (formats/ObjExport.cpp).  A model that would make more polys than the
// reader takes back is written only when `ask` answers Ok.
FileWrite WriteObjFile(const Model& model, const std::string& path, const FileAsk& ask);

// VirtuaLight object and shader libraries, written together
// (formats/VirtuaLightExport.cpp).
FileWrite WriteVirtuaLightFile(const Model& model, const std::string& path);

// glTF 2.0, .gltf with its companions or one .glb, written together
// (formats/GltfExport.cpp; the layout is formats/GltfWrite.h's).  A model
// that would give more triangles than the reader takes back is
// written only when `ask` answers Ok.
FileWrite WriteGltfFile(const Model& model, const std::vector<const Surface*>& surfaces, const std::string& path,
                        const FileAsk& ask);

// glTF 2.0 (formats/GltfImport.cpp; the layout is formats/GltfRead.h's).  A
// file that cannot be read or does not fit the model is Refused.
FileRead ReadGltfFile(FileInput& input);

// 3D Studio (formats/ThreeDsImport.cpp).  A file the loader cannot take is
// Refused; a scene the model cannot hold is EmptiedFirst.
FileRead ReadThreeDsFile(FileInput& input);
// The second half of ReadThreeDsFile: what the loader found
// (formats/ChunkReader.h) as records.  Tests use it to feed scenes no file
// could describe.
FileRead ReadThreeDsScene(const ThreeDsScene& scene);
