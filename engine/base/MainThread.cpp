#include "engine/base/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;

}  // namespace

void runOnMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_pending.push_back(std::move(fn));
}

void drainMainThreadQueue() {
    // Swap under the lock, run outside it: a closure may post again.
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        ready.swap(g_pending);
    }
    for (auto& fn : ready) fn();
}

}  // namespace engine
