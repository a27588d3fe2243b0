#pragma once
#include <string_view>

// How an OBJ file's axes stand to the model's.  The model is right-handed
// with z up and its front towards +y; OBJ files as other tools read them
// are y up with the front towards +z.
enum class ObjFrame {
    // (x, y, z) in the model is (-x, z, y) in the file: a half turn and a
    // tilt, never a mirror, so the corners keep their order.
    Standard,
    // (x, y, z) is (x, z, y), with every poly's corners reversed: the frame
    // of the files the editor wrote before it turned them, kept for the
    // pipelines built on them.
    Classic,
};

// The first line of every classic OBJ file the editor wrote; a file that
// starts with it is read in the classic frame.
inline constexpr std::string_view kClassicObjHeader = "# Wavefront OBJ exported by Quarn 1.6";
// The first line of a file written in the standard frame.
inline constexpr std::string_view kObjHeader = "# Wavefront OBJ exported by Quarn 1.6.2";

// The frame OBJ files are written in on this thread: Standard unless an
// ObjFrameChoice in force says otherwise.
ObjFrame ObjFrameWanted();

// Puts a frame for writing OBJ files in force on this thread while it
// lives (the document puts the user's preference in force for its saves).
class ObjFrameChoice {
public:
    explicit ObjFrameChoice(ObjFrame frame);
    ~ObjFrameChoice();
    ObjFrameChoice(const ObjFrameChoice&) = delete;
    ObjFrameChoice& operator=(const ObjFrameChoice&) = delete;

private:
    ObjFrame before_;
};
