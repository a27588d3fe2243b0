/*
 * Exports small models as an OBJ file with its MTL library and checks the text, the message boxes
 * and what is left on disk. A test fills a model, saves it through the document or through
 * WriteObjFile, and then reads the files in its own temporary folder. The frame decides the axes
 * and the corner order of the OBJ text, so the exact expectations come in a classic and a standard
 * form. HeadlessMessages records the boxes and supplies the answers, so it is set up before the
 * export that may ask. Later tests cover refused paths, models too big to read back, and a write
 * that fails part way, where the old file must survive.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "document/ReadModelFile.h"
#include "formats/ExportText.h"
#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "formats/ObjFrame.h"
#include "platform/MessageBox.h"

namespace {

// Three triangles over four vertices, with normals and planes set by hand
// so that every number in the files is known: poly 0 textured, smooth;
// poly 1 textured, flat, "Specular 1"; poly 2 without a texture.
void BuildSmallModel(Model& m) {
    // The order fixes the numbering: vertices 0 to 3 here are 1 to 4 in the OBJ text, which counts
    // from one.
    AddVertex(m, 1, 2, 3);
    AddVertex(m, 4, 5, 6);
    AddVertex(m, 0, 0, 1);
    AddVertex(m, 2, 0, 0);
    m.verts.normal[0] = Point(0, 1, 0);
    m.verts.normal[1] = Point(0, 0, 1);
    m.verts.normal[2] = Point(1, 0, 0);
    m.verts.normal[3] = Point(0, -1, 0);
    // The polys below name texture 0 directly, so the slot is checked before they are added.
    ASSERT_EQ(m.AddTexture("hull.pcx"), 0);
    AddPoly(m, {0, 1, 2}, 0, 0);
    AddPoly(m, {1, 3, 2}, PolyFlag::FlatShaded | PolyFlag::Specular1, 0);
    AddPoly(m, {0, 2, 3}, 0, -1);
    // Set once the polys exist. The plane of poly 1 is not of unit length, and the expected text
    // holds 0.5 and 0.25 unscaled, so the writer must not normalise it. Being flat, that poly uses
    // normal 6: four vertex normals, then the second face normal.
    m.polys[0].plane.n = Point4(0, 0, 1, 0);
    m.polys[1].plane.n = Point4(0.5, 0.25, 0, 0);
    m.polys[2].plane.n = Point4(-1, 0, 0, 0);
}

// The classic frame: (x, z, y), each poly's corners last to first.
const char* kSmallObjClassic =
    "# Wavefront OBJ exported by Quarn 1.6\n\n"
    "mtllib ship.mtl\n"
    "\n# VERTEX LOCATIONS: 4\n"
    "v       1.00000      3.00000      2.00000\n"
    "v       4.00000      6.00000      5.00000\n"
    "v       0.00000      1.00000      0.00000\n"
    "v       2.00000      0.00000      0.00000\n"
    "\n# VERTEX NORMALS: 4\n"
    "vn    0.000    0.000    1.000\n"
    "vn    0.000    1.000    0.000\n"
    "vn    1.000    0.000    0.000\n"
    "vn    0.000    0.000   -1.000\n"
    "\n# FACE NORMALS: 3\n"
    "vn    0.000    1.000    0.000\n"
    "vn    0.500    0.000    0.250\n"
    "vn   -1.000    0.000    0.000\n"
    "\n# TEXTURE COORDINATES: 9\n"
    "vt    0.500    0.750\n"
    "vt    0.250    0.875\n"
    "vt    0.000    1.000\n"
    "vt    0.500    0.750\n"
    "vt    0.250    0.875\n"
    "vt    0.000    1.000\n"
    "vt    0.500    0.750\n"
    "vt    0.250    0.875\n"
    "vt    0.000    1.000\n"
    "\n# FACES: 3\n"
    "\n\nusemtl hull\n"
    "\nf 3/1/3 2/2/2 1/3/1 "
    "\n\nusemtl hull-buff\n"
    "\nf 3/4/6 4/5/6 2/6/6 "
    "\n\nusemtl quarn.untextured\n"
    "\nf 4/7/4 3/8/3 1/9/1 "
    "\n\n\n# END OF FILE.\n";

// The standard frame: (-x, z, y), a rotation, so the corners keep their
// order and the texture coordinates are numbered first corner first.
const char* kSmallObjStandard =
    "# Wavefront OBJ exported by Quarn 1.6.2\n\n"
    "mtllib ship.mtl\n"
    "\n# VERTEX LOCATIONS: 4\n"
    "v      -1.00000      3.00000      2.00000\n"
    "v      -4.00000      6.00000      5.00000\n"
    "v       0.00000      1.00000      0.00000\n"
    "v      -2.00000      0.00000      0.00000\n"
    "\n# VERTEX NORMALS: 4\n"
    "vn    0.000    0.000    1.000\n"
    "vn    0.000    1.000    0.000\n"
    "vn   -1.000    0.000    0.000\n"
    "vn    0.000    0.000   -1.000\n"
    "\n# FACE NORMALS: 3\n"
    "vn    0.000    1.000    0.000\n"
    "vn   -0.500    0.000    0.250\n"
    "vn    1.000    0.000    0.000\n"
    "\n# TEXTURE COORDINATES: 9\n"
    "vt    0.000    1.000\n"
    "vt    0.250    0.875\n"
    "vt    0.500    0.750\n"
    "vt    0.000    1.000\n"
    "vt    0.250    0.875\n"
    "vt    0.500    0.750\n"
    "vt    0.000    1.000\n"
    "vt    0.250    0.875\n"
    "vt    0.500    0.750\n"
    "\n# FACES: 3\n"
    "\n\nusemtl hull\n"
    "\nf 1/1/1 2/2/2 3/3/3 "
    "\n\nusemtl hull-buff\n"
    "\nf 2/4/6 4/5/6 3/6/6 "
    "\n\nusemtl quarn.untextured\n"
    "\nf 1/7/1 3/8/3 4/9/4 "
    "\n\n\n# END OF FILE.\n";

// Builds the library text expected for one base name: plain, buff, brushed, shiny and luminous, in
// that order. A mapLine brings its own line end, so the one added after it makes the blank line
// between materials. An empty mapLine leaves just that blank line.
std::string FiveMaterials(const std::string& b, const std::string& mapLine) {
    const std::string kaKd = "Ka 0.200000 0.200000 0.200000\nKd 0.800000 0.800000 0.800000\n";
    return "newmtl " + b + "\n" + kaKd + "illum 1\n" + mapLine + "\n" +
           "newmtl " + b + "-buff\n" + kaKd + "Ks 0.250000 0.250000 0.250000\nNs 0.000000\nillum 2\n" + mapLine + "\n" +
           "newmtl " + b + "-brushed\n" + kaKd + "Ks 0.500000 0.500000 0.500000\nNs 0.000000\nillum 2\n" + mapLine +
           "\n" + "newmtl " + b + "-shiny\n" + kaKd + "Ks 0.800000 0.800000 0.800000\nNs 0.000000\nillum 2\n" +
           mapLine + "\n" + "newmtl " + b + "-luminous\nKd 1.0 1.0 1.0\nillum 0\n" + mapLine + "\n";
}

// Resumes one character past the start of each match, so overlapping matches would be counted too.
size_t CountOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(ObjExportTest, WritesTheObjAndMtlFilesExactly) {
    // The document's choice of frame decides the OBJ file; the library is
    // the same in both.
    for (const bool classic : {false, true}) {
        // A new folder for each frame, so that files from the first round cannot satisfy the
        // second.
        TempDir dir;
        HeadlessMessages boxes;
        auto doc = NewDoc();
        BuildSmallModel(doc->model);
        doc->classicObj = classic;
        // Set before the save, so that the check for a modified document further down can tell
        // whether the export cleared it.
        doc->SetModifiedFlag(true);
        ASSERT_EQ(doc->OnSaveDocument(dir / "ship.obj"), 1);
        EXPECT_EQ(ReadText(dir / "ship.obj"), classic ? kSmallObjClassic : kSmallObjStandard);
        // There are two groups of five: one for the texture, and one for the untextured name
        // because poly 2 has texture -1.
        EXPECT_EQ(ReadText(dir / "ship.mtl"), "#\n# ship Material Library exported by Quarn 1.6\n#\n\n" +
                                                  FiveMaterials("hull", "map_Kd hull.pcx\n") +
                                                  FiveMaterials("quarn.untextured", ""));
        EXPECT_TRUE(boxes.Boxes().empty());
        // Exporting is not saving: the document stays modified.
        EXPECT_TRUE(doc->IsModified());
        // The choice lasts only for the document's own save.
        EXPECT_EQ(ObjFrameWanted(), ObjFrame::Standard);
    }
}

TEST(ObjExportTest, FaceLinesOfATriangleInAnEightVertexModel) {
    // A flat poly's normal is the first after the eight vertex normals.
    const struct {
        bool flat;
        ObjFrame frame;
        // A corner reads vertex/texture coordinate/normal. The classic frame reverses the
        // vertices, but texture coordinates are numbered in the order written, so its first corner
        // is 3/1/3 and not 3/3/3.
        const char* line;
    } cases[] = {
        {false, ObjFrame::Standard, "\nf 1/1/1 2/2/2 3/3/3 \n"},
        {true, ObjFrame::Standard, "\nf 1/1/9 2/2/9 3/3/9 \n"},
        {false, ObjFrame::Classic, "\nf 3/1/3 2/2/2 1/3/1 \n"},
        {true, ObjFrame::Classic, "\nf 3/1/9 2/2/9 1/3/9 \n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto doc = NewDoc();
        Model& m = doc->model;
        for (int i = 0; i < 8; ++i) AddVertex(m, static_cast<float>(i), 1, 0);
        AddPoly(m, {0, 1, 2}, c.flat ? PolyFlag::FlatShaded : 0);
        // WriteObjFile takes no frame argument, so the choice has to be in place before the call.
        const ObjFrameChoice frame(c.frame);
        ASSERT_EQ(Shown(WriteObjFile(doc->model, dir / "t.obj", AskUser)), 1);
        const std::string obj = ReadText(dir / "t.obj");
        // The line break at the start and the blank and line break at the end pin the whole line,
        // so an extra corner would not match.
        EXPECT_NE(obj.find(c.line), std::string::npos) << obj;
    }
}

TEST(ObjExportTest, AMaterialLineOnlyWhereTextureOrFinishChanges) {
    TempDir dir;
    auto doc = NewDoc();
    Model& m = doc->model;
    // The three points lie on one line, which does not matter here: the test looks at the
    // materials and not at the shape.
    for (int i = 0; i < 3; ++i) AddVertex(m, static_cast<float>(i), 1, 0);
    m.AddTexture("hull.pcx");
    m.AddTexture("deck.pcx");
    // Six polys give five material lines: hull, then nothing new for the flat one, hull-brushed,
    // deck-brushed, deck-shiny for both specular bits together, and deck-luminous, where Luminous
    // wins over Specular1.
    AddPoly(m, {0, 1, 2}, 0, 0);
    AddPoly(m, {0, 1, 2}, PolyFlag::FlatShaded, 0);  // flat shading is no finish
    AddPoly(m, {0, 1, 2}, PolyFlag::Specular2, 0);
    AddPoly(m, {0, 1, 2}, PolyFlag::Specular2, 1);
    AddPoly(m, {0, 1, 2}, PolyFlag::Specular1 | PolyFlag::Specular2, 1);
    AddPoly(m, {0, 1, 2}, PolyFlag::Luminous | PolyFlag::Specular1, 1);
    ASSERT_EQ(Shown(WriteObjFile(doc->model, dir / "t.obj", AskUser)), 1);
    const std::string obj = ReadText(dir / "t.obj");
    EXPECT_EQ(CountOf(obj, "usemtl"), 5u);
    // The line break ends each name, since "usemtl hull" alone would also match "usemtl
    // hull-brushed".
    const size_t a = obj.find("usemtl hull\n"), b = obj.find("usemtl hull-brushed\n"),
                 c = obj.find("usemtl deck-brushed\n"), d = obj.find("usemtl deck-shiny\n"),
                 e = obj.find("usemtl deck-luminous\n");
    // A name that is not found gives npos, the largest value, so it fails the comparison with the
    // next one. The last has no next one and needs its own check.
    EXPECT_TRUE(a < b && b < c && c < d && d < e && e != std::string::npos) << obj;
    // Every texture gets its five finishes, each naming the whole file.
    const std::string mtl = ReadText(dir / "t.mtl");
    EXPECT_NE(mtl.find(FiveMaterials("deck", "map_Kd deck.pcx\n")), std::string::npos);
    EXPECT_EQ(CountOf(mtl, "newmtl"), 10u);  // no untextured materials: every poly has a texture
}

TEST(ObjExportTest, FileNamesComeFromTheDirectoryAndTheNameBeforeTheExtension) {
    const struct {
        const char* path;
        const char* directory;
        const char* base;
    } cases[] = {
        {"D:\\out\\ship.OBJ", "D:\\out\\", "ship"},
        {"/models/ship.obj", "/models/", "ship"},
        {"ship.obj", "", "ship"},
        {"/a/ship.old.obj", "/a/", "ship.old"},
        {"/in.obj/ship", "/in.obj/", "ship"},  // the extension of a folder does not count
        {"/m\\x/ship.obj", "/m\\x/", "ship"},  // '/' wins over '\'
    };
    for (const auto& c : cases) {
        // Both spellings of the extension are handed in. One extension at most comes off the end,
        // so "ship.old.obj" keeps "ship.old".
        const ExportPath p = SplitExportPath(c.path, ".obj", ".OBJ");
        EXPECT_EQ(p.directory, c.directory) << c.path;
        EXPECT_EQ(p.base, c.base) << c.path;
    }
    TempDir dir;
    auto doc = NewDoc();
    ASSERT_EQ(Shown(WriteObjFile(doc->model, dir / "ship.OBJ", AskUser)), 1);
    // The name is put together again from directory and base, so an upper-case extension comes out
    // in lower case.
    EXPECT_TRUE(FileExists(dir / "ship.obj"));
    // The library is named without its folder, so the pair can be moved together.
    EXPECT_NE(ReadText(dir / "ship.obj").find("mtllib ship.mtl\n"), std::string::npos);
    // No textures and no polys: the library holds its header only.
    EXPECT_EQ(ReadText(dir / "ship.mtl"), "#\n# ship Material Library exported by Quarn 1.6\n#\n\n");
}

TEST(ObjExportTest, FailuresAreReportedAndKeepTheOldPair) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = NewDoc();
    // The file name alone has 4100 characters, so the path is too long wherever the temporary
    // folder lies.
    const std::string longPath = dir / (std::string(4096, 'a') + ".obj");
    EXPECT_EQ(Shown(WriteObjFile(doc->model, longPath, AskUser)), 0);
    EXPECT_EQ(Shown(WriteObjFile(doc->model, dir / "missing/ship.obj", AskUser)), 0);
    // The OBJ file names its library on one mtllib line, which a line break in the name would cut
    // in two.
    EXPECT_EQ(Shown(WriteObjFile(doc->model, dir / "two\nlines.obj", AskUser)), 0);
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Save Failed: file name too long");
    EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(boxes.Boxes()[1].text, "Save Failed: Quarn could not open the file for writing");
    EXPECT_EQ(boxes.Boxes()[2].text,
              "Save Failed: an OBJ file cannot name a material library whose name holds a line break");
    EXPECT_FALSE(FileExists(dir / "two\nlines.obj"));

    // A folder where the library should go: the export fails and the model
    // beside it stays as it was.
    WriteText(dir / "ship.obj", "old model");
    // A folder of that name cannot be replaced by a file, whatever rights the test runs with.
    std::filesystem::create_directory(dir / "ship.mtl");
    // Drops the three earlier boxes, so that the count below is of this failure alone.
    boxes.ClearBoxes();
    EXPECT_EQ(Shown(WriteObjFile(doc->model, dir / "ship.obj", AskUser)), 0);
    EXPECT_EQ(ReadText(dir / "ship.obj"), "old model");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Save Failed: Quarn could not open the file for writing");
}

// A full model of 8-corner polys reads back as six triangles each: too
// many to open, so the user is asked first.  A full model of quads is not.
TEST(ObjExportTest, AModelTheReaderCouldNotTakeBackIsWrittenOnlyAfterAWarning) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = NewDoc();
    Model& m = doc->model;
    // The bits of i give the corners of a unit cube; 5, for example, is (1, 0, 1). All the polys
    // share these eight vertices, so the poly count is what reaches its limit.
    for (int i = 0; i < 8; ++i) AddVertex(m, float(i % 2), float(i / 2 % 2), float(i / 4));
    for (int p = 0; p < kMaxPolys; ++p) AddPoly(m, {0, 1, 3, 2, 6, 7, 5, 4});
    // 16384 polys with eight corners make six triangles each, 98304 in all.
    const std::string warning = "The OBJ file will hold 98304 triangles, more than Quarn can read back";

    // Has to be queued before the export, which asks while it runs. Cancel gives the same result 0
    // as a failure, and no file is made.
    boxes.Queue(MessageAnswer::Cancel);
    EXPECT_EQ(Shown(WriteObjFile(doc->model, dir / "full.obj", AskUser)), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, warning);
    EXPECT_EQ(boxes.Boxes()[0].caption, "WARNING");
    EXPECT_FALSE(FileExists(dir / "full.obj"));

    boxes.ClearBoxes();
    EXPECT_EQ(Shown(WriteObjFile(doc->model, dir / "full.obj", AskUser)), 1);  // answered OK
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, warning);
    auto back = NewDoc();
    EXPECT_EQ(back->ApplyRead(ReadModelFile(dir / "full.obj")), 0);  // as the warning said

    // Keeps the first four corners, one side of the cube. A quad is read back as one poly, so the
    // count lands exactly on kMaxPolys, which is still allowed.
    for (int p = 0; p < kMaxPolys; ++p) m.polys[p].count = 4;
    boxes.ClearBoxes();
    EXPECT_EQ(Shown(WriteObjFile(doc->model, dir / "quads.obj", AskUser)), 1);
    EXPECT_TRUE(boxes.Boxes().empty());
    // The document that refused the full model is used again here, so a refused read must leave it
    // able to take another.
    EXPECT_EQ(back->ApplyRead(ReadModelFile(dir / "quads.obj")), 1);
    EXPECT_EQ(back->model.polyCount, kMaxPolys);
}

TEST(ObjExportTest, LongPathsAreWrittenUpToTheSystemsLimit) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = NewDoc();
    // The folder name has 250 characters and the file name 204, both within the 255 that file
    // systems commonly allow for one name. Only a limit on the whole path could refuse this, and
    // that path is longer than 455.
    const std::string folder = dir / std::string(250, 'f');
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/" + std::string(200, 's') + ".obj";
    ASSERT_GT(path.size(), 455u);
    EXPECT_EQ(Shown(WriteObjFile(doc->model, path, AskUser)), 1);
    EXPECT_TRUE(FileExists(folder + "/" + std::string(200, 's') + ".mtl"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

namespace {

TEST(ObjExportTest, AnExportThatRunsOutOfRoomKeepsTheOldFile) {
    TempDir dir;
    HeadlessMessages boxes;
    auto doc = NewDoc();
    BuildSmallModel(doc->model);
    const std::string path = dir / "ship.obj";
    const std::string old = "# the file that was here before\n";
    {
        // The old file is written before the limit is set, so that it is complete on disk when the
        // export starts.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(old.c_str(), f);
        std::fclose(f);
    }
    // No file may grow past a few bytes: the export runs out of room part way
    // through, as on a full disk.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the export can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays as saved, so the process may raise the
    // soft limit again without special rights.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit holds for every file this process
    // writes, including test output sent to a file.
    const int result = Shown(WriteObjFile(doc->model, path, AskUser));
    // The limit goes back before the signal handler does, so the default action is never in force
    // while the small limit is.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Save Failed: Quarn could not write the whole file");
    EXPECT_EQ(ReadText(path), old);
    // Counts everything in the folder. The old ship.obj is the one entry allowed, so a library
    // left from the failed export would show up as well.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

}  // namespace
