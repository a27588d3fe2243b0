#include <algorithm>
#include <cstdint>
#include <string>

#include "formats/ExportText.h"
#include "formats/Formats.h"
#include "formats/ObjFrame.h"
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
int CornersOf(const Poly& p) { return p.Corners(); }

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

// What the files call each texture slot: the file name as map_Kd gives it,
// and the base of its materials, the file name up to its first '.'.
struct MaterialNames {
    std::string file[kMaxTextures];
    std::string base[kMaxTextures];

    const std::string& Base(int32_t slot) const {
        static const std::string untextured = kUntextured;
        return slot < 0 ? untextured : base[slot];
    }
};

MaterialNames MakeMaterialNames(const Model& model, NameChanges& changes) {
    MaterialNames names;
    for (int32_t t = 0; t < model.textureCount; ++t) {
        names.file[t] = changes.Write(model.textures[t].name);
        names.base[t] = names.file[t].substr(0, names.file[t].find('.'));
    }
    return names;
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

// "vn" or "v " lines: the file's y is the model's z in either frame; the
// standard frame also turns x round, so the front faces the file's +z.
// Locations and normals are floats, face planes doubles.
template <typename Vector>
void PutVector(TextOut& out, const char* keyword, const Vector& p, int width, int precision, ObjFrame frame) {
    out.Put(keyword);
    // 0 - x rather than -x, so that a zero is never written as "-0".
    out.Fixed(frame == ObjFrame::Classic ? p.x : 0.0 - p.x, width, precision);
    out.Put(' ');
    out.Fixed(p.z, width, precision);
    out.Put(' ');
    out.Fixed(p.y, width, precision);
    out.Put('\n');
}

// The corners of a poly in the order the file lists them: the classic
// frame is a mirror, which the reversed order undoes for the normals.
struct CornerOrder {
    int count;
    bool reversed;
    int operator[](int i) const { return reversed ? count - 1 - i : i; }
};

CornerOrder CornersInFile(const Poly& p, ObjFrame frame) { return {CornersOf(p), frame == ObjFrame::Classic}; }

void PutCount(TextOut& out, const char* heading, int64_t count) {
    out.Put(heading);
    out.Int(count);
    out.Put('\n');
}

// Room for the whole file, so the text is not copied as it grows: the
// longest line of each kind a model's numbers give.
size_t ObjSizeGuess(const Model& model) {
    return 256 + size_t(model.VertexCount()) * (41 + 30) + size_t(model.polyCount) * (30 + 64 + kMaxPolyVerts * 40);
}

void WriteObj(TextOut& out, const Model& model, const std::string& base, const MaterialNames& names, ObjFrame frame) {
    const int32_t nv = model.VertexCount();
    const int32_t np = model.polyCount;
    out.Reserve(ObjSizeGuess(model));
    out.Put(frame == ObjFrame::Classic ? kClassicObjHeader : kObjHeader);
    out.Put("\n\n");
    out.Put("mtllib ");
    out.Put(base);
    out.Put(".mtl\n");

    PutCount(out, "\n# VERTEX LOCATIONS: ", nv);
    for (int32_t i = 0; i < nv; ++i) PutVector(out, "v  ", model.verts.location[i], 12, 5, frame);
    PutCount(out, "\n# VERTEX NORMALS: ", nv);
    for (int32_t i = 0; i < nv; ++i) PutVector(out, "vn ", model.verts.normal[i], 8, 3, frame);
    // Face normals follow the vertex normals, so poly p's is number nv + p + 1.
    PutCount(out, "\n# FACE NORMALS: ", np);
    for (int32_t i = 0; i < np; ++i) PutVector(out, "vn ", model.polys[i].plane.n, 8, 3, frame);

    // The texture coordinates are numbered in the order the faces list
    // their corners.
    int corners = 0;
    for (int32_t i = 0; i < np; ++i) corners += CornersOf(model.polys[i]);
    PutCount(out, "\n# TEXTURE COORDINATES: ", corners);
    for (int32_t i = 0; i < np; ++i) {
        const Poly& p = model.polys[i];
        const CornerOrder order = CornersInFile(p, frame);
        for (int c = 0; c < order.count; ++c) {
            const int k = order[c];
            out.Put("vt ");
            out.Fixed(p.u[k], 8, 3);
            out.Put(' ');
            out.Fixed(1.0f - p.v[k], 8, 3);
            out.Put('\n');
        }
    }

    PutCount(out, "\n# FACES: ", np);
    int texCoord = 1;
    int32_t lastTexture = 0;
    int lastFinish = -1;  // the first poly always names its material
    for (int32_t i = 0; i < np; ++i) {
        const Poly& p = model.polys[i];
        const int32_t texture = TextureOf(model, p);
        const Finish finish = FinishOf(p.flags);
        if (texture != lastTexture || finish != lastFinish) {
            out.Put("\n\nusemtl ");
            out.Put(names.Base(texture));
            out.Put(kFinishSuffix[finish]);
            out.Put('\n');
            lastTexture = texture;
            lastFinish = finish;
        }
        out.Put("\nf ");
        const bool flat = (p.flags & PolyFlag::FlatShaded) != 0;
        const CornerOrder order = CornersInFile(p, frame);
        for (int c = 0; c < order.count; ++c) {
            const int k = order[c];
            const int normal = flat ? nv + i + 1 : p.verts[k] + 1;
            out.Int(p.verts[k] + 1);
            out.Put('/');
            out.Int(texCoord++);
            out.Put('/');
            out.Int(normal);
            out.Put(' ');
        }
    }
    out.Put("\n\n\n# END OF FILE.\n");
}

// Five materials for one base name, one per finish.  `map` is the texture
// file, or nullptr for the untextured material.
void WriteMaterials(TextOut& out, const std::string& b, const std::string* map) {
    auto mapLine = [&] {
        if (map != nullptr) {
            out.Put("map_Kd ");
            out.Put(*map);
            out.Put('\n');
        }
        out.Put("\n");
    };
    auto newmtl = [&](const char* suffix) {
        out.Put("newmtl ");
        out.Put(b);
        out.Put(suffix);
        out.Put('\n');
    };
    const char* ka = "Ka 0.200000 0.200000 0.200000\n";
    const char* kd = "Kd 0.800000 0.800000 0.800000\n";
    newmtl("");
    out.Put(ka);
    out.Put(kd);
    out.Put("illum 1\n");
    mapLine();
    const char* levels[] = {"0.250000", "0.500000", "0.800000"};
    for (int f = Buff; f <= Shiny; ++f) {
        newmtl(kFinishSuffix[f]);
        out.Put(ka);
        out.Put(kd);
        const std::string level = levels[f - 1];
        out.Put("Ks " + level + " " + level + " " + level + "\n");
        out.Put("Ns 0.000000\n");
        out.Put("illum 2\n");
        mapLine();
    }
    newmtl(kFinishSuffix[Luminous]);
    out.Put("Kd 1.0 1.0 1.0\n");
    out.Put("illum 0\n");
    mapLine();
}

void WriteMtl(TextOut& out, const Model& model, const std::string& base, const MaterialNames& names) {
    out.Put("#\n# " + base + " Material Library exported by Quarn 1.6\n#\n\n");
    for (int32_t t = 0; t < model.textureCount; ++t) WriteMaterials(out, names.base[t], &names.file[t]);
    // The untextured materials only when some poly names them, so every
    // "usemtl" of the OBJ file finds its material.
    bool untextured = false;
    for (int32_t i = 0; i < model.polyCount && !untextured; ++i)
        untextured = TextureOf(model, model.polys[i]) < 0;
    if (untextured) WriteMaterials(out, kUntextured, nullptr);
}

}  // namespace

