// Nodes: transform and conversions, z-order, cascading looks, the tree and
// its hooks, timers through the node, and removal from inside callbacks.
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/FixedStepDirector.h"

using namespace engine;

namespace {

// Exercises plain nodes in a running scene that is stepped frame by frame, and compares results
// with values worked out by hand. Geometry and cascade tests read a node's state directly. Tree
// and timer tests add nodes to the scene, step it, and then look at a log or counters. Several
// remove nodes while hooks or timers are running, where a node or a list could vanish under its
// caller. Nodes that must survive leaving their parent are retained first and released once they
// have a parent again or are finished with.
class NodeTest : public engine_test::FixedStepDirector {};

void expectNear(const Vec2& want, const Vec2& got) {
    // Rotation goes through floating-point sines and cosines, so exact equality would be too
    // strict.
    EXPECT_NEAR(want.x, got.x, 1e-3f);
    EXPECT_NEAR(want.y, got.y, 1e-3f);
}

// Records its enter and exit hooks.
class HookNode : public Node {
public:
    static HookNode* create(std::vector<std::string>& log, const std::string& name) {
        return autoreleased(new HookNode(log, name));
    }
    void onEnter() override {
        // Logged before the base call, which passes the hook on to the children, so a parent's
        // entry comes ahead of its child's.
        m_log.push_back(m_tagName + " enter");
        Node::onEnter();
    }
    void onExit() override {
        m_log.push_back(m_tagName + " exit");
        Node::onExit();
    }

private:
    HookNode(std::vector<std::string>& log, const std::string& name) : m_log(log), m_tagName(name) {}
    std::vector<std::string>& m_log;
    std::string m_tagName;
};

}  // namespace

