#include "model/TextureLoad.h"

#include <new>
#include <stdexcept>

#include "image/ImageFile.h"

int GuardedTextureLoad(const char* name, const std::function<int()>& load, Outcome& told) {
    int result = ImageFile::kNoMemory;
    try {
        result = load();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    if (result != ImageFile::kNoMemory) return result;
    // The failed allocation has been given back, so the few bytes of the
    // refusal are there again; were they not, it goes untold rather than the
    // program ended.
    try {
        told = Outcome::Refused(MessageId::TextureNoMemory, {name ? name : ""});
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return result;
}
