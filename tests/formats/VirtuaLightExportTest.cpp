/*
 * Exports models as a pair of text files, an object library (.vib) and the shader library (.vs) it
 * refers to, and compares them with expected text. BuildSmallModel supplies the input, kSmallVib
 * the objects it must give, and Shader builds the matching shader entries. Most tests call
 * WriteVirtuaLightFile through Shown, and one goes through the document's own save. Any change to
 * spacing or number format in the writer has to be repeated in the strings here.
 */
#include <gtest/gtest.h>

#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "platform/MessageBox.h"

namespace {

// Radius 50: a quad a, b, c, d on hull.pcx, smooth, and a flat triangle
// without a texture.  Normals and planes set by hand.
void BuildSmallModel(Model& m) {
    // The farthest vertex is 50 from the origin and the file holds coordinates divided by that,
    // with y and z exchanged: (0, 10, 20) is written as (0, 0.4, 0.2).
    AddVertex(m, 50, 0, 0);
    AddVertex(m, 0, 10, 20);
    AddVertex(m, 0, 0, 30);
    AddVertex(m, 10, 0, 0);
    // Each vertex gets a different axis direction, so a corner written with another vertex's
    // normal shows up in the text.
    m.verts.normal[0] = Point(0, 1, 0);
    m.verts.normal[1] = Point(0, 0, 1);
    m.verts.normal[2] = Point(1, 0, 0);
    m.verts.normal[3] = Point(0, -1, 0);
    m.AddTexture("hull.pcx");
    AddPoly(m, {0, 1, 2, 3}, 0, 0);
    AddPoly(m, {0, 2, 3}, PolyFlag::FlatShaded, -1);
    // Deliberately unlike the vertex normals: the flat triangle must repeat this one at all three
    // corners, with y and z exchanged, as (0.5, -0.125, 0.25).
    m.polys[1].plane.n = Point4(0.5, 0.25, -0.125, 0);
}

// The quad becomes a fan of two patches, corners 0, 2, 1 and then 0, 3, 2. The turned order makes
// up for the mirroring that exchanging y and z causes. UVs follow the corner's place in its poly,
// not the vertex: vertex 2 has u = 0.5 in the quad but 0.25 in the triangle, where it is corner 1.
// A plus sign joins neighbouring patches and none follows the last.
const char* kSmallVib =
    "// VirtuaLight object library exported by Quarn 1.6\n\n"
    "ReadArchive \"ship.vs\"\n"
    "\n\nDeclare ship = Solid ["
    "\n Shape [ TriangularPatch( "
    "( 1.000000000,  0.000000000,  0.000000000), ( 0.000,  0.000,  1.000) UV=   0.000,   1.000, "
    "( 0.000000000,  0.600000000,  0.000000000), ( 1.000,  0.000,  0.000) UV=   0.500,   0.750, "
    "( 0.000000000,  0.400000000,  0.200000000), ( 0.000,  1.000,  0.000) UV=   0.250,   0.875"
    " ) ship_hull ] "
    "+\n Shape [ TriangularPatch( "
    "( 1.000000000,  0.000000000,  0.000000000), ( 0.000,  0.000,  1.000) UV=   0.000,   1.000, "
    "( 0.200000000,  0.000000000,  0.000000000), ( 0.000,  0.000, -1.000) UV=   0.750,   0.625, "
    "( 0.000000000,  0.600000000,  0.000000000), ( 1.000,  0.000,  0.000) UV=   0.500,   0.750"
    " ) ship_hull ] "
    "+"
    "\n Shape [ TriangularPatch( "
    "( 1.000000000,  0.000000000,  0.000000000), ( 0.500, -0.125,  0.250) UV=   0.000,   1.000, "
    "( 0.200000000,  0.000000000,  0.000000000), ( 0.500, -0.125,  0.250) UV=   0.500,   0.750, "
    "( 0.000000000,  0.600000000,  0.000000000), ( 0.500, -0.125,  0.250) UV=   0.250,   0.875"
    " ) ship_untextured ] "
    "\n]\n\n\n";

// With `image` false the colour and bump lines are left out and only the four coefficients remain.
std::string Shader(const std::string& name, bool image) {
    std::string s = "Declare " + name + " = Shader [\n  FunctionalSurface [\n";
    if (image)
        s += "    Color          UVImageMapping(ImageFile(\"" + name + ".bmp\", BILINEAR))\n" +
             "//  NormalModifier UVBumpMapping(ImageFile(\"" + name + "_bump.bmp\", BILINEAR), 1.0)\n";
    return s +
           "    Kd             1.00 // diffuse reflection\n"
           "    Ks             0.10 // specular highlight\n"
           "    Kr             0.00 // specular reflection\n"
           "    Ka             0.00 // glow\n"
           "  ]\n]\n\n";
}

const char* kVsHeader = "// VirtuaLight shader library exported by Quarn 1.6\n\n";

}  // namespace

