// quarn thumbnail IN OUT.png SIZE: the picture a file manager shows for a
// model.  It is run on every model in a folder, downloaded ones too, often
// in a sandbox that shows it the model file alone (renamed, no textures
// beside it): so it reads the file and the textures beside it, writes only
// OUT, runs under the command limits, and says nothing when it succeeds.
// Polys whose texture cannot be had are drawn in their own colours.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "cli/RenderJob.h"
#include "cli/ResourceLimits.h"
#include "cli/Subcommands.h"
#include "views/Turntable.h"

namespace {

constexpr char kCommand[] = "quarn thumbnail";
// File managers ask for 128 to 1024 pixels; larger is refused.
constexpr int kMaxThumbnailSide = 4096;

int Wrong(const char* what) {
    std::fprintf(stderr, "%s: %s\n", kCommand, what);
    PrintFullUsage(stderr);
    return 2;
}

// Texture names inside a model are looked up from the current folder; the
// thumbnailer works in the model's own, so that the textures it reads are
// the ones beside the model, wherever the file manager started it.  The
// paths are made absolute first.
bool MoveBesideModel(RenderJob& job) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path in = fs::absolute(job.file, error);
    if (error) return false;
    const fs::path out = fs::absolute(job.out, error);
    if (error) return false;
    job.file = in.string();
    job.out = out.string();
    return chdir(in.parent_path().c_str()) == 0;
}

bool ParseSide(const char* text, int& side) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end || v < 1 || v > kMaxThumbnailSide) return false;
    side = static_cast<int>(v);
    return true;
}

}  // namespace

int RunThumbnail(int argc, char** argv) {
    if (argc != 3) return Wrong("thumbnail takes IN OUT.png SIZE");
    RenderJob job;
    job.file = argv[0];
    job.out = argv[1];
    if (job.file.empty() || job.out.empty()) return Wrong("thumbnail takes IN OUT.png SIZE");
    if (!ParseSide(argv[2], job.width)) return Wrong("SIZE must be 1 to 4096 pixels");
    job.height = job.width;
    job.kind = ViewKind::Perspective;
    job.haveMode = true;
    job.mode = RenderMode::Textured;
    job.camera.haveOrbit = true;
    job.camera.yaw = kOverviewAngles.yaw;
    job.camera.pitch = kOverviewAngles.pitch;
    job.camera.fit = true;
    job.label = false;
    // Message boxes (a missing texture, unused vertices) would be logged by
    // the file manager for every file: they are answered and kept quiet.
    job.messages = nullptr;
    if (!MoveBesideModel(job)) {
        std::fprintf(stderr, "%s: could not open \"%s\"\n", kCommand, argv[0]);
        return 1;
    }
    LimitResourcesForPicture(kCommand, job.width, job.height);
    try {
        return RunRenderJob(job, kCommand);
    } catch (const std::bad_alloc&) {
        return ReportMemoryLimit(kCommand);
    }
}
