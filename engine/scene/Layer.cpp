/*
 * Sets up a node whose size is the director's window size, read once at construction.
 */
#include "engine/scene/Layer.h"

#include "engine/platform/Director.h"

namespace engine {

Layer* Layer::create() { return autoreleased(new Layer()); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace engine
