#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "formats/ExportText.h"
#include "formats/Formats.h"
#include "model/Model.h"

namespace {

// The finishes a poly's material flags give, each with its own material
// in the library so that other programs see the specular levels.
enum Finish { Plain = 0, Buff = 1, Brushed = 2, Shiny = 3, Luminous = 4 };
constexpr const char* kFinishSuffix[] = {"", "-buff", "-brushed", "-shiny", "-luminous"};

// Polys without a texture use this material.  Texture materials are named
// after the file name up to its first '.', so a name holding a '.' can
// never be taken by one of them.
constexpr const char* kUntextured = "quarn.untextured";

// Corners of a poly, never more than the record holds.
int CornersOf(const Poly& p) { return std::clamp(p.count, 0, kMaxPolyVerts); }

Finish FinishOf(uint32_t flags) {
    if (flags & PolyFlag::Luminous) return Luminous;
    const bool s1 = (flags & PolyFlag::Specular1) != 0;
    const bool s2 = (flags & PolyFlag::Specular2) != 0;
    if (s1 && s2) return Shiny;
    if (s1) return Buff;
    if (s2) return Brushed;
    return Plain;
}

// The texture a poly shows: its slot, or -1 for none or a slot not in use.
int32_t TextureOf(const Model& model, const Poly& p) {
    return p.texture >= 0 && p.texture < model.textureCount ? p.texture : -1;
}

std::string MaterialBase(const Model& model, int32_t slot) {
    if (slot < 0) return kUntextured;
    const std::string name = model.textures[slot].name;
    return name.substr(0, name.find('.'));
}

// The polys our own reader makes of the file: one per face of 3 or 4
// corners, a fan of triangles for more, none for fewer.
int64_t PolysReadBack(const Model& model) {
    int64_t polys = 0;
    for (int32_t i = 0; i < model.polyCount; ++i) {
        const int n = CornersOf(model.polys[i]);
        if (n >= 3) polys += n >= 5 ? n - 2 : 1;
    }
    return polys;
}

void WriteObj(TextOut& out, const Model& model, const std::string& base) {
    const int32_t nv = model.VertexCount();
    const int32_t np = model.polyCount;
    out.Put("# Wavefront OBJ exported by Quarn 1.6\n\n");
    out.Printf("mtllib %s.mtl\n", base.c_str());

    // The file's y is the model's z: every vector goes out as x, z, y.
    out.Printf("\n# VERTEX LOCATIONS: %d\n", nv);
    for (int32_t i = 0; i < nv; ++i) {
        const Point& p = model.verts.location[i];
        out.Printf("v  %12.5f %12.5f %12.5f\n", p.x, p.z, p.y);
    }
    out.Printf("\n# VERTEX NORMALS: %d\n", nv);
    for (int32_t i = 0; i < nv; ++i) {
        const Point& n = model.verts.normal[i];
        out.Printf("vn %8.3f %8.3f %8.3f\n", n.x, n.z, n.y);
    }
    // Face normals follow the vertex normals, so poly p's is number nv + p + 1.
    out.Printf("\n# FACE NORMALS: %d\n", np);
    for (int32_t i = 0; i < np; ++i) {
        const Point4& n = model.polys[i].plane.n;
        out.Printf("vn %8.3f %8.3f %8.3f\n", n.x, n.z, n.y);
    }

    // Corners go out last to first, since the file winds the other way;
    // the texture coordinates are numbered in that same order.
    int corners = 0;
    for (int32_t i = 0; i < np; ++i) corners += CornersOf(model.polys[i]);
    out.Printf("\n# TEXTURE COORDINATES: %d\n", corners);
    for (int32_t i = 0; i < np; ++i) {
        const Poly& p = model.polys[i];
        for (int k = CornersOf(p) - 1; k >= 0; --k) out.Printf("vt %8.3f %8.3f\n", p.u[k], 1.0f - p.v[k]);
    }

    out.Printf("\n# FACES: %d\n", np);
    int texCoord = 1;
    int32_t lastTexture = 0;
    int lastFinish = -1;  // the first poly always names its material
    for (int32_t i = 0; i < np; ++i) {
        const Poly& p = model.polys[i];
        const int32_t texture = TextureOf(model, p);
        const Finish finish = FinishOf(p.flags);
        if (texture != lastTexture || finish != lastFinish) {
            out.Printf("\n\nusemtl %s%s\n", MaterialBase(model, texture).c_str(), kFinishSuffix[finish]);
            lastTexture = texture;
            lastFinish = finish;
        }
        out.Put("\nf ");
        const bool flat = (p.flags & PolyFlag::FlatShaded) != 0;
        for (int k = CornersOf(p) - 1; k >= 0; --k) {
            const int normal = flat ? nv + i + 1 : p.verts[k] + 1;
            out.Printf("%d/%d/%d ", p.verts[k] + 1, texCoord++, normal);
        }
    }
    out.Put("\n\n\n# END OF FILE.\n");
}

// Five materials for one base name, one per finish.  `map` is the texture
// file, or nullptr for the untextured material.
void WriteMaterials(TextOut& out, const std::string& b, const char* map) {
    auto mapLine = [&] {
        if (map != nullptr) out.Printf("map_Kd %s\n", map);
        out.Put("\n");
    };
    const char* ka = "Ka 0.200000 0.200000 0.200000\n";
    const char* kd = "Kd 0.800000 0.800000 0.800000\n";
    out.Printf("newmtl %s\n", b.c_str());
    out.Put(ka);
    out.Put(kd);
    out.Put("illum 1\n");
    mapLine();
    const char* levels[] = {"0.250000", "0.500000", "0.800000"};
    for (int f = Buff; f <= Shiny; ++f) {
        out.Printf("newmtl %s%s\n", b.c_str(), kFinishSuffix[f]);
        out.Put(ka);
        out.Put(kd);
        out.Printf("Ks %s %s %s\n", levels[f - 1], levels[f - 1], levels[f - 1]);
        out.Put("Ns 0.000000\n");
        out.Put("illum 2\n");
        mapLine();
    }
    out.Printf("newmtl %s-luminous\n", b.c_str());
    out.Put("Kd 1.0 1.0 1.0\n");
    out.Put("illum 0\n");
    mapLine();
}

void WriteMtl(TextOut& out, const Model& model, const std::string& base) {
    out.Printf("#\n# %s Material Library exported by Quarn 1.6\n#\n\n", base.c_str());
    for (int32_t t = 0; t < model.textureCount; ++t)
        WriteMaterials(out, MaterialBase(model, t), model.textures[t].name);
    // The untextured materials only when some poly names them, so every
    // "usemtl" of the OBJ file finds its material.
    bool untextured = false;
    for (int32_t i = 0; i < model.polyCount && !untextured; ++i)
        untextured = TextureOf(model, model.polys[i]) < 0;
    if (untextured) WriteMaterials(out, kUntextured, nullptr);
}

}  // namespace

