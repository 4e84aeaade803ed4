// test-label: e2e
// A round in play survives the process: the launched game saves it at each
// rest and on going to the background, a second launch reopens it paused as
// it was (board, pictures, HUD, goals, the Relax move count and the Linker
// clock to the last fraction of a second), and it plays on once resumed.
// Leaving, finishing or retrying a round deletes it; a broken file is
// refused and the title screen shows.
#include <gtest/gtest.h>
#include <unistd.h>  // access

#include <algorithm>  // std::max
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "engine/base/Clock.h"
#include "persistence/SaveWorker.h"
#include "resume/RoundSave.h"
#include "scene/TrackHUDGameOver.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"
#include "support/board_model/BoardDriver.h"
#include "support/scene/PlayScreenFixture.h"
#include "ui/MenuItemSpriteBounce.h"
#include "util/BoardDump.h"

using namespace engine;

namespace scene_test {
namespace {

struct SModeCase {
    const char* szName;
    K_GAME_MODE nMode;
    CCMenuItemSpriteBounce* (CTrackHUDTitleScreen::*button)() const;
};

const SModeCase MODE_CASES[] = {
    {"Relay", GAME_MODE_01, &CTrackHUDTitleScreen::GetRelayButton},
    {"Relax", GAME_MODE_02, &CTrackHUDTitleScreen::GetRelaxButton},
    {"Linker", GAME_MODE_03, &CTrackHUDTitleScreen::GetLinkerButton},
};

class ResumeRound : public PlayScreen {
protected:
    void SetUp() override {
        PlayScreen::SetUp();
        WriteSettings({{"TotalPlayGlobal", 1}});  // a returning player: no welcome
    }

    std::string RoundFile() const { return WritablePath() + ROUND_FILE_NAME; }
    // What the save worker was handed is on disk first.
    bool RoundFileExists() const {
        CSaveWorker::Shared().WaitUntilIdle();
        return access(RoundFile().c_str(), F_OK) == 0;
    }
    bool Resting() const { return IsRoundAtRest(*Model(), Board()->Rules()); }
    std::string Dump() const { return DumpBoardAsJson(Model(), &Board()->Rules()); }

    // From the title: the mode's round, played for a few drags, at rest.
    void PlaySomeDrags(const SModeCase& mode) {
        StartFromTitle((HUD()->GetTitleRoot()->*mode.button)());
        const int moves[][4] = {{0, 0, 3, 0}, {3, 3, 0, 3}, {1, 0, 1, 3}, {2, 3, 2, 0}};
        for (const auto& m : moves) {
            Drag(m[0], m[1], m[2], m[3]);
            ASSERT_TRUE(StepUntil([this] { return Resting(); }, 600));
        }
    }

    void ExpectReopenedPaused() const {
        ExpectPlayingHUDMatchesModel();
        EXPECT_TRUE(HUD()->GetPlayingLayer()->IsButtonPaused());
        EXPECT_TRUE(HUD()->GetPlayingLayer()->GetExitButton()->isVisible());
        EXPECT_FALSE(HUD()->GetPlayingLayer()->GetReadyPrompt()->isVisible());
        EXPECT_FALSE(Model()->m_bTitleScreen);
    }

    // Every bead drawn on its cell, every goal in a slot of the panel.
    void ExpectPicturesOfTheModel() const {
        for (const SBeadEntity* bead : Model()->m_vecBeadEntity) {
            ASSERT_NE(bead->pHolderBodyMain, nullptr);
            const Vec2 cell = Board()->GetCellCentre(bead->nX, bead->nY);
            EXPECT_FLOAT_EQ(bead->pHolderBodyMain->getPositionX(), cell.x);
            EXPECT_FLOAT_EQ(bead->pHolderBodyMain->getPositionY(), cell.y);
        }
        EXPECT_EQ(GoalPlaces(), m_vecGoalPlacesBefore);
    }

