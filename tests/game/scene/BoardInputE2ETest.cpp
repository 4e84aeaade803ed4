// test-label: e2e
// Fingers on the board when the board cannot take them: between a mode's
// button and the round's preparation (the mode is chosen, no grid is built
// yet), and while the round is paused by the pause button, by the pause key
// or because it was reopened after the process died. Every finger goes
// through the director's input queue as the window's would.
#include <gtest/gtest.h>

#include <string>

#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "resume/RoundSave.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "support/scene/PlayScreenFixture.h"
#include "util/BoardDump.h"

using namespace engine;

namespace scene_test {
namespace {

class BoardInput : public PlayScreen {
protected:
    void SetUp() override {
        PlayScreen::SetUp();
        SkipWelcome();
    }
    std::string Dump() const { return DumpBoardAsJson(Model(), &Board()->Rules()); }
    Vec2 CellOnScreen(int x, int y) const { return Board()->convertToWorldSpace(Board()->GetCellCentre(x, y)); }

    // From the title: the mode's round after two drags, at rest.
    void PlayToRest(CCMenuItemSpriteBounce* modeButton) {
        StartFromTitle(modeButton);
        Drag(0, 0, 3, 0);
        ASSERT_TRUE(StepUntil([this] { return Resting(); }, 600));
        Drag(3, 3, 0, 3);
        ASSERT_TRUE(StepUntil([this] { return Resting(); }, 600));
    }
};

TEST_F(BoardInput, TouchesBeforeTheRoundIsBuiltStartNothing) {
    LaunchToTrackScene();
    Press(HUD()->GetTitleRoot()->GetLinkerButton());
    ASSERT_EQ(Model()->m_nGameMode, GAME_MODE_03);
    ASSERT_EQ(Model()->m_pBoardGridMatrix, nullptr) << "the round was built at once: nothing to test";
    // An impatient player taps on inside the fade, before the preparation
    // 0.2 s after the button, between the title and the mode buttons: the
    // board layer hears every touch of the screen.
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 blank(win.width * 0.5f, win.height * 0.51f);
    Tap(blank);
    EXPECT_FALSE(Board()->Rules().IsPlaying()) << "a touch started play on a board without a grid";
    Tap(blank);
    ASSERT_EQ(Model()->m_pBoardGridMatrix, nullptr);

    ASSERT_TRUE(StepUntil([this] { return !Scene()->GetTransitionCover()->isVisible(); }, 120));
    Step(15);
    // The round waits for its own first touch with its whole minute.
    ASSERT_NE(Model()->m_pBoardGridMatrix, nullptr);
    EXPECT_FALSE(Board()->Rules().IsPlaying());
    EXPECT_EQ(Board()->GetBoardState(), BOARD_STATE_NONE);
    EXPECT_TRUE(HUD()->GetPlayingLayer()->GetReadyPrompt()->isVisible());
    EXPECT_EQ(Model()->m_sActiveData.GetTime(), 60);
    Drag(0, 0, 3, 0);
    EXPECT_TRUE(Board()->Rules().IsPlaying());
}

enum class K_PAUSE_WAY { BUTTON, KEY, REOPENED };

struct SPauseCase {
    const char* szName;
    K_PAUSE_WAY nWay;
    CCMenuItemSpriteBounce* (CTrackHUDTitleScreen::*button)() const;
};

const SPauseCase PAUSE_CASES[] = {
    {"Relax, pause button", K_PAUSE_WAY::BUTTON, &CTrackHUDTitleScreen::GetRelaxButton},
    {"Relax, pause key", K_PAUSE_WAY::KEY, &CTrackHUDTitleScreen::GetRelaxButton},
    {"Linker, pause key", K_PAUSE_WAY::KEY, &CTrackHUDTitleScreen::GetLinkerButton},
    {"Relax, reopened", K_PAUSE_WAY::REOPENED, &CTrackHUDTitleScreen::GetRelaxButton},
    {"Linker, reopened", K_PAUSE_WAY::REOPENED, &CTrackHUDTitleScreen::GetLinkerButton},
};

TEST_F(BoardInput, APausedRoundTakesNoDrag) {
    LaunchToTrackScene();
    for (const SPauseCase& c : PAUSE_CASES) {
        SCOPED_TRACE(c.szName);
        PlayToRest((HUD()->GetTitleRoot()->*c.button)());
        if (HasFatalFailure()) return;
        switch (c.nWay) {
            case K_PAUSE_WAY::BUTTON:
                Press(HUD()->GetPlayingLayer()->GetPauseButton());
                break;
            case K_PAUSE_WAY::KEY:
                PressKey(KeyCode::Pause);
                break;
            case K_PAUSE_WAY::REOPENED:
                Delegate()->applicationDidEnterBackground();  // saves the resting round
                Relaunch();
                break;
        }
        Step(10);
        ASSERT_TRUE(HUD()->GetPlayingLayer()->IsButtonPaused());
        const std::string before = Dump();
        const int32_t nScore = Model()->m_sActiveData.GetScore();

        // Down a whole column and across a row: every cell on the way holds a bead.
        Drag(0, 0, 0, 3);
        Drag(0, 1, 3, 1);
        Step(30);
        EXPECT_TRUE(Dump() == before) << "a drag moved beads under the pause";
        EXPECT_EQ(Model()->m_sActiveData.GetScore(), nScore);

        // Nothing was waiting to play out on the resume.
        Press(HUD()->GetPlayingLayer()->GetPauseButton());
        ASSERT_FALSE(HUD()->GetPlayingLayer()->IsButtonPaused());
        Step(120);
        EXPECT_TRUE(Resting());
        EXPECT_EQ(Board()->GetBoardState(), BOARD_STATE_WAIT_INPUT);
        if (Model()->m_nGameMode == GAME_MODE_02) {
            EXPECT_EQ(Model()->m_sActiveData.GetScore(), nScore) << "moves";
        }
        ExpectPlayingHUDMatchesModel();
        Press(HUD()->GetPlayingLayer()->GetPauseButton());
        Step(10);
        Press(HUD()->GetPlayingLayer()->GetExitButton());
        ASSERT_TRUE(StepUntil([this] { return HUD()->GetTitleRoot()->isVisible(); }, 60));
        Relaunch();
    }
}

TEST_F(BoardInput, ADragHeldAtThePauseStopsWhereItWas) {
    LaunchToTrackScene();
    PlayToRest(HUD()->GetTitleRoot()->GetRelaxButton());
    ASSERT_FALSE(HasFatalFailure());
    const int32_t nMoves = Model()->m_sActiveData.GetScore();
    // One cell of a drag, then the pause key with the finger still down.
    Finger(TouchPhase::Began, CellOnScreen(0, 0));
    Finger(TouchPhase::Moved, CellOnScreen(1, 0));
    Step(10);
    ASSERT_EQ(Board()->GetBoardState(), BOARD_STATE_PROCESS_TOUCHES_INPUT);
    PressKey(KeyCode::Pause);
    ASSERT_TRUE(HUD()->GetPlayingLayer()->IsButtonPaused());
    EXPECT_EQ(Board()->GetHeldTouchCount(), 0) << "the finger was not lifted by the pause";
    EXPECT_EQ(Board()->GetDraggedBead(0), nullptr);
    const std::string atPause = Dump();
    Finger(TouchPhase::Moved, CellOnScreen(2, 0));
    Finger(TouchPhase::Moved, CellOnScreen(3, 0));
    Finger(TouchPhase::Ended, CellOnScreen(3, 0));
    Step(10);
    EXPECT_TRUE(Dump() == atPause) << "a finger moved beads under the pause";

    // The one-cell drag settles on the resume and counts its one move.
    PressKey(KeyCode::Pause);
    ASSERT_TRUE(StepUntil([this] { return Resting(); }, 600));
    EXPECT_EQ(Model()->m_sActiveData.GetScore(), nMoves + 1);
}

}  // namespace
}  // namespace scene_test
