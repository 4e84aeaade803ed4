// A test fixture around the real director: a fresh 640 x 960 scene running,
// frames stepped at a fixed 1/60 s with no wall clock and, unless a test asks
// (RenderedAssets.h), no drawing, and
// fingers pushed through the same input queue the window feeds. Each test
// ends with the director reset and the autorelease pool emptied, so leaks
// show under the sanitizer build.
//
//   class BoardTest : public engine_test::FixedStepDirector {};
//   TEST_F(BoardTest, Drag) { scene()->addChild(n); touchBegan(0, {10, 10}); step(); ... }
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Types.h"
#include "engine/event/EventDispatcher.h"

namespace engine {
class Scene;
}

namespace engine_test {

class FixedStepDirector : public ::testing::Test {
public:
    static constexpr float WIDTH = 640.f;
    static constexpr float HEIGHT = 960.f;

protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene() const { return m_scene; }
    // Runs n whole frames of 1/60 s.
    void step(int frames = 1);

    // Queue a finger for the next frame, at a point in GL space (y up).
    void touch(engine::TouchPhase phase, int id, const engine::Vec2& glPoint);
    void touchBegan(int id, const engine::Vec2& p) { touch(engine::TouchPhase::Began, id, p); }
    void touchMoved(int id, const engine::Vec2& p) { touch(engine::TouchPhase::Moved, id, p); }
    void touchEnded(int id, const engine::Vec2& p) { touch(engine::TouchPhase::Ended, id, p); }
    void touchCancelled(int id, const engine::Vec2& p) { touch(engine::TouchPhase::Cancelled, id, p); }
    // A whole tap: down and up, one frame each.
    void tap(const engine::Vec2& glPoint);

private:
    engine::Scene* m_scene = nullptr;
};

}  // namespace engine_test