    // Where the panel shows each goal, beads then chains; (-1, -1) for none.
    std::vector<std::pair<float, float>> GoalPlaces() const {
        std::vector<std::pair<float, float>> places;
        auto add = [&places](const Node* node) {
            places.emplace_back(node ? node->getPositionX() : -1.f, node ? node->getPositionY() : -1.f);
        };
        for (const SGoalBead* goal : Model()->m_vecGoalBead) add(goal->pGoalNode);
        for (const SGoalBitChain* goal : Model()->m_vecGoalBitChain) add(goal->pGoalNode);
        return places;
    }

    std::vector<std::pair<float, float>> m_vecGoalPlacesBefore;

    // The process dies at a rest and starts again; the reopened round goes on.
    void KillAndResume() {
        ASSERT_TRUE(RoundFileExists());
        Relaunch();
        ASSERT_TRUE(HUD()->GetPlayingLayer()->IsButtonPaused()) << "the round did not come back";
        Press(HUD()->GetPlayingLayer()->GetPauseButton());
    }
};

TEST_F(ResumeRound, EachModeReopensPausedAsItWasAndPlaysOn) {
    LaunchToTrackScene();
    for (const SModeCase& mode : MODE_CASES) {
        SCOPED_TRACE(mode.szName);
        PlaySomeDrags(mode);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RoundFileExists()) << "no save at rest";
        // Time passes waiting for the next drag; going to the background keeps it.
        Step(37);
        Delegate()->applicationDidEnterBackground();
        Delegate()->applicationWillEnterForeground();
        const std::string before = Dump();
        const float fSecondPart = Board()->Rules().TakeState().fSecondAccumulator;
        const int32_t nScore = Model()->m_sActiveData.GetScore();
        m_vecGoalPlacesBefore = GoalPlaces();

        Relaunch();  // as a process killed in the background starts again
        ASSERT_EQ(Model()->m_nGameMode, mode.nMode);
        ExpectReopenedPaused();
        ExpectPicturesOfTheModel();
        EXPECT_EQ(Dump(), before);
        EXPECT_EQ(Board()->Rules().TakeState().fSecondAccumulator, fSecondPart);
        EXPECT_EQ(CBoardDriver(*Model()).CheckConsistency(), "");
        if (mode.nMode == GAME_MODE_03) SaveDocsShot("resume");
        Step(120);
        EXPECT_EQ(Dump(), before) << "the clock ran under the pause";

        Press(HUD()->GetPlayingLayer()->GetPauseButton());
        Step(10);
        EXPECT_FALSE(HUD()->GetPlayingLayer()->IsButtonPaused());
        const int32_t nBeads = static_cast<int32_t>(Model()->m_vecBeadEntity.size());
        Drag(0, 0, 0, 3);
        ASSERT_TRUE(StepUntil([this] { return Resting() || Board()->Rules().IsGameOverTriggered(); }, 900));
        EXPECT_EQ(CBoardDriver(*Model()).CheckConsistency(), "");
        if (mode.nMode == GAME_MODE_02) {
            EXPECT_EQ(Model()->m_sActiveData.GetScore(), nScore + 1) << "moves";
        }
        EXPECT_EQ(static_cast<int32_t>(Model()->m_vecBeadEntity.size()), nBeads) << "the board refilled";
        ExpectPlayingHUDMatchesModel();

        // Leaving the round ends it: the next launch shows the title.
        Press(HUD()->GetPlayingLayer()->GetPauseButton());
        Step(10);
        Press(HUD()->GetPlayingLayer()->GetExitButton());
        ASSERT_TRUE(StepUntil([this] { return HUD()->GetTitleRoot()->isVisible(); }, 60));
        EXPECT_FALSE(RoundFileExists());
        Relaunch();
        ExpectTitleScreen();
    }
}

// A Relay round reopened after a kill ends with the summary it would have
// had without one: the highest bead made and the seconds the goals gave
// back before the kill come back with the round. The same round is played
// twice on one seed, drag for drag by the built-in player: straight
// through, then killed at a rest where a goal had given seconds back and
// the highest bead made had left the board.
TEST_F(ResumeRound, ARoundReopenedAfterAKillEndsWithTheSameSummary) {
    engine::setFixedWallClock({1800000000, 0});  // one seed for both rounds
    LaunchToTrackScene();
    // What the round had come to at each rest: the seconds the goals had
    // given back, the highest bead made, the highest on the board.
    struct SRest {
        int32_t nTimeBonus, nHighestPhase, nOnBoard;
    };
    auto figures = [this] {
        int32_t nOnBoard = 0;
        for (const SBeadEntity* bead : Model()->m_vecBeadEntity) nOnBoard = std::max(nOnBoard, bead->nPhase);
        return SRest{Model()->m_nTimeBonus, Model()->m_nHighestPhase, nOnBoard};
    };
    std::vector<SRest> rests;
    const std::string straight =
        PlayToGameOver(HUD()->GetTitleRoot()->GetRelayButton(), [&](int) { rests.push_back(figures()); });
    ASSERT_NE(straight, "") << "the round never ended";
    // The first rest at which a kill loses most: seconds given back, and the
    // highest bead made gone from the board (claimed by a goal), else the
    // seconds alone.
    int nKillAfter = -1;
    for (int pass = 0; pass < 2 && nKillAfter < 0; ++pass) {
        for (size_t i = 0; i < rests.size() && nKillAfter < 0; ++i) {
            const SRest& r = rests[i];
            if (r.nTimeBonus > 0 && (pass == 1 || r.nHighestPhase > r.nOnBoard)) nKillAfter = static_cast<int>(i);
        }
    }
    ASSERT_GE(nKillAfter, 0) << "no goal gave seconds back: " << straight;
    Press(HUD()->GetGameOverLayer()->GetGameOverExitButton());
    ASSERT_TRUE(StepUntil([this] { return HUD()->GetTitleRoot()->isVisible(); }, 60));

    const std::string killed = PlayToGameOver(HUD()->GetTitleRoot()->GetRelayButton(), [&](int nDrag) {
        if (nDrag != nKillAfter) return;
        const SRest before = figures();
        KillAndResume();
        if (HasFatalFailure()) return;
        const SRest after = figures();
        EXPECT_EQ(after.nTimeBonus, before.nTimeBonus) << "the seconds the goals gave back";
        EXPECT_EQ(after.nHighestPhase, before.nHighestPhase) << "the highest bead made";
    });
    EXPECT_EQ(killed, straight) << "killed after drag " << nKillAfter;
    engine::clearFixedWallClock();
}

TEST_F(ResumeRound, FinishingOrRetryingEndsTheSavedRound) {
    LaunchToTrackScene();
    PlaySomeDrags(MODE_CASES[0]);  // Relay: its clock runs out soon
    ASSERT_TRUE(RoundFileExists());
    ASSERT_TRUE(WaitForGameOverButtons());
    EXPECT_FALSE(RoundFileExists()) << "a finished round came back";

    Press(HUD()->GetGameOverLayer()->GetRetryButton());
    ASSERT_TRUE(StepUntil([this] { return HUD()->GetPlayingLayer()->isVisible(); }, 60));
    Step(30);
    EXPECT_FALSE(RoundFileExists()) << "nothing is kept before the first touch";
    Drag(0, 0, 3, 0);
    ASSERT_TRUE(StepUntil([this] { return Resting(); }, 600));
    EXPECT_TRUE(RoundFileExists());
    Relaunch();
    ExpectReopenedPaused();
}

TEST_F(ResumeRound, ABrokenFileIsRefusedAndTheTitleShows) {
    {
        std::ofstream file(WritablePath() + ROUND_FILE_NAME, std::ios::binary);
        file << "not a round at all";
    }
    LaunchToTrackScene();
    ExpectTitleScreen();
    EXPECT_FALSE(RoundFileExists());
    bool refused = false;
    for (const std::string& line : Log().lines()) refused |= line.find("refused and deleted") != std::string::npos;
    EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace scene_test
