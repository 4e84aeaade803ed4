// Packs rectangles into a power-of-two texture no more than twice as long
// as it is wide: shelves filled left to right, tallest rectangles first, in
// the width that gives the smallest texture.
// The result depends only on the sizes and their order, never on timing.
#pragma once

#include <vector>

namespace assetgen {

struct PackSize {
    int width = 0, height = 0;
};
struct PackPlace {
    int x = 0, y = 0;
};

struct PackResult {
    int width = 0, height = 0;      // both powers of two
    std::vector<PackPlace> places;  // in the order of the sizes given
};

// spacing is left free around every rectangle. Fails (width 0) only when
// the rectangles do not fit in maxSide × maxSide.
PackResult packRectangles(const std::vector<PackSize>& sizes, int spacing, int maxSide);

}  // namespace assetgen
