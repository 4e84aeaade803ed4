// Every recipe of the animation library run on a real node through
// fixed-step frames, with the state it leaves: scale, position, opacity,
// visibility, colour (the tint callbacks) and removal. The endless recipes
// are looked at after whole periods, and must still be running.
#include "ui/CustomAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/FixedStepDirector.h"

using namespace engine;

namespace {

// Adds nothing of its own: scene(), step() and WIDTH come from the base class.
class CustomActionTest : public engine_test::FixedStepDirector {};

// The home position, where the tests put their nodes. The two values differ, so a recipe that
// swaps the axes is noticed.
constexpr float X0 = 100.f, Y0 = 200.f;

// What a node looks like once its recipe is over.
struct SEnd {
    // The defaults describe an untouched node at home, so the helpers below set only what a recipe
    // changes.
    float scaleX = 1.f, scaleY = 1.f;
    float x = X0, y = Y0;
    uint8_t opacity = 255;
    bool visible = true;
    // When true, the other fields are not looked at.
    bool removed = false;
    Color3B color = Color3B(255, 255, 255);
};

// One row of the table: the name appears in failure messages, run starts the recipe, and end is
// what ExpectEnd compares with afterwards.
struct SRecipe {
    const char* name;
    std::function<void(Node*)> run;  // runs the recipe on the node (may prepare it first)
    SEnd end;
};

// Scaled(0, 0, false) is a node shrunk to nothing and hidden as well; leaving out the last
// argument expects it to be visible.
SEnd Scaled(float sx, float sy, bool visible = true) {
    SEnd end;
    end.scaleX = sx;
    end.scaleY = sy;
    end.visible = visible;
    return end;
}

// Visibility has no default here because a fade to 0 can go either way: PerformFadeOut must hide
// the node, PerformExitingUnderlayLayer must leave it visible.
SEnd Faded(uint8_t opacity, bool visible) {
    SEnd end;
    end.opacity = opacity;
    end.visible = visible;
    return end;
}

SEnd Removed() {
    SEnd end;
    end.removed = true;
    return end;
}

// Home position, full scale and full opacity still apply, so an exit that moves the node away must
// put it back as it hides it.
SEnd Hidden() { return Faded(255, false); }

// Takes one scale for both axes, since the tap recipes squash evenly while they tint.
SEnd Tinted(float s, const Color3B& color) {
    SEnd end = Scaled(s, s);
    end.color = color;
    return end;
}

SEnd At(float x, float y) {
    SEnd end;
    end.x = x;
    end.y = y;
    return end;
}

// The press squash ends at (1 - 0.2)(1 + 0.2)(1 - 0.125)(1 + 0.095238)(1 - 0.043478).
constexpr float PRESSED = 0.88f;

// Takes a function that makes the action, not a finished action, so the table holds none and each
// run gets its own. It is captured by value because the returned function outlives this call.
std::function<void(Node*)> Runs(std::function<FiniteTimeAction*()> make) {
    return [make](Node* node) { node->runAction(make()); };
}

// Nodes start out visible, so a show recipe that forgot to show its node would pass unnoticed.
// Hiding it first makes the recipe do that work.
std::function<void(Node*)> Hides(std::function<void(Node*)> then) {
    return [then](Node* node) {
        // Has to come before the recipe, which may change the visibility as soon as it is called.
        node->setVisible(false);
        then(node);
    };
}

const std::vector<SRecipe>& FiniteRecipes() {
    using C = CCustomAction;
    // Built once and then shared, so an index means the same recipe when the nodes are made and
    // when they are checked.
    static const std::vector<SRecipe> recipes = {
        {"CreateBouncyShow(1)", Hides(Runs([] { return C::CreateBouncyShow(1.f); })), Scaled(1, 1)},
        {"CreateBouncyShow(0.5)", Hides(Runs([] { return C::CreateBouncyShow(0.5f); })), Scaled(0.5f, 0.5f)},
        {"CreateBouncyShowFast", Hides(Runs([] { return C::CreateBouncyShowFast(1.f); })), Scaled(1, 1)},
        {"CreateBouncyShowFastMore", Hides(Runs([] { return C::CreateBouncyShowFastMore(1.f); })), Scaled(1, 1)},
        {"CreateBouncyHideFast", Runs([] { return C::CreateBouncyHideFast(); }), Scaled(0, 0, false)},
        {"CreateShrinkAndHide", Runs([] { return C::CreateShrinkAndHide(); }), Scaled(0, 0, false)},
        {"CreateShowAndExpand", Hides(Runs([] { return C::CreateShowAndExpand(); })), Scaled(1, 1)},
        {"CreateEntityBouncy", Runs([] { return C::CreateEntityBouncy(0.1f); }), Scaled(1, 1)},
        {"CreateBoink", Runs([] { return C::CreateBoink(30.f, 0.5f); }), Scaled(1, 1)},
        {"CreateTapBouncyIn", Runs([] { return C::CreateTapBouncyIn(1.f, 1.f, 1.f, false); }),
         Tinted(PRESSED, Color3B(120, 120, 140))},
        {"CreateTapBouncyIn no tint", Runs([] { return C::CreateTapBouncyIn(1.f, 1.f, 1.f, true); }),
         Tinted(PRESSED, Color3B(255, 255, 255))},
        {"CreateTapBouncyOut",
         [](Node* node) {
             // Starts from the state CreateTapBouncyIn is expected to end in, colour and scale
             // alike, so the release must undo a full press.
             node->setColor(Color3B(120, 120, 140));
             node->setScale(PRESSED);
             node->runAction(C::CreateTapBouncyOut(1.f, 1.f, 1.f, false));
         },
         Tinted(1, Color3B(255, 255, 255))},
        {"CreateTapBouncyOutCapped", Runs([] { return C::CreateTapBouncyOutCapped(0.5f, 1.f, 0.8f, false); }),
         Scaled(0.8f, 0.8f)},
        {"CreateBouncyInXOnly", Runs([] { return C::CreateBouncyInXOnly(1.f, true); }), Scaled(PRESSED, 1)},
        {"CreateBouncyInYOnly", Runs([] { return C::CreateBouncyInYOnly(1.f, true); }), Scaled(1, PRESSED)},
        {"CreateBouncyOutXOnly", Runs([] { return C::CreateBouncyOutXOnly(1.f, true); }), Scaled(1, 1)},
        {"CreateBouncyOutYOnly", Runs([] { return C::CreateBouncyOutYOnly(1.f, true); }), Scaled(1, 1)},
        {"CreateSineMoveTo", Runs([] { return C::CreateSineMoveTo(0.3f, 10.f, 20.f); }), At(10, 20)},
        {"CreateSineMoveBy", Runs([] { return C::CreateSineMoveBy(0.3f, 10.f, 20.f); }), At(X0 + 10, Y0 + 20)},
        {"CreateBeadBodyPop", Runs([] { return C::CreateBeadBodyPop(0.5f); }),
         [] {
             // Holds for the grid height of 10 that the test sets: 200 - 4 * 10 = 160. The lambda
             // is called on the spot because no helper sets position and opacity together.
             SEnd end = At(X0, Y0 - 40);  // four cells down; no width, so no sideways hop
             end.opacity = 0;
             return end;
         }()},
        {"CreateBeadAccessoryPop", Runs([] { return C::CreateBeadAccessoryPop(0.5f); }),
         [] {
             // The same fall as the body's, so it depends on the same grid height.
             SEnd end = At(X0, Y0 - 40);
             end.opacity = 0;
             return end;
         }()},
        {"CreateHighlight kind 2, hide", [](Node* n) { n->runAction(C::CreateHighlight(2, 0.2f, 1.5f, false, 0.1f)); },
         Hidden()},
        {"CreateHighlight kind 3, remove", [](Node* n) { n->runAction(C::CreateHighlight(3, 0.2f, 1.5f, true, 0.f)); },
         Removed()},
        {"CreateHighlight kind 7, hide", [](Node* n) { n->runAction(C::CreateHighlight(7, 0.2f, 1.5f, false, 0.f)); },
         Hidden()},
        {"PerformTransitionOut",
         [](Node* n) {
             // A new node is already opaque and visible, which is the expected end. Without these
             // two lines a recipe that did nothing would pass.
             n->setOpacity(0);
             n->setVisible(false);
             C::PerformTransitionOut(n, 0.1f, 0.2f);
         },
         Faded(255, true)},
        {"PerformTransitionIn", [](Node* n) { C::PerformTransitionIn(n, 0.1f, 0.2f); }, Faded(0, false)},
        {"PerformFadeIn", [](Node* n) { C::PerformFadeIn(n, 128, 0.1f, 0.2f); }, Faded(128, true)},
        {"PerformFadeOut", [](Node* n) { C::PerformFadeOut(n, 0.2f); }, Faded(0, false)},
        {"PerformFadeOutAndRemoveSelf", [](Node* n) { C::PerformFadeOutAndRemoveSelf(n, 0.2f); }, Removed()},
        {"PerformEnteringUnderlayLayer", [](Node* n) { C::PerformEnteringUnderlayLayer(n, 0.1f, 0.2f, 160); },
         Faded(160, true)},
        {"PerformExitingUnderlayLayer", [](Node* n) { C::PerformExitingUnderlayLayer(n, 0.1f, 0.2f); }, Faded(0, true)},
        {"PerformEnteringUp", Hides([](Node* n) { C::PerformEnteringUp(n, 0.1f, 1.f); }), SEnd()},
        {"PerformEnteringDown", Hides([](Node* n) { C::PerformEnteringDown(n, 0.1f, 1.f); }), SEnd()},
        {"PerformEnteringLeft", Hides([](Node* n) { C::PerformEnteringLeft(n, 0.1f, 1.f); }), SEnd()},
        {"PerformEnteringRight", Hides([](Node* n) { C::PerformEnteringRight(n, 0.1f, 1.f); }), SEnd()},
        {"PerformExitingUp", [](Node* n) { C::PerformExitingUp(n, 0.1f, 1.f); }, Hidden()},
        {"PerformExitingDown", [](Node* n) { C::PerformExitingDown(n, 0.1f, 1.f); }, Hidden()},
        {"PerformExitingLeft", [](Node* n) { C::PerformExitingLeft(n, 0.1f, 1.f); }, Hidden()},
        {"PerformExitingRight", [](Node* n) { C::PerformExitingRight(n, 0.1f, 1.f); }, Hidden()},
        {"PerformRemovingUp", [](Node* n) { C::PerformRemovingUp(n, 0.1f, 1.f); }, Removed()},
        {"PerformRemovingDown", [](Node* n) { C::PerformRemovingDown(n, 0.1f, 1.f); }, Removed()},
        {"PerformRemovingLeft", [](Node* n) { C::PerformRemovingLeft(n, 0.1f, 1.f); }, Removed()},
        {"PerformRemovingRight", [](Node* n) { C::PerformRemovingRight(n, 0.1f, 1.f); }, Removed()},
        {"PerformEnteringBouncy", [](Node* n) { C::PerformEnteringBouncy(n, 0.1f, 0.75f); }, Scaled(0.75f, 0.75f)},
        {"PerformEnteringBouncyFast", [](Node* n) { C::PerformEnteringBouncyFast(n, 0.1f, 1.f); }, Scaled(1, 1)},
        {"PerformEnteringBouncyFastMore", [](Node* n) { C::PerformEnteringBouncyFastMore(n, 0.1f, 1.f); },
         Scaled(1, 1)},
        {"PerformEnteringBouncyFastMoreAndRemove",
         [](Node* n) { C::PerformEnteringBouncyFastMoreAndRemove(n, 0.1f, 1.f, 0.5f); }, Removed()},
        {"PerformExitingBouncyFast", [](Node* n) { C::PerformExitingBouncyFast(n, 0.1f); }, Scaled(0, 0, false)},
    };
    return recipes;
}

// The node must still be alive even when its removal is expected, so the caller has to hold a
// reference to it. The colour tolerance is per channel, and its default of 0 asks for an exact
// match.
void ExpectEnd(Node* node, const SEnd& end, int colorTolerance = 0) {
    // Having no parent is taken as removed, which works because the tests add their nodes to the
    // scene first.
    EXPECT_EQ(node->getParent() == nullptr, end.removed);
    if (end.removed) return;
    // The small tolerances take up float rounding, as the squash reaches its scale through a chain
    // of factors. Opacity and visibility are compared exactly.
    EXPECT_NEAR(node->getScaleX(), end.scaleX, 1e-3);
    EXPECT_NEAR(node->getScaleY(), end.scaleY, 1e-3);
    EXPECT_NEAR(node->getPositionX(), end.x, 1e-2);
    EXPECT_NEAR(node->getPositionY(), end.y, 1e-2);
    EXPECT_EQ(node->getOpacity(), end.opacity);
    EXPECT_EQ(node->isVisible(), end.visible);
    EXPECT_NEAR(node->getColor().r, end.color.r, colorTolerance);
    EXPECT_NEAR(node->getColor().g, end.color.g, colorTolerance);
    EXPECT_NEAR(node->getColor().b, end.color.b, colorTolerance);
}

TEST_F(CustomActionTest, EveryFiniteRecipeEndsInItsState) {
    // Set before any recipe runs, as the bead pops measure their fall in grid cells. A width of 0
    // takes away their sideways hop, which keeps the expected x at home.
    CCustomAction::s_fActiveGridWidth = 0.f;
    CCustomAction::s_fActiveGridHeight = 10.f;
    std::vector<Node*> nodes;
    // The recipes all run side by side in one scene, so the test takes 150 frames in total and not
    // 150 for each.
    for (const SRecipe& recipe : FiniteRecipes()) {
        Node* node = Node::create();
        node->retain();  // kept to look at after a removal
        node->setPosition(X0, Y0);
        // Comes before the run, so that a recipe which removes its node has a parent to remove it
        // from.
        scene()->addChild(node);
        recipe.run(node);
        nodes.push_back(node);
    }
    step(150);  // 2.5 s: longer than any recipe above
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Adds the recipe's name to a failure, which would otherwise show only the shared check.
        SCOPED_TRACE(FiniteRecipes()[i].name);
        // Checked for removed nodes too: none may leave an action running behind it.
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), 0u);
        ExpectEnd(nodes[i], FiniteRecipes()[i].end);
        // Pairs with the retain above. The checks are EXPECTs, which do not leave the loop, so a
        // failing recipe does not keep the later nodes from being released.
        nodes[i]->release();
    }
}

