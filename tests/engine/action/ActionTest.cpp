// Actions run on nodes in a running scene, stepped by the fixed-step
// director: end states of each kind, composition, reverse, clone, easing.
#include <gtest/gtest.h>

#include <cmath>  // sinf, cosf for expected easing values
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/DelayTime.h"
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

// What a test reads back from the node after the action ran.
struct NodeState {
    Vec2 position;
    float scaleX, scaleY, rotation, skewX, skewY;
    uint8_t opacity;
    Color3B color;
    bool visible;
};

// Fills NodeState by position, so the order here must match the order of the fields. The five
// floats in the middle would swap without a compile error.
NodeState stateOf(const Node* n) {
    return {n->getPosition(), n->getScaleX(),  n->getScaleY(), n->getRotation(), n->getSkewX(),
            n->getSkewY(),    n->getOpacity(), n->getColor(),  n->isVisible()};
}

// The node every case starts from.
Node* makeSubject() {
    Node* n = Node::create();
    // Position, scale, opacity and colour are all picked so that a wrong result shows: the two
    // scales differ, which exposes mixed-up axes, and opacity 200 leaves room for a fade either
    // way.
    n->setPosition(100.f, 200.f);
    n->setScale(2.f, 3.f);
    n->setRotation(10.f);
    n->setOpacity(200);
    n->setColor(Color3B(100, 150, 200));
    return n;
}

// One row of the end-state table. The action is built by a factory, so it is created when its case
// runs and not when the table is filled.
struct EndStateCase {
    const char* name;
    std::function<Action*()> make;
    int frames;
    // Whatever this leaves alone must be unchanged after the action, so a row also catches side
    // effects, such as a fade that moves the node.
    std::function<void(NodeState&)> expect;  // edits the starting state
};

// Floats get a small tolerance because they are summed over many frames. Opacity, colour and
// visibility must match exactly.
void expectState(const NodeState& want, const NodeState& got) {
    EXPECT_NEAR(want.position.x, got.position.x, 1e-3f);
    EXPECT_NEAR(want.position.y, got.position.y, 1e-3f);
    EXPECT_NEAR(want.scaleX, got.scaleX, 1e-4f);
    EXPECT_NEAR(want.scaleY, got.scaleY, 1e-4f);
    EXPECT_NEAR(want.rotation, got.rotation, 1e-3f);
    EXPECT_NEAR(want.skewX, got.skewX, 1e-3f);
    EXPECT_NEAR(want.skewY, got.skewY, 1e-3f);
    EXPECT_EQ(want.opacity, got.opacity);
    EXPECT_EQ(want.color, got.color);
    EXPECT_EQ(want.visible, got.visible);
}

// The base class supplies scene() and step(n), which runs n frames of 1/60 s. Nothing here depends
// on real time, so frame counts can be exact.
class ActionTest : public engine_test::FixedStepDirector {
protected:
    // Puts the subject into the running scene at once, since actions on a node outside it do not
    // advance.
    Node* addSubject() {
        Node* n = makeSubject();
        scene()->addChild(n);
        return n;
    }
};

