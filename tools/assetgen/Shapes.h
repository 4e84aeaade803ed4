// Signed-distance shapes and their rasterisation: a shape is a function
// giving, for a point in pixels, its distance to the outline (negative
// inside). Coverage falls off over one pixel across the outline, which is
// the anti-aliasing; glows are blurred coverage.
#pragma once

#include <functional>
#include <vector>

#include "Image.h"

namespace assetgen {

using Shape = std::function<float(float x, float y)>;

struct Point {
    float x = 0.f, y = 0.f;
};

Shape disc(float cx, float cy, float radius);
// Axis-aligned rectangle centred on (cx, cy) with half sizes and corner radius.
Shape roundRect(float cx, float cy, float halfWidth, float halfHeight, float radius);
// A stroke from a to b with round caps.
Shape capsule(Point a, Point b, float halfWidth);
// A closed polygon (any winding, simple).
Shape polygon(std::vector<Point> points);
// An arc of the circle (cx, cy, radius) from angle `from` to `to` (radians,
// counter-clockwise in picture coordinates where y grows downward means
// clockwise on screen), stroked with round caps.
Shape arc(float cx, float cy, float radius, float from, float to, float halfWidth);

// The outline of a shape as a stroke of the given half width.
Shape outline(Shape shape, float halfWidth);
// Grows (positive) or shrinks a shape.
Shape offset(Shape shape, float amount);
Shape unite(Shape a, Shape b);
Shape unite(std::vector<Shape> shapes);
Shape subtract(Shape from, Shape removed);
Shape intersect(Shape a, Shape b);
// The shape moved by (dx, dy) / rotated by angle radians about (cx, cy).
Shape translate(Shape shape, float dx, float dy);
Shape rotate(Shape shape, float cx, float cy, float angle);

// Coverage of shape over a width × height grid, sampled at pixel centres.
Mask rasterise(int width, int height, const Shape& shape);
// A soft halo: coverage blurred with a Gaussian of sigma pixels, times gain.
Mask blur(const Mask& mask, float sigma, float gain = 1.f);

}  // namespace assetgen
