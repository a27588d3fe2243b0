// The invariants the soak checks between the lines of a session.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

#include "cli/SessionPlayer.h"
#include "document/QuarnDoc.h"
#include "model/Selection.h"
#include "soak/SoakSession.h"
#include "views/EditorSession.h"

namespace soak {
namespace {

bool Finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The structure every step must leave: counts within capacity, every corner
// naming an existing vertex, the selection lists naming exactly the marked.
std::string Structure(const QuarnDoc& doc, const Selection& sel) {
    const Model& m = doc.model;
    std::ostringstream why;
    if (m.verts.count < 0 || m.verts.count > kMaxVertices) return "vertex count " + std::to_string(m.verts.count);
    if (m.polyCount < 0 || m.polyCount > kMaxPolys) return "poly count " + std::to_string(m.polyCount);
    if (m.textureCount < 0 || m.textureCount > kMaxTextures) return "texture count " + std::to_string(m.textureCount);
    for (int32_t i = 0; i < m.polyCount; ++i) {
        const Poly& p = m.polys[i];
        if (p.count < 0 || p.count > kMaxPolyVerts) return "poly " + std::to_string(i) + " has " + std::to_string(p.count) + " corners";
        for (int k = 0; k < p.count; ++k)
            if (p.verts[k] < 0 || p.verts[k] >= m.verts.count)
                return "poly " + std::to_string(i) + " corner " + std::to_string(k) + " names vertex " +
                       std::to_string(p.verts[k]) + " of " + std::to_string(m.verts.count);
        if (p.texture < -1 || p.texture >= m.textureCount)
            return "poly " + std::to_string(i) + " names texture " + std::to_string(p.texture);
    }
    for (int32_t v = 0; v < m.verts.count; ++v)
        if (!Finite(m.verts.location[v])) return "vertex " + std::to_string(v) + " is not finite";
    std::vector<int32_t> verts = sel.Vertices(), polys = sel.Polys();
    std::sort(verts.begin(), verts.end());
    std::sort(polys.begin(), polys.end());
    std::vector<int32_t> markedVerts, markedPolys;
    for (int32_t v = 0; v < m.verts.count; ++v)
        if (m.verts.selected[v]) markedVerts.push_back(v);
    for (int32_t i = 0; i < m.polyCount; ++i)
        if (m.polys[i].selected) markedPolys.push_back(i);
    if (verts != markedVerts)
        return "the selection lists " + std::to_string(verts.size()) + " vertices (last " +
               (verts.empty() ? "-" : std::to_string(verts.back())) + ") but " + std::to_string(markedVerts.size()) +
               " of " + std::to_string(m.verts.count) + " are marked";
    if (polys != markedPolys)
        return "the selection lists " + std::to_string(polys.size()) + " polys but " +
               std::to_string(markedPolys.size()) + " are marked";
    return "";
}

template <typename T>
void Put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void PutPoint(std::string& out, const Point& p) { Put(out, p.x), Put(out, p.y), Put(out, p.z); }

// The document's model as bytes: what a native file holds (no selection
// marks, no derived unused bit) and, for `withSession`, the marks and the
// selection lists too.
std::string Fingerprint(const QuarnDoc& doc, const Selection* sel) {
    const Model& m = doc.model;
    std::string out;
    Put(out, m.verts.count);
    for (int32_t v = 0; v < m.verts.count; ++v) {
        PutPoint(out, m.verts.location[v]);
        Put(out, m.verts.flags[v] & ~VertexFlag::Unused);
        if (sel) Put(out, m.verts.selected[v]);
    }
    Put(out, m.polyCount);
    for (int32_t i = 0; i < m.polyCount; ++i) {
        const Poly& p = m.polys[i];
        Put(out, p.count);
        for (int k = 0; k < std::clamp(p.count, 0, kMaxPolyVerts); ++k) Put(out, p.verts[k]), Put(out, p.u[k]), Put(out, p.v[k]);
        Put(out, p.flags), Put(out, p.colour), Put(out, p.texture), Put(out, p.surface);
        // Secondary flags live only with a secondary texture (a file keeps no more).
        Put(out, p.secondaryTexture < 0 ? 0u : p.secondaryFlags), Put(out, p.secondaryTexture);
        if (sel) Put(out, p.selected);
    }
    Put(out, m.textureCount);
    for (int32_t t = 0; t < m.textureCount; ++t) out.append(m.textures[t].name, strnlen(m.textures[t].name, kNameSize)), out += '\0';
    for (const auto& s : doc.surfaces) {
        Put(out, s->id), Put(out, s->colour), Put(out, s->props);
        out.append(s->name, strnlen(s->name, kNameSize)), out += '\0';
    }
    if (sel) {
        for (int32_t v : sel->Vertices()) Put(out, v);
        out += '|';
        for (int32_t i : sel->Polys()) Put(out, i);
        Put(out, doc.UndoPosition());
        Put(out, doc.RedoCount());
    }
    return out;
}

// What an exchange format keeps: the triangles (a poly of n corners is n-2
// of them, fewer than three corners none) and where the used vertices lie.
struct Shape {
    long triangles = 0;
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
};
Shape ShapeOf(const Model& m) {
    Shape s;
    for (int32_t i = 0; i < m.polyCount; ++i) {
        const Poly& p = m.polys[i];
        if (p.count < 3) continue;
        s.triangles += p.count - 2;
        for (int k = 0; k < p.count; ++k) {
            const Point& q = m.verts.location[p.verts[k]];
            const double c[3] = {q.x, q.y, q.z};
            for (int a = 0; a < 3; ++a) s.lo[a] = std::min(s.lo[a], c[a]), s.hi[a] = std::max(s.hi[a], c[a]);
        }
    }
    return s;
}

bool EndsWith(std::string s, const char* ext) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const size_t n = std::strlen(ext);
    return s.size() >= n && s.compare(s.size() - n, n, ext) == 0;
}

// Opens what the session saved into a second document and compares.
// Native: the model byte for byte.  OBJ and glTF: the same triangles within
// the same bounds (OBJ writes five decimals).  VirtuaLight: written only.
std::string Reopen(const QuarnDoc& doc, const std::string& path, bool warned, const Options& options) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return "";  // refused or failed: said so in a box
    const bool native = EndsWith(path, ".qrn");
    const bool obj = EndsWith(path, ".obj"), gltf = EndsWith(path, ".gltf") || EndsWith(path, ".glb");
    if (!native && !obj && !gltf) return "";
    HeadlessMessages quiet;
    quiet.SetFallback(MessageAnswer::Cancel);  // keep what an unused-vertex prompt would purge
    QuarnDoc back;
    if (back.OnOpenDocument(path) != 1) {
        std::string text = quiet.Boxes().empty() ? "" : quiet.Boxes()[0].text;
        // A model beyond what the format's reader takes may be written
        // after a warning at saving; without one, the user loses it.
        const bool tooLarge = text.find("too large") != std::string::npos;
        if (tooLarge && (warned || options.tolerateUnwarnedTooLarge)) return "";
        return "the saved " + path + " does not open: " + text;
    }
    if (native) {
        if (Fingerprint(back, nullptr) != Fingerprint(doc, nullptr)) return "the saved " + path + " opens as another model";
        return "";
    }
    const Shape a = ShapeOf(doc.model), b = ShapeOf(back.model);
    if (a.triangles != b.triangles)
        return "the saved " + path + " opens with " + std::to_string(b.triangles) + " triangles, not " +
               std::to_string(a.triangles);
    if (a.triangles == 0) return "";
    for (int k = 0; k < 3; ++k) {
        const double tol = 1e-4 * std::max({1.0, std::fabs(a.lo[k]), std::fabs(a.hi[k])}) + 2e-5;
        if (std::fabs(a.lo[k] - b.lo[k]) > tol || std::fabs(a.hi[k] - b.hi[k]) > tol)
            return "the saved " + path + " opens with other bounds";
    }
    return "";
}

}  // namespace

