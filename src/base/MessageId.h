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
    TooManyParts,           // {0} will result in too many {1}   (what; "verts" or "polys")
    SplitNeedsQuads,        // Can only Split quad polys
    SplitTooManyPolys,      // Split will result in too many polys
    SubdivideTooManyPolys,  // Subdivision will result in too many polys
    CoordinatesTooLarge,    // {0} would give coordinates too large to hold
    VertsReduced,           // Reduced {0} verts. There are {1} verts remaining.
    UnusedVertsFound,       // Model: {0} unused verts found. Press OK to delete.

    // document/
    SaveInvalidName,  // Save Failed: invalid file name

    // formats/

    Count  // the number of ids; not a message
};
