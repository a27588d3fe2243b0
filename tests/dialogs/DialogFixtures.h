#pragma once
// A fresh document and editor state for the dialog tests.

#include <gtest/gtest.h>

#include <initializer_list>

#include "dialogs/RememberedValues.h"
#include "document/QuarnDoc.h"
#include "model/Selection.h"
#include "model/Surface.h"

inline int32_t AddVert(Model& m, float x, float y, float z) { return m.verts.Add(Point(x, y, z)); }

// A poly on the given corners in the next free slot; answers its index.
inline int32_t AddPoly(Model& m, std::initializer_list<int32_t> corners) {
    Poly& p = m.polys[m.polyCount];
    p.Reset();
    for (int32_t v : corners) {
        p.u[p.count] = static_cast<float>(p.count);  // corner i carries u = i
        p.verts[p.count++] = v;
    }
    return m.polyCount++;
}

// A new document with only "default", an empty selection, no surface ids in
// use and the first remembered values: the state of a fresh editor.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override { doc.OnNewDocument(); }

    // A unit square in z = 0 on `surface`, its corners appended.
    int32_t AddSquare(float x, uint32_t surface = 0) {
        Model& m = doc.model;
        const int32_t a = AddVert(m, x, 0, 0), b = AddVert(m, x + 1, 0, 0), c = AddVert(m, x + 1, 1, 0),
                      d = AddVert(m, x, 1, 0);
        const int32_t p = AddPoly(m, {a, b, c, d});
        m.polys[p].surface = surface;
        return p;
    }

    QuarnDoc doc;
    Selection selection;
    RememberedValues remembered;
};
