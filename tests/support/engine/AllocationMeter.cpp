/*
 * Keeps a running total of heap bytes held through operator new and the highest total reached.
 * Every new adds to it and every delete subtracts, on all threads, and a meter reads the peak
 * against the total at its construction.
 */
#include "support/engine/AllocationMeter.h"

#include <malloc.h>  // malloc_usable_size

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_held{0};
std::atomic<size_t> g_peak{0};

void* take(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) return nullptr;
    // Counts the block's usable size, which can exceed the request, because give can ask for the
    // same figure from the pointer alone.
    const size_t held = g_held += malloc_usable_size(p);
    size_t peak = g_peak.load();
    // A failed exchange reloads peak, so the loop ends once another thread has stored a higher
    // one.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {}
    return p;
}

void give(void* p) {
    if (!p) return;
    // The size must be read before the block is freed.
    g_held -= malloc_usable_size(p);
    std::free(p);
}

void* takeOrThrow(size_t size) {
    void* p = take(size);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(size_t size) { return takeOrThrow(size); }
void* operator new[](size_t size) { return takeOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return take(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return take(size); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, size_t) noexcept { give(p); }
void operator delete[](void* p, size_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }

namespace engine_test {

// Resets the shared peak, so a new meter also restarts the measurement of an older one.
AllocationMeter::AllocationMeter() : m_start(g_held.load()) { g_peak = m_start; }

size_t AllocationMeter::peakGrowth() const { return g_peak.load() - m_start; }

}  // namespace engine_test
