// test-label: e2e
// The tutorial in the launched game: the welcome of the first run, the
// lesson started by the help button and played with real fingers, the
// back key, events that must not move a step, the darkening's holes in
// pixels, and every message fitting its box in the three languages.
#include <gtest/gtest.h>

#include <algorithm>  // std::min, std::max
#include <cmath>      // std::fabs
#include <functional>
#include <string>
#include <vector>

#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "scene/TrackHUDGoalPanel.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "scene/TrackSceneStage.h"
#include "support/RenderedAssets.h"
#include "support/tutorial/TutorialFixture.h"
#include "tutorial/TutorialLayer.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialScript.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"
#include "util/MessageData.h"

using namespace engine;

namespace tutorial_test {
namespace {

class TutorialE2E : public Tutorial {
protected:
    // Plays the lesson from its start up to the first step whose bubble says
    // the message (and, when asked, that has a drag to make); false when the
    // lesson ends first.
    bool PlayLessonUpTo(MSG_ID message, bool bWithDrag) {
        WriteSettings({{"TotalPlayGlobal", 1}});
        LaunchToTrackScene();
        StartLesson();
        const std::string text = CMessageData::Get(message);
        auto reached = [&text, bWithDrag] {
            const STutorialCommand* command = Manager()->GetCurrentCommand();
            return command && !command->vMessageBoxes.empty() && command->vMessageBoxes[0].strText == text &&
                   (!bWithDrag || !command->vTouchSegments.empty());
        };
        for (int step = 0; step < 80 && !reached() && Manager()->GetPhase() == TUTORIAL_PHASE_LESSON; ++step) {
            PlayCurrentStep();
        }
        return reached();
    }

