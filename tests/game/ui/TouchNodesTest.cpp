// The touch-blocking nodes over a live button, through the real touch path:
// a blocker swallows what lies under it while it is in the scene; a
// touchable-rect node lets through only touches inside its rectangles.
#include "ui/TouchNodes.h"

#include <gtest/gtest.h>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "support/FixedStepDirector.h"

using namespace engine;

namespace {

const Vec2 BUTTON(320.f, 480.f);

class TouchNodesTest : public engine_test::FixedStepDirector {
protected:
    void SetUp() override {
        FixedStepDirector::SetUp();
        MenuItem* item = MenuItem::create([this](Ref*) { ++m_taps; });
        item->setContentSize(Size(100.f, 100.f));
        item->setPosition(BUTTON);
        Menu* menu = Menu::createWithItems({item});
        menu->setPosition(0.f, 0.f);
        scene()->addChild(menu, 0);
    }

    int m_taps = 0;
};

TEST_F(TouchNodesTest, BlockerSwallowsEveryTouchWhileInTheScene) {
    CCTouchBlockerNode* blocker = CCTouchBlockerNode::create();
    scene()->addChild(blocker, 1);
    tap(BUTTON);
    tap(Vec2(10.f, 10.f));
    EXPECT_EQ(m_taps, 0);
    blocker->removeFromParent();
    tap(BUTTON);
    EXPECT_EQ(m_taps, 1);
}

TEST_F(TouchNodesTest, TouchableRectsLetTouchesThroughOnlyInsideThem) {
    CCTouchableRectNode* rects = CCTouchableRectNode::create();
    scene()->addChild(rects, 1);
    tap(BUTTON);
    EXPECT_EQ(m_taps, 0) << "without rectangles every touch is swallowed";
    rects->AddRect(Rect(300.f, 460.f, 40.f, 40.f));
    tap(BUTTON);
    EXPECT_EQ(m_taps, 1);
    tap(Vec2(280.f, 440.f));  // on the button, outside the rectangle
    EXPECT_EQ(m_taps, 1);
}

}  // namespace
