#include "engine/base/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;
std::atomic<std::thread::id> g_mainThread{};

}  // namespace

void runOnMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_pending.push_back(std::move(fn));
}

void drainMainThreadQueue() {
    assertMainThread("drainMainThreadQueue");
    // Swap under the lock, run outside it: a closure may post again.
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        ready.swap(g_pending);
    }
    for (auto& fn : ready) fn();
}

bool isMainThread() {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id none;
    // The first caller becomes the main thread; later ones compare.
    return g_mainThread.compare_exchange_strong(none, self) || none == self;
}

#ifndef NDEBUG
void assertMainThread(const char* caller) {
    if (isMainThread()) return;
    std::fprintf(stderr, "%s called off the main thread: post the call with engine::runOnMainThread\n", caller);
    std::abort();
}
#endif

}  // namespace engine