// 0.5 s actions get 31 frames: done with a frame to spare.
const std::vector<EndStateCase>& endStateCases() {
    // Built on the first call and shared afterwards. Frame counts are duration times 60 plus one
    // spare frame, and instant actions get a single frame.
    static const std::vector<EndStateCase> cases = {
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(10, -20)); }, 31,
         [](NodeState& s) {
             s.position = {110, 180};
         }},
        {"MoveTo", [] { return MoveTo::create(0.5f, Vec2(5, 6)); }, 31,
         [](NodeState& s) {
             s.position = {5, 6};
         }},
        {"JumpBy lands on the offset", [] { return JumpBy::create(0.5f, Vec2(30, -40), 50.f, 2); }, 31,
         [](NodeState& s) {
             // Only the offset stays: 100 + 30 and 200 - 40. The jump height of 50 must be back to
             // nothing at the end.
             s.position = {130, 160};
         }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 0.5f); }, 31, [](NodeState& s) { s.scaleX = s.scaleY = 0.5f; }},
        {"ScaleTo per axis", [] { return ScaleTo::create(0.5f, 4.f, 0.25f); }, 31,
         [](NodeState& s) {
             s.scaleX = 4.f;
             s.scaleY = 0.25f;
         }},
        {"ScaleBy multiplies", [] { return ScaleBy::create(0.5f, 1.5f, 0.5f); }, 31,
         [](NodeState& s) {
             // The factors apply to the scales the node already has: 2 x 1.5 = 3 and 3 x 0.5 =
             // 1.5.
             s.scaleX = 3.f;
             s.scaleY = 1.5f;
         }},
        {"ScaleTo at once", [] { return ScaleTo::create(0.f, 0.f); }, 1,
         [](NodeState& s) { s.scaleX = s.scaleY = 0.f; }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 17); }, 31, [](NodeState& s) { s.opacity = 17; }},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, 31, [](NodeState& s) { s.opacity = 255; }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, 31, [](NodeState& s) { s.opacity = 0; }},
        {"TintTo", [] { return TintTo::create(0.5f, 255, 0, 10); }, 31,
         [](NodeState& s) {
             s.color = {255, 0, 10};
         }},
        {"TintBy clamps", [] { return TintBy::create(0.5f, 200, -50, 10); }, 31,
         [](NodeState& s) {
             // Red would be 100 + 200 = 300 and stops at 255. Green is 150 - 50 = 100 and blue 200
             // + 10 = 210.
             s.color = {255, 100, 210};
         }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 350.f); }, 31, [](NodeState& s) { s.rotation = 360.f; }},
        {"SkewBy", [] { return SkewBy::create(0.5f, 15.f, -5.f); }, 31,
         [](NodeState& s) {
             s.skewX = 15.f;
             s.skewY = -5.f;
         }},
        {"DelayTime changes nothing", [] { return DelayTime::create(0.5f); }, 31, [](NodeState&) {}},
        {"Hide", [] { return Hide::create(); }, 1, [](NodeState& s) { s.visible = false; }},
        {"Show after Hide", [] { return Sequence::create(Hide::create(), Show::create()); }, 1, [](NodeState&) {}},
        {"Sequence adds up",
         [] { return Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)), MoveBy::create(0.3f, Vec2(0, 10))); }, 31,
         [](NodeState& s) {
             // The second move starts from where the first one ended: (100, 200), then (110, 200),
             // then (110, 210).
             s.position = {110, 210};
         }},
        {"Spawn runs side by side",
         [] { return Spawn::create(MoveBy::create(0.5f, Vec2(10, 0)), FadeTo::create(0.2f, 0), Hide::create()); }, 31,
         [](NodeState& s) {
             // The spawn lasts as long as its longest part. The fade is over after 0.2 s and the
             // hide at once, and both results must hold while the move runs on to 0.5 s.
             s.position = {110, 200};
             s.opacity = 0;
             s.visible = false;
         }},
        {"Repeat of a relative move", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(5, 0)), 3); }, 19,
         [](NodeState& s) {
             // Each round adds 5 to the x reached by the round before, 100 + 3 x 5. The three
             // rounds take 18 frames, plus the spare one.
             s.position = {115, 200};
         }},
        {"Reverse of a sequence undoes it",
         [] {
             // Each direction takes 0.2 + 0.2 + 0.1 = 0.5 s, so there and back is 60 frames plus
             // one. Scale goes from (2, 3) to (4, 6) and must return by division, not by
             // subtracting.
             auto* there = Sequence::create(MoveBy::create(0.2f, Vec2(10, 5)), ScaleBy::create(0.2f, 2.f),
                                            RotateBy::create(0.1f, 30.f));
             return Sequence::create(there, there->reverse());
         },
         61, [](NodeState&) {}},
        {"Reverse of tint and skew",
         [] {
             // The tint stays inside 0 to 255 on the way, red 100 to 50 and green 150 to 200. A
             // clamped channel could not be undone by the opposite offset.
             auto* there = Spawn::create(TintBy::create(0.2f, -50, 50, 0), SkewBy::create(0.2f, 10.f, 10.f));
             return Sequence::create(there, there->reverse());
         },
         25, [](NodeState&) {}},
        {"Reverse of FadeOut is FadeIn",
         [] { return Sequence::create(FadeOut::create(0.2f), FadeOut::create(0.2f)->reverse()); }, 25,
         [](NodeState& s) { s.opacity = 255; }},
        {"Easings end where the plain action does",
         [] {
             // The offsets 1, 2, 4 and 8 give a different sum for every subset, so a wrong total
             // tells which easing fell short. All four together make 15.
             return Sequence::create(EaseSineIn::create(MoveBy::create(0.1f, Vec2(1, 0))),
                                     EaseSineOut::create(MoveBy::create(0.1f, Vec2(2, 0))),
                                     EaseSineInOut::create(MoveBy::create(0.1f, Vec2(4, 0))),
                                     EaseIn::create(MoveBy::create(0.1f, Vec2(8, 0)), 2.5f));
         },
         25,
         [](NodeState& s) {
             s.position = {115, 200};
         }},
        {"Reversed easing returns",
         [] {
             // Both pairs must bring the scale back to (2, 3). The second passes through (1, 1.5)
             // on its way, and the four parts of 0.2 s take 48 frames plus one.
             auto* there = EaseIn::create(ScaleBy::create(0.2f, 1.08f), 1.f);
             auto* bounce = EaseSineOut::create(ScaleBy::create(0.2f, 0.5f));
             return Sequence::create(there, there->reverse(), bounce, bounce->reverse());
         },
         49, [](NodeState&) {}},
        {"Clone runs like the original", [] { return MoveBy::create(0.2f, Vec2(3, 4))->clone(); }, 13,
         [](NodeState& s) {
             s.position = {103, 204};
         }},
    };
    return cases;
}

}  // namespace

