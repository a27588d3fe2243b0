#include "formats/NativeFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/NativeBuilder.h"

namespace {

// A version 5 file: three vertices, the polys given (each corner list as
// written), `textures` texture names and one surface record, which
// `cutRecord` leaves without its last byte.
struct Spec {
    std::vector<std::vector<int32_t>> polys = {{0, 1, 2}};
    int32_t textures = 1;
    bool cutRecord = false;
};

std::vector<uint8_t> Version5(const Spec& s) {
    FileBytes f;
    f.Text("QRN5").I32(s.textures).I32(1);
    for (int32_t t = 0; t < s.textures; ++t) f.Name("hull.pcx");
    f.I32(3).I32(static_cast<int32_t>(s.polys.size()));
    for (int v = 0; v < 3; ++v) f.P3(float(v), float(v * v), 1).P3(0, 0, 1).U32(VertexFlag::Mark);
    for (const auto& corners : s.polys) {
        f.U32(0).P3(0, 0, 0).Zeros(40).U32(0x445566).I32(0).I32(static_cast<int32_t>(corners.size()));
        for (int32_t c : corners) f.I32(c);
        for (size_t k = 0; k < 2 * corners.size(); ++k) f.F32(0.25f);
        f.U32(4).U32(0).U32(0).I32(-1);
    }
    f.U32(4).Name("wing").U32(0xABCDEF).U32(2);
    if (s.cutRecord) f.bytes.pop_back();
    return f.bytes;
}

FileRead Read(const std::vector<uint8_t>& bytes, NativeRules rules, int32_t room = kMaxVertices) {
    NativeReadOptions options;
    options.rules = rules;
    options.roomForVerts = room;
    return ReadNativeFile(bytes, options);
}

std::string FirstMessage(const FileRead& r) { return r.messages.empty() ? "" : r.messages[0].Text(); }

}  // namespace

// One layout, two rule sets: what File Open forgives, surface import refuses,
// and the other way round for a surface list cut short.
TEST(NativeFormatTest, OpenAndSurfaceImportDifferOnlyWhereTheirRulesSay) {
    struct Case {
        const char* name;
        Spec spec;
        int32_t room;
        const char* openMessage;  // "" when taken
        size_t openPolys;
        const char* importMessage;
    };
    const Case cases[] = {
        {"a whole file", {}, kMaxVertices, "", 1, ""},
        {"a two-corner poly", {{{0, 1, 2}, {0, 1}}}, kMaxVertices, "", 1, "Import Failed:  file is damaged"},
        {"a corner naming no vertex", {{{0, 1, 3}, {0, 1, 2}}}, kMaxVertices, "", 1, "Import Failed:  file is damaged"},
        {"a negative texture count", {{{0, 1, 2}}, -1}, kMaxVertices, "", 1, "Import Failed:  file is damaged"},
        {"a nine-corner poly", {{{0, 1, 2, 0, 1, 2, 0, 1, 2}}}, kMaxVertices, "Open Failed:  a poly has more than 8 vertices", 0,
         "Import Failed:  file is damaged"},
        {"a surface record cut short", {{{0, 1, 2}}, 1, true}, kMaxVertices, "Open Failed:  file is cut short", 0, ""},
        {"more vertices than the room left", {}, 2, "", 1, "File is too big to import"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = Version5(c.spec);
        const FileRead open = Read(bytes, NativeRules::Open);
        EXPECT_EQ(FirstMessage(open), c.openMessage);
        EXPECT_EQ(open.outcome, *c.openMessage ? ReadOutcome::Refused : ReadOutcome::Taken);
        EXPECT_EQ(open.records.polys.size(), c.openPolys);

        const FileRead joined = Read(bytes, NativeRules::SurfaceImport, c.room);
        EXPECT_EQ(FirstMessage(joined), c.importMessage);
        EXPECT_EQ(joined.outcome, *c.importMessage ? ReadOutcome::Refused : ReadOutcome::Taken);
    }
}

// What each use takes from the same whole file.
TEST(NativeFormatTest, OpenKeepsTheFileAsItIsAndImportKeepsOnlyWhatJoinsAModel) {
    const std::vector<uint8_t> bytes = Version5({});
    const FileRead open = Read(bytes, NativeRules::Open);
    ASSERT_EQ(open.outcome, ReadOutcome::Taken);
    EXPECT_EQ(open.records.textureNames, std::vector<std::string>{"hull.pcx"});
    EXPECT_EQ(open.records.normal[0].z, 1.0f);
    EXPECT_EQ(open.records.flags[0], VertexFlag::Mark);
    EXPECT_EQ(open.records.polys[0].surface, 4u);
    EXPECT_EQ(open.records.polys[0].texture, 0);

    const FileRead joined = Read(bytes, NativeRules::SurfaceImport);
    ASSERT_EQ(joined.outcome, ReadOutcome::Taken);
    EXPECT_TRUE(joined.records.textureNames.empty());
    EXPECT_EQ(joined.records.normal[0].z, 0.0f);
    EXPECT_EQ(joined.records.flags[0], 0u);
    EXPECT_EQ(joined.records.polys[0].texture, 0) << "fitted by the document to its own slots";
    ASSERT_EQ(joined.records.surfaces.size(), 1u);
    EXPECT_EQ(joined.records.surfaces[0].colour, 0xABCDEFu);
}

// A surface list is refused as soon as its count passes what any model made
// in the editor has, before one record of it is held; a file cut short there
// says so only while the count is within the limit.
TEST(NativeFormatTest, OpenRefusesASurfaceListLongerThanThePolysAModelHolds) {
    const struct {
        int32_t declared;
        int32_t written;
        const char* message;  // "" when taken
    } cases[] = {
        {kMaxPolys, kMaxPolys, ""},
        {kMaxPolys, kMaxPolys - 1, "Open Failed:  file is cut short"},
        {kMaxPolys + 1, kMaxPolys + 1, "Open Failed:  model had too many surfaces (max 16384)"},
        {kMaxPolys + 1, 0, "Open Failed:  model had too many surfaces (max 16384)"},
        {1 << 30, 2, "Open Failed:  model had too many surfaces (max 16384)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared);
        FileBytes f;
        f.Text("QRN5").I32(0).I32(c.declared).I32(3).I32(0);
        for (int v = 0; v < 3; ++v) f.P3(float(v), 0, 0).P3(0, 0, 1).U32(0);
        for (int32_t s = 0; s < c.written; ++s) f.U32(0).Name("same").U32(0xFFFFFF).U32(0);
        const FileRead open = Read(f.bytes, NativeRules::Open);
        EXPECT_EQ(FirstMessage(open), c.message);
        EXPECT_EQ(open.records.surfaces.size(), *c.message ? 0u : static_cast<size_t>(c.written));
    }
}
