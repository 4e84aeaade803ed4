// Plain value types shared by every engine module: points, sizes, rectangles,
// colours and blend functions. GL-style: y grows upward, origin bottom-left.
#pragma once

#include <cstdint>

namespace engine {

// A point or an offset, in whatever unit the caller uses.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares exactly, with no tolerance, so two positions reached by different sums may differ
    // in the last bit. A NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const;
    // The same in both directions: (3, 4) and (0, 0) are 5 apart.
    float distance(const Vec2& o) const { return (*this - o).length(); }
};

// Stores what it is given; negative sizes are not clamped.
struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
};

// Keeps a corner and a size and derives the far edges on each call, so changing origin moves the
// whole rectangle. A negative width puts getMaxX below getMinX, and containsPoint then accepts no
// point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    // Edges count as inside, so a touch on a button's border still hits it.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis and negates the answer. Shared edges count as meeting: (0, 0,
    // 10, 10) and (10, 0, 5, 5) intersect, although their common area is zero.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// A colour without alpha, 8 bits a channel; the default is white.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    // Defined in the .cpp, because the type is still incomplete inside its own body. The constexpr
    // constructors let them be set up before any dynamic initialiser runs, so other globals may
    // read them.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

// Adds alpha to the 8-bit channels; the default is opaque white.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
    constexpr Color4B(const Color3B& c, uint8_t aa) : r(c.r), g(c.g), b(c.b), a(aa) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Channels are nominally 0 to 1 but are not clamped, so larger values are kept.
struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color4F() = default;
    constexpr Color4F(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
    // Dividing by 255 maps 0 to 0 and 255 to exactly 1; 51 becomes 0.2. It is explicit so that a
    // change of range shows at the call.
    constexpr explicit Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// GL blend factors (GL_ONE, GL_SRC_ALPHA, ...) as plain numbers, so that
// headers here need no GL include.
struct BlendFunc {
    // The defaults equal ALPHA_PREMULTIPLIED. The source colour already carries its alpha and is
    // added as it is: white at half alpha, stored as 0.5, over 0.4 gives 0.5 + 0.4 * 0.5 = 0.7.
    uint32_t src = 1;       // GL_ONE
    uint32_t dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // The source replaces what is there, whatever its alpha.
    static const BlendFunc DISABLE;                  // one, zero
    static const BlendFunc ALPHA_PREMULTIPLIED;      // one, one-minus-src-alpha
    // For colours not yet multiplied by their alpha; the blend does that step.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // src-alpha, one-minus-src-alpha
    // The destination is kept in full, so overlapping layers can only brighten.
    static const BlendFunc ADDITIVE;                 // src-alpha, one
};

}  // namespace engine
