// Runs one edge or face operation on a mesh given as text and prints the
// result, for the comparison with another modeller's operators
// (scripts/blender-edge-ops).  Reads from standard input:
//   v X Y Z            a vertex
//   f I J K ...        a poly over vertex indices
//   e A B              an edge the operation takes
//   p I                a poly slot the operation takes
//   op NAME [NUMBERS]  loopcut F | connect F | bevel D | inset D DEPTH |
//                      insetfaces D DEPTH | bridge | bridgefaces |
//                      dissolveedges | dissolveverts | collapse | extrudeedges D
//   (dissolveverts takes its vertices as "p" lines)
// and prints "v X Y Z" and "f I J K ..." lines of the result, or
// "refused TEXT".

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/EdgeOperations.h"
#include "model/Model.h"

int main() {
    Model model;
    std::vector<EdgePair> edges;
    std::vector<int32_t> items;
    std::string op;
    std::vector<double> numbers;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "v") {
            double x, y, z;
            in >> x >> y >> z;
            model.verts.Add(Point(float(x), float(y), float(z)));
        } else if (kind == "f") {
            model.MakeRoom(0, 1);
            Poly& p = model.polys[model.polyCount++];
            p.Reset();
            int32_t v;
            while (in >> v && p.count < kMaxPolyVerts) p.verts[p.count++] = v;
        } else if (kind == "e") {
            int32_t a, b;
            in >> a >> b;
            edges.push_back(MakeEdgePair(a, b));
        } else if (kind == "p") {
            int32_t i;
            in >> i;
            items.push_back(i);
        } else if (kind == "op") {
            in >> op;
            double n;
            while (in >> n) numbers.push_back(n);
        }
    }
    numbers.resize(2, 0.0);
    Outcome out = Outcome::NotDone();
    if (op == "loopcut") out = LoopCut(model, edges, numbers[0]);
    else if (op == "connect") out = ConnectEdges(model, edges, numbers[0]);
    else if (op == "bevel") out = BevelEdges(model, edges, numbers[0]);
    else if (op == "inset") out = InsetFaces(model, items, InsetKind::Region, numbers[0], numbers[1]);
    else if (op == "insetfaces") out = InsetFaces(model, items, InsetKind::EachFace, numbers[0], numbers[1]);
    else if (op == "bridge") out = BridgeEdgeLoops(model, edges);
    else if (op == "bridgefaces" && items.size() == 2) out = BridgeFaces(model, items[0], items[1]);
    else if (op == "dissolveedges") out = DissolveEdges(model, edges);
    else if (op == "dissolveverts") out = DissolveVertices(model, items);
    else if (op == "collapse") out = CollapseEdges(model, edges);
    else if (op == "extrudeedges") out = ExtrudeEdges(model, edges, numbers[0]);
    if (!out.Ok()) {
        std::printf("refused %s\n", OutcomeText(out).c_str());
        return 1;
    }
    for (int32_t v = 0; v < model.verts.count; ++v) {
        const Point& p = model.verts.location[v];
        std::printf("v %.9g %.9g %.9g\n", p.x, p.y, p.z);
    }
    for (int32_t i = 0; i < model.polyCount; ++i) {
        std::printf("f");
        for (int k = 0; k < model.polys[i].count; ++k) std::printf(" %d", model.polys[i].verts[k]);
        std::printf("\n");
    }
    return 0;
}
