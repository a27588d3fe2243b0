// A target the writer refuses to open (a pipe, a loop of links) is told in
// the words of the save, the surface export or the export that met it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "formats/ExportText.h"
#include "formats/FormatFixtures.h"
#include "formats/NativeFormat.h"

// Each target goes to all three writers, and each must fail with exactly one error that names the
// cause. WriteExportFiles is expected to use the words of the save, not those of the surface
// export.
TEST(WriteRefusalTest, PipesAndLinkLoopsAreNamedByTheWriterThatMetThem) {
    TempDir dir;
    // Nothing reads from this pipe, so an ordinary blocking open for writing would wait for a
    // reader and hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // A link may name a target that does not exist yet, so loop-a can be made before loop-b closes
    // the circle.
    ASSERT_EQ(::symlink((dir / "loop-b").c_str(), (dir / "loop-a").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "loop-a").c_str(), (dir / "loop-b").c_str()), 0);
    Model model;
    SurfaceIds ids;
    const Surface surface(model, ids, "default", 0);
    const struct {
        const char* target;
        const char* save;
        const char* surfaceExport;
    } cases[] = {
        {"pipe", "Save Failed: the file is a device, pipe or socket, not a regular file",
         "Export Failed:  the file is a device, pipe or socket, not a regular file"},
        {"loop-a", "Save Failed: the file name is a loop of symbolic links",
         "Export Failed:  the file name is a loop of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string path = dir / c.target;
        const FileWrite saved = WriteNativeModel(model, {&surface}, path);
        const FileWrite exported = WriteNativeSurface(model, surface, path);
        const FileWrite text = WriteExportFiles(std::vector<std::pair<std::string, std::string>>{{path, "v 0 0 0\n"}});
        for (const FileWrite* w : {&saved, &exported, &text}) {
            EXPECT_FALSE(w->written);
            // A wrong count has to end the test here, because messages[0] is read next and again
            // after the loop.
            ASSERT_EQ(w->messages.size(), 1u);
            EXPECT_EQ(w->messages[0].Caption(), "ERROR");
        }
        EXPECT_EQ(saved.messages[0].Text(), c.save);
        EXPECT_EQ(exported.messages[0].Text(), c.surfaceExport);
        EXPECT_EQ(text.messages[0].Text(), c.save);
    }
}
