#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/ModelFile.h"
#include "model/Limits.h"

class Model;
class Surface;

// The native model file (.qrn): read in versions 1 to 6, written as version 5.
// Versions 1 to 5 share one layout to which later versions add fields;
// version 6 is a different, read-only layout without surfaces.  The same
// layout serves File Open and Save and the surface Import and Export; this
// is the only place that knows its bytes.

// The two uses of a read, which differ in what they forgive.
enum class NativeRules {
    // File Open, versions 1 to 6, up to the model's capacities.  A poly the
    // model cannot use (fewer than 3 corners, or a corner naming no vertex)
    // is dropped and the next one takes its slot; a negative texture count
    // reads as none; the whole surface list must be there, and hold at most
    // 16384 records.  Texture names
    // are kept, and texture indices that name no kept name read as none.
    // Each fault has its own "Open Failed:" message.
    Open,
    // Joining a file to the model as one surface, versions 1 to 5, up to the
    // room the model has left.  Any poly the model cannot use, and a negative
    // texture count, refuse the whole file.  Texture names, normals, the
    // polys' centroids, planes and surfaces are not taken (the indices are
    // left for the document to fit to its own slots); a surface list of
    // exactly one record gives that record, when it is whole, and any other
    // list gives none.  Every fault but "too big" is "file is damaged".
    SurfaceImport,
};

struct NativeReadOptions {
    NativeRules rules = NativeRules::Open;
    int32_t roomForVerts = kMaxVertices;
    int32_t roomForPolys = kMaxPolys;
};

// The most a native file read for File, Open may hold: a capacity model is
// a few megabytes, and no model can come from a file this large.
inline constexpr size_t kMaxNativeFileBytes = size_t{256} << 20;
// The same for a file joined as a surface, which holds one surface of a
// model, read whole before the model changes.
inline constexpr size_t kMaxSurfaceFileBytes = size_t{64} << 20;

// Reads and checks the whole file (untrusted bytes: every count and index is
// checked, nothing is read past the end).  Under Open a version 6 file with
// more than the model can hold is EmptiedFirst; every other fault is Refused
// with one message.
FileRead ReadNativeFile(const std::vector<uint8_t>& bytes, const NativeReadOptions& options);

// The model and the given surfaces as a version 5 file; false (and `out`
// empty) if the layout could not be laid down whole.
bool EncodeNativeModel(const Model& model, const std::vector<const Surface*>& surfaces, std::vector<uint8_t>& out);
// One surface as a version 5 file: no texture names (the indices stay the
// exporter's), the vertices marked with VertexFlag::Mark in index order and
// numbered from 0 (written without the mark), the polys exactly on the
// surface's id, and the surface's own record.
bool EncodeNativeSurface(const Model& model, const Surface& surface, std::vector<uint8_t>& out);

// File Save: the model and surfaces through a temporary file that replaces
// the old one only when every byte is written ("Save Failed: " messages).
FileWrite WriteNativeModel(const Model& model, const std::vector<const Surface*>& surfaces, const std::string& path);
// Surface Export, written the same safe way ("Export Failed:" messages).
FileWrite WriteNativeSurface(const Model& model, const Surface& surface, const std::string& path);
