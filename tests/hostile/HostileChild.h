#pragma once
// Opens a hostile file with the real program in a child process held to
// 10 s of CPU and 1 GB of address space, with a wall-clock guard for a read
// that blocks instead; shared by the tests and the benchmarks.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "hostile/HostileCorpus.h"

// AddressSanitizer reserves terabytes of address space for its shadow, so a
// sanitised program is held to its processor time alone, and is given
// smaller files (it runs several times slower).
#if defined(__SANITIZE_ADDRESS__)
#define QUARN_HOSTILE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARN_HOSTILE_SANITIZED 1
#endif
#endif
#ifndef QUARN_HOSTILE_SANITIZED
#define QUARN_HOSTILE_SANITIZED 0
#endif

namespace hostile {

// What the sizes of the shapes are divided by in a sanitised build.
inline constexpr size_t kSizeDivisor = QUARN_HOSTILE_SANITIZED ? 8 : 1;

inline constexpr rlim_t kCpuSeconds = 10;
inline constexpr rlim_t kAddressBytes = rlim_t{1} << 30;
inline constexpr int kWallSeconds = 30;

struct Outcome {
    bool finished = false;  // exited by itself (not by a signal or the guard)
    int status = -1;        // its exit status when it finished
    int signal = 0;
    double seconds = 0;
    long maxRssKb = 0;
    std::string err;        // what it wrote on standard error (its start)
    size_t errBytes = 0;    // how much it wrote there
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

inline void WriteCorpus(const std::string& dir, const hostile::Corpus& c) {
    for (const hostile::File& f : c.files) {
        std::ofstream out(dir + "/" + f.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
    }
}

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `quarn dump FILE` in `dir` under the limits.
inline Outcome Open(const std::string& dir, const std::string& file) {
    const std::string errPath = dir + "/stderr.txt";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(125);
        const rlimit cpu{kCpuSeconds, kCpuSeconds};
        const rlimit as{kAddressBytes, kAddressBytes};
        setrlimit(RLIMIT_CPU, &cpu);
        if (!QUARN_HOSTILE_SANITIZED) setrlimit(RLIMIT_AS, &as);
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
    o.errBytes = o.err.size();
    if (o.err.size() > 600) o.err = o.err.substr(0, 600) + "...";
    if (WIFEXITED(status)) {
        o.finished = true;
        o.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        o.signal = WTERMSIG(status);
    }
    return o;
}

}  // namespace hostile
