// Touches and keys through the director's input queue, as the window sends
// them: order by drawing, claiming, swallowing, and the end of a touch.
#include "engine/event/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/FixedStepDirector.h"
#include "support/engine/AllocationCounter.h"

using namespace engine;

namespace {

// Listeners write what they hear to one shared log, so its order shows who was reached first. A
// test sends touches, lets step() or tap() deliver them, then compares takeLog() with the lines it
// expects.
class EventDispatcherTest : public engine_test::FixedStepDirector {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A one-by-one listener on node that claims touches when claim says so
    // and writes what it hears to the log, prefixed by name.
    EventListenerTouchOneByOne* listenOneByOne(Node* node, const std::string& name, bool swallow,
                                               std::function<bool(Touch*)> claim) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The name and the claim rule are captured by value, since the handler runs long after
        // this method has returned. The returned bool decides the rest of the touch: a listener
        // that refuses hears no move, end or cancel for it.
        listener->onTouchBegan = [this, name, claim](Touch* t) {
            const bool claimed = claim(t);
            m_log.push_back(name + (claimed ? " began" : " refused"));
            return claimed;
        };
        listener->onTouchMoved = [this, name](Touch*) { m_log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*) { m_log.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*) { m_log.push_back(name + " cancelled"); };
        dispatcher()->addEventListener(listener, node);
        return listener;
    }

    EventListenerTouchAllAtOnce* listenAllAtOnce(Node* node, const std::string& name) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        // One line is logged per call, however many fingers it carries. Tests that care about the
        // grouping of fingers use listenForIds instead.
        listener->onTouchesBegan = [this, name](const std::vector<Touch*>&) { m_log.push_back(name + " began"); };
        listener->onTouchesMoved = [this, name](const std::vector<Touch*>&) { m_log.push_back(name + " moved"); };
        listener->onTouchesEnded = [this, name](const std::vector<Touch*>&) { m_log.push_back(name + " ended"); };
        listener->onTouchesCancelled = [this, name](const std::vector<Touch*>&) {
            m_log.push_back(name + " cancelled");
        };
        dispatcher()->addEventListener(listener, node);
        return listener;
    }

    // An all-at-once listener on node that logs each call with the ids it got.
    void listenForIds(Node* node) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        auto record = [this](const char* phase) {
            // Builds one handler per phase. The inner closure keeps its own copy of the phase
            // pointer, which stays valid because string literals are passed. A call with fingers 1
            // and 2 is logged as "all began 1 2", so both grouping and order show.
            return [this, phase](const std::vector<Touch*>& touches) {
                std::string call = std::string("all ") + phase;
                for (const Touch* t : touches) call += " " + std::to_string(t->getId());
                m_log.push_back(call);
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        dispatcher()->addEventListener(listener, node);
    }

    std::vector<std::string> takeLog() {
        std::vector<std::string> out;
        // The swap leaves the log empty, so each check covers just what was heard since the one
        // before.
        out.swap(m_log);
        return out;
    }

    std::vector<std::string> m_log;
};

// Claim rules for tests in which the position of the touch doesn't matter.
bool always(Touch*) { return true; }
bool never(Touch*) { return false; }

}  // namespace

TEST_F(EventDispatcherTest, SwallowingPopupBlocksTheBoardBeneath) {
    Layer* board = Layer::create();
    Layer* popup = Layer::create();
    scene()->addChild(board, 0);
    scene()->addChild(popup, 5);
    listenAllAtOnce(board, "board");
    // Only the pop-up's upper half is its own.
    listenOneByOne(popup, "popup", true, [](Touch* t) { return t->getLocation().y > HEIGHT / 2; });

    // The pop-up has the higher z order, 5 against 0, and is asked first. It claims this touch in
    // its upper half and swallows it, so the board hears none of the three phases.
    touchBegan(0, Vec2(100, 800));
    touchMoved(0, Vec2(110, 810));
    touchEnded(0, Vec2(110, 810));
    step();
    EXPECT_EQ((std::vector<std::string>{"popup began", "popup moved", "popup ended"}), takeLog());

    // A refused touch passes on to the board, moves and all.
    touchBegan(1, Vec2(100, 100));
    touchMoved(1, Vec2(100, 120));
    touchEnded(1, Vec2(100, 120));
    step();
    EXPECT_EQ((std::vector<std::string>{"popup refused", "board began", "board moved", "board ended"}), takeLog());
}

