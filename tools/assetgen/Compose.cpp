// Resampling and sprite placement for the previews.
#include "Compose.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Premultiplied sample at a fractional position, 0 outside.
void sample(const Image& p, float fx, float fy, float out[4]) {
    // Floor rounds toward minus infinity where a plain cast would round toward zero, so fx = -0.25
    // gives x0 = -1 and tx = 0.75 and the weights stay between 0 and 1.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    for (int c = 0; c < 4; ++c) out[c] = 0.f;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            int x = x0 + i, y = y0 + j;
            // Neighbours outside the picture are skipped without rescaling the other weights, so
            // samples near an edge fade towards transparent.
            if (x < 0 || y < 0 || x >= p.width() || y >= p.height()) continue;
            float w = (i ? tx : 1.f - tx) * (j ? ty : 1.f - ty);
            const float* px = p.pixel(x, y);
            for (int c = 0; c < 4; ++c) out[c] += w * px[c];
        }
    }
}

// Copies a rectangle of src, stretched, into dst at a rectangle.
void stretch(Image& dst, const Image& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            float fx = sx + (x + 0.5f) * sw / dw - 0.5f, fy = sy + (y + 0.5f) * sh / dh - 0.5f;
            // Clamping to the outermost pixel centres of the source rectangle keeps the
            // neighbouring slice from bleeding in. With sx = 0, sw = 10 and dw = 20, x = 0 maps to
            // -0.25 and is raised to 0.
            fx = std::clamp(fx, static_cast<float>(sx), sx + sw - 1.f);
            fy = std::clamp(fy, static_cast<float>(sy), sy + sh - 1.f);
            float v[4];
            sample(src, fx, fy, v);
            std::copy(v, v + 4, dst.pixel(dx + x, dy + y));
        }
    }
}

}  // namespace

Image scaled(const Image& picture, float scaleX, float scaleY) {
    int w = std::max(1, static_cast<int>(std::lround(picture.width() * scaleX)));
    int h = std::max(1, static_cast<int>(std::lround(picture.height() * scaleY)));
    Image out(w, h);
    // Shrinking by more than half first averages boxes, so nothing aliases.
    if (scaleX < 0.5f || scaleY < 0.5f) {
        // An axis scaled below 0.5 gets a factor of at least 2, so the recursion always works on a
        // smaller picture. A width of 500 at 0.224 gives fx = 4 and a box 125 wide, which is then
        // scaled by 112 / 125 = 0.896.
        int fx = std::max(1, static_cast<int>(1.f / scaleX)), fy = std::max(1, static_cast<int>(1.f / scaleY));
        Image box((picture.width() + fx - 1) / fx, (picture.height() + fy - 1) / fy);
        for (int y = 0; y < box.height(); ++y) {
            for (int x = 0; x < box.width(); ++x) {
                float acc[4] = {0, 0, 0, 0};
                int n = 0;
                for (int j = 0; j < fy; ++j) {
                    for (int i = 0; i < fx; ++i) {
                        int px = x * fx + i, py = y * fy + j;
                        if (px >= picture.width() || py >= picture.height()) continue;
                        const float* p = picture.pixel(px, py);
                        for (int c = 0; c < 4; ++c) acc[c] += p[c];
                        ++n;
                    }
                }
                // The box size is rounded up, so the last column or row may hold fewer source
                // pixels; dividing by the counted n keeps its average right.
                for (int c = 0; c < 4; ++c) box.pixel(x, y)[c] = acc[c] / n;
            }
        }
        // Passing the ratio of the final size to the box size makes the recursion end at the same
        // w and h.
        return scaled(box, w / static_cast<float>(box.width()), h / static_cast<float>(box.height()));
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float v[4];
            sample(picture, (x + 0.5f) / scaleX - 0.5f, (y + 0.5f) / scaleY - 0.5f, v);
            std::copy(v, v + 4, out.pixel(x, y));
        }
    }
    return out;
}

void drawSprite(Image& target, const Image& picture, float x, float y, float anchorX, float anchorY, float scale,
                Color tint) {
    float w = picture.width() * scale, h = picture.height() * scale;
    // The anchor counts upward while rows count downward, hence 1 - anchorY. Anchor (0, 1)
    // therefore puts the picture's top left corner at (x, y).
    float left = x - anchorX * w, top = y - (1.f - anchorY) * h;
    for (int ty = std::max(0, static_cast<int>(std::floor(top)));
         ty < std::min(target.height(), static_cast<int>(std::ceil(top + h))); ++ty) {
        for (int tx = std::max(0, static_cast<int>(std::floor(left)));
             tx < std::min(target.width(), static_cast<int>(std::ceil(left + w))); ++tx) {
            float v[4];
            sample(picture, (tx + 0.5f - left) / scale - 0.5f, (ty + 0.5f - top) / scale - 0.5f, v);
            float a = v[3] * tint.a;
            if (a <= 0.f) continue;
            float* p = target.pixel(tx, ty);
            float keep = 1.f - a;
            // The sample is already multiplied by its own alpha, so only the tint's alpha is still
            // to be applied before blending over the target.
            p[0] = v[0] * tint.r * tint.a + p[0] * keep;
            p[1] = v[1] * tint.g * tint.a + p[1] * keep;
            p[2] = v[2] * tint.b * tint.a + p[2] * keep;
            p[3] = a + p[3] * keep;
        }
    }
}

Image nineSlice(const Image& picture, int left, int top, int right, int bottom, int width, int height) {
    Image out(width, height);
    int sw = picture.width(), sh = picture.height();
    // These are the cut positions in the source and in the result. A picture 60 wide with insets
    // of 21, stretched to 111, is cut at 0, 21, 39, 60 and placed at 0, 21, 90, 111, so the
    // corners keep their size and only the middle grows from 18 to 69.
    int xs[4] = {0, left, sw - right, sw}, ys[4] = {0, top, sh - bottom, sh};
    int dxs[4] = {0, left, width - right, width}, dys[4] = {0, top, height - bottom, height};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            stretch(out, picture, xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], dxs[i], dys[j],
                    dxs[i + 1] - dxs[i], dys[j + 1] - dys[j]);
        }
    }
    return out;
}

}  // namespace assetgen
