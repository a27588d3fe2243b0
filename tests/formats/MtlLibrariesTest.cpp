#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/FormatFixtures.h"
#include "formats/MtlLibraries.h"

namespace {

constexpr const char* kCouldNotOpen = "Open Failed:  could not open file";

std::vector<std::string> Texts(const FileMessages& messages) {
    std::vector<std::string> texts;
    for (const FileMessage& m : messages.ForUser()) texts.push_back(m.Text());
    return texts;
}

}  // namespace

// Every library of a file draws on one budget: one that would pass what the
// earlier ones left is not read, and says why.
TEST(MtlLibrariesTest, AllLibrariesOfAFileShareOneBudget) {
    TempDir dir;
    const std::string a = "newmtl a\nmap_Kd a.pcx\n";  // 24 bytes each
    const std::string b = "newmtl b\nmap_Kd b.pcx\n";
    WriteText(dir / "a.mtl", a);
    WriteText(dir / "b.mtl", b);
    WriteText(dir / "big.mtl", a + a + a);
    const std::string folder = dir.Path() + "/";

    const struct {
        std::vector<std::string> names;
        size_t budget;
        std::vector<std::string> materials;  // the table afterwards
        std::vector<std::string> messages;
    } cases[] = {
        {{"a.mtl", "b.mtl"}, 48, {"b"}, {}},
        {{"a.mtl", "b.mtl"}, 40, {"a"}, {"Open Failed:  material libraries were too large (max 64 MB in all)"}},
        // A library past the whole budget on its own is told as it always was.
        {{"big.mtl", "a.mtl"}, 40, {"a"}, {kCouldNotOpen}},
        // A name read before costs nothing again.
        {{"a.mtl", "a.mtl", "a.mtl"}, 30, {"a"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.budget);
        MtlLibraries libraries(DiskFiles(), c.budget);
        ObjMaterialTable table;
        FileMessages messages;
        for (const std::string& name : c.names) libraries.Name(folder, name, table, messages);
        std::vector<std::string> materials;
        for (int i = 0; i < table.Count(); ++i) materials.push_back(table[i].name);
        EXPECT_EQ(materials, c.materials);
        EXPECT_EQ(Texts(messages), c.messages);
    }
}

// Each distinct name costs an open whether or not the library is there, so a
// file may give only so many; the names past the limit are not kept.
TEST(MtlLibrariesTest, NamesPastTheLimitAreRefusedWithOneMessage) {
    TempDir dir;
    WriteText(dir / "m.mtl", "newmtl m\n");
    const std::string folder = dir.Path() + "/";
    MtlLibraries libraries;
    ObjMaterialTable table;
    FileMessages messages;
    for (size_t i = 0; i + 1 < MtlLibraries::kMaxLibraries; ++i)
        libraries.Name(folder, "gone" + std::to_string(i) + ".mtl", table, messages);
    libraries.Name(folder, "m.mtl", table, messages);
    for (int i = 0; i < 5000; ++i) libraries.Name(folder, "more" + std::to_string(i) + ".mtl", table, messages);
    libraries.Name(folder, "gone0.mtl", table, messages);
    EXPECT_EQ(Texts(messages),
              (std::vector<std::string>{kCouldNotOpen, "Open Failed:  too many material libraries (max 1024)"}));
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table[0].name, "m");
}
