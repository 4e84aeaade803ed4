// The neon drawing kit: halos, shape pictures and word pictures.
#include "Neon.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Builds glowing pictures out of coverage masks. Shapes or set text become a core mask, the core
// is painted as the main picture, and a blurred copy with its middle dimmed becomes the halo. Both
// take their size from the same mask, so the mask needs enough empty margin for the halo to fade
// out before the edge. The button instead layers glow, plate, rim and content into a single
// picture, back to front.
Image haloOf(const Mask& core, const Halo& halo) {
    Mask soft = blur(core, halo.sigma, halo.gain);
    // The halo is hollow where the core is: the game may draw the glow over
    // its main picture, and a solid halo there would hide the white core.
    for (int y = 0; y < soft.height(); ++y) {
        for (int x = 0; x < soft.width(); ++x) {
            float c = core.at(x, y);
            // Outside the core (c = 0) the blur is untouched; at c = 1 only halo.core of it
            // remains, so 0.8 with a core of 0.55 becomes 0.44. Edge pixels mix the two.
            soft.at(x, y) = soft.at(x, y) * (1.f - c) + halo.core * c * soft.at(x, y);
        }
    }
    Image picture(core.width(), core.height());
    picture.paint(soft, WHITE);
    return picture;
}

Image painted(const Mask& core, Color color) {
    Image picture(core.width(), core.height());
    picture.paint(core, color);
    return picture;
}

GlowPair glowPair(const Mask& core, Color coreColor, const Halo& halo) {
    GlowPair pair;
    pair.main = painted(core, coreColor);
    pair.glow = haloOf(core, halo);
    return pair;
}

Image shapePicture(int width, int height, const Shape& shape, Color color) {
    Image picture(width, height);
    picture.paint(rasterise(width, height, shape), color);
    return picture;
}

Mask centredIn(const Mask& mask, int width, int height) {
    Mask out(width, height);
    // Integer halves: a mask 10 wide in a width of 15 starts at 2 and leaves 3 on the right. A
    // mask larger than the target gets a negative offset and is cropped by unite.
    out.unite(mask, (width - mask.width()) / 2, (height - mask.height()) / 2);
    return out;
}

Mask textMask(const std::string& text, const char* face, float pixelSize, int margin, float tracking) {
    SetText set = setText(text, face, pixelSize, tracking);
    return centredIn(set.ink, set.ink.width() + 2 * margin, set.ink.height() + 2 * margin);
}

Mask fittedTextMask(const std::string& text, const char* face, float maxPixelSize, float maxWidth, float maxHeight,
                    int margin, float tracking) {
    float size = fitTextSize(text, face, maxPixelSize, maxWidth, maxHeight, tracking);
    // Tracking is given for the maximum size, so it shrinks with the text: 6 at size 100 becomes 3
    // at size 50.
    return textMask(text, face, size, margin, tracking * size / maxPixelSize);
}

Image neonButton(int width, int height, float radius, Color glowColor, const Mask& content) {
    constexpr float MARGIN = 8.f;
    float cx = width * 0.5f, cy = height * 0.5f;
    // The plate stops MARGIN pixels short of each edge, which is the room the outer glow has to
    // fade in. A width of 200 gives a plate from 8 to 192.
    Shape plate = roundRect(cx, cy, cx - MARGIN, cy - MARGIN, radius);
    Mask plateMask = rasterise(width, height, plate);
    Mask rim = rasterise(width, height, outline(plate, 1.4f));
    Image picture(width, height);
    Color glow = glowColor;
    glow.a = 0.9f;
    // Painted before the plate, so the nearly opaque plate hides the half of the glow that falls
    // inside it.
    picture.paint(blur(rim, 3.5f, 2.4f), glow);
    picture.paint(plateMask, [&](float, float y) {
        // t runs from 0 at the top to 1 at the bottom, so the plate darkens downward, red going
        // from 0.08 to 0.03.
        float t = y / static_cast<float>(height);
        return Color{0.03f + 0.05f * (1.f - t), 0.06f + 0.06f * (1.f - t), 0.09f + 0.07f * (1.f - t), 0.94f};
    });
    Mask inner = blur(rim, 4.f, 1.2f);
    for (int y = 0; y < height; ++y) {
        // Multiplying by the plate's coverage keeps this second glow from spilling outside, where
        // the first one already shows.
        for (int x = 0; x < width; ++x) inner.at(x, y) *= plateMask.at(x, y) * 0.6f;
    }
    picture.paint(inner, glowColor);
    picture.paint(rim, WHITE);
    Color contentGlow = glowColor;
    contentGlow.a = 0.85f;
    picture.paint(blur(content, 2.5f, 1.5f), contentGlow);
    picture.paint(content, WHITE);
    return picture;
}

GlowPair wordPair(const std::string& text, float pixelSize, float maxWidth, const Halo& halo) {
    // The margin grows with the blur, so a sigma of 4 leaves 10 pixels around the ink for the
    // halo.
    int margin = static_cast<int>(std::ceil(halo.sigma * 2.5f));
    float tracking = pixelSize * 0.06f;
    Mask core = fittedTextMask(text, FontFace::BOLD, pixelSize, maxWidth, pixelSize * 2.f, margin, tracking);
    return glowPair(core, WHITE, halo);
}

}  // namespace assetgen