TEST_F(CustomActionTest, EnteringAndExitingTravelAScreenAway) {
    Node* entering = Node::create();
    Node* exiting = Node::create();
    for (Node* n : {entering, exiting}) {
        n->setPosition(X0, Y0);
        scene()->addChild(n);
    }
    CCustomAction::PerformEnteringLeft(entering, 0.f, 1.f);
    // Read before any frame has run, so the call itself must place the node and not its first
    // action step.
    EXPECT_FLOAT_EQ(entering->getPositionX(), X0 - WIDTH);  // placed one screen width to the left
    CCustomAction::PerformExitingLeft(exiting, 0.f, 1.f);
    step(25);  // near the end of the exit, before the jump back
    // More than a screen width plus 200 from home, so an exit that travelled only the screen width
    // would fail here.
    EXPECT_LT(exiting->getPositionX(), X0 - WIDTH - 200.f) << "the sideways exits travel the screen height";
    step(5);
    // After 30 frames, half a second, the exit is over: the node is home again and hidden, as
    // Hidden() asks of the exits in the table.
    EXPECT_FLOAT_EQ(exiting->getPositionX(), X0);
    EXPECT_FALSE(exiting->isVisible());
}

TEST_F(CustomActionTest, EndlessRecipesComeBackEachPeriodAndNeverEnd) {
    struct SEndless {
        const char* name;
        std::function<void(Node*)> run;
        // Counted at 60 frames a second: 120 is a period of two seconds.
        int periodFrames;
        // The look at the end of a period, which need not be the starting look: the first pudding
        // recipe is expected at 0.9 by 1.2, not at 1 by 1.
        SEnd atPeriod;
    };
    const SEndless recipes[] = {
        {"CreateEndlessSkew", [](Node* n) { n->runAction(CCustomAction::CreateEndlessSkew(10.f, 5.f)); }, 120, SEnd()},
        {"CreateRicochet", [](Node* n) { n->runAction(CCustomAction::CreateRicochet(0.5f, 20.f, 10.f)); }, 60, SEnd()},
        {"StartEndlessPuddingAction",
         [](Node* n) { CCustomAction::StartEndlessPuddingAction(n, 0.5f, 1.1f, 0.9f, 0.8f, 1.2f); }, 60,
         Scaled(0.9f, 1.2f)},
        {"StartEndlessPuddingActionForButtonSprite",
         [](Node* n) { CCustomAction::StartEndlessPuddingActionForButtonSprite(n); }, 96, Scaled(0.97f, 1.03f)},
        {"StartEndlessPuddingActionForIconArrow",
         [](Node* n) { CCustomAction::StartEndlessPuddingActionForIconArrow(n); }, 96, Scaled(1.08f, 0.92f)},
        {"CreateColorful", [](Node* n) { n->runAction(CCustomAction::CreateColorful()); }, 12,
         Tinted(1, Color3B(255, 100, 100))},
        {"CreateColorBlink", [](Node* n) { n->runAction(CCustomAction::CreateColorBlink()); }, 20,
         Tinted(1, Color3B(255, 255, 100))},
        {"CreateHighlight kind -1",
         [](Node* n) { n->runAction(CCustomAction::CreateHighlight(-1, 0.2f, 1.5f, true, 0.3f)); }, 30, SEnd()},
    };
    // Unlike the finite recipes these run one after another, since each needs its own number of
    // frames.
    for (const SEndless& recipe : recipes) {
        SCOPED_TRACE(recipe.name);
        Node* node = Node::create();
        node->setPosition(X0, Y0);
        scene()->addChild(node);
        recipe.run(node);
        // Three periods and not one, so that a drift from round to round adds up and a recipe that
        // stops early is caught: 120 * 3 = 360 frames.
        step(recipe.periodFrames * 3);
        // The tints' periods (0.6 s, 0.66 s) are no whole number of frames.
        ExpectEnd(node, recipe.atPeriod, 8);
        // A recipe that had ended would leave 0 here, and one that piled up actions each period
        // more than 1.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        // Taken out so that the next recipe has the scene to itself. The node was not retained, so
        // it must not be used after this.
        node->removeFromParent();
    }
}

}  // namespace