TEST_F(EventDispatcherTest, OrderFollowsDrawingTopmostFirst) {
    Node* back = Node::create();
    Node* front = Node::create();
    Node* behindBack = Node::create();
    scene()->addChild(front, 2);
    scene()->addChild(back, 1);
    back->addChild(behindBack, -1);  // drawn before back itself
    // Listeners are added in the reverse of the expected order, so a dispatcher that went by
    // registration would fail here. All three refuse, which lets the touch travel down the whole
    // list.
    listenOneByOne(behindBack, "behind", false, never);
    listenOneByOne(back, "back", false, never);
    listenOneByOne(front, "front", false, never);
    tap(Vec2(1, 1));
    EXPECT_EQ((std::vector<std::string>{"front refused", "back refused", "behind refused"}), takeLog());
}

TEST_F(EventDispatcherTest, EndAndCancelReachOnlyTheListenerThatClaimed) {
    Node* top = Node::create();
    Node* bottom = Node::create();
    scene()->addChild(bottom, 0);
    scene()->addChild(top, 1);
    // Claims without swallowing: the touch goes on down as well.
    listenOneByOne(top, "top", false, always);
    listenOneByOne(bottom, "bottom", false, never);
    listenAllAtOnce(bottom, "all");
    // The one-by-one listeners are asked first, from the top down, and the all-at-once listener
    // hears the touch after them. Swallowing is off, so the claim at the top doesn't stop it.
    touchBegan(0, Vec2(5, 5));
    step();
    EXPECT_EQ((std::vector<std::string>{"top began", "bottom refused", "all began"}), takeLog());
    touchCancelled(0, Vec2(5, 5));
    step();
    // The bottom listener refused the touch and hears no cancel. The all-at-once listener has no
    // claim to make, so it gets the cancel for a touch it was told about.
    EXPECT_EQ((std::vector<std::string>{"top cancelled", "all cancelled"}), takeLog());
    // The touch is over: later phases for its id go nowhere.
    touchEnded(0, Vec2(5, 5));
    step();
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(EventDispatcherTest, TouchCarriesIdAndLocationsInBothSpaces) {
    Node* n = Node::create();
    scene()->addChild(n);
    Touch* last = nullptr;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t) {
        last = t;
        return true;
    };
    // The values are checked inside the handler, while the move is being delivered. The touch goes
    // from (10, 20) to (15, 30), so the delta is (5, 10), and start and previous location are
    // still equal after a single move.
    listener->onTouchMoved = [&](Touch* t) {
        EXPECT_EQ(7, t->getId());
        EXPECT_EQ(Vec2(10, 20), t->getStartLocation());
        EXPECT_EQ(Vec2(10, 20), t->getPreviousLocation());
        EXPECT_EQ(Vec2(15, 30), t->getLocation());
        EXPECT_EQ(Vec2(5, 10), t->getDelta());
        EXPECT_EQ(Vec2(15, HEIGHT - 30), t->getLocationInView()) << "view space has y down from the top";
        EXPECT_EQ(Vec2(10, HEIGHT - 20), t->getStartLocationInView());
    };
    dispatcher()->addEventListener(listener, n);
    touchBegan(7, Vec2(10, 20));
    touchMoved(7, Vec2(15, 30));
    step();
    EXPECT_NE(nullptr, last);
    touchEnded(7, Vec2(15, 30));
    step();
}

