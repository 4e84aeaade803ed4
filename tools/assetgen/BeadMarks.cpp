// Mark layout: the glyphs stand on an arc about the bead's centre, spaced
// evenly about straight down (ticks turned to face the centre like the
// marks of a dial, the other shapes upright); the arc runs between the
// number's lowest ink and the disc's rim, so a mark never covers the
// number nor leaves the disc.
#include "BeadMarks.h"

#include <cmath>
#include <vector>

#include "BeadPictures.h"
#include "Shapes.h"

namespace assetgen {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float ARC_RADIUS = 31.5f;
constexpr float GLYPH_STEP = 23.f * PI / 180.f;
constexpr float GLYPH_SIZE = 10.5f;

// One glyph centred on (cx, cy), upright (its top towards the bead's centre).
Shape glyph(MarkShape shape, float cx, float cy) {
    const float h = GLYPH_SIZE * 0.5f;
    switch (shape) {
        case MarkShape::DOT:
            return disc(cx, cy, h * 0.95f);
        case MarkShape::TICK:
            return capsule({cx, cy - h + 1.8f}, {cx, cy + h - 1.8f}, 1.8f);
        case MarkShape::TRIANGLE:
            return offset(polygon({{cx, cy - h}, {cx + h * 0.95f, cy + h * 0.7f}, {cx - h * 0.95f, cy + h * 0.7f}}),
                          0.4f);
        case MarkShape::RING:
            return outline(disc(cx, cy, h - 1.15f), 1.4f);
        case MarkShape::NONE:
            break;
    }
    return [](float, float) { return 1e9f; };
}

}  // namespace

BeadMark beadMark(int phase) {
    if (phase < FIRST_MARKED_PHASE || phase > LAST_MARKED_PHASE) return {};
    static const MarkShape SHAPES[] = {MarkShape::DOT, MarkShape::TICK, MarkShape::TRIANGLE, MarkShape::RING};
    const int index = phase - FIRST_MARKED_PHASE;
    return {SHAPES[index / 4], index % 4 + 1};
}

Mask beadMarkMask(int phase) {
    const BeadMark mark = beadMark(phase);
    std::vector<Shape> glyphs;
    for (int i = 0; i < mark.count; ++i) {
        // Angle from straight down, positive towards the right.
        const float angle = (i - (mark.count - 1) * 0.5f) * GLYPH_STEP;
        const float cx = BEAD_CENTRE + ARC_RADIUS * std::sin(angle);
        const float cy = BEAD_CENTRE + ARC_RADIUS * std::cos(angle);
        Shape one = glyph(mark.shape, cx, cy);
        glyphs.push_back(mark.shape == MarkShape::TICK ? rotate(one, cx, cy, -angle) : one);
    }
    if (glyphs.empty()) return Mask(BEAD_CANVAS, BEAD_CANVAS);
    return rasterise(BEAD_CANVAS, BEAD_CANVAS, unite(glyphs));
}

}  // namespace assetgen
