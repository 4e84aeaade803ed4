// The director's frame: the order of its steps, scene switching, and the
// pool emptied at the end of each frame.
#include "engine/platform/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/InstantActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThread.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"
#include "support/FixedStepDirector.h"

using namespace engine;

namespace {

class DirectorTest : public engine_test::FixedStepDirector {};

}  // namespace

// The four callbacks are set up as input, timer, action, posted, which differs from the expected
// order, so a pass cannot come from the order of registration.
TEST_F(DirectorTest, AFrameRunsPostedWorkThenInputThenActionsThenTimers) {
    std::vector<std::string> order;
    Node* n = Node::create();
    scene()->addChild(n);
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&) { order.push_back("input"); };
    Director::getInstance()->getEventDispatcher()->addEventListener(listener, n);
    // A delay of 0 makes the timer due in the very first step, so all four entries come from one
    // frame.
    n->scheduleOnce([&](float) { order.push_back("timer"); }, 0.f, "t");
    n->runAction(CallFunc::create([&] { order.push_back("action"); }));
    runOnMainThread([&] { order.push_back("posted"); });
    touchBegan(0, Vec2(1, 1));
    step();
    EXPECT_EQ((std::vector<std::string>{"posted", "input", "action", "timer"}), order);
}

// The replacement is asked for inside a timer, in the middle of a frame. The flag is taken
// straight after the call, while the callback is still running, and shows that the switch has not
// happened under the code that asked for it. The second step then makes it.
TEST_F(DirectorTest, ReplacingTheSceneWaitsForTheNextFrame) {
    Scene* first = scene();
    Scene* second = Scene::create();
    bool firstStillRunning = false;
    first->scheduleOnce(
        [&](float) {
            Director::getInstance()->replaceScene(second);
            firstStillRunning = Director::getInstance()->getRunningScene() == first;
        },
        0.f, "switch");
    step();
    EXPECT_TRUE(firstStillRunning);
    step();
    EXPECT_EQ(second, Director::getInstance()->getRunningScene());
    EXPECT_TRUE(second->isRunning());
}

// The touch arrives during the pause and is counted once, while the timer misses three steps.
// After resume, two steps give exactly 2 runs, so the missed ones are not made up for.
TEST_F(DirectorTest, PausedDirectorHoldsTimeButStillDeliversInput) {
    Node* n = Node::create();
    scene()->addChild(n);
    int runs = 0, touches = 0;
    n->schedule([&](float) { ++runs; }, "t");
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&) { ++touches; };
    Director::getInstance()->getEventDispatcher()->addEventListener(listener, n);
    Director::getInstance()->pause();
    touchBegan(0, Vec2(1, 1));
    step(3);
    EXPECT_EQ(0, runs);
    EXPECT_EQ(1, touches);
    Director::getInstance()->resume();
    step(2);
    EXPECT_EQ(2, runs);
}

TEST_F(DirectorTest, TheFrameEndsByEmptyingThePool) {
    // The node is given no parent, so it stays behind as an object for the pool to drop.
    Node::create();
    EXPECT_GT(AutoreleasePool::current().size(), 0u);
    step();
    EXPECT_EQ(0u, AutoreleasePool::current().size());
    EXPECT_EQ(1u, Director::getInstance()->getTotalFrames());
}

TEST_F(DirectorTest, WindowSpacesAndProjection) {
    Director* director = Director::getInstance();
    EXPECT_EQ(Size(WIDTH, HEIGHT), director->getWinSize());
    // The two spaces differ in the direction of y: 30 down from the top is HEIGHT - 30 up from the
    // bottom, and x is untouched. Converting there and back must give the same point.
    EXPECT_EQ(Vec2(10, HEIGHT - 30), director->convertToGL(Vec2(10, 30)));
    EXPECT_EQ(Vec2(10, 30), director->convertToUI(director->convertToGL(Vec2(10, 30))));
    // The projection maps the window's corners onto clip space.
    const Mat4 projection = director->getProjection();
    const Vec2 topRight = projection.transformPoint(Vec2(WIDTH, HEIGHT));
    const Vec2 bottomLeft = projection.transformPoint(Vec2(0, 0));
    EXPECT_NEAR(1.f, topRight.x, 1e-5f);
    EXPECT_NEAR(1.f, topRight.y, 1e-5f);
    EXPECT_NEAR(-1.f, bottomLeft.x, 1e-5f);
    EXPECT_NEAR(-1.f, bottomLeft.y, 1e-5f);
}

TEST_F(DirectorTest, EndIsARequestTheHostReads) {
    // No step follows, because the request is a flag that can be read as soon as end() returns.
    // Leaving the loop is up to whoever runs it.
    Director::getInstance()->end();
    EXPECT_TRUE(Director::getInstance()->isEndRequested());
}
