// Geometry of pictures cut from sprite frames, in a node's own space
// (points, origin bottom-left): the one quad of a sprite and the nine
// patches of a nine-slice sprite, with texture coordinates that undo the
// atlas's rotation. Pure arithmetic, shared by Sprite and NineSliceSprite.
#pragma once

#include "engine/base/Types.h"

namespace engine {

class SpriteFrame;

// Corners in node space and their texture coordinates.
struct LocalQuad {
    Vec2 bl, br, tl, tr;
    Vec2 uvBl, uvBr, uvTl, uvTr;
};

// The part of quad between fractions x0..x1 of its width (from its left)
// and y0..y1 of its height (from its top); positions and texture
// coordinates both run linearly across a sprite's quad.
LocalQuad quadPart(const LocalQuad& q, float x0, float x1, float y0, float y1);

// Texture coordinates of the point (px, py) of the frame's picture, in its
// pixels from the picture's top-left corner (y down), rotation undone.
Vec2 frameTexCoord(const SpriteFrame& frame, float px, float py);

// The frame's trimmed picture placed inside its untrimmed box, which spans
// originalSize / contentScale points. flipX / flipY mirror it in that box.
LocalQuad spriteQuad(const SpriteFrame& frame, float contentScale, bool flipX = false, bool flipY = false);
// The same picture cut to its octagon (the quad alone when the frame has
// no cuts) and without its clear hole (the ring between the two octagons),
// as convex quads whose corners bl, br, tr, tl run round each. Returns how
// many were written.
int spriteQuads(const SpriteFrame& frame, float contentScale, bool flipX, bool flipY, LocalQuad out[8]);

// The frame's opaque rectangle in the same space as spriteQuad's; false
// when the frame has none.
bool spriteOpaqueRect(const SpriteFrame& frame, float contentScale, bool flipX, bool flipY, Rect& out);

// Nine patches stretching the frame's picture to size (points). capInsets is
// the stretchable centre in points of the picture, from its top-left corner
// (y down); a zero rectangle means a centre of a third each way. When size
// is smaller than the two caps together, the caps shrink to fit. Patches of
// zero area are left out, and so is the centre when it lies in the frame's
// clear hole; returns how many of the nine were written.
int nineSliceQuads(const SpriteFrame& frame, float contentScale, const Rect& capInsets, const Size& size,
                   LocalQuad out[9]);
// The frame's opaque rectangle as those patches stretch it; false when the
// frame has none (or is stored turned).
bool nineSliceOpaqueRect(const SpriteFrame& frame, float contentScale, const Rect& capInsets, const Size& size,
                         Rect& out);

}  // namespace engine
