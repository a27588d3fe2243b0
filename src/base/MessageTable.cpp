/*
 * Turns a message id into the text, caption and buttons of its box, all taken from one constant
 * table that is indexed by the id's number. The compiler checks that each row sits at its own id's
 * position, so a lookup is a plain array access with no search. The three public functions go
 * through the same bounds-checked row lookup; the text function then walks the row's pattern and
 * puts the caller's arguments in. The table is fixed at compile time, so the functions share no
 * changing state and need no order of calls.
 */
#include "base/MessageTable.h"

#include <array>

#include "base/Assert.h"

namespace {

// One message as the table holds it. The rows name their fields in the order declared here, as C++
// requires of designated initialisers, so moving a field means reordering the rows as well.
struct MessageRow {
    MessageId id;
    const char* pattern;  // the text, with "{n}" where argument n goes
    const char* caption;
    // A row that only tells something leaves this out and gets the single Ok button. The rows that
    // put a question, such as UnusedVertsFound, set OkCancel themselves.
    MessageButtons buttons = MessageButtons::Ok;
};

// In the order of MessageId, which the check below holds it to.
constexpr MessageRow kRows[] = {
    {.id = MessageId::None, .pattern = "", .caption = ""},

    // Worded as every other refusal for want of memory ("Not enough memory ...").
    {.id = MessageId::TextureNoMemory, .pattern = "Not enough memory to load the texture {0}", .caption = "ERROR"},
    {.id = MessageId::TooManyParts, .pattern = "{0} will result in too many {1}", .caption = "ERROR"},
    {.id = MessageId::SplitNeedsQuads, .pattern = "Can only Split quad polys", .caption = "ERROR"},
    {.id = MessageId::SplitTooManyPolys, .pattern = "Split will result in too many polys", .caption = "ERROR"},
    {.id = MessageId::SubdivideTooManyPolys,
     .pattern = "Subdivision will result in too many polys",
     .caption = "ERROR"},
    // The caption of the number fields' range messages: both say that a
    // value is out of what the program can hold.
    {.id = MessageId::CoordinatesTooLarge,
     .pattern = "{0} would give coordinates too large to hold",
     .caption = "Quarn"},
    {.id = MessageId::VertsReduced,
     .pattern = "Reduced {0} verts.\nThere are {1} verts remaining.",
     .caption = "Reduce Verts"},
    {.id = MessageId::UnusedVertsFound,
     .pattern = "Model: {0} unused verts found.\nPress OK to delete.",
     .caption = "WARNING",
     .buttons = MessageButtons::OkCancel},
    {.id = MessageId::TooManyCorners, .pattern = "{0} would give a poly more than 8 corners", .caption = "ERROR"},
    {.id = MessageId::NeedsInnerEdges, .pattern = "{0} works only on edges between two polys", .caption = "ERROR"},
    {.id = MessageId::NeedsBorderEdges,
     .pattern = "{0} works only on border edges (edges of one poly)",
     .caption = "ERROR"},
    {.id = MessageId::NeedsOneFan,
     .pattern = "{0} needs the polys round each vertex to form one fan",
     .caption = "ERROR"},
    {.id = MessageId::NotOneOutline, .pattern = "{0} would not leave one simple outline", .caption = "ERROR"},
    {.id = MessageId::DistanceTooLarge, .pattern = "{0}: the distance is too large for these polys", .caption = "ERROR"},
    {.id = MessageId::EdgesInALine,
     .pattern = "{0} cannot place a corner where two edges lie in a line",
     .caption = "ERROR"},
    {.id = MessageId::NothingToCut, .pattern = "{0} found no quad to cut across", .caption = "ERROR"},
    {.id = MessageId::BridgeNeedsPair,
     .pattern = "Bridge needs two faces of the same corner count, or two closed borders of the same length",
     .caption = "ERROR"},
    {.id = MessageId::BridgeJoined, .pattern = "Bridge: the two outlines are already joined by polys", .caption = "ERROR"},
    {.id = MessageId::BridgeHalfBorder,
     .pattern = "Bridge: each face must lie wholly within the surface or stand loose",
     .caption = "ERROR"},

    {.id = MessageId::SaveInvalidName, .pattern = "Save Failed: invalid file name", .caption = "ERROR"},
    {.id = MessageId::SaveNoTextureName,
     .pattern = "Save Failed: no free file name for the texture {0}",
     .caption = "ERROR"},
    {.id = MessageId::SaveTextureWriteFailed,
     .pattern = "Save Failed: could not write the texture {0}",
     .caption = "ERROR"},

    {.id = MessageId::OpenCouldNotOpen, .pattern = "Open Failed:  could not open file", .caption = "ERROR"},
    {.id = MessageId::OpenCouldNotLoad, .pattern = "Open Failed:  could not load file", .caption = "ERROR"},
    {.id = MessageId::OpenInvalidType, .pattern = "Open Failed:  Invalid file type", .caption = "ERROR"},
    {.id = MessageId::OpenUnsupportedVersion, .pattern = "Open Failed:  Unsupported version", .caption = "ERROR"},
    {.id = MessageId::OpenTooComplex,
     .pattern = "Open Failed:  Model is too complex for this version of Quarn",
     .caption = "ERROR"},
    {.id = MessageId::OpenCutShort, .pattern = "Open Failed:  file is cut short", .caption = "ERROR"},
    {.id = MessageId::OpenDamaged, .pattern = "Open Failed:  file is damaged", .caption = "ERROR"},
    {.id = MessageId::OpenTooManyCorners,
     .pattern = "Open Failed:  a poly has more than 8 vertices",
     .caption = "ERROR"},
    {.id = MessageId::OpenTooManySurfaces,
     .pattern = "Open Failed:  model had too many surfaces (max 16384)",
     .caption = "ERROR"},
    {.id = MessageId::OpenBadVertexIndex,
     .pattern = "Open Failed:  a poly names a vertex that does not exist",
     .caption = "ERROR"},
    {.id = MessageId::OpenTooLarge, .pattern = "Open Failed:  model was too large", .caption = "ERROR"},
    {.id = MessageId::OpenTooManyPolys,
     .pattern = "Open Failed:  model was too large (max 16384 polys)",
     .caption = "ERROR"},
    {.id = MessageId::OpenTooManyTextures,
     .pattern = "Open Failed:  model had too many textures (max 64)",
     .caption = "ERROR"},
    {.id = MessageId::OpenMissingVertex,
     .pattern = "Open Failed:  a face names a vertex the file does not have",
     .caption = "ERROR"},
    {.id = MessageId::OpenNotObj, .pattern = "Open Failed:  not a Wavefront OBJ file", .caption = "ERROR"},
    {.id = MessageId::OpenTooManyLibraries,
     .pattern = "Open Failed:  too many material libraries (max 1024)",
     .caption = "ERROR"},
    {.id = MessageId::OpenLibrariesTooLarge,
     .pattern = "Open Failed:  material libraries were too large (max 64 MB in all)",
     .caption = "ERROR"},
    {.id = MessageId::OpenDracoUndecodable,
     .pattern = "Open Failed:  a Draco-compressed mesh of the file could not be decoded",
     .caption = "ERROR"},
    {.id = MessageId::OpenNeedsExtension,
     .pattern = "Open Failed:  the file needs the glTF extension {0}, which Quarn does not read",
     .caption = "ERROR"},
    {.id = MessageId::ImportCouldNotOpen, .pattern = "Import Failed:  could not open file", .caption = "ERROR"},
    {.id = MessageId::ImportInvalidType, .pattern = "Import Failed:  Invalid file type", .caption = "ERROR"},
    {.id = MessageId::ImportTooBig, .pattern = "File is too big to import", .caption = "ERROR"},
    {.id = MessageId::ImportDamaged, .pattern = "Import Failed:  file is damaged", .caption = "ERROR"},
    {.id = MessageId::MoreMessage, .pattern = "And {0} more message not shown", .caption = "ERROR"},
    {.id = MessageId::MoreMessages, .pattern = "And {0} more messages not shown", .caption = "ERROR"},
    {.id = MessageId::SaveNonFiniteVerts,
     .pattern = "Save Failed: {0} verts are not at finite coordinates",
     .caption = "ERROR"},
    {.id = MessageId::SaveNonFiniteTexCoords,
     .pattern = "Save Failed: {0} texture coordinates are not finite",
     .caption = "ERROR"},
    {.id = MessageId::SaveNameTooLong, .pattern = "Save Failed: file name too long", .caption = "ERROR"},
    {.id = MessageId::SaveObjLibraryName,
     .pattern = "Save Failed: an OBJ file cannot name a material library whose name holds a line break",
     .caption = "ERROR"},
    {.id = MessageId::SaveVibLibraryName,
     .pattern = "Save Failed: a VirtuaLight file cannot name a shader library whose name holds a line break or a quote",
     .caption = "ERROR"},
    {.id = MessageId::SaveCouldNotOpen,
     .pattern = "Save Failed: Quarn could not open the file for writing",
     .caption = "ERROR"},
    {.id = MessageId::SaveWriteFailed,
     .pattern = "Save Failed: Quarn could not write the whole file",
     .caption = "ERROR"},
    {.id = MessageId::SaveReplaceFailed,
     .pattern = "Save Failed: Quarn could not replace the old file",
     .caption = "ERROR"},
    {.id = MessageId::SaveNotRegular,
     .pattern = "Save Failed: the file is a device, pipe or socket, not a regular file",
     .caption = "ERROR"},
    {.id = MessageId::SaveLinkLoop,
     .pattern = "Save Failed: the file name is a loop of symbolic links",
     .caption = "ERROR"},
    {.id = MessageId::SurfaceExportCouldNotOpen, .pattern = "Export Failed:  could not open file", .caption = "ERROR"},
    {.id = MessageId::SurfaceExportWriteFailed,
     .pattern = "Export Failed:  could not write the whole file",
     .caption = "ERROR"},
    {.id = MessageId::SurfaceExportNotRegular,
     .pattern = "Export Failed:  the file is a device, pipe or socket, not a regular file",
     .caption = "ERROR"},
    {.id = MessageId::SurfaceExportLinkLoop,
     .pattern = "Export Failed:  the file name is a loop of symbolic links",
     .caption = "ERROR"},
    {.id = MessageId::NamesChanged,
     .pattern = "Some names could not be written as they are and were changed: {0}",
     .caption = "WARNING"},
    {.id = MessageId::ObjTooManyTriangles,
     .pattern = "The OBJ file will hold {0} triangles, more than Quarn can read back",
     .caption = "WARNING",
     .buttons = MessageButtons::OkCancel},
};

// Runs at compile time and holds each row's position to its id. The ids count up from None = 0, so
// TooManyParts is 2 and SplitNeedsQuads is 3; with those two rows swapped, index 2 would hold id 3
// and the answer is false.
constexpr bool RowsInOrder() {
    // The loop alone would miss rows left off the end, because the remaining ones would still
    // match their positions. Count comes last in the enum, so its value is the number of rows
    // needed.
    if (std::size(kRows) != static_cast<size_t>(MessageId::Count)) return false;
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<size_t>(kRows[i].id) != i) return false;
    return true;
}
// An id added without its row, or a row put in the wrong place, stops the build here instead of
// showing another message's words at run time. Only the ids are compared, so the wording of a row
// is not checked.
static_assert(RowsInOrder(), "kRows must hold one row per MessageId, in the enum's order");

