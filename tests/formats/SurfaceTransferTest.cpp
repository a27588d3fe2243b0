/*
 * Exercises cloning, exporting and importing of document surfaces. The tests start from HullDoc,
 * whose fixed numbering (triangle on vertices 0 to 2 and poly 0, cube on vertices 3 to 10 and
 * polys 1 to 6) is what the literal indices in the checks rely on. Copies and imported parts are
 * appended after those, so their corners differ from the source's by a constant. Files to import
 * come from a real export or from SurfaceFileBytes, which turns a FileSpec into valid or damaged
 * bytes. HeadlessMessages collects the message boxes, and NoMarks confirms that an operation left
 * no vertex marked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "formats/BinaryWriter.h"
#include "formats/FormatFixtures.h"
#include "model/Surface.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

// Each document keeps the surface ids it has taken; every test makes its own.
class SurfaceTransferTest : public ::testing::Test {
protected:
    // A document whose surface "hull" holds a cube of side 40 in colour
    // 0x123456, beside a triangle on the default surface.
    std::unique_ptr<QuarnDoc> HullDoc() {
        auto doc = NewDoc();
        Model& m = doc->model;
        hullId = doc->AddSurface("hull");
        // Squaring i for z keeps the three points off one line: (0, 30, 0), (1, 30, 1), (2, 30,
        // 4). Adding them before the cube makes the cube start at vertex 3, so an operation that
        // forgets to remap corners gives wrong indices instead of passing by luck.
        for (int i = 0; i < 3; ++i) AddVertex(m, static_cast<float>(i), 30, static_cast<float>(i * i));
        AddPoly(m, {0, 1, 2});
        BuildCube(m, 20, hullId);
        // Starts at 1 so that the triangle, poly 0, keeps its own colour.
        for (int32_t i = 1; i < m.polyCount; ++i) m.polys[i].colour = 0x123456;
        RecomputeAndAsk(m);
        return doc;
    }

    // Id given to "hull" by the latest HullDoc call; until then 0, which is the id of the default
    // surface.
    uint32_t hullId = 0;

private:
};

// Walks all kMaxVertices slots rather than the VertexCount in use, so a mark left on a slot past
// the count, for instance after a refused clone, is found too.
bool NoMarks(const Model& m) {
    for (int32_t v = 0; v < kMaxVertices; ++v)
        if (m.verts.flags[v] & VertexFlag::Mark) return false;
    return true;
}

// Compares whole names and returns the first match, or null when there is none, so a caller must
// check the result before using it. The document keeps ownership.
const Surface* Named(const QuarnDoc& doc, const char* name) {
    for (const auto& s : doc.surfaces)
        if (std::strcmp(s->name, name) == 0) return s.get();
    return nullptr;
}

// A surface file in the native layout of `version`: a triangle over
// vertices 0, 1, 2 of `verts`, then `polys` as given, and `records` surface
// records (colour 0xABCDEF, props 2).
struct FileSpec {
    // Must be 1 to 6, as it indexes the tag table in SurfaceFileBytes.
    int version = 5;
    // Independent of the corners in polys, so a spec can name a vertex the file does not hold.
    int32_t verts = 3;
    std::vector<std::vector<int32_t>> polys = {{0, 1, 2}};
    // Written into the header in each version, but the records themselves follow only from version
    // 3 on.
    int32_t records = 1;
    // Written per poly from version 2 on; version 1 has no such field.
    int32_t textureIndex = 0;
};

// Writes header, vertices, polys and then surface records, switching fields on and off by version.
// Nothing is checked on the way: corner counts and indices go out as the spec gives them, which is
// how the damaged files are made.
std::vector<uint8_t> SurfaceFileBytes(const FileSpec& f) {
    BinaryWriter w;
    // The empty entry at 0 lets the version serve as the index. Each real tag is exactly four
    // characters, hence the trailing space for version 2.
    const char* tags[] = {"", "QRN1", "QRN ", "QRN3", "QRN4", "QRN5", "QRN6"};
    w.Bytes(tags[f.version], 4);
    if (f.version >= 2) w.I32(1);
    w.I32(f.records);
    if (f.version >= 2) {
        char name[32] = "hull.pcx";
        w.Bytes(name, 32);
    }
    if (f.version <= 2) {
        const uint8_t legacy[36] = {};
        w.Bytes(legacy, 36);
    }
    w.I32(f.verts);
    w.I32(static_cast<int32_t>(f.polys.size()));
    for (int32_t v = 0; v < f.verts; ++v) {
        w.F32(static_cast<float>(10 * v));
        w.F32(static_cast<float>(v % 2));
        // Multiplied as floats, so that a large vertex count cannot overflow an int.
        w.F32(static_cast<float>(v) * static_cast<float>(v));
        for (int k = 0; k < 3; ++k) w.F32(0);
        // The comma keeps both writes under the one condition. Version 3 meets this test and the
        // next, so its vertices carry these two words and the flags as well.
        if (f.version <= 3) w.U32(0), w.U32(0);
        if (f.version >= 3) w.U32(VertexFlag::Mark | VertexFlag::Unused);  // never taken in
    }
    for (const auto& corners : f.polys) {
        w.U32(PolyFlag::FlatShaded);
        for (int k = 0; k < 3; ++k) w.F32(0);
        for (int k = 0; k < 5; ++k) w.F64(0);
        w.U32(0x445566);
        if (f.version >= 2) w.I32(f.textureIndex);
        w.I32(static_cast<int32_t>(corners.size()));
        for (int32_t c : corners) w.I32(c);
        // Two separate runs with one float per corner, not pairs: a triangle gets three values and
        // then three more.
        if (f.version >= 4)
            for (int pass = 0; pass < 2; ++pass)
                for (size_t k = 0; k < corners.size(); ++k) w.F32(0.5f);
        // Both state bits are set so that an import can be seen to drop Deleted while it keeps
        // Locked.
        if (f.version >= 3) w.U32(8), w.U32(PolyState::Deleted | PolyState::Locked);
        if (f.version >= 5) w.U32(0), w.I32(-1);
    }
    if (f.version >= 3) {
        for (int32_t r = 0; r < f.records; ++r) {
            w.U32(4);
            char name[32] = "wing";
            w.Bytes(name, 32);
            w.U32(0xABCDEF);
            w.U32(2);
        }
    }
    return w.Data();
}

}  // namespace

TEST_F(SurfaceTransferTest, CloningASurfaceTwiceGivesNumberedNamesFurtherAlong) {
    HeadlessMessages boxes;
    auto doc = HullDoc();
    Model& m = doc->model;
    // The list holds pointers, so this reference stays valid while cloning appends more surfaces.
    // Index 0 is the default surface.
    Surface& hull = *doc->surfaces[1];
    ASSERT_EQ(doc->CloneSurface(hull), 1);
    ASSERT_EQ(doc->CloneSurface(hull), 1);
    const Surface* two = Named(*doc, "hull 2");
    const Surface* three = Named(*doc, "hull 3");
    ASSERT_TRUE(two && three);
    EXPECT_EQ(two->selected, 1);
    EXPECT_EQ(three->selected, 1);
    ASSERT_EQ(m.VertexCount(), 3 + 8 * 3);
    ASSERT_EQ(m.polyCount, 1 + 6 * 3);
    // The first copy has vertices 11 to 18 and the second 19 to 26. Each clone lies 64 further
    // along x than the one before, and the source itself stays put.
    for (int v = 0; v < 8; ++v) {
        const Point& src = m.verts.location[3 + v];
        EXPECT_EQ(m.verts.location[11 + v], Point(src.x + 64, src.y, src.z));
        EXPECT_EQ(m.verts.location[19 + v], Point(src.x + 128, src.y, src.z));
    }
    for (int i = 0; i < 6; ++i) {
        const Poly& a = m.polys[1 + i];
        const Poly& b = m.polys[7 + i];
        const Poly& c = m.polys[13 + i];
        EXPECT_EQ(b.surface, two->id);
        EXPECT_EQ(c.surface, three->id);
        EXPECT_EQ(b.colour, 0x123456u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(b.verts[k], a.verts[k] + 8);
            EXPECT_EQ(c.verts[k], a.verts[k] + 16);
        }
    }
    // After clones at 64 and 128 the source already holds 192, the next step in the row.
    EXPECT_EQ(hull.cloneOffset.x, 192.0f);
    EXPECT_TRUE(NoMarks(m));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SurfaceTransferTest, CloneNamesStayUniqueAndFitTheNameField) {
    auto doc = HullDoc();
    doc->AddSurface("hull 2");
    ASSERT_EQ(doc->CloneSurface(*doc->surfaces[1]), 1);
    EXPECT_STREQ(doc->surfaces.back()->name, "hull 3");

    // A surface without polys clones into an empty, uniquely named one.
    const std::string longName(31, 'x');
    doc->AddSurface(longName.c_str());
    Surface& empty = *doc->surfaces.back();
    const int32_t polys = doc->model.polyCount;
    ASSERT_EQ(doc->CloneSurface(empty), 1);
    EXPECT_EQ(doc->model.polyCount, polys);
    // The base name is cut to make room for the number: 29 letters plus " 2" is 31 characters, the
    // same length as the source name.
    EXPECT_EQ(std::string(doc->surfaces.back()->name), std::string(29, 'x') + " 2");
}

TEST_F(SurfaceTransferTest, CloneFailuresLeaveTheModelAndClearTheMarks) {
    {
        HeadlessMessages boxes;
        auto doc = HullDoc();
        doc->surfaceIds.taken = 0xFFFFFFFFu;  // every id in use
        const size_t records = doc->surfaces.size();
        EXPECT_EQ(doc->CloneSurface(*doc->surfaces[1]), 0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Clone Failed:  Out of surfaces");
        // The record made on the default id stays in the list.
        ASSERT_EQ(doc->surfaces.size(), records + 1);
        EXPECT_EQ(doc->surfaces.back()->id, 0u);
        EXPECT_STREQ(doc->surfaces.back()->name, "hull 2");
        EXPECT_EQ(doc->model.polyCount, 7);
        EXPECT_TRUE(NoMarks(doc->model));
    }
    {
        HeadlessMessages boxes;
        auto doc = HullDoc();
        Model& m = doc->model;
        // Only the count is raised. Seven slots remain free and the cube needs eight.
        m.verts.count = kMaxVertices - 7;  // one vertex short of room for the cube
        // Selecting all the polys makes the selection need at least as much room as the cube, so
        // both clone calls must fail.
        for (int32_t i = 0; i < m.polyCount; ++i) m.polys[i].selected = 1;
        EXPECT_EQ(doc->CloneSurface(*doc->surfaces[1]), 0);
        EXPECT_EQ(doc->CloneSelection(), 0);
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Surface is too big to clone");
        EXPECT_EQ(boxes.Boxes()[1].text, "Selection is too big to clone");
        EXPECT_EQ(m.polyCount, 7);
        // Unlike running out of ids, lack of room is found before a surface record is made, so the
        // list has not grown.
        EXPECT_EQ(doc->surfaces.size(), 2u);
        EXPECT_TRUE(NoMarks(m));
    }
}

TEST_F(SurfaceTransferTest, CloningTheSelectionStacksCopiesAndMovesTheMarks) {
    auto doc = HullDoc();
    Model& m = doc->model;
    for (int i = 1; i <= 6; ++i) m.polys[i].selected = 1;
    for (int v = 3; v < 11; ++v) m.verts.selected[v] = 1;
    // Each round clones what the previous one left selected. After round 1 the selection is polys
    // 7 to 12 and vertices 11 to 18; after round 2 it is polys 13 to 18 and vertices 19 to 26.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_EQ(doc->CloneSelection(), 1);
        ASSERT_EQ(m.polyCount, 7 + 6 * round);
        ASSERT_EQ(m.VertexCount(), 11 + 8 * round);
        for (int32_t i = 0; i < m.polyCount; ++i) EXPECT_EQ(m.polys[i].selected, i >= 1 + 6 * round ? 1 : 0) << i;
        for (int32_t v = 0; v < m.VertexCount(); ++v)
            EXPECT_EQ(m.verts.selected[v], v >= 3 + 8 * round ? 1 : 0) << v;
    }
    // The copies lie exactly on their sources and keep the surface.
    for (int i = 0; i < 6; ++i) {
        // Compares the second copy with the original cube, two generations apart, so drift in
        // either round would show.
        const Poly& a = m.polys[1 + i];
        const Poly& c = m.polys[13 + i];
        EXPECT_EQ(c.surface, hullId);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(m.verts.location[c.verts[k]], m.verts.location[a.verts[k]]);
    }
    EXPECT_TRUE(NoMarks(m));
}

TEST_F(SurfaceTransferTest, ExportThenImportReproducesTheSurface) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = HullDoc();
    Surface& hull = *doc->surfaces[1];
    hull.SetColor(0x00FF8800);
    hull.SetProps(SurfaceProp::Locked);
    hull.selected = 1;
    ASSERT_EQ(doc->ExportSelectedSurface(dir / "wing.old.qrn"), 1);
    EXPECT_TRUE(NoMarks(doc->model));

    auto target = NewDoc();
    ASSERT_EQ(target->ImportSurfaceFile(dir / "wing.old.qrn"), 1);
    const Model& a = doc->model;
    const Model& b = target->model;
    ASSERT_EQ(b.VertexCount(), 8);
    ASSERT_EQ(b.polyCount, 6);
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(b.verts.location[v], a.verts.location[3 + v]);
        EXPECT_EQ(b.verts.flags[v], SurfaceProp::Locked);
    }
    ASSERT_EQ(target->surfaces.size(), 2u);
    const Surface& added = *target->surfaces[1];
    for (int i = 0; i < 6; ++i) {
        const Poly& p = b.polys[i];
        // The file holds only the cube's vertices, so corners that started at 3 in the source
        // start at 0 here.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(p.verts[k], a.polys[1 + i].verts[k] - 3);
        // HullDoc had painted these polys 0x123456, so this also shows that the colour set on the
        // surface reached its polys.
        EXPECT_EQ(p.colour, 0x00FF8800u);
        EXPECT_EQ(p.state, SurfaceProp::Locked);
        EXPECT_EQ(p.surface, added.id);
    }
    // The name is the path up to its first '.'.
    const std::string path = dir / "wing.old.qrn";
    // The search runs over the whole path, folders included. If it finds no dot, npos is larger
    // than 31 and the length limit applies.
    EXPECT_EQ(std::string(added.name), path.substr(0, std::min<size_t>(path.find('.'), 31)));
    EXPECT_EQ(added.colour, 0x00FF8800u);
    EXPECT_EQ(added.props, SurfaceProp::Locked);
    EXPECT_EQ(added.selected, 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SurfaceTransferTest, ImportJoinsTheModelInEveryVersion) {
    for (int version = 1; version <= 5; ++version) {
        TempDir dir;
        HeadlessMessages boxes;
        auto doc = HullDoc();
        FileSpec spec;
        spec.version = version;
        spec.polys.push_back({0, 2, 1});
        spec.records = version == 5 ? 2 : 1;  // two records: neither is taken
        WriteBytes(dir / "part.qrn", SurfaceFileBytes(spec));
        ASSERT_EQ(doc->ImportSurfaceFile(dir / "part.qrn"), 1) << version;
        const Model& m = doc->model;
        ASSERT_EQ(m.VertexCount(), 14) << version;
        ASSERT_EQ(m.polyCount, 9) << version;
        // The model had 7 polys and 11 vertices, so the file's first poly lands at index 7 and its
        // corners 0, 1, 2 become 11, 12, 13.
        const Poly& p = m.polys[7];
        EXPECT_EQ(p.verts[0], 11);
        EXPECT_EQ(p.verts[2], 13);
        EXPECT_EQ(m.verts.location[12], Point(10, 1, 1));
        // No texture is added; index 0 names no slot of this model.
        EXPECT_EQ(m.textureCount, 0);
        EXPECT_EQ(p.texture, -1);
        EXPECT_EQ(p.state, version >= 3 ? PolyState::Locked : 0u) << version;
        EXPECT_FLOAT_EQ(p.u[1], version >= 4 ? 0.5f : 0.0f) << version;
        EXPECT_EQ(m.verts.flags[12], 0u);
        const Surface& s = *doc->surfaces.back();
        EXPECT_EQ(p.surface, s.id);
        // Versions 1 and 2 store no records and the version 5 file here has two, so in those cases
        // the new surface keeps the default colour and props.
        const bool record = version >= 3 && version <= 4;
        EXPECT_EQ(s.colour, record ? 0xABCDEFu : 0xFFFFFFu) << version;
        EXPECT_EQ(s.props, record ? 2u : 0u) << version;
        EXPECT_TRUE(NoMarks(m));
        EXPECT_TRUE(boxes.Boxes().empty()) << version;
    }
}

TEST_F(SurfaceTransferTest, SurfaceFilesThatCannotBeHeldAreRefusedBeforeAnythingIsAdded) {
    // Applies one change to a default spec, so each case differs from a valid file in a single
    // respect.
    auto with = [](auto change) {
        FileSpec s;
        change(s);
        return SurfaceFileBytes(s);
    };
    // The last 60 bytes are the 44-byte surface record (4 + 32 + 4 + 4) and the 16 bytes that end
    // the poly, so the file stops in the middle of a poly.
    std::vector<uint8_t> cut = SurfaceFileBytes(FileSpec());
    cut.resize(cut.size() - 60);
    const std::string damaged = "Import Failed:  file is damaged";
    // The damaged polys have a corner past the end, a negative corner, two corners and nine
    // corners. The kMaxVertices case fails on the sum, since the document already holds 11
    // vertices.
    const struct {
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {with([](FileSpec& s) { s.polys.push_back({0, 1, 3}); }), damaged},  // corner beyond the file's vertices
        {with([](FileSpec& s) { s.polys.push_back({0, -1, 2}); }), damaged},
        {with([](FileSpec& s) { s.polys.push_back({0, 1}); }), damaged},
        {with([](FileSpec& s) { s.polys.push_back({0, 1, 2, 0, 1, 2, 0, 1, 2}); }), damaged},
        {cut, damaged},
        {with([](FileSpec& s) { s.version = 6; }), "Import Failed:  Invalid file type"},
        {{'Q', 'R'}, "Import Failed:  Invalid file type"},
        {with([](FileSpec& s) { s.verts = kMaxVertices; }), "File is too big to import"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        HeadlessMessages boxes;
        auto doc = HullDoc();
        doc->surfaces[1]->selected = 1;
        const uint32_t taken = doc->surfaceIds.taken;
        WriteBytes(dir / "part.qrn", c.bytes);
        EXPECT_EQ(doc->ImportSurfaceFile(dir / "part.qrn"), 0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.message);
        EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
        EXPECT_EQ(doc->surfaces.size(), 2u);
        EXPECT_EQ(doc->surfaces[1]->selected, 1);  // not even the marks were touched
        EXPECT_EQ(doc->surfaceIds.taken, taken);       // no id was taken
        EXPECT_EQ(doc->model.VertexCount(), 11);
        EXPECT_EQ(doc->model.polyCount, 7);
    }
}

TEST_F(SurfaceTransferTest, ImportAndExportFailuresAreReported) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = HullDoc();
    EXPECT_EQ(doc->ImportSurfaceFile(dir / "missing.qrn"), 0);
    EXPECT_EQ(doc->ExportSelectedSurface(dir / "none.qrn"), 0);  // no surface selected
    doc->surfaces[1]->selected = 1;
    EXPECT_EQ(doc->ExportSelectedSurface(dir / "missing/part.qrn"), 0);
    // The file is valid, so the exhausted ids set on the next line are the only reason left for
    // this import to fail.
    WriteBytes(dir / "part.qrn", SurfaceFileBytes(FileSpec()));
    doc->surfaceIds.taken = 0xFFFFFFFFu;
    EXPECT_EQ(doc->ImportSurfaceFile(dir / "part.qrn"), 0);
    // One message per failed call, in call order; the indices below depend on that order.
    ASSERT_EQ(boxes.Boxes().size(), 4u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Import Failed:  could not open file");
    EXPECT_EQ(boxes.Boxes()[1].text, "Export Failed:  no surface is selected");
    EXPECT_FALSE(FileExists(dir / "none.qrn"));
    EXPECT_EQ(boxes.Boxes()[2].text, "Export Failed:  could not open file");
    EXPECT_EQ(boxes.Boxes()[3].text, "Import Failed:  Out of surfaces");
    // The record made on the default id stays; nothing was added to the model.
    EXPECT_EQ(doc->surfaces.back()->id, 0u);
    EXPECT_EQ(doc->model.polyCount, 7);
    EXPECT_TRUE(NoMarks(doc->model));
}

TEST_F(SurfaceTransferTest, ImportingAnObjFileReplacesTheDocument) {
    TempDir dir;
    auto doc = HullDoc();
    WriteText(dir / "tri.obj", "v 20 0 0\nv 0 20 0\nv 0 0 20\nf 1 2 3\n");
    ASSERT_EQ(doc->ImportSurfaceFile(dir / "tri.obj"), 1);
    // A single poly and a single surface remain: the triangle, the cube and "hull" are gone, where
    // a native surface file would have been added to them.
    EXPECT_EQ(doc->model.polyCount, 1);
    ASSERT_EQ(doc->surfaces.size(), 1u);
    EXPECT_STREQ(doc->surfaces[0]->name, "default");
}
