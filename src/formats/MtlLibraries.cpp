#include "formats/MtlLibraries.h"

#include <cstdint>
#include <vector>

#include "formats/PathParts.h"

void MtlLibraries::Name(const std::string& folder, std::string_view name, ObjMaterialTable& table,
                        FileMessages& messages) {
    std::string key(name);
    if (named_.count(key)) return;
    // Past the limit a name is not kept either, so the names held stay
    // bounded however many the file gives.
    if (named_.size() >= kMaxLibraries) {
        messages.push_back({.id = MessageId::OpenTooManyLibraries});
        return;
    }
    named_.insert(key);
    std::vector<uint8_t> bytes;
    const ReadResult result = beside_.Read(folder + key, bytes, bytesLeft_);
    if (result != ReadResult::Ok) {
        // One library alone past the budget is told as it always was; the
        // new text is for the libraries that shared it out.
        const bool shared = result == ReadResult::TooLarge && bytesLeft_ < budget_;
        messages.push_back({.id = shared ? MessageId::OpenLibrariesTooLarge : MessageId::OpenCouldNotOpen});
        return;
    }
    bytesLeft_ -= bytes.size();
    ReadMtlText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                SplitFolder(folder + key, SeparatorFirst::Slash).folder, table);
}
