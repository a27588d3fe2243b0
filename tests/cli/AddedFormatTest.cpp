// A new format is one table entry and its own reader and writer: this file
// holds a throwaway "points" format (".pts", a line "x y z" per vertex, each
// three vertices one triangle) and shows that once its entry is in the table,
// File, Open, Save, the file dialogs and `quarn convert` take it with no other
// change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ConvertTargets.h"
#include "cli/Subcommands.h"
#include "document/QuarnDoc.h"
#include "document/ReadModelFile.h"
#include "files/ReplaceFile.h"
#include "formats/FormatFixtures.h"
#include "formats/FormatTable.h"
#include "platform/MessageBox.h"
#include "views/FileCommands.h"

namespace {

bool PicksPoints(const std::string& path) { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".pts") == 0; }

FileRead ReadPoints(FileInput& input) {
    std::istringstream text(std::string(input.bytes.begin(), input.bytes.end()));
    FileRead read;
    ModelRecords& r = read.records;
    for (float x, y, z; text >> x >> y >> z;) {
        r.location.emplace_back(x, y, z);
        r.normal.emplace_back();
        r.flags.push_back(0);
    }
    if (!text.eof() || r.location.size() > static_cast<size_t>(kMaxVertices))
        return FileRead::Refuse(MessageId::OpenInvalidType);
    for (size_t v = 0; v + 3 <= r.location.size(); v += 3) {
        Poly& p = r.polys.emplace_back();
        p.count = 3;
        for (int k = 0; k < 3; ++k) p.verts[k] = static_cast<int32_t>(v) + k;
    }
    read.outcome = ReadOutcome::Taken;
    return read;
}

FileWrite WritePoints(const Model& model, const std::vector<const Surface*>&, const std::string& path,
                      const FileAsk&) {
    std::string text;
    char line[64];
    for (int32_t v = 0; v < model.verts.count; ++v) {
        const Point& p = model.verts.location[v];
        std::snprintf(line, sizeof line, "%g %g %g\n", p.x, p.y, p.z);
        text += line;
    }
    if (ReplaceFileContents(path, text.data(), text.size()) != ReplaceResult::Ok)
        return FileWrite::Fail(MessageId::SaveWriteFailed);
    return FileWrite::Ok();
}

FileFormat PointsFormat() {
    return {.name = "Points",
            .shortName = "points",
            .extensions = {"pts"},
            .picks = PicksPoints,
            .read = ReadPoints,
            .write = WritePoints,
            .filter = {"Points Files (*.pts)", "*.pts"},
            .maxBytes = size_t{1} << 20,
            .unreadable = MessageId::OpenCouldNotLoad};
}

}  // namespace

TEST(AddedFormatTest, OneEntryIsOpenedSavedConvertedAndOfferedEverywhere) {
    HeadlessMessages messages;
    TempDir dir;
    const AddedFileFormat points(PointsFormat());

    // Open and save through the document.
    WriteText(dir / "tri.pts", "0 0 0\n10 0 0\n0 10 0\n");
    auto doc = std::make_unique<QuarnDoc>();
    doc->OnNewDocument();
    ASSERT_EQ(doc->OnOpenDocument(dir / "tri.pts"), OpenOutcome::Opened);
    EXPECT_EQ(doc->model.verts.count, 3);
    ASSERT_EQ(doc->model.polyCount, 1);
    EXPECT_EQ(doc->model.polys[0].verts[2], 2);
    doc->model.verts.location[1].x = 20;
    ASSERT_EQ(doc->OnSaveDocument(dir / "moved.pts"), 1);
    EXPECT_EQ(ReadText(dir / "moved.pts"), "0 0 0\n20 0 0\n0 10 0\n");

    // A file that is not one is refused with the format's messages, and the
    // document stays; one that cannot be read says so.
    WriteText(dir / "bad.pts", "0 0 zero\n");
    EXPECT_EQ(doc->OnOpenDocument(dir / "bad.pts"), OpenOutcome::Refused);
    EXPECT_EQ(ReadModelFile(dir / "missing.pts").messages[0].Text(), "Open Failed:  could not load file");
    EXPECT_EQ(doc->model.verts.location[1].x, 20);
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].text, "Open Failed:  Invalid file type");

    // quarn convert, from a native file to the new format and back.
    ASSERT_EQ(doc->OnSaveDocument(dir / "tri.qrn"), 1);
    const std::string in = dir / "tri.qrn", out = dir / "again.pts";
    char* convert[] = {const_cast<char*>(in.c_str()), const_cast<char*>(out.c_str())};
    ASSERT_EQ(RunConvert(2, convert), 0);
    EXPECT_EQ(ReadText(out), "0 0 0\n20 0 0\n0 10 0\n");
    EXPECT_EQ(FindConvertTarget("pts"), FindFileFormat("Points"));
    EXPECT_NE(("|" + UsageConvertTargets() + "|").find("|pts|"), std::string::npos);

    // File, Open's dialog offers it, and the About box names it.
    const FileRequest open = DocumentFileRequest(false, "");
    EXPECT_NE(std::find_if(open.filters.begin(), open.filters.end(),
                           [](const FileFilter& f) { return f.name == "Points Files (*.pts)"; }),
              open.filters.end());
    EXPECT_NE(open.filters.front().pattern.find("*.pts"), std::string::npos);
    EXPECT_EQ(FormatNamesInWords(), "QRN, OBJ, 3D Studio, VirtuaLight, glTF and points");
}

TEST(AddedFormatTest, TheTableIsAsItWasOnceTheFormatGoes) {
    { const AddedFileFormat points(PointsFormat()); }
    EXPECT_EQ(FindFileFormat("Points"), nullptr);
    EXPECT_STREQ(FormatForReading("x.pts").name, "Quarn");
    EXPECT_TRUE(FileFormats().back().native);
}
