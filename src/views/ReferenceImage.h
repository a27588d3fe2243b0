#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"

class ModelView;

// A picture to model over, drawn behind the model in one flat pane: its
// centre sits at model point (centreH, centreV) of the pane's two axes, each
// of its pixels covers `unitsPerPixel` model units, and it is blended over
// the pane's background at `opacity` percent.
struct ReferenceImage {
    std::string name;  // the image file's name, looked up beside the model
    double centreH = 0, centreV = 0;
    double unitsPerPixel = 1;
    int opacity = 50;
    int width = 0, height = 0;
    std::vector<ColorRef> pixels;  // row-major from the top row
};

// The references of the three flat panes, in the order Top, Back, Right Side.
struct ReferenceSet {
    std::array<std::shared_ptr<const ReferenceImage>, 3> panes;
    bool Empty() const { return !panes[0] && !panes[1] && !panes[2]; }
};

// The slot of a flat pane's reference in a ReferenceSet, or -1 for the perspective pane.
int ReferenceSlot(const ModelView& pane);

// Reads a PNG, JPEG, BMP or PCX picture into `image`'s pixels.  Answers ""
// or what went wrong; `image` is left as it was on failure.
std::string LoadReferencePicture(const std::string& path, ReferenceImage& image);

// The companion file of a model: "ship.qrn.ref" beside "ship.qrn".
std::string ReferenceFilePath(const std::string& modelPath);

// Reads the companion file (INI: a [top], [back] or [right] section per pane
// with image, centre, scale and opacity) and each picture it names, looked
// up by its file name in the model's folder.  A missing file is an empty
// set; damaged lines and pictures that cannot be read are skipped, each
// told in `problems`.
ReferenceSet ReadReferenceFile(const std::string& modelPath, std::vector<std::string>* problems = nullptr);
// The companion text of a set, and writing it through the one writer (an
// empty set removes the file).  Answers true when done.
std::string ReferenceFileText(const ReferenceSet& set);
bool WriteReferenceFile(const std::string& modelPath, const ReferenceSet& set);

// Every flat pane of the editor takes the pictures of its document's
// companion file (none for an untitled document).
class Editor;
void LoadReferences(Editor& editor);

// Draws the picture behind everything else of a flat pane, into a canvas
// already filled with the pane's background.
void DrawReference(Canvas& dc, const ModelView& pane, const ReferenceImage& image, ColorRef background);