    // Where a node is drawn, in screen points.
    static Rect NodeRect(const Node* node) {
        const Size size = node->getContentSize();
        const Vec2 a = node->convertToWorldSpace(Vec2(0.f, 0.f));
        const Vec2 b = node->convertToWorldSpace(Vec2(size.width, size.height));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
    static Rect BoxRect(const SMessageBoxPoint& box) {
        return Rect(box.x - box.width * 0.5f, box.y - box.height * 0.5f, box.width, box.height);
    }
    // Sharing more than a sliver (half a point) of their area.
    static bool Overlap(const Rect& a, const Rect& b) {
        return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > 0.5f &&
               std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > 0.5f;
    }
    static bool Inside(const Rect& r, const Rect& outer) {
        return r.getMinX() >= outer.getMinX() - 0.5f && r.getMaxX() <= outer.getMaxX() + 0.5f &&
               r.getMinY() >= outer.getMinY() - 0.5f && r.getMaxY() <= outer.getMaxY() + 0.5f;
    }
    // Every button the title screen shows on the screen (the social strips'
    // parked below it left out).
    std::vector<Rect> TitleButtons() const {
        std::vector<Rect> out;
        const Size win = Director::getInstance()->getWinSize();
        const Rect screen(0.f, 0.f, win.width, win.height);
        std::function<void(const Node*)> walk = [&](const Node* node) {
            if (!node->isVisible()) return;
            if (dynamic_cast<const MenuItem*>(node)) {
                const Rect r = NodeRect(node);
                if (Overlap(r, screen)) out.push_back(r);
                return;
            }
            for (const Node* child : node->getChildren()) walk(child);
        };
        walk(HUD()->GetTitleRoot());
        return out;
    }
    // The text, wrapped as the overlay wraps it, fits the box.
    static void ExpectTextFits(const SMessageBoxPoint& box, const STutorialGeometry& geometry,
                               const std::string& where) {
        ASSERT_NE(box.pFont, nullptr);
        const float width = box.width - TUTORIAL_TEXT_INSET * geometry.fPoint;
        const Size text = Label::measure(box.strText, box.pFont->strFontFile, box.pFont->fFontSize, Size(width, 0.f));
        EXPECT_GT(text.height, 0.f) << where;
        EXPECT_LE(text.height, box.height) << where << ": " << box.strText;
        EXPECT_LE(text.width, width + 1.f) << where;
    }
};

// The real stage, with every action it is asked for written down.
class CRecordingStage : public CTrackSceneStage {
public:
    // Writes the action down and then passes it on, so the board still changes as the lesson
    // expects.
    void TutorialAction(K_TUTORIAL_ACTION eAction) override {
        m_vecActions.push_back(eAction);
        CTrackSceneStage::TutorialAction(eAction);
    }
    // Only counted and not passed on, so the end of the lesson does not set off the real return to
    // the title.
    void TriggerTitleScreen() override { ++m_nTitleCalls; }
    std::vector<K_TUTORIAL_ACTION> m_vecActions;
    int m_nTitleCalls = 0;
};

TEST_F(TutorialE2E, TheWelcomeGreetsOnlyTheFirstRun) {
    LaunchToTrackScene();
    Step(2);
    ASSERT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_WELCOME);
    EXPECT_EQ(StepNumber(), 1);
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey(CTutorialManager::LATEST_KEY, -9), 0);
    // The run is counted as the welcome starts: no second welcome, the lesson any time.
    EXPECT_FALSE(Manager()->CanStart(TUTORIAL_PHASE_WELCOME));
    EXPECT_TRUE(Manager()->CanStart(TUTORIAL_PHASE_LESSON));
    EXPECT_FALSE(Manager()->CanStart(7));
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->getParent(), Scene());
    EXPECT_EQ(Overlay()->getTag(), CTutorialManager::OVERLAY_TAG);
    // Its second step highlights the help button.
    TapOutside();
    EXPECT_EQ(StepNumber(), 2);
    ASSERT_EQ(Command(2).vHoleBoxes.size(), 1u);
    const STouchBox& hole = Command(2).vHoleBoxes[0];
    const Vec2 help = HUD()->GetTitleRoot()->GetHelpButton()->convertToWorldSpace(
        Vec2(HUD()->GetTitleRoot()->GetHelpButton()->getContentSize().width * 0.5f,
             HUD()->GetTitleRoot()->GetHelpButton()->getContentSize().height * 0.5f));
    EXPECT_NEAR(hole.x, help.x, 1.f);
    EXPECT_NEAR(hole.y, help.y, 1.f);
    TapOutside();
    EXPECT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_NONE);
    Step(15);
    EXPECT_EQ(Scene()->getChildByTag(CTutorialManager::OVERLAY_TAG), nullptr);
    ExpectTitleScreen();

    Relaunch();
    Step(30);
    EXPECT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_NONE);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(TutorialE2E, TheBackKeyRemovesTheWelcomeButEndsTheLessonAtTheTitle) {
    LaunchToTrackScene();
    Step(2);
    ASSERT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_WELCOME);
    PressKey(KeyCode::Back);
    EXPECT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_NONE);
    Step(15);
    EXPECT_EQ(Scene()->getChildByTag(CTutorialManager::OVERLAY_TAG), nullptr);
    // Closing the welcome changes no screen, so the cover must stay hidden; ending the lesson
    // below does go through it.
    EXPECT_FALSE(Scene()->GetTransitionCover()->isVisible());
    ExpectTitleScreen();

    StartLesson();
    ASSERT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_LESSON);
    PressKey(KeyCode::Back);
    EXPECT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_NONE);
    // Waits for both conditions, since the title flag alone does not say that the cover has gone.
    ASSERT_TRUE(
        StepUntil([this] { return Model()->m_bTitleScreen && !Scene()->GetTransitionCover()->isVisible(); }, 120));
    ExpectTitleScreen();
    EXPECT_EQ(Scene()->getChildByTag(CTutorialManager::OVERLAY_TAG), nullptr);
}

// The lesson's way out without the back key: a Skip button in the corner,
// clear of every step's messages, that ends it at the title as the key does.
TEST_F(TutorialE2E, TheSkipButtonEndsTheLessonAtTheTitle) {
    WriteSettings({{"TotalPlayGlobal", 1}});
    LaunchToTrackScene();
    StartLesson();
    ASSERT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_LESSON);
    ASSERT_NE(Overlay(), nullptr);
    CCMenuItemSpriteBounce* skip = Overlay()->GetSkipButton();
    ASSERT_NE(skip, nullptr) << "no way out but the back key";
    const Size size = skip->getContentSize();
    const Vec2 low = skip->convertToWorldSpace(Vec2(0.f, 0.f));
    const Vec2 high = skip->convertToWorldSpace(Vec2(size.width, size.height));
    const Size win = Director::getInstance()->getWinSize();
    EXPECT_TRUE(low.x >= 0.f && low.y >= 0.f && high.x <= win.width && high.y <= win.height) << "off the screen";
    EXPECT_LE(high.y, TUTORIAL_SKIP_STRIP / Application::getInstance()->getContentScaleFactor())
        << "above the strip the messages keep clear of";
    Tap(Vec2((low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f));
    EXPECT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_NONE);
    ASSERT_TRUE(
        StepUntil([this] { return Model()->m_bTitleScreen && !Scene()->GetTransitionCover()->isVisible(); }, 120));
    ExpectTitleScreen();
}

