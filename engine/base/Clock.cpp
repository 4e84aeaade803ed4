#include "engine/base/Clock.h"

#include <sys/time.h>  // gettimeofday

#include <atomic>

namespace engine {
namespace {

// Read from any thread (HTTP worker, Java threads), so kept in atomics.
std::atomic<bool> g_fixed{false};
std::atomic<int64_t> g_fixedMicroseconds{0};

}  // namespace

WallTime wallClockNow() {
    if (g_fixed.load()) {
        const int64_t us = g_fixedMicroseconds.load();
        return {us / 1000000, static_cast<int32_t>(us % 1000000)};
    }
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return {static_cast<int64_t>(tv.tv_sec), static_cast<int32_t>(tv.tv_usec)};
}

void setFixedWallClock(WallTime time) {
    g_fixedMicroseconds.store(time.seconds * 1000000 + time.microseconds);
    g_fixed.store(true);
}

void clearFixedWallClock() { g_fixed.store(false); }

}  // namespace engine
