// quarn_soak: random sessions for a chosen time (make soak), each played in a
// child process so that a crash or a sanitizer report is caught like a
// broken invariant.  A failing session is shrunk (delta debugging over its
// lines while the same failure persists) and kept as a script that
// `quarn run` replays.
//
//   quarn_soak [--time SECONDS] [--out DIR] [--seed N]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "soak/SoakSession.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    std::string kind;  // "" passed; an invariant; "crash" for a signal or a sanitizer exit
    std::string text;
    int line = 0;
};

// Plays the script in a fresh folder inside a child process.
Outcome RunChild(const std::vector<std::string>& lines, const fs::path& work) {
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path report = work / "report.txt";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        fs::current_path(work);
        const soak::Failure f = soak::PlayChecked(lines);
        if (f) {
            std::ofstream(report) << f.kind << "\n" << f.line << "\n" << f.text << "\n";
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome out;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return out;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        std::ifstream in(report);
        std::string line;
        std::getline(in, out.kind);
        std::getline(in, line);
        out.line = std::atoi(line.c_str());
        std::getline(in, out.text);
        return out;
    }
    out.kind = "crash";
    out.text = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                   : "exit " + std::to_string(WEXITSTATUS(status)) + " (a sanitizer report above)";
    return out;
}

// Delta debugging: removes chunks of lines, halving the chunk size, while
// the same kind of failure persists.
std::vector<std::string> Shrink(std::vector<std::string> lines, const std::string& kind, const fs::path& work,
                                int budget) {
    for (size_t chunk = lines.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
        bool removed = true;
        while (removed && budget > 0) {
            removed = false;
            for (size_t at = 0; at < lines.size() && budget > 0;) {
                std::vector<std::string> shorter(lines.begin(), lines.begin() + static_cast<long>(at));
                shorter.insert(shorter.end(), lines.begin() + static_cast<long>(std::min(lines.size(), at + chunk)),
                               lines.end());
                --budget;
                if (!shorter.empty() && RunChild(shorter, work).kind == kind) {
                    lines = std::move(shorter);
                    removed = true;
                } else {
                    at += chunk;
                }
            }
        }
        if (chunk == 1) break;
    }
    return lines;
}

void Keep(const fs::path& file, const std::vector<std::string>& lines, const Outcome& o, uint64_t seed) {
    std::ofstream out(file);
    out << "# soak seed " << seed << ": " << o.kind << " after line " << o.line + 2 << ": " << o.text
        << "\n# replay: quarn run " << file.filename().string() << " (in an empty folder)\n";
    for (const std::string& l : lines) out << l << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 300;
    fs::path outDir = "soak-failures";
    bool oneSeed = false;
    uint64_t seed = std::random_device{}() | (uint64_t{std::random_device{}()} << 32);
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--time") seconds = std::atof(argv[i + 1]);
        else if (a == "--out") outDir = argv[i + 1];
        else if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10), oneSeed = true;
        else {
            std::fprintf(stderr, "usage: quarn_soak [--time SECONDS] [--out DIR] [--seed N]\n");
            return 2;
        }
    }
    fs::create_directories(outDir);
    outDir = fs::absolute(outDir);
    const fs::path work = fs::temp_directory_path() / ("quarn-soak-" + std::to_string(getpid()));
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    long sessions = 0, lineCount = 0;
    std::map<std::string, int> kept;  // failures kept per kind and text start
    int failures = 0;
    do {
        const std::vector<std::string> lines = soak::MakeSession(seed);
        ++sessions;
        lineCount += static_cast<long>(lines.size());
        const Outcome o = RunChild(lines, work);
        if (!o.kind.empty()) {
            ++failures;
            const std::string key = o.kind + ":" + o.text.substr(0, 24);
            std::fprintf(stderr, "soak: seed %llu: %s after line %d: %s\n", static_cast<unsigned long long>(seed),
                         o.kind.c_str(), o.line, o.text.c_str());
            if (kept[key]++ < 3) {
                const std::vector<std::string> small = Shrink(lines, o.kind, work, 400);
                const Outcome again = RunChild(small, work);
                const fs::path file = outDir / ("seed-" + std::to_string(seed) + "-" + o.kind + ".txt");
                Keep(file, small, again.kind.empty() ? o : again, seed);
                std::fprintf(stderr, "soak: kept %zu lines in %s\n", small.size(), file.c_str());
            }
        }
        seed = std::mt19937_64(seed)();
    } while (!oneSeed && elapsed() < seconds);
    fs::remove_all(work);
    std::printf("soak: %ld sessions, %ld lines in %.0f s, %d failing\n", sessions, lineCount, elapsed(), failures);
    return failures ? 1 : 0;
}
