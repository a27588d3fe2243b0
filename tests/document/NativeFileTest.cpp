/*
 * Checks how native files of versions 1 to 6 are read, refused and saved, mostly through a whole
 * QuarnDoc. Test files are built in memory, written to the fixture's folder and opened; then the
 * model, surfaces, undo history and recorded message boxes are compared. The refusal tests start
 * from a document that Prepare has opened and edited, so that ExpectUntouched can tell whether a
 * failed open changed it. Later tests cover large files, saving, a write that runs out of room,
 * and randomly changed bytes.
 */
#include "formats/NativeFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/resource.h>

#include "document/NativeBuilder.h"
#include "document/QuarnDoc.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

// Members are destroyed in reverse order, so the document goes first, then the message recorder,
// and the folder is removed last.
class NativeFileTest : public ::testing::Test {
protected:
    // Opens bytes written as a file of the test folder; 1 when opened.
    int Open(QuarnDoc& d, const FileBytes& b, const char* name = "model.qrn") {
        // The file is rewritten on each call, so several cases can use the same default name.
        WriteBytes(folder.File(name), b.bytes);
        return d.OnOpenDocument(folder.File(name)) == OpenOutcome::Opened ? 1 : 0;
    }

    std::vector<std::string> SurfaceNames(const QuarnDoc& d) const {
        std::vector<std::string> out;
        // Gives "name=id" in list order, for example "wing=4", so one vector comparison covers
        // names, ids and order.
        for (const auto& s : d.surfaces) out.push_back(std::string(s->name) + "=" + std::to_string(s->id));
        return out;
    }

    TempFolder folder;
    HeadlessMessages messages;
    std::unique_ptr<QuarnDoc> doc = std::make_unique<QuarnDoc>();
};

// Three vertices of a right triangle in the z = 0 plane, then one poly on
// them, with every field set so that each version shows which it keeps.
FileBytes OneTriangle(int version, int32_t surfaceCount = 0) {
    Layout l{version};
    // `surfaceCount` goes into the header and nowhere else. For version 3 and later, a caller that
    // passes more than 0 must append that many Layout::Surface records, which follow the polys.
    FileBytes b = l.Header({"a.pcx", "b.pcx"}, surfaceCount);
    b.I32(3).I32(1);
    // The top bit is set on purpose: the versions that store vertex flags must give back 0x2,
    // without it. The poly's `state` below is tested the same way, 0x80000001 coming back as 0x1.
    l.Vertex(b, 0, 0, 0, 0x80000002u);
    l.Vertex(b, 6, 0, 0, 0x80000002u);
    l.Vertex(b, 0, 6, 0, 0x80000002u);
    Layout::PolyRecord p;
    p.verts = {0, 1, 2};
    p.flags = 0x41;
    p.colour = 0x123456;
    p.texture = 1;
    p.u = 0.5f;
    p.v = 0.25f;
    p.state = 0x80000001u;
    p.secondaryFlags = 0x8;
    p.secondaryTexture = 0;
    l.Poly(b, p);
    return b;
}

}  // namespace

