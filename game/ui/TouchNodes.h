// Invisible nodes that stop touches from reaching what lies under them.
// CCTouchBlockerNode swallows every touch while it is in the scene: placed
// under a pop-up, nothing below the pop-up can be touched. CCTouchableRectNode
// swallows every touch except those inside its rectangles (scene
// coordinates), which pass on, so only those parts of the screen respond.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// The shared part: a swallowing one-touch listener held while in the scene.
class CCTouchSwallowingNode : public engine::Node {
public:
    ~CCTouchSwallowingNode() override;
    void onEnter() override;
    void onExit() override;

protected:
    CCTouchSwallowingNode() = default;
    // Whether a touch going down at this scene point is swallowed.
    virtual bool IsSwallowed(const engine::Vec2& scenePoint) const = 0;

private:
    engine::EventListenerTouchOneByOne* m_pcListener = nullptr;
};

class CCTouchBlockerNode : public CCTouchSwallowingNode {
public:
    static CCTouchBlockerNode* create();

private:
    CCTouchBlockerNode() = default;
    bool IsSwallowed(const engine::Vec2&) const override { return true; }
};

class CCTouchableRectNode : public CCTouchSwallowingNode {
public:
    static CCTouchableRectNode* create();
    void AddRect(const engine::Rect& rect) { m_vecRects.push_back(rect); }

private:
    CCTouchableRectNode() = default;
    bool IsSwallowed(const engine::Vec2& scenePoint) const override;

    std::vector<engine::Rect> m_vecRects;
};
