// test-label: e2e
// The game-over panel says what the round came to beside the score: the
// highest bead made, the rounds cleared and, in Relay, the seconds the
// goals gave back. The test watches the board frame by frame while it
// plays and holds the panel's line to what it saw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "engine/base/Clock.h"
#include "engine/scene/SpriteBatchNode.h"
#include "scene/TrackHUDGameOver.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
#include "support/scene/PlayScreenFixture.h"

namespace scene_test {
namespace {

// What a player could have seen while the round ran.
struct SSeen {
    int nHighestBead = 0;
    int nHighestRound = 0;
    int nSecondsGiven = 0;  // the clock's rises, one second's tick possibly inside each
    int nRises = 0;
};

class GameOverSummaryE2E : public PlayScreen {
protected:
    void SetUp() override {
        PlayScreen::SetUp();
        WriteSettings({{"TotalPlayGlobal", 5}});
    }

    void Watch(SSeen& seen, int& lastTime, int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            const CTrackUserData* model = Model();
            for (const SBeadEntity* bead : model->m_vecBeadEntity) {
                // A bead of phase p shows 2^(p-1).
                if (bead->nPhase > 0) seen.nHighestBead = std::max(seen.nHighestBead, 1 << (bead->nPhase - 1));
            }
            seen.nHighestRound = std::max(seen.nHighestRound, static_cast<int>(model->m_nCurrentRound));
            const int time = model->m_sActiveData.GetTime();
            if (time > lastTime) {
                seen.nSecondsGiven += time - lastTime;
                ++seen.nRises;
            }
            lastTime = time;
        }
    }

    SSeen PlayUntilOver(CCMenuItemSpriteBounce* modeButton) {
        StartFromTitle(modeButton);
        SSeen seen;
        int lastTime = Model()->m_sActiveData.GetTime();
        const int moves[][4] = {{0, 0, 3, 0}, {3, 3, 0, 3}, {1, 0, 1, 3}, {2, 3, 2, 0}, {0, 2, 3, 2}, {3, 1, 0, 1}};
        for (const auto& m : moves) {
            Drag(m[0], m[1], m[2], m[3]);
            Watch(seen, lastTime, 90);
        }
        for (int i = 0; i < 60 * 90 && !HUD()->GetGameOverLayer()->isVisible(); ++i) Watch(seen, lastTime, 1);
        return seen;
    }
};

TEST_F(GameOverSummaryE2E, RelayNamesItsHighestBeadRoundsAndTimeBonus) {
    LaunchToTrackScene();
    const SSeen seen = PlayUntilOver(HUD()->GetTitleRoot()->GetRelayButton());
    ASSERT_TRUE(WaitForGameOverButtons());
    SaveDocsShot("game-over-relay");
    // The board stays in sight under the panel: dimmed, not gone.
    for (engine::Node* tile : Board()->GetTileBatch()->getChildren()) {
        EXPECT_GT(tile->getOpacity(), 0);
        EXPECT_LT(tile->getOpacity(), 255);
    }
    ASSERT_FALSE(Board()->GetTileBatch()->getChildren().empty());
    // The line fits under the panel.
    engine::Node* summary = HUD()->GetGameOverLayer()->GetResultSummary();
    EXPECT_LE(summary->getContentSize().width * summary->getScale(),
              HUD()->GetGameOverLayer()->GetResultPanel()->getContentSize().width + 0.5f);

    const std::string line = HUD()->GetGameOverLayer()->GetResultSummaryText();
    int highest = -1, rounds = -1, bonus = -1;
    ASSERT_EQ(
        std::sscanf(line.c_str(), "Highest bead %d   Rounds cleared %d   Time bonus +%d s", &highest, &rounds, &bonus),
        3)
        << line;
    // Beads merged into a goal may fly off before a frame shows them: at least what was seen.
    EXPECT_GE(highest, seen.nHighestBead);
    EXPECT_GT(highest, 0);
    EXPECT_EQ(highest & (highest - 1), 0) << "bead values are powers of two";
    // The round being played when the clock ran out was not cleared.
    EXPECT_EQ(rounds, std::max(seen.nHighestRound - 1, 0));
    // Each rise of the clock is a goal's seconds less at most the one second ticked in that frame.
    EXPECT_GE(bonus, seen.nSecondsGiven);
    EXPECT_LE(bonus, seen.nSecondsGiven + seen.nRises);
    EXPECT_EQ(seen.nSecondsGiven > 0, bonus > 0);
}

// Relax is eight rounds: played through by the built-in player, all eight
// are cleared, and no more than eight.
TEST_F(GameOverSummaryE2E, RelaxPlayedThroughClearsItsEightRounds) {
    engine::setFixedWallClock({1800000000, 0});
    LaunchToTrackScene();
    const std::string line = PlayToGameOver(HUD()->GetTitleRoot()->GetRelaxButton());
    engine::clearFixedWallClock();
    int highest = -1, rounds = -1;
    char rest = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "Highest bead %d   Rounds cleared %d%c", &highest, &rounds, &rest), 2) << line;
    EXPECT_EQ(rounds, 8);
}

TEST_F(GameOverSummaryE2E, LinkerNamesOnlyItsHighestBead) {
    // Linker plays against the clock with no rounds of goals and no seconds given back.
    LaunchToTrackScene();
    const SSeen seen = PlayUntilOver(HUD()->GetTitleRoot()->GetLinkerButton());
    ASSERT_TRUE(WaitForGameOverButtons());
    const std::string line = HUD()->GetGameOverLayer()->GetResultSummaryText();
    int highest = -1;
    char rest = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "Highest bead %d%c", &highest, &rest), 1) << line;
    EXPECT_GE(highest, seen.nHighestBead);
}

}  // namespace
}  // namespace scene_test