TEST_F(NativeFileTest, EachVersionReadsItsOwnFieldsAndDefaultsTheRest) {
    struct Case {
        int version;
        int32_t textures, texture;
        uint32_t vertexFlags;
        float u, v;
        uint32_t state, secondaryFlags;
        int32_t secondaryTexture;
    };
    // Each row says what survives of OneTriangle. Version 1 has no texture table, hence no
    // textures and index -1; texture coordinates appear from version 4 and the secondary texture
    // from version 5.
    const Case cases[] = {
        {1, 0, -1, 0x0, 0, 0, 0x0, 0, -1},  {2, 2, 1, 0x0, 0, 0, 0x0, 0, -1},
        {3, 2, 1, 0x2, 0, 0, 0x1, 0, -1},   {4, 2, 1, 0x2, 0.5f, 0.25f, 0x1, 0, -1},
        {5, 2, 1, 0x2, 0.5f, 0.25f, 0x1, 0x8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Versions 1 and 2 store no surface records: their count is read and
        // not used, so a count of 3 must not make the reader look for any.
        FileBytes b = OneTriangle(c.version, c.version <= 2 ? 3 : 0);
        // One document serves all five versions, so each open must fully replace what the one
        // before it left.
        ASSERT_EQ(Open(*doc, b), 1);
        const Model& m = doc->model;
        ASSERT_EQ(m.verts.count, 3);
        ASSERT_EQ(m.polyCount, 1);
        EXPECT_EQ(m.textureCount, c.textures);
        const Poly& p = m.polys[0];
        EXPECT_EQ(p.flags, 0x41u);
        EXPECT_EQ(p.colour, 0x123456u);
        EXPECT_EQ(p.texture, c.texture);
        EXPECT_EQ(p.u[2], c.u);
        EXPECT_EQ(p.v[2], c.v);
        EXPECT_EQ(p.state, c.state);
        EXPECT_EQ(p.surface, 0u);
        EXPECT_EQ(p.secondaryFlags, c.secondaryFlags);
        EXPECT_EQ(p.secondaryTexture, c.secondaryTexture);
        for (int v = 0; v < 3; ++v) EXPECT_EQ(m.verts.flags[v], c.vertexFlags);
        // Derived fields are recomputed, never taken from the file.
        EXPECT_EQ(m.verts.normal[1], Point(0, 0, 1));
        // The mean of the corners: (0 + 6 + 0) / 3 = 2 in x, and the same in y. The file itself
        // says (7, 7, 7).
        EXPECT_EQ(p.centroid, Point(2, 2, 0));
        // The triangle's plane passes through the origin, so the distance is 0 where the file
        // holds 5.
        EXPECT_EQ(p.plane.d, 0.0);
        EXPECT_EQ(p.plane.n, Point4(0, 0, 1));
        EXPECT_EQ(SurfaceNames(*doc), std::vector<std::string>{"default=0"});
        EXPECT_FALSE(doc->IsModified());
        // Opening starts the history afresh with one snapshot, so the count stays at 1 however
        // many files were opened before.
        EXPECT_EQ(doc->history.snapshots.size(), 1u);
        EXPECT_EQ(doc->history.snapshots[0]->label, "initial");
    }
    EXPECT_TRUE(messages.Boxes().empty());
}

TEST_F(NativeFileTest, SurfaceRecordsAndTheDefaultSurface) {
    struct Surf {
        uint32_t id;
        const char* name;
    };
    struct Case {
        std::vector<Surf> records;
        std::vector<std::string> expected;
    };
    // A default surface with id 0 is put in front unless a record already uses id 0. In the third
    // case "hull" has it, so no "default" is added.
    const Case cases[] = {
        {{}, {"default=0"}},
        {{{4, "wing"}, {8, "tail"}}, {"default=0", "wing=4", "tail=8"}},
        {{{0, "hull"}, {2, "fin"}}, {"hull=0", "fin=2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.size());
        FileBytes b = OneTriangle(5, int32_t(c.records.size()));
        // Surface records are appended after the poly, where the reader expects them.
        for (const Surf& s : c.records) Layout::Surface(b, s.id, s.name, 0x00FF00, 0x2);
        ASSERT_EQ(Open(*doc, b), 1);
        EXPECT_EQ(SurfaceNames(*doc), c.expected);
        for (size_t i = 0; i < c.records.size(); ++i) {
            const Surface& s = *doc->surfaces[doc->FindSurface(c.records[i].id)];
            EXPECT_EQ(s.colour, 0x00FF00u);
            EXPECT_EQ(s.props, 0x2u);
            // `taken` is tested as a bit mask: with ids 4 and 8 read, both bits must be set in it.
            EXPECT_EQ(doc->surfaceIds.taken & c.records[i].id, c.records[i].id) << "the ids are taken";
        }
    }
}

TEST_F(NativeFileTest, UnusablePolyRecordsAreDroppedAndTheNextOnesCloseUp) {
    Layout l{5};
    FileBytes b = l.Header({}, 0);
    b.I32(3).I32(5);
    l.Vertex(b, 0, 0, 0);
    l.Vertex(b, 1, 0, 0);
    l.Vertex(b, 0, 1, 0);
    auto poly = [&](std::vector<int32_t> verts, uint32_t colour) {
        Layout::PolyRecord p;
        p.verts = std::move(verts);
        p.colour = colour;
        l.Poly(b, p);
    };
    poly({0, 1}, 1);        // two corners
    poly({0, 1, 2}, 2);
    poly({0, 1, 3}, 3);     // vertex index equal to the vertex count
    poly({0, -1, 2}, 4);    // negative index
    poly({2, 1, 0}, 5);
    ASSERT_EQ(Open(*doc, b), 1);
    // Two of the five records are usable, the second and the fifth. They must end up in slots 0
    // and 1 in file order, which their colours 2 and 5 show.
    ASSERT_EQ(doc->model.polyCount, 2);
    EXPECT_EQ(doc->model.polys[0].colour, 2u);
    EXPECT_EQ(doc->model.polys[1].colour, 5u);
    // The last poly lists its corners as 2, 1, 0, so a first corner of 2 shows that the winding
    // was kept as well.
    EXPECT_EQ(doc->model.polys[1].verts[0], 2);
}

TEST_F(NativeFileTest, TextureIndicesThatNameNoSlotReadAsNone) {
    Layout l{5};
    // The empty name makes no slot, so "b.pcx" is slot 0 and index 1 names nothing.
    FileBytes b = l.Header({"", "b.pcx"}, 0);
    b.I32(3).I32(3);
    l.Vertex(b, 0, 0, 0);
    l.Vertex(b, 1, 0, 0);
    l.Vertex(b, 0, 1, 0);
    Layout::PolyRecord p;
    p.verts = {0, 1, 2};
    p.texture = 0;
    p.secondaryTexture = 0;
    p.secondaryFlags = 0x8;
    l.Poly(b, p);
    // `p` still has secondaryFlags 0x8 here and in the next record, so both give the reader flags
    // that belong to an unusable secondary texture.
    p.texture = 1;
    p.secondaryTexture = 64;
    l.Poly(b, p);
    p.texture = -7;
    p.secondaryTexture = -2;
    l.Poly(b, p);
    ASSERT_EQ(Open(*doc, b), 1);
    const Model& m = doc->model;
    ASSERT_EQ(m.textureCount, 1);
    EXPECT_STREQ(m.textures[0].name, "b.pcx");
    ASSERT_EQ(m.polyCount, 3);
    EXPECT_EQ(m.polys[0].texture, 0);
    EXPECT_EQ(m.polys[0].secondaryTexture, 0);
    EXPECT_EQ(m.polys[0].secondaryFlags, 0x8u);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(m.polys[i].texture, -1);
        EXPECT_EQ(m.polys[i].secondaryTexture, -1);
        // The secondary flags are dropped together with the texture they belong to: 0x8 in the
        // file reads as 0.
        EXPECT_EQ(m.polys[i].secondaryFlags, 0u);
    }
}

namespace {

// Four vertices stored as x, z, y; a textured triangle, an untextured quad, a
// two-corner poly and one on a material beyond the table.
FileBytes Version6File(int32_t vertexCount = 4, uint16_t lastIndex = 3, uint8_t quadCorners = 4) {
    FileBytes b;
    const char names[] = "a.pcx\0b.pcx";  // the last name ends with the block
    // `sizeof` counts the literal's closing zero, so the block is 12 - 1 = 11 bytes: five for each
    // name and the zero between them.
    b.Text("QRN6").I32(int32_t(sizeof names - 1)).I32(2).I32(0);
    b.Raw(names, sizeof names - 1);
    // Two material records of 116 + 1 + 3 = 120 bytes, whose texture bytes name slot 1 and slot 7.
    // With two names in the file, slot 7 does not exist.
    for (uint8_t texture : {uint8_t(1), uint8_t(7)}) b.Zeros(116).U8(texture).Zeros(3);
    b.I32(vertexCount).I32(4).U8(3).Text("abc");
    const float stored[4][3] = {{1, 2, 3}, {4, 2, 3}, {1, 2, 6}, {4, 2, 6}};
    // Four vertices are written whatever `vertexCount` claims. Texture coordinates belong to the
    // vertex here, not to the poly's corner: vertex 2 has u = 0.5 and v = 0.5.
    for (int v = 0; v < 4; ++v) b.P3(stored[v][0], stored[v][1], stored[v][2]).P3(0, 1, 0).F32(v * 0.25f).F32(1 - v * 0.25f);
    // A poly is its corner count, a material number and 16-bit vertex indices. Material numbers
    // start at 1, with 0 for none, so number 1 is the first record above.
    b.U8(3).U8(1).U16(0).U16(1).U16(2);
    // `lastIndex` is the quad's third index, and 3 is the highest that four vertices allow. The
    // order 0, 1, 3, 2 walks round the outline.
    b.U8(quadCorners).U8(0).U16(0).U16(1).U16(lastIndex).U16(2);
    // Extra corners get real indices, so a file with `quadCorners` 9 has its poly's full length
    // and fails for the number of corners alone.
    for (int k = 4; k < quadCorners; ++k) b.U16(0);
    b.U8(2).U8(2).U16(0).U16(1);
    b.U8(3).U8(3).U16(1).U16(3).U16(2);
    return b;
}

}  // namespace

TEST_F(NativeFileTest, Version6SwapsTheAxesAndTakesTexturesFromMaterials) {
    ASSERT_EQ(Open(*doc, Version6File()), 1);
    const Model& m = doc->model;
    ASSERT_EQ(m.verts.count, 4);
    // Stored as (1, 2, 3), read as (1, 3, 2): the second and third coordinates change places.
    EXPECT_EQ(m.verts.location[0], Point(1, 3, 2));
    EXPECT_EQ(m.verts.location[3], Point(4, 6, 2));
    ASSERT_EQ(m.textureCount, 2);
    EXPECT_STREQ(m.textures[0].name, "a.pcx");
    EXPECT_STREQ(m.textures[1].name, "b.pcx");
    ASSERT_EQ(m.polyCount, 4);
    const Poly& tri = m.polys[0];
    EXPECT_EQ(tri.count, 3);
    EXPECT_EQ(tri.texture, 1);  // material 1's byte
    // Corner 1 is vertex 1, whose u is 1 * 0.25; corner 2 is vertex 2, whose v is 1 - 2 * 0.25 =
    // 0.5.
    EXPECT_EQ(tri.u[1], 0.25f);
    EXPECT_EQ(tri.v[2], 0.5f);
    EXPECT_EQ(m.polys[1].count, 4);
    EXPECT_EQ(m.polys[1].texture, -1);
    // Fewer than three corners: the slot stays, with no corners.
    EXPECT_EQ(m.polys[2].count, 0);
    EXPECT_EQ(m.polys[2].texture, -1);  // material 2 names slot 7, which is not there
    EXPECT_EQ(m.polys[3].texture, -1);  // material 3 is beyond the table
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.polys[i].colour, 0u);
        EXPECT_EQ(m.polys[i].surface, 0u);
        EXPECT_EQ(m.polys[i].secondaryTexture, -1);
    }
    // The model lies in the y = 3..6, z = 2 plane; its normal is recomputed.
    EXPECT_EQ(m.verts.normal[0].x, 0.0f);
    // The sign depends on the winding and is left open; the test asks for a unit normal along z.
    EXPECT_EQ(std::abs(m.verts.normal[0].z), 1.0f);
    EXPECT_EQ(SurfaceNames(*doc), std::vector<std::string>{"default=0"});
}

