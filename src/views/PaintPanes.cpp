#include "views/PaintPanes.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

#include "views/Pane.h"

namespace {

// Takes the next unpainted pane until none is left; the first exception is
// kept for the caller and the rest of the panes are still painted.
void PaintWhileLeft(std::span<const PaneToPaint> panes, std::atomic<size_t>& next, std::exception_ptr& failure,
                    std::atomic<bool>& failed) {
    for (size_t i = next++; i < panes.size(); i = next++) {
        try {
            PaintPane(*panes[i].pane, *panes[i].picture);
        } catch (...) {
            if (!failed.exchange(true)) failure = std::current_exception();
        }
    }
}

}  // namespace

void PaintPanes(std::span<const PaneToPaint> panes, int threads) {
    const size_t helpers = panes.empty() ? 0 : std::min<size_t>(std::max(threads, 1), panes.size()) - 1;
    if (helpers == 0) {
        for (const PaneToPaint& p : panes) PaintPane(*p.pane, *p.picture);
        return;
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    {
        std::vector<std::jthread> workers;
        workers.reserve(helpers);
        for (size_t k = 0; k < helpers; ++k)
            workers.emplace_back([&] { PaintWhileLeft(panes, next, failure, failed); });
        PaintWhileLeft(panes, next, failure, failed);
    }
    if (failure) std::rethrow_exception(failure);
}
