// Counts the bytes held through operator new, for tests that pin how much
// memory a reader commits. The whole executable's operator new goes through
// the meter, which is why these tests have a folder of their own.
#pragma once

#include <cstddef>

namespace engine_test {

class AllocationMeter {
public:
    AllocationMeter();  // starts measuring from the bytes held now
    // The most bytes held at once since construction, above the start.
    size_t peakGrowth() const;

private:
    size_t m_start;
};

}  // namespace engine_test
