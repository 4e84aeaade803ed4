// test-label: e2e
// The whole game as a player meets it: the real delegate launched headless,
// the title screen's buttons tapped where they are drawn, rounds played with
// drags from cell to cell, and the game-over buttons tapped. After each step
// the visible layers and the HUD's numbers are checked against the model.
#include <gtest/gtest.h>

#include "app/AppDataAccessHelper.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "engine/scene/LayerColor.h"
#include "persistence/CommonUserData.h"
#include "scene/TrackHUDGameOver.h"
#include "scene/TrackHUDGoalPanel.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "support/scene/PlayScreenFixture.h"

using namespace engine;

namespace scene_test {
namespace {

// Plays one round in each of three modes through the real screens, and each test leaves its mode
// by a different way. The settings are written before the launch, so the launched game starts from
// them. Linker goes through game over, retry and exit, Relay through game over and a relaunch, and
// Relax through the pause menu back to the title. Drags alternate with a fixed number of frames,
// after which the HUD is compared with the model, so a display that lags behind the rules fails at
// the drag that caused it.
class PlayScreenE2E : public PlayScreen {
protected:
    // A returning player: a first run's welcome would take the touches.
    void SetUp() override {
        PlayScreen::SetUp();
        WriteSettings({{"TotalPlayGlobal", 1}});
    }
};

TEST_F(PlayScreenE2E, LinkerRunsItsClockOutThenRetriesAndExits) {
    LaunchToTrackScene();
    ExpectTitleScreen();
    SaveDocsShot("title");

    StartFromTitle(HUD()->GetTitleRoot()->GetLinkerButton());
    ASSERT_EQ(Model()->m_nGameMode, GAME_MODE_03);
    EXPECT_TRUE(HUD()->GetPlayingLayer()->GetReadyPrompt()->isVisible());
    // The link bar is hidden until play begins; the same two widgets are checked the other way
    // round after the drags.
    EXPECT_FALSE(HUD()->GetGoalPanel()->GetLinkBar()->isVisible());
    ExpectPlayingHUDMatchesModel();

    // The first drag starts the clock; a few more link what they meet.
    const int moves[][4] = {{0, 0, 3, 0}, {3, 3, 0, 3}, {1, 0, 1, 3}, {2, 3, 2, 0}, {0, 1, 3, 2}, {3, 1, 0, 2}};
    // Each row is one drag, start cell then end cell: {3, 3, 0, 3} goes from (3, 3) to (0, 3). The
    // waits alone come to 6 x 60 = 360 frames, six seconds of play, and the round must outlast
    // them for the checks below.
    for (const auto& m : moves) {
        Drag(m[0], m[1], m[2], m[3]);
        Step(60);
        ExpectPlayingHUDMatchesModel();
    }
    EXPECT_TRUE(Board()->Rules().IsPlaying());
    EXPECT_TRUE(HUD()->GetGoalPanel()->GetLinkBar()->isVisible());
    EXPECT_FALSE(HUD()->GetPlayingLayer()->GetReadyPrompt()->isVisible());
    SaveDocsShot("linker");

    ASSERT_TRUE(WaitForGameOverButtons());
    SaveDocsShot("game-over");
    EXPECT_EQ(Model()->m_sActiveData.GetTime(), 0);
    // The shown result is compared with the stored last score, so the round must already be
    // recorded when the buttons appear.
    EXPECT_EQ(HUD()->GetGameOverLayer()->GetResultScoreText(),
              std::to_string(CAppDataAccessHelper::m_pcCommonUserData->GetLastScore()));

    Press(HUD()->GetGameOverLayer()->GetRetryButton());
    ASSERT_TRUE(StepUntil([this] { return HUD()->GetPlayingLayer()->isVisible(); }, 60));
    Step(30);
    EXPECT_EQ(Model()->m_nGameMode, GAME_MODE_03);
    ExpectPlayingHUDMatchesModel();
    EXPECT_EQ(HUD()->GetPlayingLayer()->GetScoreText(), "0");

    // The retried round also waits for its first drag; without this one its clock would not start
    // and game over would not come.
    Drag(0, 0, 3, 3);
    ASSERT_TRUE(WaitForGameOverButtons());
    Press(HUD()->GetGameOverLayer()->GetGameOverExitButton());
    ASSERT_TRUE(StepUntil([this] { return HUD()->GetTitleRoot()->isVisible(); }, 60));
    ExpectTitleScreen();
}

TEST_F(PlayScreenE2E, RelayRunsOutAndItsNewBestSurvivesARestart) {
    WriteSettings({{"TotalPlayGlobal", 5}});
    LaunchToTrackScene();
    StartFromTitle(HUD()->GetTitleRoot()->GetRelayButton());
    ASSERT_EQ(Model()->m_nGameMode, GAME_MODE_01);
    ExpectPlayingHUDMatchesModel();
    // With no earlier Relay score the best is 0, so the score above zero required below has to
    // count as a new best.
    EXPECT_EQ(HUD()->GetPlayingLayer()->GetBestText(), "0");
    const int moves[][4] = {{0, 0, 3, 0}, {3, 3, 0, 3}, {1, 0, 1, 3}, {2, 3, 2, 0}, {0, 2, 3, 2}};
    bool goalsShown = false;
    for (const auto& m : moves) {
        Drag(m[0], m[1], m[2], m[3]);
        Step(90);
        ExpectPlayingHUDMatchesModel();
        // Slot 0 may be empty at any one look, so a single sighting over all the drags is enough.
        goalsShown |= HUD()->GetGoalPanel()->GetGoalSlot(0) != nullptr;
    }
    EXPECT_TRUE(goalsShown) << "the rounds' goals never reached the panel";

    ASSERT_TRUE(WaitForGameOverButtons());
    CCommonUserData* common = CAppDataAccessHelper::m_pcCommonUserData;
    // Kept as a plain number because it has to outlive the relaunch; the user data is fetched
    // afresh afterwards rather than through this pointer.
    const int score = common->GetLastScore();
    ASSERT_GT(score, 0);
    EXPECT_TRUE(common->IsNewBest());
    EXPECT_TRUE(HUD()->GetGameOverLayer()->GetNewBestMark()->isVisible());
    EXPECT_EQ(HUD()->GetGameOverLayer()->GetResultBestText(), std::to_string(score));

    // A second run reads the sealed settings back.
    Relaunch();
    StartFromTitle(HUD()->GetTitleRoot()->GetRelayButton());
    EXPECT_EQ(HUD()->GetPlayingLayer()->GetBestText(), std::to_string(score));
    EXPECT_EQ(CAppDataAccessHelper::m_pcCommonUserData->GetBestScore(GAME_MODE_01), score);
}

TEST_F(PlayScreenE2E, RelaxCountsEveryDragAndShowsItsGoals) {
    WriteSettings({{"TotalPlayGlobal", 5}});
    LaunchToTrackScene();
    StartFromTitle(HUD()->GetTitleRoot()->GetRelaxButton());
    ASSERT_EQ(Model()->m_nGameMode, GAME_MODE_02);
    // Without a best yet, Relax shows dashes where Relay shows 0.
    EXPECT_EQ(HUD()->GetPlayingLayer()->GetBestMovesText(), "---");
    ExpectPlayingHUDMatchesModel();
    const int moves[][4] = {{0, 0, 3, 0}, {3, 3, 0, 3}, {1, 0, 1, 3}, {2, 3, 2, 0}, {0, 1, 3, 1}, {3, 2, 0, 2}};
    bool goalsShown = false;
    for (const auto& m : moves) {
        Drag(m[0], m[1], m[2], m[3]);
        Step(90);
        ExpectPlayingHUDMatchesModel();
        goalsShown |= HUD()->GetGoalPanel()->GetGoalSlot(0) != nullptr;
    }
    // In Relax the score is the number of moves, so one counted drag already lifts it above zero.
    EXPECT_GT(Model()->m_sActiveData.GetScore(), 0);
    EXPECT_TRUE(goalsShown) << "the rounds' goals never reached the panel";
    // The picture is taken only once the board waits for input again, within 600 frames, so no
    // chain is still settling in it.
    ASSERT_TRUE(StepUntil([this] { return Board()->GetBoardState() == BOARD_STATE_WAIT_INPUT; }, 600));
    Step(30);
    SaveDocsShot("relax");

    // Pausing comes first because the exit button is reached from the paused round.
    Press(HUD()->GetPlayingLayer()->GetPauseButton());
    Step(10);
    Press(HUD()->GetPlayingLayer()->GetExitButton());
    ASSERT_TRUE(StepUntil([this] { return HUD()->GetTitleRoot()->isVisible(); }, 60));
    ExpectTitleScreen();
}

}  // namespace
}  // namespace scene_test
