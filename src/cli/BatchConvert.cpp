// quarn convert [--answer ok|cancel] --to EXT -o FOLDER [--jobs N] FILE...:
// many files converted at once.  Each file is converted by a child process
// running this program's own `quarn convert IN OUT`, so every conversion
// has a document, a palette and a message handler of its own and the
// result of each is exactly what the one-file form gives, but for the names
// of the pictures a model carried inside itself: the members write them into
// one folder at once, so each member is given a tag of its own before any
// runs (`--image-prefix TAG`), and its pictures' names start with it
// ("ship+skin.png"); no member can then take another's, whatever the order
// the members end in.  Their messages are passed on a line at a time, each
// prefixed by the file's name.

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/ConvertTargets.h"
#include "cli/SelfPath.h"
#include "cli/Subcommands.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kMaxJobs = 256;
constexpr size_t kMaxTag = 16;

// What Parse makes of the command line. The answer points at a literal or into argv and is not a
// copy, so argv must stay as it is until the last child has been started.
struct BatchArgs {
    const char* answer = "ok";
    std::string extension;
    std::string folder;
    int jobs = 0;  // 0: one per processor
    std::vector<std::string> files;
};

struct Conversion {
    std::string in, out;
    std::string tag;  // what the names of its embedded pictures start with
    pid_t pid = -1;
    int fd = -1;
    std::string partial;  // a line not yet ended
    bool failed = false;
    std::string why;  // when it failed before it ran
};

int Usage(const std::string& problem) {
    std::fprintf(stderr, "quarn convert: %s\n", problem.c_str());
    PrintFullUsage(stderr);
    return kExitUsage;
}

// Answers 0 when the arguments are good, else the exit status.
int Parse(int argc, char** argv, BatchArgs& args) {
    bool haveTo = false, haveFolder = false;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--answer" || a == "--to" || a == "-o" || a == "--jobs") {
            if (!value) return Usage(a + " needs a value");
            ++i;
        }
        if (a == "--answer") {
            if (std::strcmp(value, "ok") != 0 && std::strcmp(value, "cancel") != 0)
                return Usage("--answer takes ok or cancel, not \"" + std::string(value) + "\"");
            args.answer = value;
        } else if (a == "--to") {
            std::string ext = value;
            if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
            for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!FindConvertTarget(ext))
                return Usage("--to takes " + AvailableConvertTargets() + ", not \"" + value + "\"");
            args.extension = ext;
            haveTo = true;
        } else if (a == "-o") {
            args.folder = value;
            haveFolder = true;
        } else if (a == "--jobs") {
            char* end = nullptr;
            const long n = std::strtol(value, &end, 10);
            if (!*value || *end || n < 1 || n > kMaxJobs)
                return Usage("--jobs takes 1 to 256, not \"" + std::string(value) + "\"");
            args.jobs = static_cast<int>(n);
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage("unknown option \"" + a + "\"");
        } else {
            args.files.push_back(a);
        }
    }
    if (!haveTo) return Usage("--to EXT is required with -o");
    if (!haveFolder || args.folder.empty()) return Usage("-o FOLDER is required with --to");
    if (args.files.empty()) return Usage("no files given");
    return 0;
}

// The affinity mask is asked first, so a process confined to 2 of 16 processors runs 2 jobs. The
// answer is at least 1, because with 0 Run could start nothing and would loop forever.
int Processors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

// A name the one-file form cannot take for an option.
std::string AsArgument(const std::string& path) { return !path.empty() && path[0] == '-' ? "./" + path : path; }

bool TagCharacter(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; }

// The output's stem made a tag, "-2", "-3"... added while an earlier member
// has it.
std::string TagFor(const std::string& stem, std::set<std::string>& tags) {
    std::string base;
    for (unsigned char c : stem) base += TagCharacter(c) ? static_cast<char>(c) : '_';
    if (base.empty()) base = "model";
    if (base.size() > kMaxTag) base.resize(kMaxTag);
    std::string tag = base;
    for (int n = 2; !tags.insert(tag).second; ++n) {
        const std::string suffix = "-" + std::to_string(n);
        tag = base.substr(0, std::min(base.size(), kMaxTag - suffix.size())) + suffix;
    }
    return tag;
}

