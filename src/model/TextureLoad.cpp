#include "model/TextureLoad.h"

#include <new>
#include <stdexcept>
#include <string>

#include "image/ImageFile.h"
#include "platform/MemoryRefusal.h"

int LoadTextureOrRefuse(const char* name, const std::function<int()>& load) {
    int result = ImageFile::kNoMemory;
    try {
        result = load();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    if (result == ImageFile::kNoMemory) ShowNotEnoughMemory(std::string("to load the texture ") + (name ? name : ""));
    return result;
}