TEST_F(NodeTest, TransformsAndConversionsAgree) {
    struct Case {
        const char* name;
        Vec2 position, anchor;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 local, world;  // local point and where it lands in the parent
    };
    // The node is 100 x 50, so a centred anchor is at (50, 25). In the scaled case, (100, 50) less
    // the anchor is (50, 25); times (2, 3) it is (100, 75), and adding the position (100, 100)
    // gives (200, 175).
    const Case cases[] = {
        {"anchor at origin", {10, 20}, {0, 0}, 1, 1, 0, false, {5, 5}, {15, 25}},
        {"centred anchor", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, false, {50, 25}, {10, 20}},
        {"scaled about the anchor", {100, 100}, {0.5f, 0.5f}, 2, 3, 0, false, {100, 50}, {200, 175}},
        {"quarter turn clockwise", {0, 0}, {0, 0}, 1, 1, 90, false, {10, 0}, {0, -10}},
        {"anchor ignored for position", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, true, {0, 0}, {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setPosition(7, 9);
        Node* n = Node::create();
        n->setContentSize(Size(100, 50));
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        parent->addChild(n);
        // The table's points are in the parent's space; the parent sits at (7, 9) unscaled, so
        // adding that offset gives world space.
        const Vec2 world = c.world + Vec2(7, 9);
        expectNear(world, n->convertToWorldSpace(c.local));
        expectNear(c.local, n->convertToNodeSpace(world));
        // The AR forms measure from the anchor instead of the lower-left corner. For the centred
        // case the local point (50, 25) becomes (0, 0).
        expectNear(c.local - n->getAnchorPointInPoints(), n->convertToNodeSpaceAR(world));
        expectNear(world, n->convertToWorldSpaceAR(c.local - n->getAnchorPointInPoints()));
    }
}

TEST_F(NodeTest, BoundingBoxIsTheContentInTheParentsSpace) {
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(100, 100);
    n->setScale(0.5f);
    const Rect box = n->getBoundingBox();
    // Half scale makes 40 x 20 into 20 x 10, centred on (100, 100): x from 90 to 110 and y from 95
    // to 105.
    EXPECT_EQ(Rect(90, 95, 20, 10), box);
    // The quarter turn swaps the sides to 10 x 20, so the left edge moves to 95.
    n->setRotation(90);
    const Rect turned = n->getBoundingBox();
    EXPECT_NEAR(95.f, turned.getMinX(), 1e-3f);
    EXPECT_NEAR(10.f, turned.size.width, 1e-3f);
    EXPECT_NEAR(20.f, turned.size.height, 1e-3f);
}

TEST_F(NodeTest, ChildrenDrawByZWithEqualZInOrderOfAdding) {
    Node* parent = Node::create();
    const int zs[] = {0, -1, 2, 0, -1, 2, 0};
    std::vector<Node*> added;
    for (int i = 0; i < 7; ++i) {
        Node* child = Node::create();
        child->setTag(i);
        parent->addChild(child, zs[i]);
        added.push_back(child);
    }
    // Adding does not promise a sorted list, so the test sorts before it reads the order.
    parent->sortAllChildren();
    std::vector<int> order;
    for (Node* child : parent->getChildren()) order.push_back(child->getTag());
    // Tags are the order of adding: z -1 holds 1 and 4, z 0 holds 0, 3 and 6, and z 2 holds 2 and
    // 5.
    EXPECT_EQ((std::vector<int>{1, 4, 0, 3, 6, 2, 5}), order);
    // Reordering to an equal z puts the child last among its equals.
    parent->reorderChild(added[0], 0);
    parent->sortAllChildren();
    order.clear();
    for (Node* child : parent->getChildren()) order.push_back(child->getTag());
    // Tag 0 now follows 3 and 6, though its z never changed.
    EXPECT_EQ((std::vector<int>{1, 4, 3, 6, 0, 2, 5}), order);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    child->setColor(Color3B(255, 128, 0));

    parent->setOpacity(128);
    parent->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(128, child->getDisplayedOpacity()) << "no cascade by default";
    EXPECT_EQ(Color3B(255, 128, 0), child->getDisplayedColor());

    // Switching the cascade on must update existing children at once, without setting the parent's
    // values again.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // 128 x 128 / 255 is 64.25, kept as 64. Colour works by channel: 255 x 128 / 255 gives 128 for
    // red, and green stays 128 because the parent's green is 255.
    EXPECT_EQ(64, child->getDisplayedOpacity());
    EXPECT_EQ(Color3B(128, 128, 0), child->getDisplayedColor());
    EXPECT_EQ(255, grandchild->getDisplayedOpacity()) << "the child itself does not cascade";

    child->setCascadeOpacityEnabled(true);
    // The grandchild takes the child's displayed 64, not its own setting of 128, so the effect
    // builds up level by level.
    EXPECT_EQ(64, grandchild->getDisplayedOpacity());
    parent->setOpacity(0);
    EXPECT_EQ(0, grandchild->getDisplayedOpacity());
    EXPECT_EQ(128, child->getOpacity()) << "own opacity is kept";

    // A child added later picks up the cascade at once.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(0, late->getDisplayedOpacity());
    EXPECT_EQ(Color3B(128, 255, 255), late->getDisplayedColor());
    parent->setCascadeOpacityEnabled(false);
    // With the cascade off, the child goes back to its own full opacity instead of keeping the
    // last displayed zero.
    EXPECT_EQ(255, late->getDisplayedOpacity());
}

TEST_F(NodeTest, FindAndRemoveChildrenByTagAndName) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, 5);
    parent->addChild(b, 0, std::string("popup"));
    EXPECT_EQ(a, parent->getChildByTag(5));
    EXPECT_EQ(b, parent->getChildByName("popup"));
    EXPECT_EQ(nullptr, parent->getChildByTag(6));
    EXPECT_EQ(parent, a->getParent());
    // The parent's reference goes with the removal, so the test holds one until the node has been
    // added again.
    a->retain();
    parent->removeChildByTag(5);
    EXPECT_EQ(nullptr, a->getParent());
    parent->addChild(a);  // may join another parent once free
    EXPECT_EQ(parent, a->getParent());
    a->release();
    parent->removeChildByName("popup");
    EXPECT_EQ(1u, parent->getChildrenCount());
    // A node with a parent cannot be added twice.
    Node* other = Node::create();
    other->addChild(a);
    // The second add is refused: the node stays with its first parent and the other one remains
    // empty.
    EXPECT_EQ(parent, a->getParent());
    EXPECT_EQ(0u, other->getChildrenCount());
}

TEST_F(NodeTest, EnterAndExitReachTheSubtreeInOrder) {
    std::vector<std::string> log;
    HookNode* outer = HookNode::create(log, "outer");
    outer->addChild(HookNode::create(log, "inner"));
    EXPECT_TRUE(log.empty()) << "not in the running scene yet";
    // The scene is already running, so adding the node enters its whole subtree at once.
    scene()->addChild(outer);
    EXPECT_EQ((std::vector<std::string>{"outer enter", "inner enter"}), log);
    EXPECT_TRUE(outer->isRunning());
    EXPECT_EQ(scene(), outer->getScene());
    log.clear();
    outer->removeFromParent();
    // The parent leaves first, the same order as on entering.
    EXPECT_EQ((std::vector<std::string>{"outer exit", "inner exit"}), log);
    EXPECT_FALSE(outer->isRunning());
}

