// Counts heap allocations made through operator new on the calling thread
// while a counter is alive: how a test proves a path allocates nothing.
#pragma once

#include <cstddef>

namespace engine_test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    size_t count() const;
};

}  // namespace engine_test
