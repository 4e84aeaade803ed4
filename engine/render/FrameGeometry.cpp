#include "engine/render/FrameGeometry.h"

#include <algorithm>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace engine {

Vec2 frameTexCoord(const SpriteFrame& frame, float px, float py) {
    const Rect& r = frame.getRectInPixels();
    const Texture2D* texture = frame.getTexture();
    const float w = float(texture->getPixelsWide());
    const float h = float(texture->getPixelsHigh());
    // For a 30x50 picture stored at (100, 20), the picture's top-left corner lies at texel (150,
    // 20) and its bottom-left corner at (100, 20).
    if (frame.isRotated()) {
        // Stored turned clockwise: the picture's left column is the stored top row.
        return Vec2((r.origin.x + (r.size.height - py)) / w, (r.origin.y + px) / h);
    }
    return Vec2((r.origin.x + px) / w, (r.origin.y + py) / h);
}

LocalQuad spriteQuad(const SpriteFrame& frame, float contentScale, bool flipX, bool flipY) {
    const Rect& r = frame.getRectInPixels();
    const Size& original = frame.getOriginalSizeInPixels();
    const Vec2& offset = frame.getOffsetInPixels();
    // The offset runs between centres, so half the trimmed margin is added: 60 of 100 pixels with
    // offset 5 starts at 25.
    const float left = ((original.width - r.size.width) * 0.5f + offset.x) / contentScale;
    const float bottom = ((original.height - r.size.height) * 0.5f + offset.y) / contentScale;
    float x0 = left, x1 = left + r.size.width / contentScale;
    float y0 = bottom, y1 = bottom + r.size.height / contentScale;
    // Mirroring moves the corners and keeps their texels, so the picture turns over.
    if (flipX) {
        // Mirrors within the untrimmed box, so the trimmed margins change sides too: edges 25 and
        // 85 in a box of 100 become 75 and 15.
        const float boxWidth = original.width / contentScale;
        x0 = boxWidth - x0;
        x1 = boxWidth - x1;
    }
    if (flipY) {
        const float boxHeight = original.height / contentScale;
        y0 = boxHeight - y0;
        y1 = boxHeight - y1;
    }
    LocalQuad q;
    q.bl = Vec2(x0, y0);
    q.br = Vec2(x1, y0);
    q.tl = Vec2(x0, y1);
    q.tr = Vec2(x1, y1);
    // Picture rows count downward, so the bottom corners take the full height.
    q.uvBl = frameTexCoord(frame, 0.f, r.size.height);
    q.uvBr = frameTexCoord(frame, r.size.width, r.size.height);
    q.uvTl = frameTexCoord(frame, 0.f, 0.f);
    q.uvTr = frameTexCoord(frame, r.size.width, 0.f);
    return q;
}

namespace {

// The point fx of the way across the quad from bl to br and fy of the way
// down from tl to bl; positions and texture coordinates both run linearly.
Vec2 at(const Vec2& bl, const Vec2& br, const Vec2& tl, float fx, float fy) {
    return bl + (br - bl) * fx + (tl - bl) * (1.f - fy);
}

}  // namespace

LocalQuad quadPart(const LocalQuad& q, float x0, float x1, float y0, float y1) {
    LocalQuad out;
    out.tl = at(q.bl, q.br, q.tl, x0, y0);
    out.tr = at(q.bl, q.br, q.tl, x1, y0);
    out.bl = at(q.bl, q.br, q.tl, x0, y1);
    out.br = at(q.bl, q.br, q.tl, x1, y1);
    out.uvTl = at(q.uvBl, q.uvBr, q.uvTl, x0, y0);
    out.uvTr = at(q.uvBl, q.uvBr, q.uvTl, x1, y0);
    out.uvBl = at(q.uvBl, q.uvBr, q.uvTl, x0, y1);
    out.uvBr = at(q.uvBl, q.uvBr, q.uvTl, x1, y1);
    return out;
}

