// test-label: e2e
// A Linker round whose process dies comes back with the clock it had, not
// the clock of the board's last rest: seconds that ran while the board
// waited for a drag or settled a chain stay run.
#include <gtest/gtest.h>

#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "resume/RoundSave.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"
#include "support/scene/PlayScreenFixture.h"
#include "ui/MenuItemSpriteBounce.h"

namespace scene_test {
namespace {

class ResumeClock : public PlayScreen {
protected:
    void SetUp() override {
        PlayScreen::SetUp();
        SkipWelcome();
    }
    int32_t Time() const { return Model()->m_sActiveData.GetTime(); }
    // Killed now (closing keeps the round as a kill does), launched again.
    void KillAndReopen() {
        Relaunch();
        ASSERT_EQ(Model()->m_nGameMode, GAME_MODE_03) << "the round did not come back";
        ASSERT_TRUE(HUD()->GetPlayingLayer()->IsButtonPaused());
    }
    void Resume() {
        Press(HUD()->GetPlayingLayer()->GetPauseButton());
        Step(10);
    }
};

TEST_F(ResumeClock, AKilledLinkerRoundKeepsTheSecondsThatRan) {
    LaunchToTrackScene();
    StartFromTitle(HUD()->GetTitleRoot()->GetLinkerButton());
    Drag(0, 0, 3, 0);
    ASSERT_TRUE(StepUntil([this] { return Resting(); }, 600));

    // Resting, the clock runs on: four seconds later the round dies.
    Step(4 * 60);
    const int32_t nAtRestKill = Time();
    KillAndReopen();
    EXPECT_GE(Time(), nAtRestKill) << "seconds taken";
    EXPECT_LE(Time(), nAtRestKill + 1) << "the seconds since the rest came back";

    // Mid-chain: killed while the board is still busy with a drag.
    Resume();
    Drag(3, 3, 0, 3);
    ASSERT_FALSE(Resting());
    for (int frame = 0; frame < 90 && !Resting(); ++frame) Step();
    const int32_t nBusyKill = Time();
    KillAndReopen();
    EXPECT_GE(Time(), nBusyKill);
    EXPECT_LE(Time(), nBusyKill + 1) << "the seconds of the chain came back";

    // Killing again and again gives nothing back either.
    for (int kill = 0; kill < 3; ++kill) {
        Resume();
        Step(90);
        const int32_t nAgain = Time();
        KillAndReopen();
        EXPECT_LE(Time(), nAgain + 1) << "kill " << kill;
    }
}

}  // namespace
}  // namespace scene_test