namespace {

// Something to lose: a document opened from a file and edited since.
void Prepare(QuarnDoc& d, const std::string& path) {
    // Leaves three vertices, one poly, two textures, two surfaces (default and "wing"), undo
    // position 1 and the modified flag set. ExpectUntouched relies on exactly these numbers.
    WriteBytes(path, OneTriangle(5, 0).bytes);
    ASSERT_EQ(d.OnOpenDocument(path), OpenOutcome::Opened);
    d.AddSurface("wing");
    d.PushUndo("Cube");
    d.SetModifiedFlag(true);
}

// Valid for a document that has been through Prepare and no successful open since. The second
// surface, undo position 1 and the modified flag exist only because of the edits, so simply
// reading the good file again would not pass.
void ExpectUntouched(const QuarnDoc& d) {
    EXPECT_EQ(d.model.verts.count, 3);
    EXPECT_EQ(d.model.polyCount, 1);
    EXPECT_EQ(d.model.textureCount, 2);
    EXPECT_EQ(d.surfaces.size(), 2u);
    EXPECT_EQ(d.UndoPosition(), 1);
    EXPECT_TRUE(d.IsModified());
}

}  // namespace

TEST_F(NativeFileTest, EveryRefusalSaysWhyAndLeavesTheStateItDefines) {
    struct Case {
        const char* what;
        FileBytes bytes;
        const char* text;
        bool emptied;
    };
    Layout l5{5};
    // Writes the two counts and no records after them, so the complexity cases must be refused on
    // the counts themselves rather than on a record.
    auto withCounts = [&](int32_t verts, int32_t polys) {
        FileBytes b = l5.Header({}, 0);
        b.I32(verts).I32(polys);
        return b;
    };
    FileBytes nineCorners = withCounts(3, 1);
    for (int v = 0; v < 3; ++v) l5.Vertex(nineCorners, float(v), 0, 0);
    Layout::PolyRecord nine;
    // The nine indices repeat 0, 1, 2 and are all in range, which leaves the corner count as the
    // one thing wrong.
    nine.verts = {0, 1, 2, 0, 1, 2, 0, 1, 2};
    l5.Poly(nineCorners, nine);
    FileBytes negativeBlock;
    negativeBlock.Text("QRN6").I32(-1).I32(0).I32(0);

    // `emptied` marks the refusal that comes after the old model has been cleared: version 6 with
    // too many vertices. The same excess in version 5 leaves the document as it was. "QRN2" is
    // unsupported because version 2 is tagged with a space, and index 4 is out of range because
    // four vertices allow 0 to 3.
    const Case cases[] = {
        {"not ours", FileBytes().Text("OBJ5 and more"), "Open Failed:  Invalid file type", false},
        {"two bytes", FileBytes().Text("QR"), "Open Failed:  Invalid file type", false},
        {"fourth byte 2", FileBytes().Text("QRN2").Zeros(40), "Open Failed:  Unsupported version", false},
        {"fourth byte 7", FileBytes().Text("QRN7").Zeros(40), "Open Failed:  Unsupported version", false},
        {"too many vertices", withCounts(65537, 0), "Open Failed:  Model is too complex for this version of Quarn", false},
        {"too many polys", withCounts(0, 16385), "Open Failed:  Model is too complex for this version of Quarn", false},
        {"negative count", withCounts(-1, 0), "Open Failed:  file is damaged", false},
        {"nine corners", nineCorners, "Open Failed:  a poly has more than 8 vertices", false},
        {"version 6 too complex", Version6File(65537), "Open Failed:  Model is too complex for this version of Quarn", true},
        {"version 6 index out of range", Version6File(4, 4), "Open Failed:  a poly names a vertex that does not exist", false},
        {"version 6 nine corners", Version6File(4, 3, 9), "Open Failed:  a poly has more than 8 vertices", false},
        {"version 6 negative name block", negativeBlock, "Open Failed:  file is damaged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuarnDoc d;
        Prepare(d, folder.File("good.qrn"));
        // Cleared after Prepare, so the count of one below belongs to the refused open.
        messages.ClearBoxes();
        EXPECT_EQ(Open(d, c.bytes, "bad.qrn"), 0);
        ASSERT_EQ(messages.Boxes().size(), 1u);
        EXPECT_EQ(messages.Boxes()[0].caption, "ERROR");
        EXPECT_EQ(messages.Boxes()[0].text, c.text);
        if (c.emptied) {
            EXPECT_EQ(d.model.verts.count, 0);
            EXPECT_EQ(d.model.polyCount, 0);
            EXPECT_EQ(d.model.textureCount, 0);
            // An emptied document lacks even the default surface, unlike one that has read a file.
            EXPECT_TRUE(d.surfaces.empty());
        } else {
            ExpectUntouched(d);
        }
        // The document keeps its old path after a refusal, including the case that empties the
        // model.
        EXPECT_EQ(d.PathName(), folder.File("good.qrn"));
    }
}

namespace {

// Every used vertex and poly of the two models, field by field; each list
// holds what its model holds.
void ExpectSameSlots(const Model& a, const Model& b) {
    ASSERT_TRUE(a.HasSlots());
    ASSERT_TRUE(b.HasSlots());
    EXPECT_EQ(a.verts.count, b.verts.count);
    EXPECT_EQ(a.polyCount, b.polyCount);
    for (const Model* m : {&a, &b}) {
        // Lists must be exactly as long as the counts, so spare slots left over from reading would
        // fail here.
        EXPECT_EQ(m->verts.location.size(), static_cast<size_t>(m->verts.count));
        EXPECT_EQ(m->polys.size(), static_cast<size_t>(m->polyCount));
    }
    for (int32_t v = 0; v < a.verts.count; ++v) {
        // The fields are compared in one condition and the loop stops at the first difference,
        // which gives one message with the slot number instead of a flood of them.
        if (a.verts.location[v] == b.verts.location[v] && a.verts.normal[v] == b.verts.normal[v] &&
            a.verts.flags[v] == b.verts.flags[v] && a.verts.selected[v] == b.verts.selected[v])
            continue;
        ADD_FAILURE() << "vertex slot " << v << " differs";
        return;
    }
    for (int32_t i = 0; i < a.polyCount; ++i) {
        const Poly& p = a.polys[i];
        const Poly& q = b.polys[i];
        // All eight corner places are compared, also those past `count`, so leftovers from an
        // earlier poly would show up as a difference.
        const bool same = p.flags == q.flags && p.count == q.count && std::equal(p.verts, p.verts + 8, q.verts) &&
                          std::equal(p.u, p.u + 8, q.u) && std::equal(p.v, p.v + 8, q.v) &&
                          p.centroid == q.centroid && p.plane.d == q.plane.d && p.plane.n.x == q.plane.n.x &&
                          p.plane.n.y == q.plane.n.y && p.plane.n.z == q.plane.n.z && p.plane.n.w == q.plane.n.w &&
                          p.colour == q.colour && p.texture == q.texture && p.state == q.state &&
                          p.surface == q.surface && p.selected == q.selected &&
                          p.secondaryFlags == q.secondaryFlags && p.secondaryTexture == q.secondaryTexture;
        if (same) continue;
        ADD_FAILURE() << "poly slot " << i << " differs";
        return;
    }
}

}  // namespace

// A document made for one read takes the read's lists as its own: whatever
// the outcome, it then holds what a document made for editing holds after
// the same open, and no more.
TEST_F(NativeFileTest, ADocumentMadeForOneReadEndsWithTheSlotsOfAnEditingDocument) {
    FileBytes withSurface = OneTriangle(5, 1);
    Layout::Surface(withSurface, 4, "wing", 0x00FF00, 0x2);
    const struct {
        const char* what;
        FileBytes bytes;
        int result;
    } cases[] = {
        {"version 5", withSurface, 1},
        {"version 1", OneTriangle(1), 1},
        {"version 6", Version6File(), 1},
        {"refused", FileBytes().Text("OBJ5 and more"), 0},
        {"emptied first", Version6File(65537), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both documents open the same bytes under the same name, so any difference comes from
        // ReadOnce. The last two cases compare a plain refusal and a refusal after emptying.
        QuarnDoc once(QuarnDoc::Use::ReadOnce);
        QuarnDoc editing;
        EXPECT_EQ(Open(once, c.bytes), c.result);
        EXPECT_EQ(Open(editing, c.bytes), c.result);
        ExpectSameSlots(once.model, editing.model);
        EXPECT_EQ(SurfaceNames(once), SurfaceNames(editing));
        EXPECT_EQ(once.UndoPosition(), 0);
        EXPECT_TRUE(once.history.snapshots.empty()) << "no history is kept";
    }
}

TEST_F(NativeFileTest, MissingFileAndFolderCannotBeOpened) {
    // The folder exists but is no model file, and it must give the same message as a missing file.
    for (const std::string& path : {folder.File("absent.qrn"), folder.Path().string()}) {
        QuarnDoc d;
        Prepare(d, folder.File("good.qrn"));
        messages.ClearBoxes();
        // The path is opened directly, because the fixture's Open would first write a file there.
        EXPECT_NE(d.OnOpenDocument(path), OpenOutcome::Opened);
        ASSERT_EQ(messages.Boxes().size(), 1u);
        EXPECT_EQ(messages.Boxes()[0].text, "Open Failed:  could not open file");
        ExpectUntouched(d);
    }
}

TEST_F(NativeFileTest, AFileCutShortAnywhereKeepsTheOldModel) {
    // Two surface records at the end make the cuts fall inside every part of the version 5 layout:
    // header, vertices, poly and surfaces.
    FileBytes v5 = OneTriangle(5, 2);
    Layout::Surface(v5, 4, "wing", 1, 0);
    Layout::Surface(v5, 8, "tail", 1, 0);
    // A refused file changes nothing, so one document serves every length.
    QuarnDoc d;
    Prepare(d, folder.File("good.qrn"));
    for (const FileBytes& whole : {v5, Version6File()}) {
        // Starts at the empty file and stops one byte short of the whole one, so no length in the
        // loop is a complete file.
        for (size_t n = 0; n < whole.bytes.size(); ++n) {
            SCOPED_TRACE(n);
            messages.ClearBoxes();
            FileBytes cut;
            cut.bytes.assign(whole.bytes.begin(), whole.bytes.begin() + long(n));
            ASSERT_EQ(Open(d, cut, "cut.qrn"), 0);
            ASSERT_EQ(messages.Boxes().size(), 1u);
            // rfind with position 0 matches at the start only, so this tests the prefix. The
            // reason after it may differ with the place of the cut.
            EXPECT_EQ(messages.Boxes()[0].text.rfind("Open Failed:  ", 0), 0u);
            ExpectUntouched(d);
        }
    }
}

TEST_F(NativeFileTest, UnusedVerticesAreOfferedForDeletionAfterReading) {
    Layout l{5};
    auto file = [&] {
        FileBytes b = l.Header({}, 0);
        b.I32(4).I32(1);
        l.Vertex(b, 0, 0, 0);
        l.Vertex(b, 5, 5, 5);  // no poly uses it
        l.Vertex(b, 1, 0, 0);
        l.Vertex(b, 0, 1, 0);
        Layout::PolyRecord p;
        p.verts = {0, 2, 3};
        l.Poly(b, p);
        return b;
    };
    // One answer is queued, for the first open. The second open finds the queue empty.
    messages.Queue(MessageAnswer::Cancel);
    ASSERT_EQ(Open(*doc, file()), 1);
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].caption, "WARNING");
    EXPECT_EQ(messages.Boxes()[0].text, "Model: 1 unused verts found.\nPress OK to delete.");
    // Cancel keeps the unused vertex, so all four remain.
    EXPECT_EQ(doc->model.verts.count, 4);
    EXPECT_EQ(doc->model.verts.flags[1], 0u);

    ASSERT_EQ(Open(*doc, file()), 1);  // answered OK by default
    EXPECT_EQ(doc->model.verts.count, 3);
    // With vertex 1 deleted the later ones move down by one, so the poly's corners 0, 2, 3 become
    // 0, 1, 2.
    EXPECT_EQ(doc->model.polys[0].verts[1], 1);
    EXPECT_EQ(doc->history.snapshots[0]->location.size(), 3u) << "the initial state is the purged one";
}

