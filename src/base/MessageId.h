#pragma once
#include <cstdint>

// Every message an operation can hand back, by what it means.  The text, the
// caption and the buttons of each live in one table (MessageTable.cpp), so
// the words the user reads are written once and nothing needs to read them
// back to learn what happened.
//
// Each folder keeps its ids in a block of its own, so that two changes that
// add messages to different folders do not touch the same lines.
enum class MessageId : uint16_t {
    None,  // nothing to tell

    // geometry/ and model/
    TextureNoMemory,        // Not enough memory to load the texture {0}
    TooManyParts,           // {0} will result in too many {1}   (what; "verts" or "polys")
    SplitNeedsQuads,        // Can only Split quad polys
    SplitTooManyPolys,      // Split will result in too many polys
    SubdivideTooManyPolys,  // Subdivision will result in too many polys
    CoordinatesTooLarge,    // {0} would give coordinates too large to hold
    VertsReduced,           // Reduced {0} verts. There are {1} verts remaining.
    UnusedVertsFound,       // Model: {0} unused verts found. Press OK to delete.
    // the edge and face operations ({0} is the operation's name)
    TooManyCorners,         // {0} would give a poly more than 8 corners
    NeedsInnerEdges,        // {0} works only on edges between two polys
    NeedsBorderEdges,       // {0} works only on border edges (edges of one poly)
    NeedsOneFan,            // {0} needs the polys round each vertex to form one fan
    NotOneOutline,          // {0} would not leave one simple outline
    DistanceTooLarge,       // {0}: the distance is too large for these polys
    EdgesInALine,           // {0} cannot place a corner where two edges lie in a line
    NothingToCut,           // {0} found no quad to cut across
    BridgeNeedsPair,        // Bridge needs two faces of the same corner count, or two closed borders of the same length
    BridgeJoined,           // Bridge: the two outlines are already joined by polys
    BridgeHalfBorder,       // Bridge: each face must lie wholly within the surface or stand loose

    // document/
    SaveInvalidName,  // Save Failed: invalid file name
    SaveNoTextureName,       // {0}: the texture slot's name
    SaveTextureWriteFailed,  // {0}: the picture's path

    // formats/ (the readers' and writers' messages)
    OpenCouldNotOpen,
    OpenCouldNotLoad,
    OpenInvalidType,
    OpenUnsupportedVersion,
    OpenTooComplex,
    OpenCutShort,
    OpenDamaged,
    OpenTooManyCorners,
    OpenTooManySurfaces,
    OpenBadVertexIndex,
    OpenTooLarge,
    OpenTooManyPolys,
    OpenTooManyTextures,
    OpenMissingVertex,
    OpenNotObj,
    OpenTooManyLibraries,
    OpenLibrariesTooLarge,
    OpenDracoUndecodable,
    OpenNeedsExtension,  // {0}: the glTF extension's name
    ImportCouldNotOpen,
    ImportInvalidType,
    ImportTooBig,
    ImportDamaged,
    MoreMessage,   // {0}: "1"; the count of messages not shown
    MoreMessages,  // {0}: the count of messages not shown
    SaveNonFiniteVerts,      // {0}: how many
    SaveNonFiniteTexCoords,  // {0}: how many
    SaveNameTooLong,
    SaveObjLibraryName,
    SaveVibLibraryName,
    SaveCouldNotOpen,
    SaveWriteFailed,
    SaveReplaceFailed,
    SaveNotRegular,
    SaveLinkLoop,
    SurfaceExportCouldNotOpen,
    SurfaceExportWriteFailed,
    SurfaceExportNotRegular,
    SurfaceExportLinkLoop,
    NamesChanged,         // {0}: the changes, "old" -> "new", listed
    ObjTooManyTriangles,  // {0}: the triangles; a question (OK writes)

    Count  // the number of ids; not a message
};
