// The invariants the soak checks between the lines of a session.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

#include "cli/SessionPlayer.h"
#include "document/QuarnDoc.h"
#include "formats/FormatTable.h"
#include "formats/ModelFile.h"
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
    std::vector<int32_t> markedVerts;
    for (int32_t v = 0; v < m.verts.count; ++v)
        if (m.verts.selected[v]) markedVerts.push_back(v);
    if (verts != markedVerts)
        return "the selection lists " + std::to_string(verts.size()) + " vertices (last " +
               (verts.empty() ? "-" : std::to_string(verts.back())) + ") but " + std::to_string(markedVerts.size()) +
               " of " + std::to_string(m.verts.count) + " are marked";
    // Every listed poly is marked, and every marked poly is listed except
    // hidden and locked ones: a finished lasso rebuilds the list from the
    // vertex marks and leaves those polys marked but off it.
    std::vector<char> listed(static_cast<size_t>(m.polyCount), 0);
    for (int32_t i : polys) {
        if (i < 0 || i >= m.polyCount || !m.polys[i].selected)
            return "the selection lists poly " + std::to_string(i) + ", which is not marked";
        listed[static_cast<size_t>(i)] = 1;
    }
    for (int32_t i = 0; i < m.polyCount; ++i) {
        const Poly& p = m.polys[i];
        if (p.selected && !listed[static_cast<size_t>(i)] && !(p.state & (PolyState::Hidden | PolyState::Locked)))
            return "poly " + std::to_string(i) + " is marked but not listed";
    }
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
std::string Fingerprint(const QuarnDoc& doc, const Selection* sel, size_t firstSurface = 0) {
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
    for (size_t i = firstSurface; i < doc.surfaces.size(); ++i) {
        const auto& s = doc.surfaces[i];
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

// The factor by which the other formats' readers blow up the model the
// session saved (FitSmallModel): over every vertex for OBJ, which writes
// them all, and over the corners of the polys for glTF, which writes those.
double FitFactor(const Model& m, bool allVertices) {
    std::vector<Point> written;
    if (allVertices) {
        written.assign(m.verts.location.begin(), m.verts.location.begin() + m.verts.count);
    } else {
        for (int32_t i = 0; i < m.polyCount; ++i) {
            const Poly& p = m.polys[i];
            if (p.count < 3) continue;
            for (int k = 0; k < p.count; ++k) written.push_back(m.verts.location[p.verts[k]]);
        }
    }
    double radius = 0.0;
    for (const Point& p : written) radius = std::max(radius, p.Length());
    if (radius <= 0.0 || radius >= kSmallRadius) return 1.0;
    return static_cast<float>(kScaledRadius / radius);
}

// Opens what the session saved into a second document and compares.
// Native: the model byte for byte.  OBJ and glTF: the same triangles within
// the same bounds (OBJ writes five decimals).  VirtuaLight: written only.
std::string Reopen(const QuarnDoc& doc, const std::string& path, bool warned) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return "";  // refused or failed: said so in a box
    // The format is the one the program picked for the name (".Obj" is not
    // an OBJ name: such a file is native).
    const FileFormat& format = FormatForWriting(path);
    const bool native = format.native;
    const bool obj = format.write == FormatForWriting("x.obj").write;
    const bool gltf = format.write == FormatForWriting("x.gltf").write;
    if (!native && !obj && !gltf) return "";
    HeadlessMessages quiet;
    quiet.SetFallback(MessageAnswer::Cancel);  // keep what an unused-vertex prompt would purge
    QuarnDoc back;
    if (back.OnOpenDocument(path) != OpenOutcome::Opened) {
        std::string text = quiet.Boxes().empty() ? "" : quiet.Boxes()[0].text;
        // A model beyond what the format's reader takes may be written
        // after a warning at saving; without one, the user loses it.
        const bool tooLarge = text.find("too large") != std::string::npos;
        if (tooLarge && warned) return "";
        return "the saved " + path + " does not open: " + text;
    }
    if (native) {
        // A document always holds the surface of id 0: a file whose list
        // lacks it (the user gave "default" another id) opens with one added
        // in front.
        const bool noDefault = std::none_of(doc.surfaces.begin(), doc.surfaces.end(),
                                            [](const auto& s) { return s->id == 0; });
        const size_t added = noDefault && !back.surfaces.empty() && back.surfaces[0]->id == 0 ? 1 : 0;
        if (Fingerprint(back, nullptr, added) != Fingerprint(doc, nullptr))
            return "the saved " + path + " opens as another model";
        return "";
    }
    const Shape a = ShapeOf(doc.model), b = ShapeOf(back.model);
    if (a.triangles != b.triangles)
        return "the saved " + path + " opens with " + std::to_string(b.triangles) + " triangles, not " +
               std::to_string(a.triangles);
    if (a.triangles == 0) return "";
    // OBJ holds five decimals, so each coordinate may be off by half the
    // last one; glTF holds the floats themselves.  Both readers then blow a
    // small model up by the same factor, and the floats round once more on
    // the way (a relative error of a few float epsilons).
    const double factor = FitFactor(doc.model, obj);
    const double absolute = (obj ? 1e-5 : 0.0) * factor;
    for (int k = 0; k < 3; ++k) {
        const double lo = a.lo[k] * factor, hi = a.hi[k] * factor;
        const double tol = absolute + 1e-6 * std::max({std::fabs(lo), std::fabs(hi)}) + 1e-30;
        if (std::fabs(lo - b.lo[k]) > tol || std::fabs(hi - b.hi[k]) > tol)
            return "the saved " + path + " opens with other bounds";
    }
    return "";
}

}  // namespace

Failure PlayChecked(const std::vector<std::string>& lines) {
    SessionPlayer player(nullptr);
    Editor& editor = player.GetEditor();
    Failure failure;
    std::string before;         // the state before a checked Undo
    int pendingUndoRedo = 0;    // lines still to play before comparing
    int32_t positionBefore = 0;
    size_t boxesBefore = 0;     // messages before the line now played
    // What the last step left, the selection included, as the line that
    // took it ended: a Redo back to that step must give it back whole,
    // whatever was selected or nudged after it.
    struct Step {
        uint64_t changes = 0;
        int32_t position = -1;
        std::string state;
    } step;
    bool checksStep = false;  // the checked Undo started from the last step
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
                checksStep = step.changes == doc.history.changes && step.position == positionBefore;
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
            if (checksStep && doc.UndoPosition() == positionBefore && Fingerprint(doc, &sel) != step.state)
                return fail("undo-redo", "Redo did not give back the selection the step left", number);
            before.clear();
        }
        if (doc.history.changes != step.changes) step = {doc.history.changes, doc.UndoPosition(), Fingerprint(doc, &sel)};
        if (tagged(number, "#@reopen")) {
            const std::string& source = lines[static_cast<size_t>(number) - 1];
            if (source.rfind("saveas ", 0) == 0) {
                bool warned = false;
                for (size_t i = boxesBefore; i < player.Messages().size(); ++i)
                    warned |= player.Messages()[i].text.find("can read back") != std::string::npos;
                const std::string broken2 = Reopen(doc, source.substr(7), warned);
                if (!broken2.empty()) fail("reopen", broken2, number);
            }
        }
    });
    player.Play(lines);
    return failure;
}

}  // namespace soak
