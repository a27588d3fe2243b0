// Each hostile shape is opened by the real program in a child process held to
// 10 s of CPU and 1 GB of address space.  A reader that is linear in its
// input finishes such a file in well under a second; one that is quadratic
// needs minutes and is stopped by the limit, which the test reports with the
// shape's name.  The wall-clock guard catches a read that blocks instead.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "hostile/HostileCorpus.h"

namespace {

constexpr rlim_t kCpuSeconds = 10;
constexpr rlim_t kAddressBytes = rlim_t{1} << 30;
constexpr int kWallSeconds = 30;

struct Outcome {
    bool finished = false;  // exited by itself (not by a signal or the guard)
    int status = -1;        // its exit status when it finished
    int signal = 0;
    double seconds = 0;
    long maxRssKb = 0;
    std::string err;        // what it wrote on standard error
};

class Scratch {
public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarn-hostile-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        path_ = made ? made : pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

void WriteCorpus(const std::string& dir, const hostile::Corpus& c) {
    for (const hostile::File& f : c.files) {
        std::ofstream out(dir + "/" + f.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
    }
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `quarn dump FILE` in `dir` under the limits.
Outcome Open(const std::string& dir, const std::string& file) {
    const std::string errPath = dir + "/stderr.txt";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(125);
        const rlimit cpu{kCpuSeconds, kCpuSeconds};
        const rlimit as{kAddressBytes, kAddressBytes};
        setrlimit(RLIMIT_CPU, &cpu);
        setrlimit(RLIMIT_AS, &as);
        const int out = open("/dev/null", O_WRONLY);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        execl(QUARN_BINARY, QUARN_BINARY, "dump", file.c_str(), static_cast<char*>(nullptr));
        _exit(126);
    }
    Outcome o;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(kWallSeconds)) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            o.err = "still running after " + std::to_string(kWallSeconds) + " s (blocked?)";
            return o;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.maxRssKb = usage.ru_maxrss;
    o.err = Slurp(errPath);
    if (o.err.size() > 600) o.err = o.err.substr(0, 600) + "...";
    if (WIFEXITED(status)) {
        o.finished = true;
        o.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        o.signal = WTERMSIG(status);
    }
    return o;
}

struct Shape {
    const char* name;
    std::function<hostile::Corpus()> make;
};

std::string ShapeName(const testing::TestParamInfo<Shape>& info) { return info.param.name; }
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

class HostileFilesTest : public testing::TestWithParam<Shape> {};

TEST_P(HostileFilesTest, OpensOrIsRefusedWithinTheLimits) {
    Scratch dir;
    const hostile::Corpus corpus = GetParam().make();
    WriteCorpus(dir.Path(), corpus);
    const Outcome o = Open(dir.Path(), corpus.open);
    std::printf("%-28s %8.3f s %8ld KiB peak\n", GetParam().name, o.seconds, o.maxRssKb);
    EXPECT_TRUE(o.finished) << GetParam().name << ": stopped by signal " << o.signal << "; " << o.err;
    EXPECT_TRUE(o.status == 0 || o.status == 1) << GetParam().name << ": exit status " << o.status << "; " << o.err;
}

constexpr size_t kMB = size_t{1} << 20;

INSTANTIATE_TEST_SUITE_P(
    Shapes, HostileFilesTest,
    testing::Values(
        Shape{"ObjRepeatedForeignLibrary", [] { return hostile::ObjRepeatedForeignLibrary(64 * 1024); }},
        Shape{"ObjRepeatedLibrary", [] { return hostile::ObjRepeatedLibrary(16 * kMB); }},
        Shape{"ObjNamelessLibraries", [] { return hostile::ObjNamelessLibraries(16 * kMB); }},
        Shape{"ObjManyMaterials", [] { return hostile::ObjManyMaterials(16 * kMB); }},
        Shape{"ObjContinuationChain", [] { return hostile::ObjContinuationChain(16 * kMB); }},
        Shape{"ObjOneCornerFaces", [] { return hostile::ObjOneCornerFaces(16 * kMB); }},
        Shape{"ThreeDsSmoothingFan", [] { return hostile::ThreeDsSmoothingFan(16 * kMB); }},
        Shape{"ThreeDsManyGroups", [] { return hostile::ThreeDsManyGroups(4 * kMB); }},
        Shape{"ThreeDsManyEmptyChunks", [] { return hostile::ThreeDsManyEmptyChunks(64 * kMB); }},
        Shape{"ThreeDsDeepNesting", [] { return hostile::ThreeDsDeepNesting(16 * kMB); }},
        Shape{"NativeManySurfaces", [] { return hostile::NativeManySurfaces(64 * kMB); }},
        Shape{"NativeBigDeclaredTexture", [] { return hostile::NativeBigDeclaredTexture(0, 1); }},
        Shape{"NativeBigDeclaredTexture3", [] { return hostile::NativeBigDeclaredTexture(0, 3); }},
        Shape{"NativeTextureFromProc", [] { return hostile::NativeSpecialTexture("/proc/kmsg"); }},
        Shape{"NativeTextureFromZero", [] { return hostile::NativeSpecialTexture("/dev/zero"); }}),
    ShapeName);

}  // namespace
