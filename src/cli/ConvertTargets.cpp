#include "cli/ConvertTargets.h"

#include <vector>

#include "formats/FormatTable.h"

namespace {

// Every written extension of `format`, in its order.
void AddWords(const FileFormat& format, std::vector<std::string>& words) {
    if (!format.write) return;
    for (const char* e : format.extensions) words.push_back(e);
}

std::string Joined(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& w : words) {
        if (!joined.empty()) joined += '|';
        joined += w;
    }
    return joined;
}

// The other formats' words in the table's order, the native ones placed
// before the other formats' word number `nativeAt`.
std::string Words(size_t nativeAt) {
    std::vector<std::string> words;
    for (const FileFormat& f : FileFormats())
        if (!f.native) AddWords(f, words);
    std::vector<std::string> native;
    AddWords(NativeFileFormat(), native);
    words.insert(words.begin() + static_cast<std::ptrdiff_t>(std::min(nativeAt, words.size())), native.begin(),
                 native.end());
    return Joined(words);
}

}  // namespace

const FileFormat* FindConvertTarget(const std::string& word) {
    for (const FileFormat& f : FileFormats()) {
        if (!f.write) continue;
        for (const char* e : f.extensions)
            if (word == e) return &f;
    }
    return nullptr;
}

std::string AvailableConvertTargets() { return Words(0); }

std::string UsageConvertTargets() { return Words(1); }