// The Linker step says a round lasts 60 seconds; the clock beside it agrees.
TEST_F(TutorialE2E, TheLinkerDemoShowsTheMinuteItsTextSpeaksOf) {
    ASSERT_TRUE(PlayLessonUpTo(MSG_TUTORIAL_LINKER, false)) << "the lesson never reached its Linker step";
    Step(30);
    EXPECT_EQ(HUD()->GetGoalPanel()->GetTimeText(), "060");
}

// "Follow the arrow!" shows arrows along the drag, not only the glove: the
// two-leg drag goes two cells along the bottom row and one up, three borders.
TEST_F(TutorialE2E, FollowTheArrowShowsTheArrows) {
    ASSERT_TRUE(PlayLessonUpTo(MSG_TUTORIAL_SWITCH_PLACE, true)) << "the lesson never reached its two-leg drag";
    std::vector<Vec2> arrows;
    for (Node* node : Overlay()->GetContent()) {
        if (dynamic_cast<Sprite*>(node) && node != Overlay()->GetGlove()) arrows.push_back(node->getPosition());
    }
    const CTrackBoardLayer* board = Board();
    auto border = [board](int x1, int y1, int x2, int y2) {
        const Vec2 a = board->convertToWorldSpace(board->GetCellCentre(x1, y1));
        const Vec2 b = board->convertToWorldSpace(board->GetCellCentre(x2, y2));
        return Vec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    };
    const Vec2 expected[] = {border(0, 0, 1, 0), border(1, 0, 2, 0), border(2, 0, 2, 1)};
    ASSERT_EQ(arrows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(arrows[i].x, expected[i].x, 1.f) << i;
        EXPECT_NEAR(arrows[i].y, expected[i].y, 1.f) << i;
    }
}

// "2 + 2 = 4" lights the cell where the two 2s make their 4: that 4 whole in
// the spotlight, no bead around it cut by its edge, nothing lit beyond the
// board.
TEST_F(TutorialE2E, TheTwoPlusTwoSpotlightFramesItsFourAndStaysOnTheBoard) {
    ASSERT_TRUE(PlayLessonUpTo(MSG_TUTORIAL_2_PLUS_2, false)) << "the lesson never reached 2 + 2 = 4";
    Frames(90);  // the link, and the fall into the cell it empties
    const STutorialCommand& step = Command(StepNumber());
    ASSERT_EQ(step.vHoleDots.size(), 1u);
    EXPECT_TRUE(step.vHoleBoxes.empty() && step.vHoleSegments.empty());
    const STouchDot& dot = step.vHoleDots[0];
    // A dot's hole is a rounded square 2r wide.
    const Rect light(dot.x - dot.r, dot.y - dot.r, 2.f * dot.r, 2.f * dot.r);

    const CTrackBoardLayer* board = Board();
    auto centre = [board](int x, int y) { return board->convertToWorldSpace(board->GetCellCentre(x, y)); };
    const float cellW = centre(1, 0).x - centre(0, 0).x, cellH = centre(0, 1).y - centre(0, 0).y;
    auto cell = [&](int x, int y) {
        const Vec2 c = centre(x, y);
        return Rect(c.x - cellW * 0.5f, c.y - cellH * 0.5f, cellW, cellH);
    };
    const Rect cells(cell(0, 0).origin, Size(cellW * 4.f, cellH * 4.f));
    EXPECT_TRUE(Inside(light, cells)) << "the spotlight spills off the board";
    std::vector<int> lit;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Rect r = cell(x, y);
            const bool whole = Inside(r, light);
            EXPECT_TRUE(whole || !Overlap(r, light)) << "the spotlight cuts the cell (" << x << ", " << y << ")";
            const SBoardGrid* grid = Model()->GetBoardGridMatrix(x, y);
            if (whole && grid && grid->pBeadEntity) lit.push_back(grid->pBeadEntity->nPhase);
        }
    }
    // The 4 (phase 3) and nothing else.
    EXPECT_EQ(lit, std::vector<int>{3});
}

