// Ten thousand nodes with running actions and timers added and removed
// over 600 fixed-step frames. Under the sanitizer build this is the leak
// and use-after-free check of the node, action and scheduler bookkeeping.
#include <gtest/gtest.h>

#include <vector>

#include "engine/action/EaseActions.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/RotateAndSkewActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/TintActions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "support/FixedStepDirector.h"

using namespace engine;

namespace {

class ActionStressTest : public engine_test::FixedStepDirector {};

// Every node gets a different mix, chosen by its number.
Action* actionFor(int i) {
    const float d = 0.05f + 0.01f * static_cast<float>(i % 20);
    switch (i % 5) {
        case 0:
            return RepeatForever::create(
                Sequence::create(MoveBy::create(d, Vec2(3, 0)), MoveBy::create(d, Vec2(-3, 0))));
        case 1:
            return Sequence::create(EaseSineOut::create(ScaleTo::create(d, 1.5f)), FadeOut::create(d),
                                    RemoveSelf::create());
        case 2:
            return Spawn::create(RotateBy::create(d * 3, 90.f), JumpBy::create(d * 3, Vec2(5, 5), 10.f, 2));
        case 3:
            return RepeatForever::create(EaseIn::create(TintBy::create(d, 10, -10, 5), 2.f));
        default:
            return Repeat::create(Sequence::create(FadeTo::create(d, 10), FadeIn::create(d)), 4);
    }
}

}  // namespace

TEST_F(ActionStressTest, TenThousandNodesComeAndGoWithoutLeaks) {
    constexpr int kNodes = 10000;
    constexpr int kFrames = 600;
    std::vector<Node*> parents;
    for (int p = 0; p < 10; ++p) {
        Node* parent = Node::create();
        scene()->addChild(parent);
        parents.push_back(parent);
    }
    int created = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Add in waves over the first half of the run.
        for (int k = 0; k < kNodes / (kFrames / 2) + 1 && created < kNodes && frame < kFrames / 2; ++k, ++created) {
            Node* n = Node::create();
            n->runAction(actionFor(created));
            if (created % 3 == 0) n->runAction(FadeTo::create(0.2f, 100));
            if (created % 7 == 0) n->scheduleOnce([n](float) { n->removeFromParent(); }, 0.3f, "leave");
            if (created % 11 == 0) n->schedule([](float) {}, "tick", 0.1f);
            parents[created % parents.size()]->addChild(n, created % 4 - 2);
        }
        // Now and then a whole parent goes, with everything running under it.
        if (frame % 97 == 96) {
            Node* parent = parents[(frame / 97) % parents.size()];
            parent->removeAllChildren();
        }
        step();
    }
    EXPECT_EQ(kNodes, created);
    size_t remaining = 0;
    for (Node* parent : parents) remaining += parent->getChildrenCount();
    EXPECT_GT(remaining, 0u) << "some forever actions should still be running";
    for (Node* parent : parents) parent->removeFromParent();
    step();
    EXPECT_EQ(0u, Director::getInstance()->getScheduler()->getTimerCount());
}
