// The executable's own operator new and delete, over malloc and free (every
// form is replaced, so that the sanitizer sees matching pairs).
#include "support/engine/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread, so allocations on other threads never reach a test's count.
thread_local bool t_counting = false;
thread_local size_t t_count = 0;

void* allocate(size_t size) {
    if (t_counting) ++t_count;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
// Cannot go through allocate, which throws; this form reports failure as null. The request is
// counted even if it fails.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    if (t_counting) ++t_count;
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    if (t_counting) ++t_count;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace engine_test {

// One counter per thread at a time: a second would reset the first one's count, and its end would
// stop the counting for both.
AllocationCounter::AllocationCounter() {
    t_count = 0;
    t_counting = true;
}

AllocationCounter::~AllocationCounter() { t_counting = false; }

size_t AllocationCounter::count() const { return t_count; }

}  // namespace engine_test