// Runs every row on a fresh subject. The expected state is read from the node before the action
// starts and then edited by the row, so values the row does not name are compared with the real
// starting ones.
TEST_F(ActionTest, EveryKindEndsInItsEndState) {
    for (const EndStateCase& c : endStateCases()) {
        SCOPED_TRACE(c.name);
        Node* n = addSubject();
        // Must come before runAction, as an action could change the node from then on.
        NodeState want = stateOf(n);
        c.expect(want);
        n->runAction(c.make());
        step(c.frames);
        expectState(want, stateOf(n));
        EXPECT_EQ(0u, n->getNumberOfRunningActions());
        // Clears the scene for the next row, so no case sees nodes of an earlier one.
        n->removeFromParent();
    }
}

// 0.2 s is exactly 12 frames. The second move has to use the time left over from the first,
// because a frame lost at the hand-over would make it 13.
TEST_F(ActionTest, TwoTenthSecondMovesEndAtTheirSumInTwelveFrames) {
    Node* n = Node::create();
    scene()->addChild(n);
    n->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(0, 7))));
    step(11);
    EXPECT_EQ(1u, n->getNumberOfRunningActions()) << "done a frame early";
    step(1);
    EXPECT_EQ(Vec2(10, 7), n->getPosition());
    EXPECT_EQ(0u, n->getNumberOfRunningActions());
}