// Large files of every version, with records of every size at many offsets:
// every field of every record comes through.
TEST_F(NativeFileTest, EveryRecordOfALargeFileComesThroughWhole) {
    constexpr int32_t kVerts = 4001, kPolys = 3001;
    for (const int version : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE("version " + std::to_string(version));
        Layout l{version};
        FileBytes b = l.Header({"a.pcx", "b.pcx"}, 0);
        b.I32(kVerts).I32(kPolys);
        for (int32_t v = 0; v < kVerts; ++v) l.Vertex(b, float(v), 0.5f * float(v), -float(v), uint32_t(v) & 0x3);
        for (int32_t i = 0; i < kPolys; ++i) {
            Layout::PolyRecord p;
            // Polys get 3 to 8 corners in turn, so record sizes vary and fields land at many
            // offsets. The indices of one poly are distinct, as k * 13 is at most 91, well below
            // kVerts.
            for (int k = 0; k < 3 + i % 6; ++k) p.verts.push_back((i * 7 + k * 13) % kVerts);
            p.flags = uint32_t(i);
            p.colour = uint32_t(i) * 31;
            // Cycles through -1, 0 and 1: no texture and both slots of the header.
            p.texture = i % 3 - 1;
            p.u = float(i) / 4;
            p.v = -float(i);
            p.surface = uint32_t(i % 5);
            p.state = uint32_t(i % 2);
            p.secondaryFlags = 0x40;
            p.secondaryTexture = i % 2;
            l.Poly(b, p);
        }
        // Guards the premise that the file is large. The smallest vertex record is 28 bytes, and
        // 4001 * 28 = 112028 already passes the limit.
        ASSERT_GT(b.bytes.size(), size_t{100000});
        // Calls the reader without a document, so the records come back as stored. That is why the
        // normal (9, 9, 9), centroid (7, 7, 7) and plane distance 5 are expected here, while an
        // opened document recomputes them.
        const FileRead read = ReadNativeFile(b.bytes, NativeReadOptions());
        ASSERT_EQ(read.outcome, ReadOutcome::Taken);
        const ModelRecords& r = read.records;
        ASSERT_EQ(r.location.size(), size_t(kVerts));
        ASSERT_EQ(r.polys.size(), size_t(kPolys));
        for (int32_t v = 0; v < kVerts; ++v) {
            ASSERT_EQ(r.location[v], Point(float(v), 0.5f * float(v), -float(v))) << v;
            ASSERT_EQ(r.normal[v], Point(9, 9, 9)) << v;
            ASSERT_EQ(r.flags[v], version >= 3 ? uint32_t(v) & 0x3 : 0u) << v;
        }
        for (int32_t i = 0; i < kPolys; ++i) {
            const Poly& p = r.polys[i];
            const int corners = 3 + i % 6;
            ASSERT_EQ(p.count, corners) << i;
            for (int k = 0; k < corners; ++k) {
                ASSERT_EQ(p.verts[k], (i * 7 + k * 13) % kVerts) << i;
                ASSERT_EQ(p.u[k], version >= 4 ? float(i) / 4 : 0.0f) << i;
                ASSERT_EQ(p.v[k], version >= 4 ? -float(i) : 0.0f) << i;
            }
            ASSERT_EQ(p.flags, uint32_t(i)) << i;
            ASSERT_EQ(p.centroid, Point(7, 7, 7)) << i;
            ASSERT_EQ(p.plane.d, 5.0) << i;
            ASSERT_EQ(p.plane.n, Point4(1, 0, 0, 1)) << i;
            ASSERT_EQ(p.colour, uint32_t(i) * 31) << i;
            ASSERT_EQ(p.texture, version >= 2 ? i % 3 - 1 : -1) << i;
            // Surface ids 0 to 4 come through although the file has no surface records; the reader
            // does not check them against a table.
            ASSERT_EQ(p.surface, version >= 3 ? uint32_t(i % 5) : 0u) << i;
            ASSERT_EQ(p.state, version >= 3 ? uint32_t(i % 2) : 0u) << i;
            ASSERT_EQ(p.secondaryFlags, version >= 5 ? 0x40u : 0u) << i;
            ASSERT_EQ(p.secondaryTexture, version >= 5 ? i % 2 : -1) << i;
        }
    }
}

