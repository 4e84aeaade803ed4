// Mask and Image: storage, compositing and the 8-bit conversions.
#include "Image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Holds masks and pictures as float grids and composites one onto another. Straight colours are
// multiplied by their alpha as they are written, so pixels stay premultiplied and source-over is
// the same sum for all four channels: source plus old value times one minus source alpha. Offsets
// are clipped pixel by pixel, so a source may hang over any edge. Bytes appear only in the two
// converters, which clamp to 0..1 and round, so 0.5 becomes 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

Color rgb(int r, int g, int b, float alpha) { return Color{r / 255.f, g / 255.f, b / 255.f, alpha}; }

Color grey(float level, float alpha) { return Color{level, level, level, alpha}; }

Mask::Mask(int width, int height)
    : m_width(width), m_height(height), m_values(static_cast<size_t>(width) * height, 0.f) {}

float Mask::sample(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0.f;
    return at(x, y);
}

void Mask::unite(const Mask& other, int dx, int dy) {
    for (int y = 0; y < other.height(); ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= m_height) continue;
        for (int x = 0; x < other.width(); ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= m_width) continue;
            // The maximum, not the sum, keeps coverage within 0..1 and makes a repeated union
            // harmless: 0.5 over 0.5 stays 0.5.
            at(tx, ty) = std::max(at(tx, ty), other.at(x, y));
        }
    }
}

Image::Image(int width, int height)
    : m_width(width), m_height(height), m_values(static_cast<size_t>(width) * height * 4, 0.f) {}

void Image::paint(const Mask& coverage, Color color, int dx, int dy) {
    for (int y = 0; y < coverage.height(); ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= m_height) continue;
        for (int x = 0; x < coverage.width(); ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= m_width) continue;
            float a = coverage.at(x, y) * color.a;
            if (a <= 0.f) continue;
            float* p = &m_values[(static_cast<size_t>(ty) * m_width + tx) * 4];
            float keep = 1.f - a;
            // The straight colour is premultiplied here. White at a = 0.5 over opaque black stores
            // 0.5 in the colour channels, and alpha stays 0.5 + 1 * 0.5 = 1.
            p[0] = color.r * a + p[0] * keep;
            p[1] = color.g * a + p[1] * keep;
            p[2] = color.b * a + p[2] * keep;
            p[3] = a + p[3] * keep;
        }
    }
}

// This overload takes no offset: both grids share the top left corner and only their common area
// is painted. The callback runs only where coverage is above zero.
void Image::paint(const Mask& coverage, const std::function<Color(float x, float y)>& color) {
    int w = std::min(m_width, coverage.width());
    int h = std::min(m_height, coverage.height());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float cover = coverage.at(x, y);
            if (cover <= 0.f) continue;
            Color c = color(x + 0.5f, y + 0.5f);
            float a = cover * c.a;
            float* p = &m_values[(static_cast<size_t>(y) * m_width + x) * 4];
            float keep = 1.f - a;
            p[0] = c.r * a + p[0] * keep;
            p[1] = c.g * a + p[1] * keep;
            p[2] = c.b * a + p[2] * keep;
            p[3] = a + p[3] * keep;
        }
    }
}

void Image::draw(const Image& picture, int dx, int dy) {
    for (int y = 0; y < picture.height(); ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= m_height) continue;
        for (int x = 0; x < picture.width(); ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= m_width) continue;
            const float* s = picture.pixel(x, y);
            float* p = &m_values[(static_cast<size_t>(ty) * m_width + tx) * 4];
            float keep = 1.f - s[3];
            // The source pixel is already premultiplied, so it is added as it is; multiplying by
            // its alpha again would darken soft edges.
            for (int c = 0; c < 4; ++c) p[c] = s[c] + p[c] * keep;
        }
    }
}

// Overwrites instead of blending, so whatever was painted before is lost and a translucent colour
// leaves the picture translucent.
void Image::fill(Color color) {
    for (size_t i = 0; i < m_values.size(); i += 4) {
        m_values[i] = color.r * color.a;
        m_values[i + 1] = color.g * color.a;
        m_values[i + 2] = color.b * color.a;
        m_values[i + 3] = color.a;
    }
}

std::vector<uint8_t> Image::toStraightRgba8() const {
    std::vector<uint8_t> out(m_values.size());
    for (size_t i = 0; i < m_values.size(); i += 4) {
        float a = m_values[i + 3];
        // Undoes the premultiplication: 0.25 stored at alpha 0.5 comes out as 0.5. A fully
        // transparent pixel has no colour to recover, so a factor of 0 gives black and avoids
        // dividing by zero.
        float unmul = a > 0.f ? 1.f / a : 0.f;
        out[i] = toByte(m_values[i] * unmul);
        out[i + 1] = toByte(m_values[i + 1] * unmul);
        out[i + 2] = toByte(m_values[i + 2] * unmul);
        out[i + 3] = toByte(a);
    }
    return out;
}

std::vector<uint8_t> Image::toPremultipliedRgba8() const {
    std::vector<uint8_t> out(m_values.size());
    for (size_t i = 0; i < m_values.size(); ++i) out[i] = toByte(m_values[i]);
    return out;
}

}  // namespace assetgen
