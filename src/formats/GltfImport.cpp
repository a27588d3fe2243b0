// File, Open of a glTF file (.gltf, .glb): the whole file is read and checked
// before the document changes; then it becomes the model, one 3-corner poly
// per triangle, each image of a base colour texture a slot.

#include <string>

#include "document/QuarnDoc.h"
#include "formats/Formats.h"
#include "formats/GltfRead.h"
#include "image/ImageFile.h"
#include "platform/MessageBox.h"

namespace {

// Models smaller than this radius come from tools that work in metres; they
// are blown up to the workable size, as the OBJ reader does.
constexpr double kSmallRadius = 16.0;
constexpr double kScaledRadius = 256.0;

// What every reader gives a poly from another tool.
constexpr uint32_t kImportColour = 0xFFFFFF;

}  // namespace

int ImportGltf(QuarnDoc& doc, const std::string& path) {
    const GltfContents g = ReadGltf(path);
    if (g.tooLarge) {
        ShowMessage("Open Failed:  model was too large", "ERROR");
        return 0;
    }
    if (!g.ok) {
        ShowMessage("Open Failed:  could not load file", "ERROR");
        return 0;
    }

    doc.DeleteContents();
    Model& model = doc.model;
    for (const Point& p : g.positions) model.verts.Add(p);
    for (const GltfTexture& t : g.textures) {
        const int32_t slot = model.AddTexture(t.name.c_str());
        // An embedded image has no file yet: the slot takes its pixels.
        if (slot >= 0 && !t.bytes.empty())
            DecodeTextureImage(t.bytes.data(), t.bytes.size(), model.textureSource.dither, model.TextureBitmap(slot));
    }
    for (const GltfTriangle& tri : g.triangles) {
        Poly& p = model.polys[static_cast<size_t>(model.polyCount++)];
        p.Reset();
        p.count = 3;
        for (int k = 0; k < 3; ++k) {
            p.verts[k] = tri.corner[k];
            p.u[k] = tri.u[k];
            p.v[k] = tri.v[k];
        }
        p.colour = kImportColour;
        p.texture = tri.texture >= 0 && tri.texture < model.textureCount ? tri.texture : -1;
        p.flags = tri.flat ? PolyFlag::FlatShaded : 0;
    }
    const double radius = model.Radius();
    if (radius > 0.0 && radius < kSmallRadius) model.Scale(static_cast<float>(kScaledRadius / radius));

    model.Recompute();
    doc.SetModifiedFlag(false);
    doc.AppendSurface("default", 0);
    doc.ResetUndo();
    return 1;
}
