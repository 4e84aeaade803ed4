/*
 * Holds the out-of-line parts of the value types: vector length, rectangle union and the named
 * colour and blend constants.
 */
#include "engine/base/Types.h"

#include <algorithm>
#include <cmath>  // std::hypot, for lengths

namespace engine {

float Vec2::length() const { return std::hypot(x, y); }

// An empty rectangle still counts as a point: a default Rect joined with (10, 10, 5, 5) gives (0,
// 0, 15, 15).
Rect Rect::unionWithRect(const Rect& r) const {
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::GRAY{166, 166, 166};

const BlendFunc BlendFunc::DISABLE{1, 0};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
const BlendFunc BlendFunc::ADDITIVE{0x0302, 1};

}  // namespace engine