// The jobs in the order given, each with its tag; a file whose result would
// overwrite an earlier one's is not converted.
std::vector<Conversion> Plan(const BatchArgs& args) {
    std::vector<Conversion> plan;
    std::map<std::string, std::string> taken;
    std::set<std::string> tags;
    for (const std::string& in : args.files) {
        Conversion c;
        c.in = in;
        c.out = (fs::path(args.folder) / fs::path(in).stem()).string() + "." + args.extension;
        const std::string key = fs::weakly_canonical(c.out).string();
        auto [at, fresh] = taken.emplace(key, in);
        if (!fresh) {
            c.failed = true;
            c.why = "would write " + c.out + " too, as \"" + at->second + "\" does";
        } else {
            c.tag = TagFor(fs::path(in).stem().string(), tags);
        }
        plan.push_back(std::move(c));
    }
    return plan;
}

class Batch {
public:
    Batch(const BatchArgs& args, std::vector<Conversion> plan)
        : args_(args), plan_(std::move(plan)), progress_(isatty(STDERR_FILENO) == 1) {}

    int Run() {
        const std::string self = RunningProgramPath();
        const int jobs = args_.jobs ? args_.jobs : Processors();
        for (Conversion& c : plan_)
            if (c.failed) Report(c, c.why);
        size_t next = 0;
        std::vector<Conversion*> running;
        ShowProgress();
        while (next < plan_.size() || !running.empty()) {
            while (static_cast<int>(running.size()) < jobs && next < plan_.size()) {
                Conversion& c = plan_[next++];
                // Files refused by Plan take no slot but are counted, so that the progress still
                // reaches the total.
                if (c.failed) {
                    ++done_;
                    continue;
                }
                if (Start(self, c))
                    running.push_back(&c);
                else
                    Finish(c, false);
            }
            // Every file taken in this round was refused or failed to start. Polling an empty set
            // without a timeout would never return.
            if (running.empty()) continue;
            Wait(running);
        }
        ClearProgress();
        return Summary();
    }

private:
    bool Start(const std::string& self, Conversion& c) {
        int pipeEnds[2];
        if (self.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0) {
            Report(c, "could not start a conversion: " + std::string(std::strerror(errno)));
            return false;
        }
        const std::string in = AsArgument(c.in), out = AsArgument(c.out);
        const pid_t pid = fork();
        if (pid < 0) {
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            Report(c, "could not start a conversion: " + std::string(std::strerror(errno)));
            return false;
        }
        if (pid == 0) {
            const int none = open("/dev/null", O_RDONLY);
            if (none >= 0) dup2(none, STDIN_FILENO);
            dup2(pipeEnds[1], STDOUT_FILENO);
            dup2(pipeEnds[1], STDERR_FILENO);
            const char* argv[] = {self.c_str(), "convert",      "--answer", args_.answer, "--image-prefix",
                                  c.tag.c_str(), in.c_str(), out.c_str(),  nullptr};
            execv(self.c_str(), const_cast<char* const*>(argv));
            _exit(127);
        }
        close(pipeEnds[1]);
        c.pid = pid;
        c.fd = pipeEnds[0];
        return true;
    }

