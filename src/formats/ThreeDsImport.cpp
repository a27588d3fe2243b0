#include <string>

#include "document/QuarnDoc.h"
#include "formats/ChunkReader.h"
#include "formats/Formats.h"
#include "platform/MessageBox.h"

namespace {

// Imported polys are a neutral grey, so textures and shading show.
constexpr uint32_t kImportColour = 0x999999;
// Models smaller than this radius are blown up to kScaledRadius.
constexpr double kSmallRadius = 16.0;
constexpr double kScaledRadius = 256.0;
// The slot a material without a texture map gets, so slot k stays material k.
constexpr const char* kBlankTexture = "blank.pcx";

// The texture a material names, as the PCX file this program reads: the
// extension after the last '.' becomes ".pcx".
std::string PcxName(const std::string& map) {
    if (map.empty()) return kBlankTexture;
    const size_t dot = map.rfind('.');
    return dot == std::string::npos ? map : map.substr(0, dot) + ".pcx";
}

bool SameNormals(const ThreeDsTriangle& t) {
    const Point& a = t.normal[0];
    const Point& b = t.normal[1];
    const Point& c = t.normal[2];
    return a.x == b.x && a.y == b.y && a.z == b.z && a.x == c.x && a.y == c.y && a.z == c.z;
}

}  // namespace

int Import3dsScene(QuarnDoc& doc, const ThreeDsScene& scene) {
    doc.DeleteContents();
    Model& model = doc.model;
    const size_t vertexTotal = scene.VertexTotal();
    if (vertexTotal > static_cast<size_t>(kMaxVertices) || scene.TriangleTotal() > static_cast<size_t>(kMaxPolys)) {
        ShowMessage("Open Failed:  model was too large (max 16384 polys)", "ERROR");
        return 0;
    }
    const int32_t materials = static_cast<int32_t>(scene.materials.size());
    if (materials > kMaxTextures) {
        ShowMessage("Open Failed:  model had too many textures (max 64)", "ERROR");
        return 0;
    }

    model.verts.count = static_cast<int32_t>(vertexTotal);
    for (const ThreeDsMaterial& m : scene.materials) model.AddTexture(PcxName(m.textureMap).c_str());

    int32_t next = 0;
    for (const ThreeDsMesh& mesh : scene.meshes) {
        for (const Point& p : mesh.vertices) {
            model.verts.location[next] = p;
            model.verts.normal[next] = Point();
            model.verts.flags[next] = 0;
            model.verts.selected[next] = 0;
            ++next;
        }
    }
    const double radius = model.Radius();
    if (radius > 0.0 && radius < kSmallRadius) model.Scale(static_cast<float>(kScaledRadius / radius));

    int32_t polys = 0;
    int32_t offset = 0;
    for (const ThreeDsMesh& mesh : scene.meshes) {
        for (const ThreeDsTriangle& t : mesh.triangles) {
            Poly& p = model.polys[static_cast<size_t>(polys++)];
            p.Reset();
            p.count = 3;
            for (int k = 0; k < 3; ++k) {
                p.verts[k] = offset + t.index[k];
                p.u[k] = t.u[k];
                p.v[k] = 1.0f - t.v[k];
            }
            p.flags = SameNormals(t) ? PolyFlag::FlatShaded : 0;
            p.colour = kImportColour;
            // A material index past the list falls back to the first
            // material; with no materials at all, or a face in no material
            // group, there is no slot to show.
            int32_t texture = t.material >= materials ? 0 : t.material;
            if (texture >= model.textureCount) texture = -1;
            p.texture = texture;
        }
        offset += static_cast<int32_t>(mesh.vertices.size());
    }
    model.polyCount = polys;

    model.Recompute();
    doc.SetModifiedFlag(false);
    doc.AppendSurface("default", 0);
    doc.ResetUndo();
    return 1;
}

int Import3ds(QuarnDoc& doc, const std::string& path) {
    ThreeDsScene scene;
    if (!LoadThreeDsFile(path, scene)) {
        ShowMessage("Open Failed:  could not load file", "ERROR");
        return 0;
    }
    return Import3dsScene(doc, scene);
}