TEST_F(EventDispatcherTest, ListenersHearNothingOffstageOrAfterRemoval) {
    Node* n = Node::create();
    scene()->addChild(n);
    auto* listener = listenOneByOne(n, "n", true, always);
    // Removing the node drops the parent's reference, so the test holds one of its own until the
    // scene has the node again. The listener stays attached meanwhile: after the node returns it
    // hears touches without being added anew.
    n->retain();
    n->removeFromParent();
    tap(Vec2(1, 1));
    EXPECT_TRUE(takeLog().empty()) << "a node outside the running scene hears nothing";
    scene()->addChild(n);
    n->release();
    tap(Vec2(1, 1));
    EXPECT_EQ((std::vector<std::string>{"n began", "n ended"}), takeLog());
    // Disabling silences the listener but leaves it registered. Removing it takes it off the
    // dispatcher, and a count of zero shows that nothing else is left either.
    listener->setEnabled(false);
    tap(Vec2(1, 1));
    EXPECT_TRUE(takeLog().empty());
    dispatcher()->removeEventListener(listener);
    EXPECT_EQ(0u, dispatcher()->getListenerCount());
}

TEST_F(EventDispatcherTest, AHandlerMayRemoveItsOwnNode) {
    Node* popup = Node::create();
    Node* board = Node::create();
    scene()->addChild(board, 0);
    scene()->addChild(popup, 1);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*) { return true; };
    // The handler removes its node while the dispatcher is still delivering to that node's
    // listener, so the dispatcher has to cope with the listener list changing under it.
    listener->onTouchEnded = [popup](Touch*) { popup->removeFromParent(); };
    dispatcher()->addEventListener(listener, popup);
    listenAllAtOnce(board, "board");
    tap(Vec2(1, 1));
    EXPECT_EQ(1u, scene()->getChildrenCount());
    // The first tap was claimed and swallowed before the pop-up went away, so the board hears no
    // part of it. The second tap finds no pop-up and reaches the board.
    EXPECT_TRUE(takeLog().empty());
    tap(Vec2(1, 1));
    EXPECT_EQ((std::vector<std::string>{"board began", "board ended"}), takeLog());
}

TEST_F(EventDispatcherTest, DeviceKeysReachKeyListeners) {
    Node* n = Node::create();
    scene()->addChild(n);
    std::vector<std::string> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode k) { keys.push_back(k == KeyCode::Back ? "back down" : "menu down"); };
    listener->onKeyReleased = [&](KeyCode k) { keys.push_back(k == KeyCode::Back ? "back up" : "menu up"); };
    dispatcher()->addEventListener(listener, n);
    InputQueue* input = Director::getInstance()->getInputQueue();
    input->pushKey(KeyCode::Back, true);
    input->pushKey(KeyCode::Back, false);
    // A release without a press before it is still delivered. The dispatcher passes on key events
    // as they come and doesn't pair them up.
    input->pushKey(KeyCode::Menu, false);
    step();
    EXPECT_EQ((std::vector<std::string>{"back down", "back up", "menu up"}), keys);
}

// The board's two-finger rules count the fingers of one event, so they must
// come in one call; one-by-one listeners still hear each finger on its own.
TEST_F(EventDispatcherTest, FingersOfOneEventReachAllAtOnceListenersInOneCall) {
    Node* board = Node::create();
    Node* button = Node::create();
    scene()->addChild(board, 0);
    scene()->addChild(button, 1);
    listenForIds(board);
    listenOneByOne(button, "button", false, never);

    touchBegan(1, Vec2(10, 10));
    touchBegan(2, Vec2(300, 300));
    step();
    // The button is asked once per finger and refuses both before the board gets its single call
    // with the two ids.
    EXPECT_EQ((std::vector<std::string>{"button refused", "button refused", "all began 1 2"}), takeLog());
    // A finger named twice in one frame splits the event there.
    touchMoved(1, Vec2(12, 10));
    touchMoved(2, Vec2(302, 300));
    // Moves for fingers 1, 2, 1 become two calls, one with 1 and 2 and one with 1 alone. Merging
    // them would lose a position of finger 1.
    touchMoved(1, Vec2(14, 10));
    step();
    EXPECT_EQ((std::vector<std::string>{"all moved 1 2", "all moved 1"}), takeLog());
    touchEnded(2, Vec2(302, 300));
    touchEnded(1, Vec2(14, 10));
    step();
    // The ids come in the order in which the fingers were lifted, not sorted by number.
    EXPECT_EQ((std::vector<std::string>{"all ended 2 1"}), takeLog());
}