TEST_F(TutorialE2E, TheLessonStartedOverTheWelcomeReplacesIt) {
    LaunchToTrackScene();
    Step(2);
    ASSERT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_WELCOME);
    // Started through the manager and not by the help button, so the game stays on the title
    // screen, as the end of the test checks.
    ASSERT_TRUE(Manager()->TryToStart(TUTORIAL_PHASE_LESSON));
    EXPECT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_LESSON);
    EXPECT_EQ(StepNumber(), 1);
    // The lesson's 46 steps have taken the place of the welcome's two.
    EXPECT_EQ(Manager()->GetCommands().size(), 46u);
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey(CTutorialManager::LATEST_KEY, -9), 1);
    int overlays = 0;
    // Counts every child with the tag, because getChildByTag returns a single node and would hide
    // a second overlay.
    for (Node* child : Scene()->getChildren()) overlays += child->getTag() == CTutorialManager::OVERLAY_TAG ? 1 : 0;
    EXPECT_EQ(overlays, 1);
    Step(30);
    EXPECT_TRUE(Model()->m_bTitleScreen);
    EXPECT_FALSE(Scene()->GetTransitionCover()->isVisible());
}

TEST_F(TutorialE2E, EventsThatDoNotMatchTheStepOrComeWithNoPhaseDoNothing) {
    LaunchToTrackScene();
    Step(2);
    DismissWelcome();
    CTutorialManager* manager = Manager();
    // TapAnywhere is left out, as it is the one event that the lesson's first step waits for; the
    // test sends it separately.
    auto everyEvent = [manager] {
        manager->TrackDragBegin();
        manager->TrackDragEnd();
        manager->TrackWaitTouchInput();
        manager->TrackMergeTick();
        manager->TrackMergeDone();
        manager->TrackGoalAchieved();
        manager->TapButton();
    };
    everyEvent();
    manager->TapAnywhere();
    EXPECT_EQ(manager->GetPhase(), TUTORIAL_PHASE_NONE);
    // -1 is the index when no step is active.
    EXPECT_EQ(manager->GetCommandIndex(), -1);
    EXPECT_EQ(Overlay(), nullptr);

    StartLesson();
    ASSERT_EQ(StepNumber(), 1);  // a tap-anywhere step
    everyEvent();
    EXPECT_EQ(StepNumber(), 1);
    manager->TapAnywhere();
    EXPECT_EQ(StepNumber(), 2);  // waits for the board to be idle
    manager->TrackMergeTick();
    // The tap that moved step 1 on does nothing here: an event counts only for the step that waits
    // for it.
    manager->TapAnywhere();
    EXPECT_EQ(StepNumber(), 2);
}

