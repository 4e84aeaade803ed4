/*
 * Turns a node's content size and a target box into one scale, then returns the same node so the
 * call can be chained.
 */
#include "util/RescaleNode.h"

#include <algorithm>

#include "engine/scene/Node.h"

engine::Node* RescaleNode(engine::Node* node, float width, float height) {
    const engine::Size& content = node->getContentSize();
    const bool hasWidth = content.width != 0.f;
    const bool hasHeight = content.height != 0.f;
    if (!hasWidth && !hasHeight) return node;
    const float byWidth = hasWidth ? width / content.width : 0.f;
    const float byHeight = hasHeight ? height / content.height : 0.f;
    float scale = byWidth;
    if (!hasWidth) {
        scale = byHeight;
    } else if (hasHeight) {
        // A 200 x 100 picture in a 100 x 100 box gives 0.5 and 1; 0.5 keeps both sides inside.
        scale = std::min(byWidth, byHeight);
    }
    node->setScale(scale);
    return node;
}
