// Distance functions of the basic shapes, their combinators, and the two
// rasterisers (hard coverage and Gaussian blur).
#include "Shapes.h"

#include <algorithm>
#include <cmath>  // hypot, atan2, exp: the distance formulas

namespace assetgen {

namespace {

// Describes shapes as closures that return a signed distance, combines them by wrapping one
// closure in another, and turns the result into pixels. Nothing is drawn until rasterise calls the
// outermost closure at each pixel centre, which passes the point down to the basic shapes and the
// distances back up. Each closure holds copies of its parameters and inner shapes, so it can
// outlive them. The blur works on finished masks, not on distances.
constexpr float PI = 3.14159265358979f;

float segmentDistance(float px, float py, Point a, Point b) {
    float bx = b.x - a.x, by = b.y - a.y;
    float ax = px - a.x, ay = py - a.y;
    float len2 = bx * bx + by * by;
    // t is the nearest point's position along the segment, clamped so that points beyond an end
    // measure to that end. A segment of zero length measures to its single point.
    float t = len2 > 0.f ? std::clamp((ax * bx + ay * by) / len2, 0.f, 1.f) : 0.f;
    return std::hypot(ax - bx * t, ay - by * t);
}

}  // namespace

Shape disc(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape roundRect(float cx, float cy, float halfWidth, float halfHeight, float radius) {
    return [=](float x, float y) {
        // Measures from an inner rectangle shrunk by the radius, which is taken off again at the
        // end. With half width 10 and radius 3, a point 10 to the side of the centre has qx = 3,
        // and 3 - 3 = 0 puts it on the outline.
        float qx = std::fabs(x - cx) - halfWidth + radius;
        float qy = std::fabs(y - cy) - halfHeight + radius;
        float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
        // The min term counts only inside the inner rectangle, where outside is 0, and makes the
        // distance keep falling towards the centre.
        return outside + std::min(std::max(qx, qy), 0.f) - radius;
    };
}

Shape capsule(Point a, Point b, float halfWidth) {
    return [=](float x, float y) { return segmentDistance(x, y, a, b) - halfWidth; };
}

Shape polygon(std::vector<Point> points) {
    return [pts = std::move(points)](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        size_t n = pts.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            best = std::min(best, segmentDistance(x, y, pts[j], pts[i]));
            const Point& a = pts[i];
            const Point& b = pts[j];
            // Even-odd test: each edge crossed by a ray to the right flips inside. Horizontal
            // edges fail the first condition, so the division never sees a zero height.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Shape arc(float cx, float cy, float radius, float from, float to, float halfWidth) {
    Point start{cx + radius * std::cos(from), cy + radius * std::sin(from)};
    Point end{cx + radius * std::cos(to), cy + radius * std::sin(to)};
    float span = to - from;
    return [=](float x, float y) {
        float angle = std::atan2(y - cy, x - cx) - from;
        while (angle < 0.f) angle += 2.f * PI;
        while (angle >= 2.f * PI) angle -= 2.f * PI;
        // The angle is measured from the start and wrapped into 0..2 PI, so an arc may cross the
        // atan2 seam, but to must not be less than from. Points outside the span fall through to
        // the round caps at the two ends.
        if (angle <= span) return std::fabs(std::hypot(x - cx, y - cy) - radius) - halfWidth;
        float d = std::min(std::hypot(x - start.x, y - start.y), std::hypot(x - end.x, y - end.y));
        return d - halfWidth;
    };
}

Shape outline(Shape shape, float halfWidth) {
    return [=](float x, float y) { return std::fabs(shape(x, y)) - halfWidth; };
}

Shape offset(Shape shape, float amount) {
    return [=](float x, float y) { return shape(x, y) - amount; };
}

Shape unite(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape unite(std::vector<Shape> shapes) {
    return [all = std::move(shapes)](float x, float y) {
        // An empty list keeps this huge distance, so it covers nothing.
        float d = 1e9f;
        for (const Shape& s : all) d = std::min(d, s(x, y));
        return d;
    };
}

Shape subtract(Shape from, Shape removed) {
    // Negating a distance swaps inside and outside, so this is the intersection with everything
    // but the removed shape.
    return [=](float x, float y) { return std::max(from(x, y), -removed(x, y)); };
}

Shape intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape translate(Shape shape, float dx, float dy) {
    return [=](float x, float y) { return shape(x - dx, y - dy); };
}

Shape rotate(Shape shape, float cx, float cy, float angle) {
    // The point is turned backwards, which turns the shape forwards; translate subtracts its
    // offset for the same reason.
    float c = std::cos(-angle), s = std::sin(-angle);
    return [=](float x, float y) {
        float rx = x - cx, ry = y - cy;
        return shape(cx + rx * c - ry * s, cy + rx * s + ry * c);
    };
}

Mask rasterise(int width, int height, const Shape& shape) {
    Mask mask(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A distance of 0 gives half coverage, -0.5 or less gives full and 0.5 or more gives
            // none.
            mask.at(x, y) = std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.f, 1.f);
        }
    }
    return mask;
}

Mask blur(const Mask& mask, float sigma, float gain) {
    int w = mask.width(), h = mask.height();
    // The kernel reaches three sigmas each way, so sigma 4 gives a radius of 12 and 25 weights.
    // Sigma must be above zero because the weights divide by its square.
    int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3.f)));
    std::vector<float> kernel(2 * radius + 1);
    float sum = 0.f;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = std::exp(-0.5f * (i * i) / (sigma * sigma));
        sum += kernel[i + radius];
    }
    // With weights summing to 1, a flat area keeps its value before gain.
    for (float& k : kernel) k /= sum;

    Mask across(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float acc = 0.f;
            // A row pass followed by a column pass equals the full two-dimensional Gaussian at far
            // less cost. Samples past the edge read as 0, so the result fades near the border.
            for (int i = -radius; i <= radius; ++i) acc += kernel[i + radius] * mask.sample(x + i, y);
            across.at(x, y) = acc;
        }
    }
    Mask out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float acc = 0.f;
            for (int i = -radius; i <= radius; ++i) acc += kernel[i + radius] * across.sample(x, y + i);
            // Gain waits for the second pass, and the cap keeps the result valid coverage: 0.8 at
            // a gain of 1.6 stops at 1.
            out.at(x, y) = std::min(1.f, acc * gain);
        }
    }
    return out;
}

}  // namespace assetgen
