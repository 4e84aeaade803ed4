// test-label: e2e
// The buttons that hand the player to a phone service, on a device without
// the application's Java side (the desktop): each says so on the screen
// instead of doing nothing, and SHARE says where its picture went. (The
// trophy opens the player's own stats instead: StatsViewE2ETest.)
#include <gtest/gtest.h>
#include <unistd.h>  // access

#include <string>
#include <vector>

#include "bridges/JavaSide.h"
#include "engine/scene/Label.h"
#include "online_ui/MessageToast.h"
#include "online_ui/PanelFriendList.h"
#include "online_ui/WidgetManager.h"
#include "online_ui/WidgetPanels.h"
#include "scene/TitleSocialStrips.h"
#include "scene/TrackHUDGameOver.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "support/RenderedAssets.h"
#include "support/scene/PlayScreenFixture.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace scene_test {
namespace {

class PhoneServices : public PlayScreen {
protected:
    void SetUp() override {
        PlayScreen::SetUp();
        WriteSettings({{"TotalPlayGlobal", 1}});  // a returning player: no welcome
    }
    // The toast's text now, "" when none shows.
    static std::string ToastText() {
        Node* toast = GetMessageToast();
        if (!toast) return "";
        for (Node* child : toast->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) return label->getString();
        }
        return "";
    }
    void TapNode(Node* node) {
        const Size size = node->getContentSize();
        Tap(node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
    }
};

TEST_F(PhoneServices, WithoutTheJavaSideEachButtonSaysSo) {
    LaunchToTrackScene();
    auto expectNotAvailable = [this](Node* button, const char* szJavaCall) {
        ASSERT_NE(button, nullptr);
        TakeBridgeCalls();
        TapNode(button);
        Step(10);
        EXPECT_EQ(ToastText(), "Not available on this device");
        for (const std::string& call : TakeBridgeCalls()) EXPECT_NE(call, szJavaCall);
        EXPECT_EQ(CWidgetManager::getInstance()->GetWidgetCountWithType(WIDGET_TYPE_PANEL), 0)
            << "a panel that waits for an answer that never comes";
        // The toast goes by itself.
        Step(int(MESSAGE_TOAST_TIME * 60.f) + 5);
        EXPECT_EQ(GetMessageToast(), nullptr);
    };
    CTrackHUDTitleScreen* title = HUD()->GetTitleRoot();
    {
        SCOPED_TRACE("achievements");
        expectNotAvailable(title->GetAchievementButton(), "displayAchievements");
    }
    CTitleSocialStrips* strips = title->GetSocialStrips();
    Press(strips->GetFriendListButton());
    Step(60);
    {
        SCOPED_TRACE("Connect");
        expectNotAvailable(strips->GetFriendListPanel()->GetConnectButton(), "doLoginToFacebook");
    }
}

TEST_F(PhoneServices, ShareSaysWhereThePictureWent) {
    LaunchToTrackScene();
    StartFromTitle(HUD()->GetTitleRoot()->GetRelayButton());  // the shortest round
    Drag(0, 0, 3, 0);
    ASSERT_TRUE(StepUntil([this] { return HUD()->GetGameOverLayer()->isVisible(); }, 60 * 60));
    engine_test::drawFrames();  // the picture of the result is drawn by the renderer
    ASSERT_TRUE(WaitForGameOverButtons());
    const std::string path = CTrackHUDGameOver::GetScreenShotPanelScorePath();
    ASSERT_EQ(access(path.c_str(), F_OK), 0) << "no picture at " << path;
    Press(HUD()->GetGameOverLayer()->GetShareButton());
    Step(10);
    EXPECT_EQ(ToastText(), "Picture saved to:\n" + path);
}

// On a phone Connect opens the connecting panel, which lies over every
// screen: the back key is the panel's, not the exit pop-up's beneath it.
TEST_F(PhoneServices, TheConnectingPanelTakesTheBackKey) {
    SetJavaSideStandIn(true);  // the connecting panel, as on a phone; no answer comes
    LaunchToTrackScene();
    CTitleSocialStrips* strips = HUD()->GetTitleRoot()->GetSocialStrips();
    Press(strips->GetFriendListButton());
    Step(60);
    TapNode(strips->GetFriendListPanel()->GetConnectButton());
    Step(30);
    CWidgetManager* widgets = CWidgetManager::getInstance();
    ASSERT_EQ(widgets->GetWidgetCountWithType(WIDGET_TYPE_PANEL), 1);
    PressKey(KeyCode::Back);
    Step(30);
    EXPECT_EQ(Scene()->getChildByTag(CTrackScene::EXIT_POPUP_TAG), nullptr) << "the exit pop-up opened beneath";
    EXPECT_EQ(widgets->GetWidgetCountWithType(WIDGET_TYPE_PANEL), 1) << "waiting, the panel has no way out yet";

    // Its way out comes after ten seconds; then the back key takes it.
    Step(int(CWidgetLoginToFacebook::ESCAPE_DELAY * 60.f) + 60);
    PressKey(KeyCode::Back);
    ASSERT_TRUE(StepUntil([widgets] { return widgets->GetWidgetCountWithType(WIDGET_TYPE_PANEL) == 0; }, 120));
    EXPECT_EQ(Scene()->getChildByTag(CTrackScene::EXIT_POPUP_TAG), nullptr);
    // With the panel gone the key opens the exit pop-up again.
    PressKey(KeyCode::Back);
    EXPECT_NE(Scene()->getChildByTag(CTrackScene::EXIT_POPUP_TAG), nullptr);
    SetJavaSideStandIn(false);
}

}  // namespace
}  // namespace scene_test
