#pragma once
// Small PCX fixtures built byte by byte, and a scratch folder for them.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A folder of its own for each test, removed afterwards (tests run as
// separate processes in parallel).  Its path is kept short, so that the
// files in it fit a model's 31-character texture names.
class ScratchDir {
public:
    ScratchDir() {
        static int made = 0;
        path_ = std::filesystem::path("/tmp") / ("qs" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 128-byte header with the fields a reader looks at.
inline std::vector<uint8_t> PcxHeader(int xmin, int ymin, int xmax, int ymax, int planes, int bytesPerLine) {
    std::vector<uint8_t> h(128, 0);
    auto word = [&h](int at, int v) {
        h[static_cast<size_t>(at)] = static_cast<uint8_t>(v & 0xFF);
        h[static_cast<size_t>(at) + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    };
    h[0] = 10, h[1] = 5, h[2] = 1, h[3] = 8;
    word(4, xmin), word(6, ymin), word(8, xmax), word(10, ymax);
    h[65] = static_cast<uint8_t>(planes);
    word(66, bytesPerLine);
    return h;
}

// An 8-bit file: header, the given encoded data, marker and a palette whose
// entry i is (i, 255 - i, i / 2).
inline std::vector<uint8_t> PcxFile8(int width, int height, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> f = PcxHeader(0, 0, width - 1, height - 1, 1, width);
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
        f.push_back(static_cast<uint8_t>(i));
        f.push_back(static_cast<uint8_t>(255 - i));
        f.push_back(static_cast<uint8_t>(i / 2));
    }
    return f;
}