    // Passes on what the running conversions print and reaps those that end.
    void Wait(std::vector<Conversion*>& running) {
        // fds[i] belongs to running[i], which is why ended conversions are erased after the loop
        // and not inside it.
        std::vector<pollfd> fds;
        for (Conversion* c : running) fds.push_back({c->fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) return;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            Conversion& c = *running[i];
            char buffer[4096];
            // One read for each ready child in a round, so a child that prints a lot cannot hold
            // up the others; what is left makes the next poll return at once.
            const ssize_t n = read(c.fd, buffer, sizeof buffer);
            if (n > 0) {
                Pass(c, std::string(buffer, static_cast<size_t>(n)));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            close(c.fd);
            c.fd = -1;
            // The added newline pushes out a last line that the child did not end itself.
            if (!c.partial.empty()) Pass(c, "\n");
            int raw = 0;
            while (waitpid(c.pid, &raw, 0) < 0 && errno == EINTR) {
            }
            // Only a normal exit with status 0 is a success. A child killed by a signal may have
            // printed nothing, so that case gets a line of its own.
            const bool ok = WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
            if (WIFSIGNALED(raw)) Report(c, "ended by signal " + std::to_string(WTERMSIG(raw)));
            Finish(c, ok);
        }
        std::erase_if(running, [](const Conversion* c) { return c->fd < 0; });
    }

    // Every whole line, prefixed by the file's name.
    void Pass(Conversion& c, const std::string& text) {
        c.partial += text;
        size_t start = 0;
        // Text arrives in pieces that need not end at a line: with "ab" held, "c\nde" prints "abc"
        // and leaves "de" for the next call.
        for (size_t end; (end = c.partial.find('\n', start)) != std::string::npos; start = end + 1)
            Say(c.in + ": " + c.partial.substr(start, end - start));
        c.partial.erase(0, start);
    }

    void Report(const Conversion& c, const std::string& text) { Say(c.in + ": " + text); }

    // The progress line has no newline, so it is wiped before the message and drawn again beneath
    // it.
    void Say(const std::string& line) {
        ClearProgress();
        std::fprintf(stderr, "%s\n", line.c_str());
        ShowProgress();
    }

    void Finish(Conversion& c, bool ok) {
        c.failed = !ok;
        ++done_;
        ShowProgress();
    }

    void ShowProgress() {
        if (!progress_) return;
        std::fprintf(stderr, "\rquarn convert: %zu of %zu done\033[K", done_, plan_.size());
        std::fflush(stderr);
    }

    void ClearProgress() {
        if (!progress_) return;
        std::fputs("\r\033[K", stderr);
    }

    // Goes through the plan and not the order of finishing, so failures are listed as the files
    // were given, those refused before the start included.
    int Summary() const {
        std::vector<const Conversion*> failed;
        for (const Conversion& c : plan_)
            if (c.failed) failed.push_back(&c);
        if (failed.empty()) return kExitOk;
        std::fprintf(stderr, "quarn convert: %zu of %zu failed:\n", failed.size(), plan_.size());
        for (const Conversion* c : failed) std::fprintf(stderr, "  %s\n", c->in.c_str());
        return kExitFailed;
    }

    const BatchArgs& args_;
    std::vector<Conversion> plan_;
    const bool progress_;
    size_t done_ = 0;
};

}  // namespace

bool IsImagePrefix(const char* tag) {
    const size_t n = std::strlen(tag);
    if (n == 0 || n > kMaxTag) return false;
    for (size_t i = 0; i < n; ++i)
        if (!TagCharacter(static_cast<unsigned char>(tag[i]))) return false;
    return true;
}

// Either option is enough, so that Parse can name the one that is missing.
bool IsBatchConvert(int argc, char** argv) {
    for (int i = 0; i < argc; ++i)
        if (std::strcmp(argv[i], "--to") == 0 || std::strcmp(argv[i], "-o") == 0) return true;
    return false;
}

int RunBatchConvert(int argc, char** argv) {
    BatchArgs args;
    if (const int status = Parse(argc, argv, args)) return status;
    struct stat folder {};
    if (stat(args.folder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        std::fprintf(stderr, "quarn convert: \"%s\" is not a folder\n", args.folder.c_str());
        return kExitFailed;
    }
    Batch batch(args, Plan(args));
    return batch.Run();
}