// Frame times are floats: k steps of 1/60 s add up to a hair under k/60 s
// from about k = 44 on. An action must still end on its last frame, not the
// frame after.
TEST_F(ActionTest, AnActionEndsOnTheFrameItsDurationEnds) {
    struct Case {
        float duration;
        int frames;
    };
    // 12 and 30 frames lie below the point where the float sum falls short, the other four above
    // it, so both sides are covered.
    const Case cases[] = {{0.2f, 12}, {0.5f, 30}, {0.8f, 48}, {1.f, 60}, {1.5f, 90}, {2.f, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        Node* n = Node::create();
        scene()->addChild(n);
        n->runAction(MoveBy::create(c.duration, Vec2(60, 0)));
        n->runAction(FadeOut::create(c.duration));
        step(c.frames - 1);
        // Checking one frame before the end as well keeps a generous rounding allowance from
        // ending actions early.
        EXPECT_EQ(2u, n->getNumberOfRunningActions()) << "done a frame early";
        step(1);
        EXPECT_EQ(0u, n->getNumberOfRunningActions());
        // Compared exactly: the last frame must apply the full progress of 1, not the slightly
        // smaller float sum of the frame times.
        EXPECT_EQ(60.f, n->getPositionX());
        EXPECT_EQ(0, n->getOpacity());
        n->removeFromParent();
    }
}

// Relative moves add what they move to wherever the node is: two at once end
// at the sum, and a move made by hand midway is kept.
TEST_F(ActionTest, RelativeMovesAddUp) {
    struct Case {
        const char* name;
        std::function<void(Node*)> run;
        std::function<void(Node*)> midway;  // after 15 of 30 frames
        Vec2 end;
    };
    const auto none = [](Node*) {};
    // Every action lasts 0.5 s, or 30 frames. If each wrote an absolute position, the last writer
    // would win and two moves would end at (10, 0) or (0, 7) instead of (10, 7).
    const Case cases[] = {
        {"two moves at once",
         [](Node* n) {
             n->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
             n->runAction(MoveBy::create(0.5f, Vec2(0, 7)));
         },
         none, Vec2(10, 7)},
        {"two jumps at once",
         [](Node* n) {
             n->runAction(JumpBy::create(0.5f, Vec2(10, 0), 20.f, 1));
             n->runAction(JumpBy::create(0.5f, Vec2(0, 7), 30.f, 2));
         },
         none, Vec2(10, 7)},
        {"a move and a jump at once",
         [](Node* n) {
             n->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
             n->runAction(JumpBy::create(0.5f, Vec2(0, 7), 20.f, 1));
         },
         none, Vec2(10, 7)},
        {"a move and a hand", [](Node* n) { n->runAction(MoveBy::create(0.5f, Vec2(10, 0))); },
         [](Node* n) { n->setPosition(n->getPosition() + Vec2(0, 50)); }, Vec2(10, 50)},
        {"a jump and a hand", [](Node* n) { n->runAction(JumpBy::create(0.5f, Vec2(10, 0), 20.f, 1)); },
         [](Node* n) { n->setPosition(n->getPosition() + Vec2(0, 50)); }, Vec2(10, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene()->addChild(n);
        c.run(n);
        // Stops halfway, so the move by hand falls between two frames of a running action. The 50
        // it adds to y must survive the remaining 15 frames.
        step(15);
        c.midway(n);
        step(15);
        EXPECT_EQ(0u, n->getNumberOfRunningActions());
        EXPECT_NEAR(c.end.x, n->getPositionX(), 1e-3f);
        EXPECT_NEAR(c.end.y, n->getPositionY(), 1e-3f);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, HalfwayProgressFollowsTheCurve) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        float half;  // progress at t = 0.5
    };
    // The sine curves at t = 0.5 use an angle of a quarter of pi, which gives about 0.293 for sine
    // in and 0.707 for sine out. Ease in with rate 2 gives 0.5 squared, 0.25.
    const Case cases[] = {
        {"linear", [](ActionInterval* a) { return a; }, 0.5f},
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, 1.f - std::cos(0.25f * 3.14159265f)},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, std::sin(0.25f * 3.14159265f)},
        {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
        {"ease in rate 2", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene()->addChild(n);
        n->runAction(c.wrap(MoveBy::create(0.2f, Vec2(100, 0))));
        // Six of the 12 frames of a 0.2 s move put the time at exactly one half. Over 100 units,
        // sine in should then stand near x = 29.3.
        step(6);
        EXPECT_NEAR(100.f * c.half, n->getPositionX(), 0.05f);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, InstantsInASequenceFireOnceWhenReached) {
    Node* n = Node::create();
    scene()->addChild(n);
    std::vector<std::string> calls;
    // The address of the list serves as a recognisable pointer, so the callback can tell whether
    // its data came through unchanged.
    void* data = &calls;
    n->runAction(Sequence::create(
        CallFunc::create([&] { calls.push_back("first"); }), DelayTime::create(0.1f),
        CallFuncN::create([&, n](Node* target) { calls.push_back(target == n ? "node" : "wrong node"); }),
        CallFuncND::create([&](Node*, void* d) { calls.push_back(d == data ? "data" : "wrong data"); }, data),
        DelayTime::create(0.1f)));
    // One frame reaches the leading callback but not the end of the 0.1 s delay behind it.
    step(1);
    EXPECT_EQ(std::vector<std::string>{"first"}, calls);
    step(6);
    // Seven frames in all pass the six of the first delay, and both callbacks behind it fire in
    // the same frame. The extra parentheses keep the macro from splitting its arguments at the
    // commas inside the braces.
    EXPECT_EQ((std::vector<std::string>{"first", "node", "data"}), calls);
    // Runs past the end of the whole sequence at 12 frames, to show that no callback fires a
    // second time.
    step(10);
    EXPECT_EQ(3u, calls.size());
}

TEST_F(ActionTest, RepeatForeverKeepsGoingUntilStopped) {
    Node* n = Node::create();
    scene()->addChild(n);
    int rounds = 0;
    Action* loop = n->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] { ++rounds; }))));
    loop->setTag(7);
    // One round is six frames, so 60 frames make exactly ten rounds. Time lost at each restart
    // would show as a missing round.
    step(60);
    EXPECT_EQ(10, rounds);
    EXPECT_NEAR(10.f, n->getPositionX(), 1e-3f);
    EXPECT_EQ(loop, n->getActionByTag(7));
    n->stopActionByTag(7);
    // Enough for five more rounds if the loop were still running.
    step(30);
    EXPECT_EQ(10, rounds);
    EXPECT_EQ(nullptr, n->getActionByTag(7));
}