TEST_F(NodeTest, MemberAndKeyedTimersRunThroughTheNode) {
    struct Ticker : Node {
        static Ticker* create() { return autoreleased(new Ticker()); }
        void tick(float) { ++ticks; }
        void update(float) override { ++updates; }
        int ticks = 0, updates = 0;
    };
    Ticker* n = Ticker::create();
    scene()->addChild(n);
    n->schedule(&Ticker::tick, 0.1f);
    n->scheduleUpdate();
    int once = 0;
    n->scheduleOnce([&](float) { ++once; }, 0.05f, "once");
    EXPECT_TRUE(n->isScheduled(&Ticker::tick));
    // Sixty steps of 1/60 s make one second: ten ticks at 0.1 s, sixty updates and one run of the
    // single timer.
    step(60);
    EXPECT_EQ(10, n->ticks);
    EXPECT_EQ(60, n->updates);
    EXPECT_EQ(1, once);
    // A one-time timer removes itself after it has fired, which frees its key.
    EXPECT_FALSE(n->isScheduled("once"));
    n->unschedule(&Ticker::tick);
    n->unscheduleUpdate();
    // Half a second more would add five ticks and thirty updates if either were still scheduled.
    step(30);
    EXPECT_EQ(10, n->ticks);
    EXPECT_EQ(60, n->updates);
}

TEST_F(NodeTest, PausingANodeStopsItsTimersButNotItsChildrens) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    int parentRuns = 0, childRuns = 0;
    // Both nodes use the key "t"; a key belongs to its node, so the timers do not replace each
    // other.
    parent->schedule([&](float) { ++parentRuns; }, "t");
    child->schedule([&](float) { ++childRuns; }, "t");
    parent->pause();
    step(5);
    EXPECT_EQ(0, parentRuns);
    EXPECT_EQ(5, childRuns);
    parent->resume();
    step(5);
    // Five runs for the five steps since resuming; those missed during the pause are not made up.
    EXPECT_EQ(5, parentRuns);
}

TEST_F(NodeTest, RemovingWithCleanupStopsActionsAndTimersOfTheSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    int runs = 0;
    child->schedule([&](float) { ++runs; }, "t");
    child->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    // Keeps the subtree alive once the scene drops it, so its state can be read and it can be
    // added back.
    parent->retain();
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(0u, child->getNumberOfRunningActions());
    EXPECT_FALSE(child->isScheduled("t"));
    // Coming back to the running scene must not revive what the clean-up stopped.
    scene()->addChild(parent);
    step(3);
    EXPECT_EQ(0, runs);
    parent->release();

    // Without clean-up they resume when the node comes back.
    Node* kept = Node::create();
    scene()->addChild(kept);
    kept->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    kept->retain();
    kept->removeFromParentAndCleanup(false);
    // Ten frames are more than the six the move lasts, so an action still running outside the
    // scene would have finished by now.
    step(10);
    EXPECT_EQ(0.f, kept->getPositionX());
    scene()->addChild(kept);
    kept->release();
    // Six steps make the full 0.1 s, which shows the action resumed from its start and lost no
    // time.
    step(6);
    EXPECT_NEAR(10.f, kept->getPositionX(), 1e-4f);
}

TEST_F(NodeTest, RemovingSiblingsFromAnExitHookIsSafe) {
    struct Greedy : Node {
        static Greedy* create() { return autoreleased(new Greedy()); }
        void onExit() override {
            Node::onExit();
            // Starts a second removal of all children while the outer one is still under way. The
            // parent is checked because it may already be cleared when the hook runs.
            if (getParent()) getParent()->removeAllChildren();
        }
    };
    Node* parent = Node::create();
    scene()->addChild(parent);
    for (int i = 0; i < 3; ++i) parent->addChild(Node::create());
    parent->addChild(Greedy::create());
    // Siblings stand on both sides of the greedy node, so some are removed before its hook runs
    // and some are still waiting.
    for (int i = 0; i < 3; ++i) parent->addChild(Node::create());
    parent->removeAllChildren();
    EXPECT_EQ(0u, parent->getChildrenCount());
}

TEST_F(NodeTest, NodeRemovedByItsOwnTimerIsFreedAfterTheCallback) {
    Node* n = Node::create();
    scene()->addChild(n);
    bool ran = false;
    n->scheduleOnce(
        [&ran, n](float) {
            // Leaving the scene drops its reference and the timer. The line after it still writes
            // through the closure, so neither may be destroyed until the callback returns.
            n->removeFromParent();
            ran = true;
        },
        0.f, "bye");
    step(2);
    EXPECT_TRUE(ran);
    EXPECT_EQ(0u, scene()->getChildrenCount());
}

TEST_F(NodeTest, ScenesAndLayersCoverTheWindow) {
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 40));
    EXPECT_EQ(Size(WIDTH, HEIGHT), layer->getContentSize());
    EXPECT_EQ(Size(WIDTH, HEIGHT), scene()->getContentSize());
    // The colour's alpha becomes the layer's opacity, and its other three channels become the node
    // colour.
    EXPECT_EQ(40, layer->getOpacity());
    EXPECT_EQ(Color3B(10, 20, 30), layer->getColor());
    layer->setPosition(5, 6);
    // The box starts at the position itself; with a centred anchor it would start half a window to
    // the left and below.
    EXPECT_EQ(Rect(5, 6, WIDTH, HEIGHT), layer->getBoundingBox()) << "positioned by its corner";
}
