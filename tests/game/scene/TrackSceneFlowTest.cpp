// test-label: e2e
// The track scene's screen flow in the launched game: the first launch and
// "TotalPlayGlobal", the play guard against quick taps, which banners each
// step shows, pause by button and by the exit pop-up, leaving a paused
// round, and the flash's shake ending where it began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppDataAccessHelper.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "engine/platform/Application.h"
#include "engine/scene/LayerColor.h"
#include "persistence/CommonUserData.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "support/scene/PlayScreenFixture.h"
#include "tutorial/TutorialManager.h"
#include "ui/MenuItemSpriteBounce.h"
#include "ui/PopUpDialogExit.h"

using namespace engine;

namespace scene_test {
namespace {

// Runs the launched game on fixed frames: each test launches it, presses buttons or keys, steps,
// then reads the result back from the scene, the HUD, the board model and the recorded bridge
// calls. Tests that need an uncovered title write a nonzero "TotalPlayGlobal" first, and this must
// come before the launch, since a first launch puts the tutorial's welcome over the title. Pausing
// has two sources, the pause button and the exit pop-up, and the tests tell them apart by reading
// IsPaused() beside IsButtonPaused(). The last tests measure the pop-up's layout and the flash's
// shake in design pixels.
class TrackSceneFlow : public PlayScreen {
protected:
    int TotalPlay() const { return CAppDataAccessHelper::m_pcCommonUserData->GetTotalPlayGlobal(); }
    static bool Has(const std::vector<std::string>& calls, const char* name) {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }
    static int TutorialPhase() { return CTutorialManager::sharedInstance()->GetPhase(); }
    // Looked up by tag on each call, and null when no pop-up is up, so a test sees it close by
    // asking again instead of keeping a pointer.
    CPopUpDialogExit* PopUp() const {
        return dynamic_cast<CPopUpDialogExit*>(Scene()->getChildByTag(CTrackScene::EXIT_POPUP_TAG));
    }
};

TEST_F(TrackSceneFlow, TheFirstLaunchCountsItselfOnceLaterOnesDoNot) {
    LaunchToTrackScene();
    Step(2);
    EXPECT_EQ(TotalPlay(), 1);
    EXPECT_EQ(TutorialPhase(), TUTORIAL_PHASE_WELCOME);
    // No round was started in between, so a count of 2 here would mean that the launch itself was
    // counted again.
    Relaunch();
    Step(2);
    EXPECT_EQ(TotalPlay(), 1) << "read back from the saved settings";
    EXPECT_EQ(TutorialPhase(), TUTORIAL_PHASE_NONE);
}

TEST_F(TrackSceneFlow, EveryRoundStartCountsAndQuickTapsStartOneMode) {
    WriteSettings({{"TotalPlayGlobal", 5}});
    LaunchToTrackScene();
    Step(2);
    EXPECT_EQ(TutorialPhase(), TUTORIAL_PHASE_NONE);
    Press(HUD()->GetTitleRoot()->GetRelaxButton());
    // Pressed while the first tap's transition is still under way. Were it accepted too, the mode
    // would no longer be the Relax button's or the count would pass 6.
    Press(HUD()->GetTitleRoot()->GetLinkerButton());
    ASSERT_TRUE(StepUntil([this] { return !Scene()->GetTransitionCover()->isVisible(); }, 120));
    EXPECT_EQ(Model()->m_nGameMode, GAME_MODE_02);
    EXPECT_EQ(TotalPlay(), 6);
    // Starts a round without the title's buttons: going from 6 to 7 shows that the count belongs
    // to the round's start, not to the press.
    Scene()->TriggerToPlay(GAME_MODE_02);  // the retry path
    Step(30);
    EXPECT_EQ(TotalPlay(), 7);
}

TEST_F(TrackSceneFlow, BannersFollowTheScreens) {
    WriteSettings({{"TotalPlayGlobal", 5}});
    LaunchToTrackScene();
    Step(2);
    // Discards what the launch recorded, so that the checks below see only the pause and the
    // resume.
    TakeBridgeCalls();
    Scene()->BroadcastPause(false, true);
    Scene()->BroadcastResume(false, true);
    std::vector<std::string> calls = TakeBridgeCalls();
    EXPECT_FALSE(Has(calls, "showBannerBottom") || Has(calls, "showBoxPause") || Has(calls, "hideBoxPause"))
        << "pausing on the title touched a banner";

    Press(HUD()->GetTitleRoot()->GetHelpButton());
    Step(30);
    EXPECT_EQ(Model()->m_nGameMode, GAME_MODE_TUTORIAL);
    EXPECT_FALSE(Has(TakeBridgeCalls(), "showBannerBottom")) << "the tutorial showed the bottom banner";
    Scene()->TriggerTitleScreen();
    Step(30);
    // Empties the record again: a banner call left from the way back to the title could otherwise
    // pass for the round's own.
    TakeBridgeCalls();
    Press(HUD()->GetTitleRoot()->GetRelaxButton());
    Step(30);
    EXPECT_TRUE(Has(TakeBridgeCalls(), "showBannerBottom"));
}

TEST_F(TrackSceneFlow, ThePauseButtonHoldsTheRoundAndExitLeavesIt) {
    WriteSettings({{"TotalPlayGlobal", 5}});
    LaunchToTrackScene();
    StartFromTitle(HUD()->GetTitleRoot()->GetLinkerButton());
    Drag(0, 0, 3, 0);
    Step(60);
    const int time = Model()->m_sActiveData.GetTime();
    Press(HUD()->GetPlayingLayer()->GetPauseButton());
    // 90 frames are 1.5 s at 60 frames a second, long enough for even a clock of whole seconds to
    // move if it still ran.
    Step(90);
    EXPECT_TRUE(HUD()->GetPlayingLayer()->IsButtonPaused());
    EXPECT_EQ(Model()->m_sActiveData.GetTime(), time) << "the clock ran while paused";
    EXPECT_EQ(HUD()->GetPlayingLayer()->GetDarkenUnderlay()->getOpacity(), 160);
    EXPECT_TRUE(HUD()->GetPlayingLayer()->GetExitButton()->isVisible());
    EXPECT_FALSE(HUD()->GetPlayingLayer()->GetModeBox()->isVisible());

    // The exit pop-up's play button leaves a button pause alone.
    PressKey(KeyCode::Back);
    ASSERT_NE(PopUp(), nullptr);
    Press(PopUp()->GetPlayButton());
    Step(3);
    EXPECT_EQ(PopUp(), nullptr);
    // The pop-up is gone but the round stays held, because the button's pause outlives the
    // pop-up's.
    EXPECT_TRUE(HUD()->IsPaused());
    Step(60);
    EXPECT_EQ(Model()->m_sActiveData.GetTime(), time);

    Press(HUD()->GetPlayingLayer()->GetExitButton());
    ASSERT_TRUE(StepUntil([this] { return HUD()->GetTitleRoot()->isVisible(); }, 60)) << "stuck leaving a paused round";
    ExpectTitleScreen();
    // Leaving must clear both pause flags and take the darkening from 160 back to 0, or they would
    // carry over to the title and the next round.
    EXPECT_FALSE(HUD()->IsPaused());
    EXPECT_FALSE(HUD()->GetPlayingLayer()->IsButtonPaused());
    EXPECT_EQ(HUD()->GetPlayingLayer()->GetDarkenUnderlay()->getOpacity(), 0);
}

TEST_F(TrackSceneFlow, TheBackKeyPausesARoundAndItsExitGoesToTheTitle) {
    WriteSettings({{"TotalPlayGlobal", 5}});
    LaunchToTrackScene();
    StartFromTitle(HUD()->GetTitleRoot()->GetLinkerButton());
    Drag(0, 0, 3, 0);
    Step(30);
    PressKey(KeyCode::Back);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_TRUE(HUD()->IsPaused());
    // The pop-up holds the round without setting the button's flag, which is why its play can
    // resume this round but not a button-paused one.
    EXPECT_FALSE(HUD()->GetPlayingLayer()->IsButtonPaused());
    PressKey(KeyCode::Back);  // acts as play
    Step(3);
    EXPECT_FALSE(HUD()->IsPaused());

    PressKey(KeyCode::Back);
    Press(PopUp()->GetExitButton());
    ASSERT_TRUE(StepUntil([this] { return HUD()->GetTitleRoot()->isVisible(); }, 60));
    ExpectTitleScreen();
}

TEST_F(TrackSceneFlow, ThePauseKeyPressesThePauseButtonOnlyInARound) {
    WriteSettings({{"TotalPlayGlobal", 5}});
    LaunchToTrackScene();
    PressKey(KeyCode::Pause);
    EXPECT_FALSE(HUD()->IsPaused()) << "paused the title screen";
    StartFromTitle(HUD()->GetTitleRoot()->GetLinkerButton());
    Drag(0, 0, 3, 0);
    PressKey(KeyCode::Pause);
    EXPECT_TRUE(HUD()->GetPlayingLayer()->IsButtonPaused());
    EXPECT_TRUE(HUD()->GetPlayingLayer()->GetExitButton()->isVisible());
    PressKey(KeyCode::Pause);
    EXPECT_FALSE(HUD()->IsPaused());

    PressKey(KeyCode::Back);  // under the pop-up's pause the key does nothing
    PressKey(KeyCode::Pause);
    // Reads the button's flag because IsPaused() is true here anyway, through the pop-up.
    EXPECT_FALSE(HUD()->GetPlayingLayer()->IsButtonPaused());
}

TEST_F(TrackSceneFlow, TheShakeEndsWhereItBegan) {
    LaunchToTrackScene();
    CTrackScene* scene = Scene();
    scene->PokeScreenFlash();
    Step(3);
    EXPECT_TRUE(scene->GetFlashCover()->isVisible());
    // 33 frames in all, about 0.55 s, well past the shake's third of a second. The position is
    // then compared exactly, so any leftover offset fails.
    Step(30);
    EXPECT_TRUE(scene->getPosition() == Vec2(0.f, 0.f));
    EXPECT_FALSE(scene->GetFlashCover()->isVisible());
}

// The exit pop-up: a full-screen darkening at 160, the exit button left and
// play right of the centre, each 24 px off it, both 125 + 178 px below the
// centre (px: design pixels over the content scale factor).
TEST_F(TrackSceneFlow, TheExitPopUpLaysItsButtonsOutAroundTheCentre) {
    for (const Size frame : {Size(640.f, 960.f), Size(1080.f, 1920.f)}) {
        LaunchOnScreen(frame);
        Step(2);
        // The welcome would take the back key for itself, so it has to go before the key can open
        // the pop-up.
        if (TutorialPhase() != TUTORIAL_PHASE_NONE) PressKey(KeyCode::Back);  // the welcome
        Step(15);
        PressKey(KeyCode::Back);
        CPopUpDialogExit* popUp = PopUp();
        ASSERT_NE(popUp, nullptr) << frame.width;
        const float px = 1.f / Application::getInstance()->getContentScaleFactor();
        const Size size = popUp->getContentSize();
        const float w = popUp->GetExitButton()->getContentSize().width;
        // The gap is measured to the button's inner edge, hence the half width. With a 640 wide
        // pop-up, px 1 and a button 100 wide, the exit button stands at 320 - 50 - 24 = 246 and
        // its right edge at 296.
        EXPECT_NEAR(popUp->GetExitButton()->getPositionX(), size.width / 2 - w / 2 - 24.f * px, 0.01f);
        EXPECT_NEAR(popUp->GetPlayButton()->getPositionX(), size.width / 2 + w / 2 + 24.f * px, 0.01f);
        for (auto* button : {popUp->GetExitButton(), popUp->GetPlayButton()}) {
            // At a height of 960 and px 1 this is 480 - 303 = 177.
            EXPECT_NEAR(button->getPositionY(), size.height / 2 - (125.f + 178.f) * px, 0.01f) << frame.width;
        }
        LayerColor* darken = nullptr;
        for (Node* child : popUp->getChildren()) {
            if (auto* layer = dynamic_cast<LayerColor*>(child)) darken = layer;
        }
        ASSERT_NE(darken, nullptr);
        EXPECT_EQ(darken->getOpacity(), 160);
        EXPECT_EQ(darken->getContentSize().width, size.width);
        EXPECT_EQ(darken->getContentSize().height, size.height);
        PressKey(KeyCode::Back);
        Step(3);
    }
}

// The shake moves the whole screen by at most two design pixels each way,
// nine random steps of 0.033 s and one home: about a third of a second.
TEST_F(TrackSceneFlow, TheShakeStaysWithinTwoPixelsForAThirdOfASecond) {
    LaunchToTrackScene();
    CTrackScene* scene = Scene();
    const float pixel = 1.f / Application::getInstance()->getContentScaleFactor();
    // A fixed seed repeats the same drand48 offsets on every run, so the lower bound on the widest
    // move does not depend on luck.
    srand48(27);
    scene->PokeScreenFlash();
    float widest = 0.f;
    int lastMoved = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        Step();
        const Vec2 at = scene->getPosition();
        // The small slack absorbs float rounding at the very limit.
        EXPECT_LE(std::fabs(at.x), 2.f * pixel + 1e-4f) << "frame " << frame;
        EXPECT_LE(std::fabs(at.y), 2.f * pixel + 1e-4f) << "frame " << frame;
        widest = std::max({widest, std::fabs(at.x), std::fabs(at.y)});
        if (at != Vec2(0.f, 0.f)) lastMoved = frame;
    }
    // Without this a scene that never moved would pass both limits above.
    EXPECT_GE(widest, pixel) << "it shook";
    // Ten moves of 0.033 s end by frame 21 at 60 frames a second.
    EXPECT_GE(lastMoved, 14);
    EXPECT_LE(lastMoved, 21);
}

}  // namespace
}  // namespace scene_test