TEST_F(NativeFileTest, Version5RoundTripKeepsModelSurfacesAndTextures) {
    doc->OnNewDocument();
    Model& m = doc->model;
    m.AddTexture("hull.pcx");
    m.AddTexture("wing.pcx");
    // The fourth point is lifted to z = 1, so the quad is not flat and its normal and plane are
    // not trivial values.
    const Point pts[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 1}, {2, 2, 5}};
    for (const Point& p : pts) m.verts.Add(p);
    m.verts.flags[2] = 0x3;
    // The quotes in the name must survive the round trip as they are.
    const uint32_t wing = doc->AddSurface("wing \"left\"");
    doc->surfaces[1]->colour = 0x00AB12;
    doc->surfaces[1]->props = 0x1;
    auto add = [&](std::vector<int32_t> c) -> Poly& {
        Poly& p = m.polys[m.polyCount++];
        p.count = int32_t(c.size());
        for (size_t k = 0; k < c.size(); ++k) {
            p.verts[k] = c[k];
            p.u[k] = 0.125f * float(k);
            // One third has no exact binary form, so an exact match afterwards shows that the
            // float's bits were kept rather than rounded.
            p.v[k] = 1.0f / 3.0f + float(k);
        }
        return p;
    };
    Poly& quad = add({0, 1, 2, 3});
    quad.flags = 0x1C5;
    // Three different bytes, so a swapped or lost colour channel cannot go unnoticed.
    quad.colour = 0xFEDCBA;
    quad.texture = 1;
    quad.surface = wing;
    quad.state = 0x1;
    quad.secondaryFlags = 0x40;
    quad.secondaryTexture = 0;
    Poly& tri = add({3, 2, 4});
    tri.texture = 0;
    // Brings normals, centroids and planes up to date before saving. Opening recomputes them, so
    // stale values in `m` would make the comparisons below fail. The two polys use all five
    // vertices, so none is left over to ask about.
    RecomputeAndAsk(m);

    const std::string path = folder.File("round.qrn");
    ASSERT_EQ(doc->OnSaveDocument(path), 1);
    QuarnDoc back;
    ASSERT_EQ(back.OnOpenDocument(path), OpenOutcome::Opened);
    const Model& r = back.model;
    ASSERT_EQ(r.verts.count, m.verts.count);
    for (int v = 0; v < m.verts.count; ++v) {
        EXPECT_EQ(r.verts.location[v], m.verts.location[v]);
        EXPECT_EQ(r.verts.normal[v], m.verts.normal[v]);
        EXPECT_EQ(r.verts.flags[v], m.verts.flags[v]);
    }
    ASSERT_EQ(r.polyCount, 2);
    for (int i = 0; i < 2; ++i) {
        const Poly& a = m.polys[i];
        const Poly& b = r.polys[i];
        EXPECT_EQ(b.count, a.count);
        for (int k = 0; k < a.count; ++k) {
            EXPECT_EQ(b.verts[k], a.verts[k]);
            EXPECT_EQ(b.u[k], a.u[k]);
            EXPECT_EQ(b.v[k], a.v[k]);
        }
        EXPECT_EQ(b.flags, a.flags);
        EXPECT_EQ(b.colour, a.colour);
        EXPECT_EQ(b.texture, a.texture);
        EXPECT_EQ(b.surface, a.surface);
        EXPECT_EQ(b.state, a.state);
        EXPECT_EQ(b.secondaryFlags, a.secondaryFlags);
        EXPECT_EQ(b.secondaryTexture, a.secondaryTexture);
        EXPECT_EQ(b.centroid, a.centroid);
        // Exact equality is fair here, since both sides are computed from the same stored
        // coordinates.
        EXPECT_EQ(b.plane.d, a.plane.d);
        EXPECT_EQ(b.plane.n, a.plane.n);
    }
    ASSERT_EQ(r.textureCount, 2);
    EXPECT_STREQ(r.textures[1].name, "wing.pcx");
    EXPECT_EQ(SurfaceNames(back), (std::vector<std::string>{"default=0", "wing \"left\"=" + std::to_string(wing)}));
    EXPECT_EQ(back.surfaces[1]->colour, 0x00AB12u);
    EXPECT_EQ(back.surfaces[1]->props, 0x1u);
    // Written once more, the file is byte for byte the same.
    const std::string again = folder.File("again.qrn");
    ASSERT_EQ(back.OnSaveDocument(again), 1);
    // Catches what the field checks miss, such as padding or stale bytes that differ between two
    // saves of equal documents.
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
}

