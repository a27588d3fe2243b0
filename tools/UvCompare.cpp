// quarn_uv_compare: unwraps meshes given as JSON and measures the layout
// beside one made elsewhere, for scripts/compare-unwrap-blender.
//
// Input: {"shapes": [{"name", "verts": [[x, y, z]...], "faces": [[i...]...],
//          "seams": [[a, b]...], "other": [[[u, v]...] per face]}]}
// with the other layout's v growing upwards, as most tools keep it.
// Output (stdout): one JSON object per shape with the measures of both.

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "model/Model.h"
#include "uv/Unwrap.h"
#include "uv/UvMeasures.h"

namespace {

// Each shape is loaded into its own model, unwrapped in place and measured, then the same polygons
// have their texture coordinates overwritten with the other layout and are measured again. Both
// passes go through the same function over the same polygon list, so the figures differ only by
// the coordinates. Results gather in one JSON array that is printed once, after the last shape.
struct Measured {
    double angle = 0.0, area = 0.0;
    int overlapping = 0;
    bool inside = true;
};

Measured Measure(const Model& m, const std::vector<int32_t>& polys) {
    Measured out;
    const DistortionReport d = MeasureDistortion(m, polys);
    out.angle = d.mean.angle, out.area = d.mean.area;
    // The entries are summed, so with 0 or 1 per polygon this counts polygons involved in an
    // overlap, not overlapping pairs.
    for (const uint8_t o : OverlappingPolys(m, polys)) out.overlapping += o;
    // The bounds are inclusive, so corners at exactly 0 or 1 pass, while a single corner at 1.01
    // marks the whole layout as not inside.
    for (const int32_t i : polys) {
        const Poly& p = m.polys[static_cast<size_t>(i)];
        for (int k = 0; k < p.count; ++k)
            if (p.u[k] < 0 || p.u[k] > 1 || p.v[k] < 0 || p.v[k] > 1) out.inside = false;
    }
    return out;
}

nlohmann::json ToJson(const Measured& m) {
    return {{"angle", m.angle}, {"area", m.area}, {"overlapping", m.overlapping}, {"inside", m.inside}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quarn_uv_compare SHAPES.json\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    nlohmann::json input;
    // A file that can't be opened ends up here too: the stream yields no input, and parsing empty
    // input throws.
    try {
        input = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quarn_uv_compare: %s: %s\n", argv[1], e.what());
        return 2;
    }
    nlohmann::json results = nlohmann::json::array();
    for (const auto& shape : input["shapes"]) {
        auto m = std::make_unique<Model>();
        for (const auto& v : shape["verts"]) m->verts.Add(Point(v[0].get<float>(), v[1].get<float>(), v[2].get<float>()));
        std::vector<int32_t> polys;
        for (const auto& f : shape["faces"]) {
            Poly& p = m->polys[static_cast<size_t>(m->polyCount)];
            p.Reset();
            p.count = static_cast<int32_t>(f.size());
            for (size_t k = 0; k < f.size() && k < kMaxPolyVerts; ++k) p.verts[k] = f[k].get<int32_t>();
            polys.push_back(m->polyCount++);
        }
        UnwrapOptions options;
        for (const auto& s : shape["seams"]) options.seams.push_back({.a = s[0].get<int32_t>(), .b = s[1].get<int32_t>()});
        const UnwrapReport report = Unwrap(*m, polys, options);
        // Must be taken before the loop below, which replaces the coordinates Unwrap left in the
        // model.
        const Measured ours = Measure(*m, polys);
        size_t i = 0;
        // Faces are matched by position alone, so "other" must list faces, and the corners within
        // each, in the same order as "faces".
        for (const auto& face : shape["other"]) {
            Poly& p = m->polys[i++];
            for (size_t k = 0; k < face.size() && k < kMaxPolyVerts; ++k) {
                p.u[k] = face[k][0].get<float>();
                // Flips v to the model's direction: 0.25 becomes 0.75, and the range 0 to 1 maps
                // onto itself, so the inside test stays fair.
                p.v[k] = 1.0f - face[k][1].get<float>();
            }
        }
        const Measured other = Measure(*m, polys);
        results.push_back({{"name", shape["name"]}, {"islands", report.islands}, {"ours", ToJson(ours)},
                           {"other", ToJson(other)}});
    }
    std::printf("%s\n", results.dump(1).c_str());
    return 0;
}