Failure PlayChecked(const std::vector<std::string>& lines, const Options& options) {
    SessionPlayer player(nullptr);
    Editor& editor = player.GetEditor();
    Failure failure;
    std::string before;         // the state before a checked Undo
    int pendingUndoRedo = 0;    // lines still to play before comparing
    int32_t positionBefore = 0;
    size_t boxesBefore = 0;     // messages before the line now played
    auto tagged = [&lines](int number, const char* tag) {
        return number >= 2 && lines[static_cast<size_t>(number) - 2] == tag;
    };
    auto fail = [&](const char* kind, const std::string& text, int number) {
        if (failure) return;
        failure.kind = kind;
        failure.text = text;
        failure.line = number;
    };
    player.SetLineHook([&](int number, bool after) {
        if (failure) return;
        QuarnDoc& doc = editor.Doc();
        const Selection& sel = editor.Session().selection;
        if (!after) {
            boxesBefore = player.Messages().size();
            // Nudges not yet taken as a step ("Nudge" comes when Drag Verts
            // ends) are, by definition, not given back by Undo then Redo.
            if (tagged(number, "#@undoredo") && doc.UndoPosition() > 0 && editor.Session().view.nudged == 0) {
                before = Fingerprint(doc, nullptr);
                positionBefore = doc.UndoPosition();
                pendingUndoRedo = 2;
            }
            return;
        }
        const std::string broken = Structure(doc, sel);
        if (!broken.empty()) return fail("structure", broken, number);
        if (pendingUndoRedo > 0 && --pendingUndoRedo == 1 && doc.UndoPosition() != positionBefore - 1)
            pendingUndoRedo = 0, before.clear();  // the Undo did not step back (a mode or dialog took it)
        if (pendingUndoRedo == 0 && !before.empty()) {
            if (doc.UndoPosition() == positionBefore && Fingerprint(doc, nullptr) != before)
                return fail("undo-redo", "Undo then Redo did not give back the same state", number);
            before.clear();
        }
        if (tagged(number, "#@reopen")) {
            const std::string& source = lines[static_cast<size_t>(number) - 1];
            if (source.rfind("saveas ", 0) == 0) {
                bool warned = false;
                for (size_t i = boxesBefore; i < player.Messages().size(); ++i)
                    warned |= player.Messages()[i].text.find("can read back") != std::string::npos;
                const std::string broken2 = Reopen(doc, source.substr(7), warned, options);
                if (!broken2.empty()) fail("reopen", broken2, number);
            }
        }
    });
    player.Play(lines);
    return failure;
}

}  // namespace soak