// The reference is to static storage, so it and the strings it leads to stay valid for the whole
// run.
const MessageRow& Row(MessageId id) {
    const auto i = static_cast<size_t>(id);
    // Count itself fails this test too: the table has exactly Count rows, so the last good index
    // is Count - 1.
    QUARN_ASSERT(i < std::size(kRows), "a MessageId past Count names no message");
    // The bound is tested again because the assertion compiles to nothing in optimised builds.
    // There a bad id gets row 0, the one for None, with empty text and caption and an Ok button,
    // rather than a read past the table.
    return kRows[i < std::size(kRows) ? i : 0];
}

}  // namespace

// Builds the text in one pass over the pattern. Arguments go straight into the result and are not
// scanned again, so an argument that itself holds "{1}" is shown as it is. For example,
// TooManyParts with "Split" and "polys" gives "Split will result in too many polys".
std::string MessageText(MessageId id, std::span<const std::string> args) {
    std::string text;
    for (const char* p = Row(id).pattern; *p; ++p) {
        // "{n}" with a single digit n; anything else is copied as it stands.
        if (p[0] == '{' && p[1] >= '0' && p[1] <= '9' && p[2] == '}') {
            // The tests above stop at the first mismatch, so a "{" at the pattern's end does not
            // lead to a read past the closing null. The single digit limits a pattern to arguments
            // 0 to 9.
            const auto n = static_cast<size_t>(p[1] - '0');
            QUARN_ASSERT(n < args.size(), "a message pattern names an argument its caller did not pass");
            // With assertions off, a missing argument just drops out of the text. Arguments that
            // the pattern does not name are ignored.
            if (n < args.size()) text += args[n];
            // This lands on the closing brace and the loop's own ++p moves past it: for "{0}
            // works", p goes from 0 to 2, then to the space at 3.
            p += 2;
            continue;
        }
        text += *p;
    }
    return text;
}

// The caller gets a pointer into the table and must not free it. None gives an empty string, not
// null.
const char* MessageCaption(MessageId id) { return Row(id).caption; }

// None also answers Ok here, so the buttons do not tell whether there is a message to show;
// Outcome::HasMessage does.
MessageButtons MessageButtonsOf(MessageId id) { return Row(id).buttons; }
