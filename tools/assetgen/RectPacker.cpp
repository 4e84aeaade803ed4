// Shelf packing over candidate power-of-two sizes, smallest area first.
#include "RectPacker.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace assetgen {

namespace {

// Places every rectangle on shelves of the given width; returns the height
// used, or -1 when a rectangle is wider than the texture.
int shelve(const std::vector<PackSize>& sizes, const std::vector<size_t>& order, int width, int spacing,
           std::vector<PackPlace>& places) {
    int x = spacing, y = spacing, shelfHeight = 0;
    for (size_t index : order) {
        const PackSize& s = sizes[index];
        if (s.width + 2 * spacing > width) return -1;
        if (x + s.width + spacing > width) {
            y += shelfHeight + spacing;
            x = spacing;
            shelfHeight = 0;
        }
        places[index] = {x, y};
        x += s.width + spacing;
        shelfHeight = std::max(shelfHeight, s.height);
    }
    return y + shelfHeight + spacing;
}

}  // namespace

PackResult packRectangles(const std::vector<PackSize>& sizes, int spacing, int maxSide) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal heights keep the order given and the result is fixed.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    PackResult best;
    long bestArea = 0;
    for (int width = 16; width <= maxSide; width *= 2) {
        std::vector<PackPlace> places(sizes.size());
        int used = shelve(sizes, order, width, spacing, places);
        if (used < 0) continue;
        // At most twice as tall as wide or as wide as tall: long thin
        // textures are what small GPUs refuse first.
        int height = std::max(16, width / 2);
        while (height < used) height *= 2;
        if (height > maxSide || height > 2 * width) continue;
        long area = static_cast<long>(width) * height;
        bool squarer = std::abs(width - height) < std::abs(best.width - best.height);
        if (bestArea == 0 || area < bestArea || (area == bestArea && squarer)) {
            best.width = width;
            best.height = height;
            best.places = std::move(places);
            bestArea = area;
        }
    }
    return best;
}

}  // namespace assetgen
