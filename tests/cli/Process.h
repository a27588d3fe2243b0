#pragma once
// Runs a program as a user would, without a shell in between: the exact
// arguments, the environment with some variables changed or removed, and
// what it wrote to standard output and standard error.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct ProcessOutcome {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// Variables mapped to a value are set, those mapped to nullopt removed.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline ProcessOutcome RunProcess(const std::vector<std::string>& args, const EnvChanges& env = {},
                                 const std::string& cwd = "") {
    const std::string base = std::filesystem::path(testing::TempDir()) /
                             ("quarn_proc_" + std::to_string(getpid()) + "_" + std::to_string(std::rand()));
    const std::string outPath = base + ".out", errPath = base + ".err";

    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (!env.count(name)) envText.push_back(entry);
    }
    for (const auto& [name, value] : env)
        if (value) envText.push_back(name + "=" + *value);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    ProcessOutcome r;
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(125);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int raw = 0;
    if (pid > 0 && waitpid(pid, &raw, 0) == pid)
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    r.out = ReadWhole(outPath);
    r.err = ReadWhole(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return r;
}

// The editor program built beside `quarn`.
inline std::string EditorBinary() {
    return (std::filesystem::path(QUARN_BINARY).parent_path() / "quarn-editor").string();
}