FileWrite WriteObjFile(const Model& model, const std::string& path, const FileAsk& ask) {
    if (path.size() > kMaxExportPath) return FileWrite::Fail("Save Failed: file name too long");
    const ExportPath names = SplitExportPath(path, ".obj", ".OBJ");
    // The "mtllib" line names the library by the file's own name; a name
    // that ends the line would name a library no reader can find.
    if (names.base.find_first_of("\r\n") != std::string::npos)
        return FileWrite::Fail("Save Failed: an OBJ file cannot name a material library whose name holds a line break");
    // A file we could not open again is written only when the user says so.
    if (const int64_t polys = PolysReadBack(model); polys > kMaxPolys) {
        char text[128];
        std::snprintf(text, sizeof text, "The OBJ file will hold %lld triangles, more than Quarn can read back",
                      static_cast<long long>(polys));
        if (ask({text, "WARNING", MessageButtons::OkCancel}) != MessageAnswer::Ok) return FileWrite();
    }
    TextOut obj;
    WriteObj(obj, model, names.base);
    TextOut mtl;
    WriteMtl(mtl, model, names.base);
    // The library goes in first, so the model never names materials that an
    // old library beside it lacks; a failure of either keeps the old pair.
    return WriteExportFiles({{names.directory + names.base + ".mtl", mtl.Text()},
                             {names.directory + names.base + ".obj", obj.Text()}});
}
