#include <algorithm>
#include <string>
#include <string_view>

#include "formats/ExportText.h"
#include "formats/Formats.h"
#include "model/Model.h"

namespace {

// Shader names are kept to this many characters.
constexpr size_t kMaxShaderName = 63;

// The shaders of one export: one per texture slot, "base_texture", and one
// for polys without a texture, declared only when such polys exist.
struct ShaderNames {
    std::string slot[kMaxTextures];
    std::string untextured;
    bool needUntextured = false;

    const std::string& For(const Model& model, const Poly& p) const {
        return p.texture >= 0 && p.texture < model.textureCount ? slot[p.texture] : untextured;
    }
};

// Names are declared bare and named again inside quoted file names, so a
// quote is replaced as well as the control characters.
constexpr std::string_view kQuote = "\"";

ShaderNames MakeShaderNames(const Model& model, const std::string& base, NameChanges& changes) {
    ShaderNames names;
    for (int32_t t = 0; t < model.textureCount; ++t) {
        const std::string file = model.textures[t].name;
        names.slot[t] = changes.Write((base + "_" + file.substr(0, file.find('.'))).substr(0, kMaxShaderName), kQuote);
    }
    for (int32_t i = 0; i < model.polyCount; ++i) {
        const Poly& p = model.polys[i];
        if (p.texture < 0 || p.texture >= model.textureCount) names.needUntextured = true;
    }
    // A texture file could be called "untextured": the default shader then
    // takes a longer name, so no name is declared twice.
    std::string name = base + "_untextured";
    auto taken = [&](const std::string& n) {
        const std::string written = WritableName(n, kQuote);
        return std::find(names.slot, names.slot + model.textureCount, written) != names.slot + model.textureCount;
    };
    while (taken(name.substr(0, kMaxShaderName)) && name.size() < 4 * kMaxShaderName) name += "_";
    name = name.substr(0, kMaxShaderName);
    names.untextured = names.needUntextured ? changes.Write(name, kQuote) : WritableName(name, kQuote);
    return names;
}

void WriteShader(TextOut& out, const std::string& name, bool withImage) {
    out.Put("Declare " + name + " = Shader [\n");
    out.Put("  FunctionalSurface [\n");
    if (withImage) {
        out.Put("    Color          UVImageMapping(ImageFile(\"" + name + ".bmp\", BILINEAR))\n");
        out.Put("//  NormalModifier UVBumpMapping(ImageFile(\"" + name + "_bump.bmp\", BILINEAR), 1.0)\n");
    }
    out.Put("    Kd             1.00 // diffuse reflection\n");
    out.Put("    Ks             0.10 // specular highlight\n");
    out.Put("    Kr             0.00 // specular reflection\n");
    out.Put("    Ka             0.00 // glow\n");
    out.Put("  ]\n");
    out.Put("]\n\n");
}

void WriteShaderLibrary(TextOut& out, const Model& model, const ShaderNames& names) {
    out.Put("// VirtuaLight shader library exported by Quarn 1.6\n\n");
    for (int32_t t = 0; t < model.textureCount; ++t) WriteShader(out, names.slot[t], true);
    if (names.needUntextured) WriteShader(out, names.untextured, false);
}

// "(x, y, z)", each number as printf's "%W.Pf" spells it.
void PutTriple(TextOut& out, double x, double y, double z, int width, int precision) {
    out.Put('(');
    out.Fixed(x, width, precision);
    out.Put(", ");
    out.Fixed(y, width, precision);
    out.Put(", ");
    out.Fixed(z, width, precision);
    out.Put(')');
}

// One corner of a patch: position scaled into the unit sphere, normal and
// texture coordinate, all with the file's y and z exchanged.
void WriteCorner(TextOut& out, const Model& model, const Poly& p, int k, double scale) {
    const int32_t v = p.verts[k];
    const Point& at = model.verts.location[v];
    const Point n = (p.flags & PolyFlag::FlatShaded) ? Point(p.plane.n) : model.verts.normal[v];
    PutTriple(out, at.x * scale, at.z * scale, at.y * scale, 12, 9);
    out.Put(", ");
    PutTriple(out, n.x, n.z, n.y, 6, 3);
    out.Put(" UV=");
    out.Fixed(p.u[k], 8, 3);
    out.Put(',');
    out.Fixed(1.0f - p.v[k], 8, 3);
}

void WritePatch(TextOut& out, const Model& model, const Poly& p, int a, int b, int c, double scale,
                const std::string& shader) {
    WriteCorner(out, model, p, a, scale);
    out.Put(", ");
    WriteCorner(out, model, p, b, scale);
    out.Put(", ");
    WriteCorner(out, model, p, c, scale);
    out.Put(" ) ");
    out.Put(shader);
    out.Put(" ] ");
}

// `base` names the shader library's file, `solid` the object it declares.
void WriteObjectLibrary(TextOut& out, const Model& model, const std::string& base, const std::string& solid,
                        const ShaderNames& names) {
    out.Put("ReadArchive \"" + base + ".vs\"\n");
    out.Put("\n\nDeclare " + solid + " = Solid [");
    // Positions are normalised to the model's radius; a model whose every
    // vertex sits at the origin has nothing to normalise and keeps its scale.
    const double radius = model.Radius();
    const double scale = radius > 0.0 ? 1.0 / radius : 1.0;
    bool first = true;
    for (int32_t i = 0; i < model.polyCount; ++i) {
        const Poly& p = model.polys[i];
        if (p.count < 3 || p.count > kMaxPolyVerts) continue;
        // Shapes are joined by "+"; a poly that gives none adds no joint.
        if (!first) out.Put("+");
        first = false;
        const std::string& shader = names.For(model, p);
        out.Put("\n Shape [ TriangularPatch( ");
        WritePatch(out, model, p, 0, 2, 1, scale, shader);
        if (p.count == 4) {
            out.Put("+\n Shape [ TriangularPatch( ");
            WritePatch(out, model, p, 0, 3, 2, scale, shader);
        }
    }
    out.Put("\n]\n\n\n");
}

}  // namespace

FileWrite WriteVirtuaLightFile(const Model& model, const std::string& path) {
    if (path.size() > kMaxExportPath) return FileWrite::Fail(MessageId::SaveNameTooLong);
    const ExportPath names = SplitExportPath(path, ".vib", ".VIB");
    // The object library names its shader library in a quoted string; a name
    // that ends the string or the line would name a file no reader finds.
    if (names.base.find_first_of("\r\n\"") != std::string::npos)
        return FileWrite::Fail(MessageId::SaveVibLibraryName);
    // The file's own name must stay as it is where it names the shader
    // library; where it names the object or its shaders, control characters
    // are replaced.
    NameChanges changes;
    const std::string solid = changes.Write(names.base, kQuote);
    const ShaderNames shaders = MakeShaderNames(model, names.base, changes);

    TextOut vib;
    vib.Reserve(256 + size_t(model.polyCount) * 2 * 3 * 96);
    vib.Put("// VirtuaLight object library exported by Quarn 1.6\n\n");
    WriteObjectLibrary(vib, model, names.base, solid, shaders);
    TextOut vs;
    WriteShaderLibrary(vs, model, shaders);
    // The shader library goes in first, and a failure of either keeps the
    // old pair, so the object library never names shaders that are missing.
    FileWrite written = WriteExportFiles(std::vector<std::pair<std::string, std::string_view>>{
        {names.directory + names.base + ".vs", vs.Text()}, {names.directory + names.base + ".vib", vib.Text()}});
    if (written.written) changes.Tell(written);
    return written;
}