bool spriteOpaqueRect(const SpriteFrame& frame, float contentScale, bool flipX, bool flipY, Rect& out) {
    const Rect& opaque = frame.getOpaqueRectInPixels();
    const Size& size = frame.getRectInPixels().size;
    if (opaque.size.width <= 0.f || opaque.size.height <= 0.f || size.width <= 0.f || size.height <= 0.f) {
        return false;
    }
    const LocalQuad q =
        quadPart(spriteQuad(frame, contentScale, flipX, flipY), opaque.getMinX() / size.width,
                 opaque.getMaxX() / size.width, opaque.getMinY() / size.height, opaque.getMaxY() / size.height);
    // Mirroring may have swapped the corners.
    const float x0 = std::min(q.bl.x, q.br.x), x1 = std::max(q.bl.x, q.br.x);
    const float y0 = std::min(q.bl.y, q.tl.y), y1 = std::max(q.bl.y, q.tl.y);
    out = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

namespace {

// The octagon's corners, clockwise from the top edge's left end: pixels of
// the picture from its top-left, y down.
void octagonCorners(const Rect& r, const CornerCuts& cuts, Vec2 out[8]) {
    const float* c = cuts.leg;
    out[0] = Vec2(r.getMinX() + c[0], r.getMinY());
    out[1] = Vec2(r.getMaxX() - c[1], r.getMinY());
    out[2] = Vec2(r.getMaxX(), r.getMinY() + c[1]);
    out[3] = Vec2(r.getMaxX(), r.getMaxY() - c[2]);
    out[4] = Vec2(r.getMaxX() - c[2], r.getMaxY());
    out[5] = Vec2(r.getMinX() + c[3], r.getMaxY());
    out[6] = Vec2(r.getMinX(), r.getMaxY() - c[3]);
    out[7] = Vec2(r.getMinX(), r.getMinY() + c[0]);
}

// The convex quadrilateral a b c d (in ring order, picture pixels) of the
// whole quad, which spans size pixels.
LocalQuad ringQuad(const LocalQuad& whole, const Size& size, const Vec2& a, const Vec2& b, const Vec2& c,
                   const Vec2& d) {
    auto point = [&whole, &size](const Vec2& p) {
        return at(whole.bl, whole.br, whole.tl, p.x / size.width, p.y / size.height);
    };
    auto texel = [&whole, &size](const Vec2& p) {
        return at(whole.uvBl, whole.uvBr, whole.uvTl, p.x / size.width, p.y / size.height);
    };
    LocalQuad out;
    out.bl = point(a);
    out.br = point(b);
    out.tr = point(c);
    out.tl = point(d);
    out.uvBl = texel(a);
    out.uvBr = texel(b);
    out.uvTr = texel(c);
    out.uvTl = texel(d);
    return out;
}

}  // namespace

int spriteQuads(const SpriteFrame& frame, float contentScale, bool flipX, bool flipY, LocalQuad out[8]) {
    const LocalQuad whole = spriteQuad(frame, contentScale, flipX, flipY);
    const Rect& hole = frame.getClearHoleInPixels();
    const Size& size = frame.getRectInPixels().size;
    const CornerCuts& cuts = frame.getOutlineCuts();
    if (size.width <= 0.f || size.height <= 0.f) {
        out[0] = whole;
        return 1;
    }
    Vec2 outer[8];
    octagonCorners(Rect(0.f, 0.f, size.width, size.height), cuts, outer);
    if (hole.size.width <= 0.f || hole.size.height <= 0.f) {
        if (!cuts.any()) {
            out[0] = whole;
            return 1;
        }
        // Three slices of the octagon, top to bottom.
        out[0] = ringQuad(whole, size, outer[7], outer[0], outer[1], outer[2]);
        out[1] = ringQuad(whole, size, outer[7], outer[2], outer[3], outer[6]);
        out[2] = ringQuad(whole, size, outer[6], outer[3], outer[4], outer[5]);
        return 3;
    }
    // The ring between the two octagons: one trapezoid per side, as their
    // sides run parallel. Mirroring keeps each corner's texels, so picture
    // pixels find the same places in any case.
    Vec2 inner[8];
    octagonCorners(hole, frame.getClearHoleCuts(), inner);
    int count = 0;
    for (int i = 0; i < 8; ++i) {
        const int j = (i + 1) % 8;
        if (outer[i] == outer[j] && inner[i] == inner[j]) continue;  // an uncut corner
        out[count++] = ringQuad(whole, size, outer[i], outer[j], inner[j], inner[i]);
    }
    return count;
}

namespace {

// Where the nine patches' edges lie: xs / ys in node space (ys top row
// first, y up), us / vs in the picture's points from its top-left.
struct NineSliceGrid {
    float xs[4], ys[4], us[4], vs[4];
};

NineSliceGrid nineSliceGrid(const SpriteFrame& frame, float contentScale, const Rect& capInsets, const Size& size) {
    const Size picture(frame.getRectInPixels().size.width / contentScale,
                       frame.getRectInPixels().size.height / contentScale);
    Rect centre = capInsets;
    if (centre.size.width <= 0.f && centre.size.height <= 0.f && centre.origin == Vec2()) {
        centre = Rect(picture.width / 3.f, picture.height / 3.f, picture.width / 3.f, picture.height / 3.f);
    }
    // Picture-side edges in points, top-left origin, clamped into the picture.
    const float pl = std::clamp(centre.getMinX(), 0.f, picture.width);
    const float pr = std::clamp(centre.getMaxX(), pl, picture.width);
    const float pt = std::clamp(centre.getMinY(), 0.f, picture.height);
    const float pb = std::clamp(centre.getMaxY(), pt, picture.height);
    float capLeft = pl, capRight = picture.width - pr;
    float capTop = pt, capBottom = picture.height - pb;
    // Too small for both caps: shrink them in proportion.
    if (capLeft + capRight > size.width && capLeft + capRight > 0.f) {
        const float k = size.width / (capLeft + capRight);
        capLeft *= k;
        capRight *= k;
    }
    if (capTop + capBottom > size.height && capTop + capBottom > 0.f) {
        const float k = size.height / (capTop + capBottom);
        capTop *= k;
        capBottom *= k;
    }
    return NineSliceGrid{{0.f, capLeft, size.width - capRight, size.width},
                         {size.height, size.height - capTop, capBottom, 0.f},
                         {0.f, pl, pr, picture.width},
                         {0.f, pt, pb, picture.height}};
}

// Whether the picture's pixel point (x, y) lies in the frame's clear hole.
bool insideHole(const SpriteFrame& frame, float x, float y) {
    const Rect& r = frame.getClearHoleInPixels();
    if (r.size.width <= 0.f || r.size.height <= 0.f) return false;
    const float* c = frame.getClearHoleCuts().leg;
    const float x0 = x - r.getMinX(), y0 = y - r.getMinY(), x1 = r.getMaxX() - x, y1 = r.getMaxY() - y;
    return x0 >= 0.f && y0 >= 0.f && x1 >= 0.f && y1 >= 0.f && x0 + y0 >= c[0] && x1 + y0 >= c[1] && x1 + y1 >= c[2] &&
           x0 + y1 >= c[3];
}

// A picture coordinate carried into node space along the patches' edges.
float stretched(float p, const float picture[4], const float node[4]) {
    int k = 0;
    while (k < 2 && p > picture[k + 1]) ++k;
    const float span = picture[k + 1] - picture[k];
    const float t = span > 0.f ? std::clamp((p - picture[k]) / span, 0.f, 1.f) : 0.f;
    return node[k] + (node[k + 1] - node[k]) * t;
}

}  // namespace

int nineSliceQuads(const SpriteFrame& frame, float contentScale, const Rect& capInsets, const Size& size,
                   LocalQuad out[9]) {
    const NineSliceGrid grid = nineSliceGrid(frame, contentScale, capInsets, size);
    const float *xs = grid.xs, *ys = grid.ys, *us = grid.us, *vs = grid.vs;
    const float pl = us[1], pr = us[2], pt = vs[1], pb = vs[2];
    // The centre stretches pixels pl..pr x pt..pb: nothing to draw if all are clear.
    const bool clearCentre = !frame.isRotated() && insideHole(frame, pl * contentScale, pt * contentScale) &&
                             insideHole(frame, pr * contentScale, pt * contentScale) &&
                             insideHole(frame, pr * contentScale, pb * contentScale) &&
                             insideHole(frame, pl * contentScale, pb * contentScale);
    int count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0.f || ys[row] - ys[row + 1] <= 0.f) continue;
            if (row == 1 && col == 1 && clearCentre) continue;
            LocalQuad& q = out[count++];
            q.tl = Vec2(xs[col], ys[row]);
            q.tr = Vec2(xs[col + 1], ys[row]);
            q.bl = Vec2(xs[col], ys[row + 1]);
            q.br = Vec2(xs[col + 1], ys[row + 1]);
            const float u0 = us[col] * contentScale, u1 = us[col + 1] * contentScale;
            const float v0 = vs[row] * contentScale, v1 = vs[row + 1] * contentScale;
            q.uvTl = frameTexCoord(frame, u0, v0);
            q.uvTr = frameTexCoord(frame, u1, v0);
            q.uvBl = frameTexCoord(frame, u0, v1);
            q.uvBr = frameTexCoord(frame, u1, v1);
        }
    }
    return count;
}

bool nineSliceOpaqueRect(const SpriteFrame& frame, float contentScale, const Rect& capInsets, const Size& size,
                         Rect& out) {
    const Rect& opaque = frame.getOpaqueRectInPixels();
    if (opaque.size.width <= 0.f || opaque.size.height <= 0.f || frame.isRotated()) return false;
    const NineSliceGrid grid = nineSliceGrid(frame, contentScale, capInsets, size);
    const float x0 = stretched(opaque.getMinX() / contentScale, grid.us, grid.xs);
    const float x1 = stretched(opaque.getMaxX() / contentScale, grid.us, grid.xs);
    const float top = stretched(opaque.getMinY() / contentScale, grid.vs, grid.ys);
    const float bottom = stretched(opaque.getMaxY() / contentScale, grid.vs, grid.ys);
    if (x1 <= x0 || top <= bottom) return false;
    out = Rect(x0, bottom, x1 - x0, top - bottom);
    return true;
}

}  // namespace engine
