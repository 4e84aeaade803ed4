// The two surfaces every generated picture is drawn on: a coverage Mask
// (one float per pixel, 0..1) that shapes and text are rasterised into, and
// an RGBA Image (floats, premultiplied alpha) that masks are painted onto.
// Pixel (x, y) covers [x, x+1) × [y, y+1); y grows downward, as in the file.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

// Straight-alpha colour, each channel 0..1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};
Color rgb(int r, int g, int b, float alpha = 1.f);
Color grey(float level, float alpha = 1.f);
inline const Color WHITE{1.f, 1.f, 1.f, 1.f};

class Mask {
public:
    Mask() = default;
    Mask(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    float at(int x, int y) const { return m_values[static_cast<size_t>(y) * m_width + x]; }
    float& at(int x, int y) { return m_values[static_cast<size_t>(y) * m_width + x]; }
    // 0 outside the mask, so callers may sample past the edges.
    float sample(int x, int y) const;

    // Union (per-pixel maximum) with other placed at (dx, dy).
    void unite(const Mask& other, int dx = 0, int dy = 0);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<float> m_values;
};

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }

    // Source-over of colour through coverage placed at (dx, dy).
    void paint(const Mask& coverage, Color color, int dx = 0, int dy = 0);
    // Same with a colour chosen per pixel (pixel centre coordinates).
    void paint(const Mask& coverage, const std::function<Color(float x, float y)>& color);
    // Source-over of another picture placed at (dx, dy).
    void draw(const Image& picture, int dx, int dy);
    // Every pixel opaque-over a solid colour (for backgrounds).
    void fill(Color color);

    // Premultiplied RGBA, 0..1.
    const float* pixel(int x, int y) const { return &m_values[(static_cast<size_t>(y) * m_width + x) * 4]; }
    float* pixel(int x, int y) { return &m_values[(static_cast<size_t>(y) * m_width + x) * 4]; }
    float alpha(int x, int y) const { return pixel(x, y)[3]; }

    // 8-bit RGBA rows, top row first, rounded to nearest.
    std::vector<uint8_t> toStraightRgba8() const;
    std::vector<uint8_t> toPremultipliedRgba8() const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<float> m_values;
};

}  // namespace assetgen