FileWrite WriteObjFile(const Model& model, const std::string& path, const FileAsk& ask) {
    if (path.size() > kMaxExportPath) return FileWrite::Fail(MessageId::SaveNameTooLong);
    const ExportPath names = SplitExportPath(path, ".obj", ".OBJ");
    // The "mtllib" line names the library by the file's own name; a name
    // that ends the line would name a library no reader can find.
    if (names.base.find_first_of("\r\n") != std::string::npos)
        return FileWrite::Fail(MessageId::SaveObjLibraryName);
    // A file we could not open again is written only when the user says so.
    if (const int64_t polys = PolysReadBack(model); polys > kMaxPolys) {
        const FileMessage question{.id = MessageId::ObjTooManyTriangles, .args = {std::to_string(polys)}};
        if (ask(question) != MessageAnswer::Ok) return FileWrite();
    }
    // A name holding a line break would end its line and the rest would be
    // read as statements of their own: such names are written changed.
    NameChanges changes;
    const MaterialNames materials = MakeMaterialNames(model, changes);
    TextOut obj;
    WriteObj(obj, model, names.base, materials, ObjFrameWanted());
    TextOut mtl;
    WriteMtl(mtl, model, names.base, materials);
    // The library goes in first, so the model never names materials that an
    // old library beside it lacks; a failure of either keeps the old pair.
    FileWrite written = WriteExportFiles(std::vector<std::pair<std::string, std::string_view>>{
        {names.directory + names.base + ".mtl", mtl.Text()}, {names.directory + names.base + ".obj", obj.Text()}});
    if (written.written) changes.Tell(written);
    return written;
}
