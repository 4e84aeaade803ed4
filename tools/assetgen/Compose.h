// Drawing finished pictures the way the game shows them: scaled, tinted,
// faded, anchored and nine-sliced. The contact sheet's previews use it.
#pragma once

#include "Image.h"

namespace assetgen {

// Bilinear resampling of a premultiplied picture.
Image scaled(const Image& picture, float scaleX, float scaleY);

// Draws picture with its anchor point (0..1, y up as in the game) at
// (x, y) in target pixels (y down), scaled, multiplied by tint (rgb) and
// faded by tint.a.
void drawSprite(Image& target, const Image& picture, float x, float y, float anchorX, float anchorY, float scale,
                Color tint);

// A nine-slice stretch of picture to width × height with the given corner
// insets (left, top, right, bottom).
Image nineSlice(const Image& picture, int left, int top, int right, int bottom, int width, int height);

}  // namespace assetgen
