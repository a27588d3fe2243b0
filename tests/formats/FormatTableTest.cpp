#include "formats/FormatTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "formats/PathParts.h"

namespace {

struct PickCase {
    const char* path;
    const char* reader;
    const char* writer;
    // Not the same as reader and writer differing: "ship.vib" has two different entries and is
    // false, while "models.obj/ship.3ds" has one entry for both and is true.
    bool readOnly;         // a document read from it is saved under a new name
    const char* importer;  // what File, Import takes it as
};

// The path alone picks the format, the first entry that matches and can do
// the job: ".obj" before anything, a case-mixed extension is not one, and a
// folder's name counts like the file's.
const PickCase kPickCases[] = {
    {"ship.obj", "Wavefront OBJ", "Wavefront OBJ", false, "Wavefront OBJ"},
    {"SHIP.OBJ", "Wavefront OBJ", "Wavefront OBJ", false, "Wavefront OBJ"},
    {"ship.Obj", "Quarn", "Quarn", false, "Quarn"},
    {"ship.3ds", "3D Studio", "Quarn", true, "3D Studio"},
    {"ship.3DS", "3D Studio", "Quarn", true, "3D Studio"},
    {"ship.vib", "Quarn", "VirtuaLight", false, "Quarn"},
    {"ship.3ds.vib", "3D Studio", "VirtuaLight", true, "3D Studio"},
    {"models.obj/ship.3ds", "Wavefront OBJ", "Wavefront OBJ", true, "Wavefront OBJ"},
    {"ship.gltf", "glTF", "glTF", false, "Quarn"},
    {"ship.GLB", "glTF", "glTF", false, "Quarn"},
    {"ship.vib.glb", "glTF", "VirtuaLight", false, "Quarn"},
    {"ship.3ds.glb", "3D Studio", "glTF", true, "3D Studio"},
    {"ship.qrn", "Quarn", "Quarn", false, "Quarn"},
    {"ship", "Quarn", "Quarn", false, "Quarn"},
    {"", "Quarn", "Quarn", false, "Quarn"},
};

}  // namespace

TEST(FormatTableTest, ThePathPicksTheReaderWriterAndImportByTheFirstEntryThatCanDoIt) {
    for (const PickCase& c : kPickCases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(FormatForReading(c.path).name, c.reader);
        EXPECT_STREQ(FormatForWriting(c.path).name, c.writer);
        EXPECT_EQ(ReadOnlyFormatPicks(c.path), c.readOnly);
        // Import can part from reading: "ship.gltf" opens as glTF but imports as Quarn.
        EXPECT_STREQ(FormatForImport(c.path).name, c.importer);
    }
}

TEST(FormatTableTest, EveryEntryReadsOrWritesAndHasAFilterAndOnlyTheLastIsNative) {
    const auto& formats = FileFormats();
    ASSERT_FALSE(formats.empty());
    for (size_t i = 0; i < formats.size(); ++i) {
        const FileFormat& f = formats[i];
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(f.read || f.write);
        EXPECT_FALSE(f.filter.name.empty());
        EXPECT_EQ(f.filter.pattern.rfind("*.", 0), 0u);
        // Compares two bools, so it fails for a native entry before the last as well as for a last
        // entry that is not native. Paths that match nothing else, such as "ship", end up at that
        // entry.
        EXPECT_EQ(f.native, i + 1 == formats.size());
        EXPECT_EQ(f.import == ImportRole::JoinsAsSurface, f.native);
        if (f.import == ImportRole::ReplacesDocument) {
            EXPECT_TRUE(f.read);
        }
    }
    EXPECT_EQ(&NativeFileFormat(), &formats.back());
    EXPECT_EQ(NativeFileFormat().filter.name, "Quarn Files (*.qrn)");
}

// A file saved under one of a format's extensions (as `convert --to` and
// File, Export Model save them) must be written by that format, not fall
// through to the native writer; and each File, Export Model command is one
// format's.
TEST(FormatTableTest, EveryWrittenExtensionSavesInItsOwnFormatAndEachExportCommandIsOnesOwn) {
    std::set<int> commands;
    for (const FileFormat& f : FileFormats()) {
        SCOPED_TRACE(f.name);
        ASSERT_FALSE(f.extensions.empty());
        if (f.write) {
            for (const char* e : f.extensions) EXPECT_EQ(&FormatForWriting(std::string("file.") + e), &f) << e;
        }
        if (f.read) {
            EXPECT_GT(f.maxBytes, 0u);
            EXPECT_NE(f.unreadable, MessageId::None);
        }
        if (f.exportModel.command == 0) continue;
        EXPECT_TRUE(f.write);
        EXPECT_FALSE(f.native);
        EXPECT_TRUE(commands.insert(f.exportModel.command).second);
        EXPECT_EQ(FormatForExportCommand(f.exportModel.command), &f);
    }
    EXPECT_EQ(FormatForExportCommand(0), nullptr);
    EXPECT_EQ(FormatNamesInWords(), "QRN, OBJ, 3D Studio, VirtuaLight and glTF");
}

// The other separator counts only when the first is absent: a path with backslashes alone still
// splits at its last one under Slash. The folder keeps its separator, so folder and name joined
// give the path again.
TEST(PathPartsTest, TheSeparatorLookedForFirstDecidesInAPathHoldingBoth) {
    struct Case {
        const char* path;
        SeparatorFirst first;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"ship.obj", SeparatorFirst::Slash, "", "ship.obj"},
        {"a/b/ship.obj", SeparatorFirst::Slash, "a/b/", "ship.obj"},
        {"a\\b\\ship.obj", SeparatorFirst::Slash, "a\\b\\", "ship.obj"},
        {"a/b\\ship.obj", SeparatorFirst::Slash, "a/", "b\\ship.obj"},
        {"a\\b/ship.obj", SeparatorFirst::Slash, "a\\b/", "ship.obj"},
        {"a/b\\ship.obj", SeparatorFirst::Backslash, "a/b\\", "ship.obj"},
        {"a\\b/ship.obj", SeparatorFirst::Backslash, "a\\", "b/ship.obj"},
        {"a/b/ship.obj", SeparatorFirst::Backslash, "a/b/", "ship.obj"},
        {"folder/", SeparatorFirst::Backslash, "folder/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PathParts parts = SplitFolder(c.path, c.first);
        EXPECT_EQ(parts.folder, c.folder);
        EXPECT_EQ(parts.name, c.name);
    }
}
