// Solid shapes kept as geometry and drawn every frame: filled polygons
// (convex or not) and rectangles, in the node's own space. Clipping nodes
// use them as stencils. Colours are straight; the node's displayed opacity
// multiplies them.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawSolidPolygon(const Vec2* points, int count, const Color4F& fill);
    // The rectangle between two opposite corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& fill);
    void clear();

    void draw(Renderer& renderer, const Mat4& transform) override;
    bool drawsOwnPicture() const override { return true; }

private:
    DrawNode() = default;

    struct Shape {
        size_t first, count;  // into m_points
        Color4F fill;
    };
    std::vector<Vec2> m_points;
    std::vector<Shape> m_shapes;
};

}  // namespace engine
