// Replaces the program's operator new and delete with malloc and free that
// count the allocations made while counting is on. Include it in exactly one
// file of a program (a test or a benchmark that pins what thinking costs).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace counting_allocator {

inline std::atomic<bool> g_bCounting{false};
inline std::atomic<long> g_nAllocations{0};

inline void* Allocate(std::size_t nSize) {
    if (g_bCounting.load(std::memory_order_relaxed)) {
        g_nAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(nSize == 0 ? 1 : nSize);
}

// Allocations made while it lives.
class CCount {
public:
    CCount() {
        g_nAllocations = 0;
        g_bCounting = true;
    }
    ~CCount() { g_bCounting = false; }
    CCount(const CCount&) = delete;
    CCount& operator=(const CCount&) = delete;
    long Allocations() const { return g_nAllocations.load(); }
};

}  // namespace counting_allocator

// Every form below pairs malloc with free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t nSize) {
    if (void* p = counting_allocator::Allocate(nSize)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept { return counting_allocator::Allocate(nSize); }
void* operator new[](std::size_t nSize) { return operator new(nSize); }
void* operator new[](std::size_t nSize, const std::nothrow_t& tag) noexcept { return operator new(nSize, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
