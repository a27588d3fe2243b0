#pragma once
#include <string>

class QuarnDoc;

// The readers and writers of other tools' files.  Each answers 1 on success
// and 0 on failure, after telling the user why with a message box.
// A reader checks the file first, then empties the document, fills it, clears
// the modified flag, makes sure "default" exists and resets the history.

int ExportObj(QuarnDoc& doc, const std::string& path);          // formats/ObjExport.cpp
int ImportObj(QuarnDoc& doc, const std::string& path);          // formats/ObjImport.cpp
int ExportVirtuaLight(QuarnDoc& doc, const std::string& path);  // formats/VirtuaLightExport.cpp
int ExportGltf(QuarnDoc& doc, const std::string& path);         // formats/GltfExport.cpp (.gltf, .glb)
int ImportGltf(QuarnDoc& doc, const std::string& path);         // formats/GltfImport.cpp (.gltf, .glb)
int Import3ds(QuarnDoc& doc, const std::string& path);          // formats/ThreeDsImport.cpp

// The second half of Import3ds: turns what the 3D Studio loader found
// (formats/ChunkReader.h) into the document's model.  Same messages and
// results; tests use it to feed scenes no file could describe.
struct ThreeDsScene;
int Import3dsScene(QuarnDoc& doc, const ThreeDsScene& scene);