TEST(VirtuaLightExportTest, WritesTheObjectAndShaderLibrariesExactly) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = NewDoc();
    BuildSmallModel(doc->model);
    doc->SetModifiedFlag(true);
    ASSERT_EQ(doc->OnSaveDocument(dir / "ship.vib"), 1);
    EXPECT_EQ(ReadText(dir / "ship.vib"), kSmallVib);
    // Polys without a texture get a shader of their own, without an image.
    EXPECT_EQ(ReadText(dir / "ship.vs"), kVsHeader + Shader("ship_hull", true) + Shader("ship_untextured", false));
    EXPECT_TRUE(boxes.Boxes().empty());
    // An export does not count as saving the document, so the flag set above must survive it.
    EXPECT_TRUE(doc->IsModified());
}

TEST(VirtuaLightExportTest, EmptyAndDegenerateModelsStayValidScenes) {
    TempDir dir;
    auto doc = NewDoc();
    // The path ends in .VIB, yet the pair is read back as empty.vib and empty.vs, and the declared
    // name has no extension.
    ASSERT_EQ(Shown(WriteVirtuaLightFile(doc->model, dir / "empty.VIB")), 1);
    EXPECT_EQ(ReadText(dir / "empty.vib"),
              "// VirtuaLight object library exported by Quarn 1.6\n\nReadArchive \"empty.vs\"\n"
              "\n\nDeclare empty = Solid [\n]\n\n\n");
    // With no polys there is not even a shader for untextured ones, only the header.
    EXPECT_EQ(ReadText(dir / "empty.vs"), kVsHeader);

    // Every vertex at the origin: radius 0, nothing to normalise by.
    Model& m = doc->model;
    for (int i = 0; i < 3; ++i) AddVertex(m, 0, 0, 0);
    AddPoly(m, {0, 1, 2});
    ASSERT_EQ(Shown(WriteVirtuaLightFile(doc->model, dir / "dot.vib")), 1);
    const std::string vib = ReadText(dir / "dot.vib");
    // Searching the whole text covers normals and UVs as well as the coordinates that are divided
    // by the radius.
    EXPECT_EQ(vib.find("nan"), std::string::npos);
    EXPECT_EQ(vib.find("inf"), std::string::npos);
    EXPECT_NE(vib.find("( 0.000000000,  0.000000000,  0.000000000)"), std::string::npos);
}

TEST(VirtuaLightExportTest, TheDefaultShaderNeverTakesATexturesName) {
    TempDir dir;
    auto doc = NewDoc();
    Model& m = doc->model;
    for (int i = 0; i < 3; ++i) AddVertex(m, static_cast<float>(i), 1, 0);
    // Its shader would be ship_untextured, the usual name for polys without a texture, so that one
    // has to give way with a trailing underscore.
    m.AddTexture("untextured.pcx");
    AddPoly(m, {0, 1, 2}, 0, 0);
    AddPoly(m, {0, 1, 2}, 0, 5);  // a slot not in use counts as none
    ASSERT_EQ(Shown(WriteVirtuaLightFile(doc->model, dir / "ship.vib")), 1);
    EXPECT_EQ(ReadText(dir / "ship.vs"),
              kVsHeader + Shader("ship_untextured", true) + Shader("ship_untextured_", false));
    // The closing bracket in the pattern ties this to the last patch, the poly on slot 5.
    EXPECT_NE(ReadText(dir / "ship.vib").find(" ) ship_untextured_ ] \n]"), std::string::npos);
}

TEST(VirtuaLightExportTest, FailuresAreReportedAndKeepTheOldPair) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = NewDoc();
    EXPECT_EQ(Shown(WriteVirtuaLightFile(doc->model, dir / (std::string(4096, 'a') + ".vib"))), 0);
    EXPECT_EQ(Shown(WriteVirtuaLightFile(doc->model, dir / "missing/ship.vib")), 0);
    // The library's name stands between quotes on the ReadArchive line, so a quote inside it would
    // end the name early.
    EXPECT_EQ(Shown(WriteVirtuaLightFile(doc->model, dir / "say \"hi\".vib")), 0);
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Save Failed: file name too long");
    EXPECT_EQ(boxes.Boxes()[1].text, "Save Failed: Quarn could not open the file for writing");
    EXPECT_EQ(boxes.Boxes()[2].text,
              "Save Failed: a VirtuaLight file cannot name a shader library whose name holds a line break or a quote");
    // A missing folder is reported, not created on the way.
    EXPECT_FALSE(FileExists(dir / "missing"));

    WriteText(dir / "ship.vib", "old objects");
    // A folder in the place of ship.vs makes the second half of the pair fail, and the existing
    // ship.vib must then keep its old text.
    std::filesystem::create_directory(dir / "ship.vs");
    boxes.ClearBoxes();
    EXPECT_EQ(Shown(WriteVirtuaLightFile(doc->model, dir / "ship.vib")), 0);
    EXPECT_EQ(ReadText(dir / "ship.vib"), "old objects");
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    // Paths past the old 255 characters are written.
    const std::string folder = dir / std::string(250, 'f');
    // 250 characters still fit a single folder name, and "/ship.vib" adds 9, so the path exceeds
    // 255 even before the temporary folder is counted.
    std::filesystem::create_directory(folder);
    EXPECT_EQ(Shown(WriteVirtuaLightFile(doc->model, folder + "/ship.vib")), 1);
}
