#include "platform/MemoryRefusal.h"

#include "platform/MessageBox.h"
#include "platform/ShowOutcome.h"

namespace {

constexpr char kNotEnoughMemory[] = "Not enough memory ";
constexpr char kCaption[] = "ERROR";

}  // namespace

void ShowNotEnoughMemory(const std::string& tail) {
    // The failed allocation has been given back by now, so the few bytes of
    // the box's text are there again; were they not, the box is skipped
    // rather than the program ended.
    try {
        ShowMessage(kNotEnoughMemory + tail, kCaption);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

void ShowMemoryRefusal(const Outcome& outcome) {
    try {
        ShowOutcome(outcome);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

std::string LastPathPart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
