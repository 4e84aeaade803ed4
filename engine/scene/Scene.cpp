/*
 * Sizes the root node to the director's window at construction and centres its anchor without
 * shifting its position.
 */
#include "engine/scene/Scene.h"

#include "engine/platform/Director.h"

namespace engine {

Scene* Scene::create() { return autoreleased(new Scene()); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace engine
