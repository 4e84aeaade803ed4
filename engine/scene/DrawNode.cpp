/*
 * Keeps filled shapes as geometry and sends each one to the renderer on every draw. All corners
 * share one array, m_points, and a shape records its range there as an index and a count, which
 * stay valid when the array grows and moves.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->autorelease();
    return node;
}

void DrawNode::drawSolidPolygon(const Vec2* points, int count, const Color4F& fill) {
    if (!points || count < 3) return;
    // The size before the insert is the index of this shape's first corner: a rectangle added
    // after a triangle gets first 3, count 4.
    m_shapes.push_back(Shape{m_points.size(), size_t(count), fill});
    m_points.insert(m_points.end(), points, points + count);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& fill) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPolygon(corners, 4, fill);
}

void DrawNode::clear() {
    m_points.clear();
    m_shapes.clear();
}

void DrawNode::draw(Renderer& renderer, const Mat4& transform) {
    const float opacity = getDisplayedOpacity() / 255.f;
    const Color3B& tint = getDisplayedColor();
    for (const Shape& shape : m_shapes) {
        // Clamped before the cast, as a float out of range has no defined uint8_t value; 0.5
        // becomes 128.
        auto channel = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        const float a = shape.fill.a * opacity;
        // Premultiplied, to suit the default blend function.
        const Color4B color(channel(shape.fill.r * tint.r / 255.f * a), channel(shape.fill.g * tint.g / 255.f * a),
                            channel(shape.fill.b * tint.b / 255.f * a), channel(a));
        renderer.drawSolidPolygon(transform, &m_points[shape.first], int(shape.count), color, getBlendFunc());
    }
}

}  // namespace engine
