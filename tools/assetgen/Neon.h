// The drawing kit of the neon look, shared by every picture module: a white
// core and its soft white halo (the game tints the halo), word pictures in
// capitals, and shape pictures. A main picture and its glow always come out
// the same size, so that placed at one point they line up.
#pragma once

#include <string>

#include "Image.h"
#include "Shapes.h"
#include "Text.h"

namespace assetgen {

struct GlowPair {
    Image main;
    Image glow;
};

// How a halo is drawn around a core mask.
struct Halo {
    float sigma = 4.f;   // blur radius in pixels
    float gain = 1.6f;   // brightness of the blurred core
    float core = 0.55f;  // how much of the core itself shows through the halo
};

// A mask painted in one colour.
Image painted(const Mask& core, Color color = WHITE);
// The core painted in colour; the halo white.
GlowPair glowPair(const Mask& core, Color coreColor, const Halo& halo);
// Only the halo of a core mask, white.
Image haloOf(const Mask& core, const Halo& halo);

// A shape filled with one colour on a width × height picture.
Image shapePicture(int width, int height, const Shape& shape, Color color);

// Text of one face set into a picture of its ink plus margin on every side.
Mask textMask(const std::string& text, const char* face, float pixelSize, int margin, float tracking = 0.f);
// The same with the text scaled to fit maxWidth × maxHeight.
Mask fittedTextMask(const std::string& text, const char* face, float maxPixelSize, float maxWidth, float maxHeight,
                    int margin, float tracking = 0.f);
// A mask placed at the centre of a larger empty mask.
Mask centredIn(const Mask& mask, int width, int height);

// A neon button: a dark rounded plate, a white rim, a halo in the button's
// colour, and the content (a white mask the size of the button) on top.
Image neonButton(int width, int height, float radius, Color glowColor, const Mask& content);

// The word pictures of the HUD: white capitals with a white halo of their own.
GlowPair wordPair(const std::string& text, float pixelSize, float maxWidth, const Halo& halo);

}  // namespace assetgen
