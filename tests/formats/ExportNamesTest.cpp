#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/ReadModelFile.h"
#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

// The finishes a poly can have, as its flags give them.
constexpr uint32_t kFinishFlags[] = {0, PolyFlag::Specular1, PolyFlag::Specular2,
                                     PolyFlag::Specular1 | PolyFlag::Specular2, PolyFlag::Luminous};
constexpr uint32_t kSpecular = PolyFlag::Specular1 | PolyFlag::Specular2;

// Bytes 1 to 255 cut into names of the longest length a slot holds, each
// after a letter, since the OBJ reader drops what comes before a texture
// file name's first letter or digit (as in "./hull.pcx").
std::vector<std::string> EveryByteInNames() {
    std::vector<std::string> names;
    for (int c = 1; c <= 255; ++c) {
        if (names.empty() || names.back().size() == size_t(kNameSize - 1)) names.emplace_back("a");
        names.back() += static_cast<char>(c);
    }
    return names;
}

// One texture slot per name (or "t<i>.pcx" when plain), and for each slot
// and for no texture a poly of every finish, triangles and quads in turn,
// over integer locations a file writes exactly.  The surfaces carry the
// names too.
std::unique_ptr<QuarnDoc> BuildNamedModel(const std::vector<std::string>& names, bool plain) {
    auto doc = NewDoc();
    Model& m = doc->model;
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_GE(m.AddTexture(plain ? ("t" + std::to_string(i) + ".pcx").c_str() : names[i].c_str()), 0);
        doc->AddSurface(plain ? ("s" + std::to_string(i)).c_str() : names[i].c_str());
    }
    for (int32_t t = -1; t < m.textureCount; ++t)
        for (uint32_t flags : kFinishFlags) {
            const int32_t a = AddVertex(m, float(20 + t), float(flags), 30);
            const int32_t b = AddVertex(m, 40, float(-t), float(flags));
            const int32_t c = AddVertex(m, -25, 10, float(t * 3));
            if ((m.polyCount & 1) != 0) {
                AddPoly(m, {a, b, c}, flags, t);
            } else {
                const int32_t d = AddVertex(m, 5, float(-50 - t), float(flags) + 7);
                AddPoly(m, {a, b, c, d}, flags | PolyFlag::FlatShaded, t);
            }
        }
    RecomputeAndAsk(m);
    return doc;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// No byte of the text but its line ends can end or hide a line.
void ExpectNoControlBytes(const std::string& text, const std::string& file) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        ASSERT_FALSE((c < 32 && c != '\n') || c == 127) << file << " holds byte " << int(c);
    }
}

// The text after `keyword` on every line that starts with it.
std::vector<std::string> NamesAfter(const std::string& text, const std::string& keyword) {
    std::vector<std::string> names;
    for (const std::string& line : Lines(text))
        if (line.compare(0, keyword.size(), keyword) == 0) names.push_back(line.substr(keyword.size()));
    return names;
}

}  // namespace