TEST_F(TutorialE2E, EachStepAppliesItsActionsInOrderOnlyWhenEnteredMovingForward) {
    LaunchToTrackScene();
    Step(2);
    DismissWelcome();
    CRecordingStage stage;
    // Set before the lesson starts, so that no action can miss the recorder.
    Manager()->SetStage(&stage);
    ASSERT_TRUE(Manager()->TryToStart(TUTORIAL_PHASE_LESSON));
    EXPECT_TRUE(stage.m_vecActions.empty());  // the first step's are not applied
    using A = std::vector<K_TUTORIAL_ACTION>;
    const struct {
        int step;
        A actions;
    } cases[] = {
        {2, {TUTORIAL_ACTION_SET_BOARD_STATE_REPLENISH}},
        {3, {}},
        {6, {TUTORIAL_ACTION_SET_BOARD_STATE_NONE, TUTORIAL_ACTION_BOARD_ARROW_DISPLAY}},
        {7, {TUTORIAL_ACTION_SET_BOARD_STATE_MERGE, TUTORIAL_ACTION_BOARD_ARROW_CLEAR}},
        {10,
         {TUTORIAL_ACTION_SET_BOARD_STATE_NONE, TUTORIAL_ACTION_BOARD_ARROW_DISPLAY,
          TUTORIAL_ACTION_BLOCK_DEFRAG_DISABLED}},
        {21,
         {TUTORIAL_ACTION_SET_BOARD_STATE_MERGE, TUTORIAL_ACTION_BOARD_ARROW_CLEAR,
          TUTORIAL_ACTION_BLOCK_DEFRAG_ENABLED}},
        {28, {TUTORIAL_ACTION_CLEAR_BEADS, TUTORIAL_ACTION_DISPLAY_RELAX_MODE_1}},
        {29, {TUTORIAL_ACTION_PLAYING_RELAX_1}},
        {30, {TUTORIAL_ACTION_SET_BOARD_STATE_NONE, TUTORIAL_ACTION_CLEAR_BEADS}},
        {31, {TUTORIAL_ACTION_SET_BOARD_STATE_NONE, TUTORIAL_ACTION_DISPLAY_RELAX_MODE_2}},
        {32, {TUTORIAL_ACTION_PLAYING_RELAX_2}},
        {41, {TUTORIAL_ACTION_DISPLAY_LINKER_MODE}},
        {42, {TUTORIAL_ACTION_PLAYING_LINKER}},
        {45, {TUTORIAL_ACTION_SET_BOARD_STATE_NONE}},
        {46, {}},
    };
    // The cases must be in rising order, since the lesson only moves forward. For step 6 after
    // step 3 the loop goes on to 5, the list is cleared, and one more call enters 6, so the list
    // holds the actions of that step alone.
    for (const auto& c : cases) {
        while (StepNumber() < c.step - 1) Manager()->TriggerCommandNext();
        stage.m_vecActions.clear();
        Manager()->TriggerCommandNext();
        ASSERT_EQ(StepNumber(), c.step);
        // Comparing whole vectors checks the order and the number of actions as well as their
        // kind.
        EXPECT_EQ(stage.m_vecActions, c.actions) << "step " << c.step;
    }
    EXPECT_EQ(Manager()->GetCommands().size(), 46u);
    EXPECT_EQ(stage.m_nTitleCalls, 0);
    // With 46 steps, this call has no step to enter: it ends the phase and asks the stage for the
    // title once.
    Manager()->TriggerCommandNext();  // past the last step
    EXPECT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_NONE);
    EXPECT_EQ(stage.m_nTitleCalls, 1);
    // The stage is a local object, so the manager must let go of it before the test returns.
    Manager()->SetStage(nullptr);
}

TEST_F(TutorialE2E, TheDarkeningIsAbsentInsideAHoleAndPresentOutsideIt) {
    LaunchToTrackScene();
    Step(2);
    ASSERT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_WELCOME);
    TapOutside();  // the step whose hole is the help button
    // White under the overlay: the darkening shows as grey, a hole as white.
    const Size win = Director::getInstance()->getWinSize();
    Scene()->addChild(LayerColor::create(Color4B(255, 255, 255, 255), win.width, win.height), 5);
    Step(20);
    const STouchBox& hole = Command(2).vHoleBoxes.at(0);
    std::vector<uint8_t> rgba;
    const int w = int(win.width), h = int(win.height);
    engine_test::drawOneFrame();
    ASSERT_TRUE(readFramebufferPixels(0, w, h, rgba));
    // Top row first: a point's row counts down from the top.
    auto red = [&rgba, w, h](float x, float y) {
        return int(rgba[(size_t(h - 1 - int(y)) * size_t(w) + size_t(x)) * 4]);
    };
    EXPECT_GE(red(hole.x, hole.y), 250);
    const float outsideY = hole.y - hole.h;
    EXPECT_NEAR(red(hole.x, outsideY), 255 - 192, 8);
    EXPECT_NEAR(red(win.width * 0.1f, win.height * 0.1f), 255 - 192, 8);
}

