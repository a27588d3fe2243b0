// File, Open of a glTF file (.gltf, .glb): the whole file is read and checked
// before the document changes; then it becomes the model, each image of a
// base colour texture a slot.  Our own files give back the polys they were
// written from (formats/GltfPolys.h); every other file one 3-corner poly
// per triangle.

#include <algorithm>
#include <string>

#include "formats/Formats.h"
#include "formats/GltfPolys.h"
#include "formats/GltfRead.h"

namespace {

// What every reader gives a poly from another tool.
constexpr uint32_t kImportColour = 0xFFFFFF;

}  // namespace

FileRead ReadGltfFile(FileInput& input) {
    GltfContents g = ReadGltf(input);
    if (g.refusal.id != MessageId::None) return FileRead::Refuse(g.refusal.id, g.refusal.args);
    if (g.tooLarge) return FileRead::Refuse(MessageId::OpenTooLarge);
    if (!g.ok) return FileRead::Refuse(MessageId::OpenCouldNotLoad);

    FileRead read;
    ModelRecords& out = read.records;
    // A texture becomes a slot as the model makes them: a nameless one, or
    // one past the last slot, makes none, and the triangles' indices count
    // the slots made.
    for (GltfTexture& t : g.textures) {
        if (t.name.empty() || out.textureNames.size() >= static_cast<size_t>(kMaxTextures)) continue;
        out.textureNames.push_back(std::move(t.name));
        out.textureImages.push_back(std::move(t.bytes));
    }
    const int32_t slots = static_cast<int32_t>(out.textureNames.size());
    if (RebuildGltfPolys(g, slots, out)) {
        read.outcome = ReadOutcome::Taken;
        return read;
    }
    if (g.positions.size() > static_cast<size_t>(kMaxVertices) || g.triangles.size() > static_cast<size_t>(kMaxPolys))
        return FileRead::Refuse(MessageId::OpenTooLarge);
    out.location = std::move(g.positions);
    out.normal.resize(out.location.size());
    out.flags.assign(out.location.size(), 0);
    out.polys.reserve(g.triangles.size());
    for (const GltfTriangle& tri : g.triangles) {
        Poly& p = out.polys.emplace_back();
        p.count = 3;
        for (int k = 0; k < 3; ++k) {
            p.verts[k] = tri.corner[k];
            p.u[k] = tri.u[k];
            p.v[k] = tri.v[k];
        }
        p.colour = kImportColour;
        p.texture = tri.texture >= 0 && tri.texture < slots ? tri.texture : -1;
        p.flags = tri.flat ? PolyFlag::FlatShaded : 0;
    }
    FitSmallModel(out.location);
    read.outcome = ReadOutcome::Taken;
    return read;
}
