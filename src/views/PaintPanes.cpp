#include "views/PaintPanes.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

#include "views/Pane.h"
#include "views/PaneLayout.h"

namespace {

// Takes the next job not yet run until none is left; the first exception is
// kept for the caller and the remaining jobs still run.
void RunWhileLeft(std::span<const std::function<void()>> jobs, std::atomic<size_t>& next,
                  std::exception_ptr& failure, std::atomic<bool>& failed) {
    for (size_t i = next++; i < jobs.size(); i = next++) {
        try {
            jobs[i]();
        } catch (...) {
            if (!failed.exchange(true)) failure = std::current_exception();
        }
    }
}

}  // namespace

void RunAtOnce(std::span<const std::function<void()>> jobs, int threads) {
    const size_t helpers = jobs.empty() ? 0 : std::min<size_t>(std::max(threads, 1), jobs.size()) - 1;
    if (helpers == 0) {
        for (const auto& job : jobs) job();
        return;
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    {
        // Joined when they go out of scope, also when making one throws.
        std::vector<std::jthread> workers;
        workers.reserve(helpers);
        for (size_t k = 0; k < helpers; ++k) workers.emplace_back([&] { RunWhileLeft(jobs, next, failure, failed); });
        RunWhileLeft(jobs, next, failure, failed);
    }
    if (failure) std::rethrow_exception(failure);
}

void PaintPanes(std::span<const PaneToPaint> panes, int threads) {
    std::vector<std::function<void()>> jobs;
    jobs.reserve(panes.size());
    for (const PaneToPaint& p : panes) jobs.emplace_back([p] { PaintPane(*p.pane, *p.picture); });
    RunAtOnce(jobs, threads);
}

int PaneThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), 1, kPaneCount);
}
