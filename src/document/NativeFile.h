#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "math/Point.h"
#include "model/Limits.h"
#include "model/Poly.h"

class Model;
class QuarnDoc;
class Surface;

// The native model file (.qrn): read in versions 1 to 6, written as version 5.
// Versions 1 to 5 share one layout to which later versions add fields;
// version 6 is a different, read-only layout without surfaces.

// ---- texts the user sees (caption "ERROR") ----------------------------------
inline constexpr const char kOpenCouldNotOpen[] = "Open Failed:  could not open file";
inline constexpr const char kOpenInvalidType[] = "Open Failed:  Invalid file type";
inline constexpr const char kOpenUnsupportedVersion[] = "Open Failed:  Unsupported version";
inline constexpr const char kOpenTooComplex[] = "Open Failed:  Model is too complex for this version of Quarn";
inline constexpr const char kOpenCutShort[] = "Open Failed:  file is cut short";
inline constexpr const char kOpenDamaged[] = "Open Failed:  file is damaged";
inline constexpr const char kOpenTooManyCorners[] = "Open Failed:  a poly has more than 8 vertices";
inline constexpr const char kOpenBadVertexIndex[] = "Open Failed:  a poly names a vertex that does not exist";
inline constexpr const char kSaveCouldNotOpen[] = "Save Failed: Quarn could not open the file for writing";
inline constexpr const char kSaveWriteFailed[] = "Save Failed: Quarn could not write the whole file";
inline constexpr const char kSaveReplaceFailed[] = "Save Failed: Quarn could not replace the old file";

// A surface record as the file holds it.
struct NativeSurfaceRecord {
    uint32_t id = 0;
    char name[kNameSize + 1] = {};  // always NUL-terminated, even when the field was full
    uint32_t colour = 0xFFFFFF;
    uint32_t props = 0;
};

// Everything a native file holds, read and checked whole before anything in
// the document changes, so a file that cannot be held leaves the user's
// model as it was.
struct NativeContents {
    int version = 0;
    // The texture names in file order, as far as they can become slots (the
    // first 64 non-empty ones; the model drops the rest anyway).
    std::vector<std::string> textureNames;
    std::vector<Point> location;
    std::vector<Point> normal;
    std::vector<uint32_t> flags;
    // The poly records that are kept, in file order.  Texture indices are as
    // the file gives them, with -1 for none; they are checked against the
    // texture count when the model takes them.
    std::vector<Poly> polys;
    std::vector<NativeSurfaceRecord> surfaces;
};

enum class NativeReadResult {
    Ok,
    Refused,     // nothing can be taken from the file; `error` says why
    TooComplex,  // a version 6 file with more than the model can hold
};

// Reads and checks the whole file at `path` (untrusted bytes: every count and
// index is checked, nothing is read past the end).
NativeReadResult ParseNativeFile(const std::string& path, NativeContents& out, std::string& error);

// Document File Open for the native format: checks the file, then empties
// the document, fills it, recomputes, makes sure "default" exists, clears the
// modified flag and resets the history.  Failures are told with an "ERROR"
// box.  Answers 1 or 0.
int ReadNativeFile(QuarnDoc& doc, const std::string& path);

// The model and the given surfaces as a version 5 file; false (and `out`
// empty) if the layout could not be laid down whole.
bool EncodeNativeFile(const Model& model, const std::vector<const Surface*>& surfaces, std::vector<uint8_t>& out);

// Writes `bytes` as the file at `path` through a temporary file in the same
// folder that replaces the old file only when every byte is written.
// Answers "" or the "Save Failed: " text; on failure the old file is untouched.
std::string WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes);

// Document File Save for the native format (version 5).  Failures are told
// with an "ERROR" box.  Answers 1 or 0.
int WriteNativeFile(const QuarnDoc& doc, const std::string& path);
