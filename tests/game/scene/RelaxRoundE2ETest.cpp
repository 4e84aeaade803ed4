// test-label: e2e
// Relax shows which of its eight rounds is being played, above the goal
// panel; the modes against the clock show no such line.
#include <gtest/gtest.h>

#include <string>

#include "board_model/TrackUserData.h"
#include "engine/scene/Label.h"
#include "scene/TrackHUDGoalPanel.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
#include "support/scene/PlayScreenFixture.h"

namespace scene_test {
namespace {

class RelaxRoundE2E : public PlayScreen {
protected:
    void SetUp() override {
        PlayScreen::SetUp();
        SkipWelcome();
    }
    engine::Label* RoundLabel() const { return HUD()->GetGoalPanel()->GetRelaxRoundLabel(); }
};

TEST_F(RelaxRoundE2E, TheLineFollowsTheRoundsOfEight) {
    LaunchToTrackScene();
    StartFromTitle(HUD()->GetTitleRoot()->GetRelaxButton());
    ASSERT_NE(RoundLabel(), nullptr);
    EXPECT_TRUE(RoundLabel()->isVisible());
    EXPECT_EQ(RoundLabel()->getString(), "Round 1 of 8");
    SaveDocsShot("relax-round");

    // As the rounds go by the line names each one the board is in.
    const int moves[][4] = {{0, 0, 3, 0}, {3, 3, 0, 3}, {1, 0, 1, 3}, {2, 3, 2, 0}, {0, 2, 3, 2}, {3, 1, 0, 1}};
    for (const auto& m : moves) {
        Drag(m[0], m[1], m[2], m[3]);
        Step(120);
        const int round = Model()->m_nCurrentRound;
        if (round >= 1 && round <= 8) {
            EXPECT_EQ(RoundLabel()->getString(), "Round " + std::to_string(round) + " of 8");
        }
    }
}

TEST_F(RelaxRoundE2E, ModesAgainstTheClockShowNoRoundLine) {
    LaunchToTrackScene();
    StartFromTitle(HUD()->GetTitleRoot()->GetLinkerButton());
    ASSERT_NE(RoundLabel(), nullptr);
    EXPECT_FALSE(RoundLabel()->isVisible());
}

}  // namespace
}  // namespace scene_test