TEST_F(EventDispatcherTest, SwallowedFingersLeaveTheEventAndCancellingAllIsOneEvent) {
    Node* board = Node::create();
    Node* popup = Node::create();
    scene()->addChild(board, 0);
    scene()->addChild(popup, 1);
    listenForIds(board);
    // The pop-up swallows what lands in its upper half.
    listenOneByOne(popup, "popup", true, [](Touch* t) { return t->getLocation().y > HEIGHT / 2; });

    // Finger 1 lands in the pop-up's half and is swallowed. Fingers 2 and 3 are refused and go on
    // together, so the board's call names those two.
    touchBegan(1, Vec2(10, 900));
    touchBegan(2, Vec2(10, 10));
    touchBegan(3, Vec2(20, 20));
    step();
    EXPECT_EQ((std::vector<std::string>{"popup began", "popup refused", "popup refused", "all began 2 3"}), takeLog());
    Director::getInstance()->getInputQueue()->pushCancelAllTouches();
    step();
    // Each listener gets the cancel for its own fingers: the pop-up for finger 1, the board for 2
    // and 3 in one call.
    EXPECT_EQ((std::vector<std::string>{"popup cancelled", "all cancelled 2 3"}), takeLog());
}

TEST_F(EventDispatcherTest, SteadyInputAllocatesNothing) {
    // A few layers deep, listeners of every kind, one finger held down.
    Node* board = Node::create();
    Node* hud = Node::create();
    scene()->addChild(board, 0);
    scene()->addChild(hud, 2);
    // Even children go to the HUD and odd ones to the board, with z orders from -4 to 3, so some
    // are drawn before their parent and some after it.
    for (int i = 0; i < 8; ++i) {
        Node* child = Node::create();
        (i % 2 ? board : hud)->addChild(child, i - 4);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](Touch*) { return true; };
        dispatcher()->addEventListener(listener, child);
    }
    int moves = 0, keys = 0;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesMoved = [&moves](const std::vector<Touch*>& touches) { moves += int(touches.size()); };
    dispatcher()->addEventListener(all, board);
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&keys](KeyCode) { ++keys; };
    dispatcher()->addEventListener(keyboard, hud);

    // Each point carries its place in both spaces, with y counted from opposite edges: 5 and 955
    // add up to the same height as 9 and 951.
    const TouchPoint down[] = {{1, Vec2(5, 5), Vec2(5, 955)}, {2, Vec2(9, 9), Vec2(9, 951)}};
    // The dispatcher is called directly, without the input queue or a frame step, so that
    // allocations made elsewhere don't enter the count. The fingers must begin before they can
    // move.
    dispatcher()->handleTouches(TouchPhase::Began, down, 2);
    TouchPoint moved[] = {down[0], down[1]};
    dispatcher()->handleTouches(TouchPhase::Moved, moved, 2);  // buffers grow once
    dispatcher()->handleKey(KeyCode::Back, true);
    size_t allocations = 0;
    {
        // The counter covers the loop alone. The result is copied out and compared after the
        // block, so what the test macros allocate isn't counted.
        engine_test::AllocationCounter counter;
        for (int i = 0; i < 100; ++i) {
            moved[0].viewPoint.x += 1.f;
            moved[1].glPoint.y -= 1.f;
            dispatcher()->handleTouches(TouchPhase::Moved, moved, 2);
            dispatcher()->handleKey(KeyCode::Back, true);
        }
        allocations = counter.count();
    }
    EXPECT_EQ(0u, allocations);
    // The handler adds up fingers, not calls: 2 from the warm-up move and 2 for each of 100 rounds
    // make 202. Keys come to 1 + 100 = 101. Without these sums, a dispatcher that delivered
    // nothing would pass the allocation check.
    EXPECT_EQ(2 + 200, moves);
    EXPECT_EQ(1 + 100, keys);
}