TEST_F(NativeFileTest, ANativeSaveClearsTheModifiedFlagAndTheHistory) {
    doc->OnNewDocument();
    doc->model.verts.Add(Point(1, 2, 3));
    doc->PushUndo("Create Poly");
    doc->SetModifiedFlag(true);
    const std::string path = folder.File("saved.qrn");
    ASSERT_EQ(doc->OnSaveDocument(path), 1);
    EXPECT_FALSE(doc->IsModified());
    // The edit is no longer undoable after a native save: the history restarts with a single
    // snapshot at position 0 and no label.
    EXPECT_EQ(doc->UndoPosition(), 0);
    EXPECT_EQ(doc->UndoLabel(), "");
    EXPECT_EQ(doc->history.snapshots.size(), 1u);
    EXPECT_EQ(doc->PathName(), path);
    // Nothing but the file itself is left in the folder.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(e.path().string(), path);
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(NativeFileTest, SaveRefusalsTellWhy) {
    doc->OnNewDocument();
    struct Case {
        std::string path;
        const char* text;
    };
    // An empty name has its own message; a missing parent folder and a path that is itself a
    // folder share the other.
    const Case cases[] = {
        {"", "Save Failed: invalid file name"},
        {folder.File("no-such-folder/model.qrn"), "Save Failed: Quarn could not open the file for writing"},
        {folder.Path().string(), "Save Failed: Quarn could not open the file for writing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        messages.ClearBoxes();
        // Set again for each case, so the check at the end shows that the failed save did not
        // clear it.
        doc->SetModifiedFlag(true);
        EXPECT_EQ(doc->OnSaveDocument(c.path), 0);
        ASSERT_EQ(messages.Boxes().size(), 1u);
        EXPECT_EQ(messages.Boxes()[0].caption, "ERROR");
        EXPECT_EQ(messages.Boxes()[0].text, c.text);
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(NativeFileTest, AFailedWriteKeepsTheOldFile) {
    const std::string path = folder.File("model.qrn");
    const std::vector<uint8_t> old = OneTriangle(5).bytes;
    WriteBytes(path, old);
    ASSERT_EQ(doc->OnOpenDocument(path), OpenOutcome::Opened);
    // 200 more vertices take 2400 bytes for their coordinates alone, far beyond the limit set
    // below.
    for (int i = 0; i < 200; ++i) doc->model.verts.Add(Point(float(i), 0, 0));
    doc->PushUndo("Cube");
    doc->SetModifiedFlag(true);

    // The process may write no file larger than the old one: the save runs
    // out of room part way through, as on a full disk.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when the limit is passed. Ignored, it lets the write
    // fail with an error that the save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // The old file is 288 bytes, so writing stops at 304. The soft limit alone is lowered, because
    // an ordinary process could not raise a lowered hard limit again.
    small.rlim_cur = old.size() + 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    messages.ClearBoxes();
    const int result = doc->OnSaveDocument(path);
    // Limit and signal handler are restored before any check, since a failing ASSERT would return
    // and leave them in force for the tests that follow. The result is kept in a variable for this
    // reason.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, 0);
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].text, "Save Failed: Quarn could not write the whole file");
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_TRUE(doc->IsModified());
    // A failed save keeps the undo history, whereas a successful one resets it.
    EXPECT_EQ(doc->UndoPosition(), 1);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

namespace {

// What every read must leave, whatever the file held.
void ExpectModelInvariants(const QuarnDoc& d) {
    const Model& m = d.model;
    ASSERT_GE(m.verts.count, 0);
    ASSERT_LE(m.verts.count, kMaxVertices);
    ASSERT_GE(m.polyCount, 0);
    ASSERT_LE(m.polyCount, kMaxPolys);
    for (int i = 0; i < m.polyCount; ++i) {
        const Poly& p = m.polys[i];
        // Zero corners are allowed, because version 6 keeps the slot of a poly with too few of
        // them.
        ASSERT_GE(p.count, 0);
        ASSERT_LE(p.count, kMaxPolyVerts);
        for (int k = 0; k < p.count; ++k) ASSERT_TRUE(p.verts[k] >= 0 && p.verts[k] < m.verts.count);
        // A texture index is either -1 for none or an existing slot, which lets users of the model
        // index the table after testing for -1.
        ASSERT_TRUE(p.texture == -1 || (p.texture >= 0 && p.texture < m.textureCount));
        ASSERT_TRUE(p.secondaryTexture == -1 || (p.secondaryTexture >= 0 && p.secondaryTexture < m.textureCount));
    }
    ASSERT_GE(d.FindSurface(0), 0) << "a read model always has the default surface";
}

}  // namespace

TEST_F(NativeFileTest, FilesWithBytesChangedAtRandomAreReadWholeOrRefused) {
    FileBytes v5 = OneTriangle(5, 1);
    Layout::Surface(v5, 4, "wing", 1, 0);
    // A fixed seed produces the same files on every run, so a failing trial number can be
    // reproduced. Changing the order of the calls to `next` changes all later files.
    uint32_t seed = 12345;
    // A linear congruential generator; the unsigned product wraps modulo 2^32, which the language
    // defines.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    QuarnDoc d;
    for (const FileBytes& whole : {v5, Version6File(), OneTriangle(1, 0), OneTriangle(3, 0)}) {
        for (int trial = 0; trial < 300; ++trial) {
            SCOPED_TRACE(trial);
            FileBytes changed = whole;
            const int flips = 1 + int(next() % 4);
            for (int f = 0; f < flips; ++f) {
                // Keep the tag most of the time, so the layouts themselves are exercised.
                const size_t at = 4 + next() % (changed.bytes.size() - 4);
                // Takes the top byte, because the low bits of such a generator repeat after short
                // periods.
                changed.bytes[at] = uint8_t(next() >> 24);
            }
            messages.ClearBoxes();
            // Done for every trial, since a changed file that was still readable has replaced the
            // document's contents.
            Prepare(d, folder.File("good.qrn"));
            const int result = Open(d, changed, "changed.qrn");
            if (result) {
                ExpectModelInvariants(d);
            } else {
                ASSERT_FALSE(messages.Boxes().empty());
                const std::string& text = messages.Boxes().back().text;
                ASSERT_EQ(text.rfind("Open Failed:  ", 0), 0u) << text;
                // This message is the exception because version 6 may already have emptied the
                // model when it appears; after any other refusal the old document must be intact.
                if (text != "Open Failed:  Model is too complex for this version of Quarn") ExpectUntouched(d);
            }
        }
    }
}