TEST_F(TutorialE2E, TheOverlayShowsABoxsPartsAndLoopsTheGloveOverEveryLeg) {
    // With a play already counted no welcome starts, so the overlay made here is the only one.
    WriteSettings({{"TotalPlayGlobal", 1}});
    LaunchToTrackScene();
    CTutorialLayer* layer = CTutorialLayer::create();
    ASSERT_NE(layer, nullptr);
    layer->SetTrackGridSize(100.f);
    Scene()->addChild(layer, CTutorialManager::OVERLAY_Z);

    // A segment shorter than a cell still takes the glove 0.33 s.
    EXPECT_FLOAT_EQ(layer->GloveMoveTime({0.f, 0.f, 10.f, 0.f, 5.f}), 0.33f);
    EXPECT_FLOAT_EQ(layer->GloveMoveTime({0.f, 0.f, 0.f, 300.f, 5.f}), 0.99f);

    STutorialCommand step;
    const SFontDefinition& font = CCustomUI::getInstance()->m_sFontBubble;
    SMessageBoxPoint bubbleOnly{320.f, 800.f, 400.f, 120.f, "", &font, "ui_main_bubble_box.png", Rect()};
    SMessageBoxPoint textOnly{320.f, 600.f, 400.f, 120.f, "2 + 2 = 4", &font, "", Rect()};
    // One box brings only an image and the other only a text, so each must make a single node.
    step.vMessageBoxes = {bubbleOnly, textOnly};
    step.vTouchSegments = {{100.f, 200.f, 300.f, 200.f, 40.f}, {300.f, 200.f, 300.f, 400.f, 40.f}};
    layer->BuildContent(&step);
    int labels = 0, others = 0;
    // The conditional picks which counter to raise; the cast gives null for nodes that are not
    // labels.
    for (Node* node : layer->GetContent()) (dynamic_cast<Label*>(node) ? labels : others) += 1;
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(others, 2);  // the bubble and the glove
    ASSERT_NE(layer->GetGlove(), nullptr);

    // Over two loops the glove stands at the start, the corner and the end, in that order, twice.
    const Vec2 marks[3] = {Vec2(100.f, 200.f), Vec2(300.f, 200.f), Vec2(300.f, 400.f)};
    std::vector<int> seen;
    // Each leg is two cells long and takes 0.66 s, so two loops need under 3 s of movement. The
    // limit of 360 frames leaves room for waits at the ends.
    for (int frame = 0; frame < 60 * 6 && seen.size() < 6; ++frame) {
        Step();
        const Vec2 at = layer->GetGlove()->getPosition();
        for (int k = 0; k < 3; ++k) {
            // A mark is added only when it differs from the last one, so a glove resting there for
            // several frames counts once. Passing the corner on the way back would break the
            // expected order.
            if (at.distance(marks[k]) < 1.f && (seen.empty() || seen.back() != k)) seen.push_back(k);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

// Every message fits its box in the three languages, at four screens; and
// every box, as the launched game lays it out, stays on the screen and off
// what the player must still see and reach: under the welcome, every button
// of the title screen (the sound switches in its top corners among them);
// in the lesson, the board's frame and the skip button.
TEST_F(TutorialE2E, EveryMessageFitsItsBoxAndKeepsOffTheButtonsAndTheBoardsFrame) {
    for (const Size frame : {Size(640.f, 960.f), Size(720.f, 1280.f), Size(1080.f, 1920.f), Size(1280.f, 720.f)}) {
        LaunchOnScreen(frame);
        const STutorialGeometry geometry = CTrackSceneStage().GetGeometry();
        const Rect screen(0.f, 0.f, geometry.fScreenWidth, geometry.fScreenHeight);
        for (const char* language : {"en", "id", "ja"}) {
            Application::getInstance()->setLanguageOverride(language);
            const std::string where = std::string(language) + " " + std::to_string(int(frame.width)) + "x" +
                                      std::to_string(int(frame.height));
            // The welcome, over the title screen as a first run sees it.
            ASSERT_TRUE(Manager()->TryToStart(TUTORIAL_PHASE_WELCOME));
            Step(2);
            const std::vector<Rect> buttons = TitleButtons();
            ASSERT_GE(buttons.size(), 8u) << "the title's buttons were not found";
            const std::vector<STutorialCommand> welcome = Manager()->GetCommands();
            ASSERT_EQ(welcome.size(), 2u);
            for (size_t i = 0; i < welcome.size(); ++i) {
                for (const SMessageBoxPoint& box : welcome[i].vMessageBoxes) {
                    ExpectTextFits(box, geometry, where + " welcome step " + std::to_string(i + 1));
                    const Rect r = BoxRect(box);
                    EXPECT_TRUE(Inside(r, screen)) << where << " welcome step " << i + 1 << " leaves the screen";
                    for (const Rect& button : buttons) {
                        EXPECT_FALSE(Overlap(r, button))
                            << where << " welcome step " << i + 1 << " covers the button at (" << button.getMidX()
                            << ", " << button.getMidY() << "): " << box.strText;
                    }
                }
            }
            PressKey(KeyCode::Back);
            Step(15);

            // The lesson, on the tutorial's board.
            StartLesson();
            ASSERT_EQ(Manager()->GetPhase(), TUTORIAL_PHASE_LESSON);
            const STutorialGeometry board = CTrackSceneStage().GetGeometry();
            ASSERT_NE(Overlay()->GetSkipButton(), nullptr);
            const Rect skip = NodeRect(Overlay()->GetSkipButton());
            const std::vector<STutorialCommand> steps = Manager()->GetCommands();
            ASSERT_EQ(steps.size(), 46u);
            for (size_t i = 0; i < steps.size(); ++i) {
                const std::string step = where + " step " + std::to_string(i + 1);
                for (const SMessageBoxPoint& box : steps[i].vMessageBoxes) {
                    ExpectTextFits(box, board, step);
                    const Rect r = BoxRect(box);
                    EXPECT_TRUE(Inside(r, screen)) << step << " leaves the screen";
                    // Inside the board or clear of it (never across its frame), and
                    // clear of the skip button's strip.
                    const float boardRight = board.fBoardLeft + board.BoardWidth();
                    const float boardTop = board.fBoardBottom + board.BoardHeight();
                    const bool inside = r.getMinX() >= board.fBoardLeft && r.getMaxX() <= boardRight &&
                                        r.getMinY() >= board.fBoardBottom - 1.f && r.getMaxY() <= boardTop + 1.f;
                    const bool clear = r.getMaxY() <= board.fBoardBottom || r.getMinY() >= boardTop;
                    EXPECT_TRUE(inside || clear) << step << " crosses the board's frame: " << box.strText;
                    EXPECT_GE(r.getMinY(), TUTORIAL_SKIP_STRIP * board.fPoint - 1.f)
                        << step << " reaches the skip button";
                    EXPECT_FALSE(Overlap(r, skip)) << step << " covers the skip button";
                }
            }
            PressKey(KeyCode::Back);
            ASSERT_TRUE(StepUntil(
                [this] { return Model()->m_bTitleScreen && !Scene()->GetTransitionCover()->isVisible(); }, 120));
        }
        Application::getInstance()->setLanguageOverride("");
    }
}

// Each lesson step's trigger and words, as the lesson was written: the
// message, whether "Tap anywhere to continue!" stands under it, and whether
// it sits in a bubble (left out from step 28 on).
TEST_F(TutorialE2E, EachLessonStepWaitsForItsEventAndShowsItsMessage) {
    LaunchOnScreen(Size(640.f, 960.f));
    Application::getInstance()->setLanguageOverride("en");
    const std::vector<STutorialCommand> steps = BuildLessonScript(CTrackSceneStage().GetGeometry());
    constexpr K_TUTORIAL_TRIGGER TAP = TRIGGER_TAP_ANYWHERE, WAIT = TRIGGER_WAIT_TOUCH_INPUT,
                                 BEGIN = TRIGGER_DRAG_BEGIN, END = TRIGGER_DRAG_END, TICK = TRIGGER_MERGE_TICK,
                                 GOAL = TRIGGER_GOAL_ACHIEVED;
    constexpr int NO_MESSAGE = -1;
    struct Row {
        K_TUTORIAL_TRIGGER eTrigger;
        int nMessage;  // MSG_ID
        bool bTapLine;
    };
    const Row rows[46] = {
        {TAP, 4, true},
        {WAIT, 5, false},
        {TAP, 5, true},
        {BEGIN, 6, false},
        {END, 7, false},
        {TAP, 7, true},
        {TAP, 8, true},
        {BEGIN, 9, false},
        {END, 10, false},
        {TAP, 10, true},
        {TICK, 11, true},
        {TAP, 11, true},
        {TICK, 12, true},
        {TAP, 12, true},
        {TICK, 13, true},
        {TAP, 13, true},
        {TICK, 14, true},
        {TAP, 14, true},
        {TICK, 9, true},
        {TAP, 9, true},
        {WAIT, 9, false},
        {END, 15, false},
        {WAIT, 15, false},
        {END, 16, false},
        {WAIT, 16, false},
        {TAP, 17, true},
        {TAP, 18, true},
        {TAP, 19, true},
        {GOAL, 20, false},
        {TAP, 21, true},
        {TAP, 22, true},
        {WAIT, NO_MESSAGE, false},
        {BEGIN, 23, false},
        {WAIT, 23, false},
        {BEGIN, 24, false},
        {WAIT, 24, false},
        {BEGIN, 25, false},
        {END, 25, false},
        {GOAL, 25, false},
        {TAP, 26, true},
        {TAP, 27, true},
        {WAIT, NO_MESSAGE, false},
        {BEGIN, NO_MESSAGE, false},
        {GOAL, NO_MESSAGE, false},
        {TAP, 28, true},
        {TAP, 3, true},
    };
    ASSERT_EQ(steps.size(), 46u);
    for (size_t i = 0; i < steps.size(); ++i) {
        const Row& row = rows[i];
        const STutorialCommand& step = steps[i];
        const int number = static_cast<int>(i) + 1;
        EXPECT_EQ(step.eTrigger, static_cast<uint32_t>(row.eTrigger)) << "step " << number;
        std::vector<std::string> texts;
        for (const SMessageBoxPoint& box : step.vMessageBoxes) texts.push_back(box.strText);
        std::vector<std::string> expected;
        if (row.nMessage != NO_MESSAGE) expected.push_back(CMessageData::Get(static_cast<MSG_ID>(row.nMessage)));
        if (row.bTapLine) expected.push_back("Tap anywhere to continue!");
        EXPECT_EQ(texts, expected) << "step " << number;
        EXPECT_EQ(step.bAnimateIn, number == 1) << "step " << number;
        if (row.nMessage == NO_MESSAGE) continue;
        const std::string bubble = number < 28 ? "ui_main_bubble_box.png" : "";
        EXPECT_EQ(step.vMessageBoxes.front().strFrameName, bubble) << "step " << number;
        // The tap line never has a frame.
        if (row.bTapLine) {
            EXPECT_EQ(step.vMessageBoxes.back().strFrameName, "") << "step " << number;
        }
    }
    Application::getInstance()->setLanguageOverride("");
}

// A finger is never on the cell centres: a drag a quarter of a cell off
// them, across and along, still completes the drag steps.
TEST_F(TutorialE2E, ADragALittleOffTheCellCentresStillCompletesItsStep) {
    LaunchToTrackScene();
    Step(2);
    DismissWelcome();
    StartLesson();
    Frames(0);
    for (int target : {4, 22, 24}) {
        while (StepNumber() > 0 && StepNumber() < target) {
            PlayCurrentStep();
            ASSERT_FALSE(HasFailure());
        }
        ASSERT_EQ(StepNumber(), target);
        ASSERT_TRUE(StepUntil([this] { return Board()->GetBoardState() == BOARD_STATE_WAIT_INPUT; }, 60 * 20));
        const float off = CTrackSceneStage().GetGeometry().fCellWidth * 0.25f;
        std::vector<STouchSegment> legs = Command(target).vTouchSegments;
        ASSERT_FALSE(legs.empty()) << "step " << target;
        for (STouchSegment& leg : legs) {
            leg.x1 += off;
            leg.x2 += off;
            leg.y1 -= off;
            leg.y2 -= off;
        }
        DragAlong(legs);
        EXPECT_TRUE(WaitForStepAfter(target, 60 * 20)) << "the off-centre drag of step " << target;
        EXPECT_GT(StepNumber(), target);
    }
}

// After the sixteen beads of the starting board, the first five refills of
// the lesson are 16, 1, 2, 1 and 8 (phases 5, 1, 2, 1, 4), whatever the
// bag would have drawn; each new bead takes the next one.
TEST_F(TutorialE2E, TheLessonsFirstFiveRefillsAreQueuedAheadOfTheBag) {
    LaunchToTrackScene();
    Step(2);
    DismissWelcome();
    StartLesson();
    Frames(0);
    auto queued = [this] {
        std::vector<int> phases;
        for (const SBeadPreCreationQueue& q : Model()->m_vecBeadPreCreationQueue) phases.push_back(q.nPhase);
        return phases;
    };
    // The board fills as step 2 begins and waits for input at step 3.
    while (StepNumber() > 0 && StepNumber() < 3) {
        PlayCurrentStep();
        ASSERT_FALSE(HasFailure());
    }
    const std::vector<int> first = {5, 1, 2, 1, 4};
    ASSERT_EQ(queued(), first);
    while (!queued().empty() && StepNumber() > 0 && StepNumber() < 28) {
        const size_t before = queued().size();
        PlayCurrentStep();
        ASSERT_FALSE(HasFailure());
        // The refills made while a step played took the queue's front, in order.
        const std::vector<int> left(first.end() - static_cast<long>(queued().size()), first.end());
        EXPECT_EQ(queued(), left) << "step " << StepNumber();
        EXPECT_LE(queued().size(), before);
    }
    EXPECT_TRUE(queued().empty()) << "the lesson's drags used up the five before the modes";
}

}  // namespace
}  // namespace tutorial_test
