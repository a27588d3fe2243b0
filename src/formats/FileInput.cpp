/*
 * Answers file look-ups from the real disk through one shared stateless object, which lives until
 * exit so that FileInput can point at it by default.
 */
#include "formats/FileInput.h"

#include <filesystem>
#include <system_error>

namespace {

class Disk : public FileLookup {
public:
    ReadResult Read(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) const override {
        return ReadRegularFile(path, out, maxBytes);
    }
    bool Exists(const std::string& path) const override {
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    }
};

}  // namespace

const FileLookup& DiskFiles() {
    static const Disk disk;
    return disk;
}