TEST_F(ActionTest, StopActionAndQueries) {
    Node* n = Node::create();
    scene()->addChild(n);
    Action* move = n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    n->runAction(FadeOut::create(1.f))->setTag(3);
    EXPECT_EQ(2u, n->getNumberOfRunningActions());
    // Half of both actions. The move is stopped here while the fade has to go on to its end at
    // frame 60.
    step(30);
    n->stopAction(move);
    const float stoppedAt = n->getPositionX();
    step(30);
    // Exact equality, since a stopped action may not touch the node at all. It neither jumps to
    // its end nor returns to its start.
    EXPECT_EQ(stoppedAt, n->getPositionX());
    EXPECT_EQ(0, n->getOpacity());
    n->runAction(MoveBy::create(1.f, Vec2(1, 0)));
    // Stops an action that has not had a frame yet. The count must drop at once, without a step in
    // between.
    n->stopAllActions();
    EXPECT_EQ(0u, n->getNumberOfRunningActions());
}

TEST_F(ActionTest, ActionsWaitUntilTheNodeEntersTheScene) {
    Node* n = Node::create();
    n->retain();  // outlives the frames it spends outside the scene
    n->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    step(10);
    EXPECT_EQ(0.f, n->getPositionX());
    scene()->addChild(n);
    // Released only after addChild, so the node never goes without an owner.
    n->release();
    // Six frames are the whole 0.1 s, so none of the ten frames spent outside the scene may count
    // towards the move.
    step(6);
    EXPECT_NEAR(10.f, n->getPositionX(), 1e-4f);
}

TEST_F(ActionTest, RemoveSelfInsideASequenceStopsTheRest) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    Node* n = Node::create();
    parent->addChild(n);
    int after = 0;
    n->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    // The delay ends after three frames. Without the clean-up the callback would follow the
    // removal in the same frame.
    step(5);
    EXPECT_EQ(0u, parent->getChildrenCount());
    EXPECT_EQ(0, after) << "clean-up stops the sequence that removed its node";
}

TEST_F(ActionTest, CallbackMayRemoveItsOwnNodeAndSiblings) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    std::vector<Node*> children;
    for (int i = 0; i < 4; ++i) {
        Node* child = Node::create();
        parent->addChild(child);
        child->runAction(MoveBy::create(0.2f, Vec2(1, 1)));
        children.push_back(child);
    }
    // The second child, mid-step, empties the whole parent.
    children[1]->runAction(CallFunc::create([parent] { parent->removeAllChildren(); }));
    // The removal happens while the action manager is stepping these very nodes. From here on the
    // pointers in children may dangle and must not be used.
    step(2);
    EXPECT_EQ(0u, parent->getChildrenCount());
    // Runs past the 0.2 s of the removed moves. Nothing is compared: the point is that stepping no
    // longer reaches the removed nodes.
    step(20);
}

TEST_F(ActionTest, PausedNodeHoldsItsActionsButNotItsChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    parent->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    child->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    step(10);
    parent->pause();
    const float heldAt = parent->getPositionX();
    step(10);
    EXPECT_EQ(heldAt, parent->getPositionX());
    // The child has had 20 of its 30 frames, while its parent stands at the 10 units it had
    // reached when paused.
    EXPECT_NEAR(20.f, child->getPositionX(), 1e-3f) << "two thirds of the way";
    parent->resume();
    // The parent needs only the 20 frames it still had left, as the paused time is not made up
    // for.
    step(30);
    EXPECT_NEAR(30.f, parent->getPositionX(), 1e-3f);
}

TEST_F(ActionTest, AnActionAlreadyRunningIsNotTakenByASecondNode) {
    Node* first = Node::create();
    Node* second = Node::create();
    scene()->addChild(first);
    scene()->addChild(second);
    Action* move = first->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    // This call must leave the action with the first node. The clone on the next line is a
    // separate action with its own progress.
    second->runAction(move);
    second->runAction(move->clone());
    step(6);
    EXPECT_NEAR(10.f, first->getPositionX(), 1e-4f);
    EXPECT_NEAR(10.f, second->getPositionX(), 1e-4f) << "the clone runs, the shared one does not";
}

#ifndef NDEBUG
TEST_F(ActionTest, StoppingActionsOffTheMainThreadStopsDebugBuilds) {
    // In this style the death test starts a new process that runs the test again up to the fatal
    // statement, instead of only forking a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Node* n = Node::create();
    scene()->addChild(n);
    n->runAction(MoveBy::create(1.f, Vec2(1, 1)));
    // Fetched on the main thread, so the removal is the only engine call made off it.
    ActionManager* actions = Director::getInstance()->getActionManager();
    // Joining keeps the statement alive until the thread has hit the check. The text is matched
    // against the error output, so rewording the message means changing it here too.
    EXPECT_DEATH(std::thread([actions, n] { actions->removeAllActionsFromTarget(n); }).join(),
                 "ActionManager::removeAllActionsFromTarget called off the main thread: post the call with "
                 "engine::runOnMainThread");
}
#endif
