#include "files/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/FileCalls.h"

namespace {

// Reads of a whole file go in pieces of this size once past its stated size.
constexpr size_t kProbeBytes = 1;

}  // namespace

int OpenRegularFile(const std::string& path, ReadResult* why, FileCalls* callsOrNull) {
    FileCalls& calls = callsOrNull ? *callsOrNull : SystemFileCalls();
    ReadResult dummy;
    ReadResult& reason = why ? *why : dummy;
    if (path.empty()) {
        reason = ReadResult::CannotOpen;
        return -1;
    }
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a
    // writer that may never come.
    const int fd = calls.OpenAt(AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0);
    if (fd < 0) {
        reason = errno == ENXIO ? ReadResult::NotRegular : ReadResult::CannotOpen;
        return -1;
    }
    struct stat st = {};
    if (calls.Fstat(fd, st) != 0 || !S_ISREG(st.st_mode)) {
        calls.Close(fd);
        reason = ReadResult::NotRegular;
        return -1;
    }
    // Reads of a regular file never block; the flag is dropped so that the
    // stream functions see an ordinary descriptor.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    reason = ReadResult::Ok;
    return fd;
}

std::FILE* OpenRegularStream(const std::string& path, ReadResult* why) {
    const int fd = OpenRegularFile(path, why);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        if (why) *why = ReadResult::CannotOpen;
    }
    return f;
}

ReadResult ReadRegularFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes,
                           FileCalls* callsOrNull) {
    FileCalls& calls = callsOrNull ? *callsOrNull : SystemFileCalls();
    out.clear();
    ReadResult result = ReadResult::Ok;
    const int fd = OpenRegularFile(path, &result, &calls);
    if (fd < 0) return result;
    struct stat st = {};
    if (calls.Fstat(fd, st) != 0 || st.st_size < 0) {
        calls.Close(fd);
        return ReadResult::ReadFailed;
    }
    const auto size = static_cast<uint64_t>(st.st_size);
    // A kernel file such as /proc/kmsg passes as regular, states no size and
    // then waits for data: read without blocking, it answers at once.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    if (size > maxBytes) {
        calls.Close(fd);
        return ReadResult::TooLarge;
    }
    // The file's stated size, then one byte more that must not be there.
    out.resize(static_cast<size_t>(size) + kProbeBytes);
    size_t have = 0;
    while (have < out.size()) {
        const ssize_t n = calls.Read(fd, out.data() + have, out.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            result = ReadResult::NotRegular;
            break;
        }
        if (n < 0) {
            result = ReadResult::ReadFailed;
            break;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    calls.Close(fd);
    if (result == ReadResult::Ok && have > size) result = ReadResult::NotRegular;
    // Shorter than stated: the file shrank while it was read; what was there
    // is what the file holds now.
    if (result != ReadResult::Ok) {
        out.clear();
        return result;
    }
    out.resize(have);
    return ReadResult::Ok;
}