TEST(ExportNamesTest, EveryByteInNamesReadsBackAsTheSameObjModel) {
    const std::vector<std::string> names = EveryByteInNames();
    ASSERT_EQ(names.size(), 9u);
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = BuildNamedModel(names, false);
    const Model& m = doc->model;
    ASSERT_EQ(doc->OnSaveDocument(dir / "names.obj"), 1);

    // The save says what it changed: the names holding bytes 1-31 and 127.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "WARNING");
    const std::string& said = boxes.Boxes()[0].text;
    EXPECT_EQ(said.rfind("Some names could not be written as they are and were changed: \"a\\x01\\x02", 0), 0u) << said;
    EXPECT_NE(said.find("\\x7F"), std::string::npos) << said;

    const std::string obj = ReadText(dir / "names.obj"), mtl = ReadText(dir / "names.mtl");
    ExpectNoControlBytes(obj, "the OBJ file");
    ExpectNoControlBytes(mtl, "the MTL file");
    // One material per texture and finish, and for no texture, each named
    // once; every material the model uses is there.
    const std::vector<std::string> defined = NamesAfter(mtl, "newmtl ");
    const std::set<std::string> distinct(defined.begin(), defined.end());
    EXPECT_EQ(defined.size(), (names.size() + 1) * 5);
    EXPECT_EQ(distinct.size(), defined.size());
    for (const std::string& used : NamesAfter(obj, "usemtl ")) EXPECT_EQ(distinct.count(used), 1u) << used;
    EXPECT_EQ(NamesAfter(mtl, "map_Kd ").size(), names.size() * 5);

    boxes.ClearBoxes();
    auto back = NewDoc();
    ASSERT_EQ(back->ApplyRead(ReadModelFile(dir / "names.obj")), 1);
    const Model& b = back->model;
    ASSERT_EQ(b.VertexCount(), m.VertexCount());
    for (int32_t i = 0; i < m.VertexCount(); ++i) {
        EXPECT_EQ(b.verts.location[i].x, m.verts.location[i].x) << "vertex " << i;
        EXPECT_EQ(b.verts.location[i].y, m.verts.location[i].y) << "vertex " << i;
        EXPECT_EQ(b.verts.location[i].z, m.verts.location[i].z) << "vertex " << i;
    }
    ASSERT_EQ(b.polyCount, m.polyCount);
    for (int32_t i = 0; i < m.polyCount; ++i) {
        const Poly &was = m.polys[i], &is = b.polys[i];
        ASSERT_EQ(is.count, was.count) << "poly " << i;
        for (int k = 0; k < was.count; ++k) EXPECT_EQ(is.verts[k], was.verts[k]) << "poly " << i << " corner " << k;
        // Each poly found its material: its texture, and its specular
        // levels where the finish has them.
        EXPECT_EQ(is.texture >= 0, was.texture >= 0) << "poly " << i;
        if ((was.flags & PolyFlag::Luminous) == 0) {
            EXPECT_EQ(is.flags & kSpecular, was.flags & kSpecular) << "poly " << i;
        }
    }
}

TEST(ExportNamesTest, EveryByteInNamesLeavesTheVirtuaLightLinesAndStringsWhole) {
    const std::vector<std::string> names = EveryByteInNames();
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = BuildNamedModel(names, false);
    ASSERT_EQ(doc->OnSaveDocument(dir / "names.vib"), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "WARNING");
    // The same model with plain names gives the lines to expect.
    auto plain = BuildNamedModel(names, true);
    ASSERT_EQ(plain->OnSaveDocument(dir / "plain.vib"), 1);
    for (const char* ext : {".vib", ".vs"}) {
        const std::string text = ReadText(dir / ("names" + std::string(ext)));
        ExpectNoControlBytes(text, ext);
        const std::vector<std::string> lines = Lines(text);
        EXPECT_EQ(lines.size(), Lines(ReadText(dir / ("plain" + std::string(ext)))).size()) << ext;
        // Every quoted string ends on the line it starts.
        for (const std::string& line : lines) {
            size_t quotes = 0;
            for (const char c : line) quotes += c == '"';
            EXPECT_EQ(quotes % 2, 0u) << ext << ": " << line;
        }
    }
    // Every texture has its shader, each declared once.
    const std::vector<std::string> declared = NamesAfter(ReadText(dir / "names.vs"), "Declare ");
    EXPECT_EQ(declared.size(), names.size() + 1);
    EXPECT_EQ(std::set<std::string>(declared.begin(), declared.end()).size(), declared.size());
}

// A quote is no harm where the format does not quote, and is kept there.
TEST(ExportNamesTest, AQuoteIsReplacedOnlyWhereTheFormatQuotes) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = BuildNamedModel({"hull.pcx", "say \"hi\".pcx"}, false);
    ASSERT_EQ(doc->OnSaveDocument(dir / "ship.obj"), 1);
    EXPECT_NE(ReadText(dir / "ship.mtl").find("newmtl say \"hi\"-shiny\nKa"), std::string::npos);
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(doc->OnSaveDocument(dir / "ship.vib"), 1);
    const std::string vs = ReadText(dir / "ship.vs");
    EXPECT_NE(vs.find("Declare ship_hull = Shader [\n"), std::string::npos);
    EXPECT_NE(vs.find("UVImageMapping(ImageFile(\"ship_say _hi_.bmp\", BILINEAR))\n"), std::string::npos);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "Some names could not be written as they are and were changed: \"ship_say \\\"hi\\\"\" -> "
              "\"ship_say _hi_\"");
}
