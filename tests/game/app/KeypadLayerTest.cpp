// test-label: e2e
// The device keys in the launched game: the back and menu keys open the
// exit pop-up over the track scene; with it open the back key acts as its
// play button, the menu key does nothing; the topmost pop-up hears the key
// before an overlay; the boot scene ignores both keys; the pop-up's buttons
// close it or end the run, and on the title screen it shows the exit box.
#include "shell/KeypadLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameLayer.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Director.h"
#include "shell/TransitionHelper.h"
#include "support/app/LaunchedGame.h"
#include "ui/MenuItemSpriteBounce.h"
#include "ui/PopUpDialogExit.h"

using namespace engine;

namespace {

// Stands for the tutorial overlay or a widget (tag 6): counts its keys.
class CRecordingOverlay : public CGameLayer {
public:
    static CRecordingOverlay* create() { return autoreleased(new CRecordingOverlay()); }
    void OnKeyBack() override { ++m_nBack; }
    void OnKeyMenu() override { ++m_nMenu; }
    int m_nBack = 0;
    int m_nMenu = 0;
};

class KeypadLayerTest : public app_test::LaunchedGame {
protected:
    // A returning player: a first run's welcome would take the keys and touches.
    void SetUp() override {
        LaunchedGame::SetUp();
        WriteSettings({{"TotalPlayGlobal", 1}});
    }
    static Node* Screen() { return CTransitionHelper::getInstance()->GetCurrentSceneChild(); }
    static CPopUpDialogExit* PopUp() {
        return dynamic_cast<CPopUpDialogExit*>(Screen()->getChildByTag(CKeypadLayer::EXIT_POPUP_TAG));
    }
    void TapButton(CCMenuItemSpriteBounce* button) {
        Tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
};

TEST_F(KeypadLayerTest, BackOpensTheExitPopUpAndASecondBackClosesIt) {
    LaunchToTrackScene();
    TakeBridgeCalls();
    PressKey(KeyCode::Back);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(PopUp()->getLocalZOrder(), 5);
    // On the title screen the exit box comes up with the pop-up.
    EXPECT_EQ(TakeBridgeCalls(), (std::vector<std::string>{"showBoxExit", "reportEvent"}));

    PressKey(KeyCode::Menu);  // the pop-up is open: the menu key does nothing
    EXPECT_TRUE(TakeBridgeCalls().empty());

    PressKey(KeyCode::Back);  // acts as play
    Step();
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_EQ(TakeBridgeCalls(), (std::vector<std::string>{"reportEvent", "hideBoxExit"}));
    EXPECT_FALSE(Director::getInstance()->isEndRequested());
}

TEST_F(KeypadLayerTest, MenuKeyOpensThePopUpToo) {
    LaunchToTrackScene();
    PressKey(KeyCode::Menu);
    EXPECT_NE(PopUp(), nullptr);
}

TEST_F(KeypadLayerTest, TwoBacksInOneFrameCloseThePopUpOnce) {
    LaunchToTrackScene();
    PressKey(KeyCode::Back);
    ASSERT_NE(PopUp(), nullptr);
    TakeBridgeCalls();
    InputQueue* input = Director::getInstance()->getInputQueue();
    for (int i = 0; i < 2; ++i) {
        input->pushKey(KeyCode::Back, true);
        input->pushKey(KeyCode::Back, false);
    }
    Step(2);
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_EQ(TakeBridgeCalls(), (std::vector<std::string>{"reportEvent", "hideBoxExit"}));
    EXPECT_EQ(Screen()->getChildByTag(CKeypadLayer::EXIT_POPUP_TAG), nullptr) << "no second pop-up opened";
}

TEST_F(KeypadLayerTest, PlayButtonClosesAndExitButtonEndsTheRun) {
    LaunchToTrackScene();
    PressKey(KeyCode::Back);
    ASSERT_NE(PopUp(), nullptr);
    TapButton(PopUp()->GetPlayButton());
    Step();
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_FALSE(Director::getInstance()->isEndRequested());

    PressKey(KeyCode::Back);
    ASSERT_NE(PopUp(), nullptr);
    TapButton(PopUp()->GetExitButton());
    EXPECT_TRUE(Director::getInstance()->isEndRequested());
    Step();
    EXPECT_EQ(PopUp(), nullptr);
}

TEST_F(KeypadLayerTest, ThePopUpBlocksTouchesUnderIt) {
    LaunchToTrackScene();
    CRecordingOverlay* under = CRecordingOverlay::create();
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&touches](engine::Touch*) {
        ++touches;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListener(listener, under);
    Screen()->addChild(under, 1);
    Tap(Vec2(100.f, 600.f));
    EXPECT_EQ(touches, 1);
    PressKey(KeyCode::Back);
    Tap(Vec2(100.f, 600.f));
    EXPECT_EQ(touches, 1);
}

TEST_F(KeypadLayerTest, TheTopmostPopUpHearsTheBackKeyFirst) {
    LaunchToTrackScene();
    CRecordingOverlay* overlay = CRecordingOverlay::create();
    Screen()->addChild(overlay, 6, CKeypadLayer::OVERLAY_TAG);
    PressKey(KeyCode::Back);
    PressKey(KeyCode::Menu);
    EXPECT_EQ(overlay->m_nBack, 1);
    EXPECT_EQ(overlay->m_nMenu, 0) << "the menu key goes to no pop-up";
    EXPECT_EQ(PopUp(), nullptr) << "the track scene did not hear the key";

    // With the exit pop-up open as well, it comes first.
    Screen()->addChild(CPopUpDialogExit::create(true), 5, CKeypadLayer::EXIT_POPUP_TAG);
    PressKey(KeyCode::Back);
    EXPECT_EQ(overlay->m_nBack, 1);
    Step();
    EXPECT_EQ(PopUp(), nullptr);
}

TEST_F(KeypadLayerTest, TheBootSceneIgnoresTheKeys) {
    Launch();
    Step();
    ASSERT_EQ(CTransitionHelper::getInstance()->GetCurrentScene(), SCENE_BOOT);
    TakeBridgeCalls();
    // The boot scene stands for one frame: both keys come in it, before it
    // asks for the track scene.
    InputQueue* input = Director::getInstance()->getInputQueue();
    for (KeyCode key : {KeyCode::Back, KeyCode::Menu}) {
        input->pushKey(key, true);
        input->pushKey(key, false);
    }
    Step();
    EXPECT_EQ(Screen()->getChildByTag(CKeypadLayer::EXIT_POPUP_TAG), nullptr);
    // The track scene came up in the same frame and made its own calls; none
    // is the exit pop-up's box.
    const std::vector<std::string> calls = TakeBridgeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showBoxExit"), 0);
}

}  // namespace
