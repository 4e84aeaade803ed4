// test-label: e2e
// The title screen's online strips in the launched game, driven as a player
// drives them while the online bridge answers as the Java side would: the
// friend list button slides the strip up, Connect links through the
// connecting panel and the strip fills, Me and No.1 scroll, promotions rise
// with their captions (the platform filter and installed apps honoured),
// and the Invite cell opens the dialog, whose search, Check All and Invite
// work. The strip slides back down on a second tap, and its beads follow the
// phase marks' switch. Screenshots for the docs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppDataAccessHelper.h"
#include "board_layer/EntityHelper.h"
#include "board_model/BoardTables.h"
#include "bridges/JavaSide.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Director.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TableView.h"
#include "online/OnlineFiles.h"
#include "online/ParseUserData.h"
#include "online_ui/CommonInviteDialog.h"
#include "online_ui/PanelFriendList.h"
#include "online_ui/PanelInviteList.h"
#include "online_ui/Widget.h"
#include "online_ui/WidgetManager.h"
#include "scene/TitlePhaseMarksSwitch.h"
#include "scene/TitleSocialStrips.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
#include "support/scene/PlayScreenFixture.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace scene_test {
namespace {

// A small square picture of one colour, as a downloaded portrait would be.
void WritePicture(const std::string& path, uint8_t r, uint8_t g, uint8_t b) {
    // Builds 64 by 64 opaque pixels, four bytes each, and writes them as a PNG. The stream is a
    // temporary, so the file is closed before this returns and the game can read it at once. It
    // does not create directories: if the folder is absent the write does nothing and reports
    // nothing.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 64 * 64; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    std::vector<uint8_t> png;
    encodePng(rgba.data(), 64, 64, true, png);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

// Plays two parts: the player, through taps and presses, and the Java side, through the callbacks
// reached by Parse(). Each test launches the game anew in SetUp, with a user who is authenticated
// but not yet linked.
class SocialStripsE2E : public PlayScreen {
protected:
    void SetUp() override {
        PlayScreen::SetUp();
        SetJavaSideStandIn(true);                 // the test answers as the Java side
        WriteSettings({{"TotalPlayGlobal", 1}});  // a returning player: no welcome over the strips
        LaunchToTrackScene();
        Parse().GetGraphRequests().SetBaseUrl("http://127.0.0.1:1");  // nothing is fetched from outside
        Parse().parseUserSetAuthenticated();                          // the backend restored the user at launch
        // Phase 9 ties the player with two of the friends in AnswerFriends, which is what tests
        // her place among equals.
        Parse().parseUserSetMyBestPhase(9);
        Step(30);
        // Throws away the calls made while launching, so that a later Called() can only find what
        // the test itself set off.
        TakeBridgeCalls();
    }
    void TearDown() override {
        PlayScreen::TearDown();
        SetJavaSideStandIn(false);
    }
    // Dereferences the shared pointer unchecked, so it needs the game to have set it up; SetUp
    // first uses it after the launch.
    CParseUserData& Parse() { return *CAppDataAccessHelper::m_pcParseUserData; }
    CTitleSocialStrips* Strips() { return HUD()->GetTitleRoot()->GetSocialStrips(); }
    CPanelFriendList* Strip() { return Strips()->GetFriendListPanel(); }
    // Takes the whole list of calls, not just the one asked for. Asking for a second name straight
    // afterwards would fail even if both calls had been made, so check one name per batch.
    bool Called(const std::string& name) {
        const std::vector<std::string> calls = TakeBridgeCalls();
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }
    // Taps the middle of the node's content, converted to world space so that parents' offsets and
    // scrolling count. A node without a content size would be tapped at its origin instead.
    void TapNode(const Node* node) {
        const Size size = node->getContentSize();
        Tap(node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
    }
    // The friends the backend knows, with their pictures cached.
    void AnswerFriends() {
        // The phases put one friend below the player's 9, two level with it and two above, so the
        // strip's order shows both the sorting and the tie rule.
        const struct {
            const char* id;
            const char* name;
            int phase;
            uint8_t r, g, b;
        } friends[] = {{"100002", "Grace Hopper", 12, 240, 120, 80},
                       {"100003", "Alan Turing", 9, 80, 200, 120},
                       {"100004", "Edsger Dijkstra", 9, 90, 120, 240},
                       {"100005", "Hedy Lamarr", 14, 230, 200, 60},
                       {"100006", "Ken Thompson", 6, 180, 90, 220}};
        const std::string pictures = OnlineCacheDirectory() + "profile_pics/";
        // 100001 is the player's own id, the one the tests pass to facebookSetIdAndName. Pictures
        // are filed under the bare id, without an extension.
        WritePicture(pictures + "100001", 250, 250, 250);
        for (const auto& f : friends) {
            WritePicture(pictures + f.id, f.r, f.g, f.b);
            Parse().socialSetFacebookFriend(f.id, f.name);
        }
        Parse().socialFacebookFriendsRefreshDone();
        // The answers come in stages: first ids and names, then the best phases matched to them by
        // the same id, then the end of the whole refresh. The phase is only known from this second
        // pass.
        for (const auto& f : friends) Parse().socialSetParseFriend((std::string("p") + f.id).c_str(), f.id, f.phase);
        Parse().socialParseFriendsRefreshDone();
        Parse().socialMyFriendsRefreshDone(true);
    }
    void AnswerPromos() {
        const std::string icons = OnlineCacheDirectory() + "icon_promo/";
        WritePicture(icons + "promo-linker", 40, 200, 255);
        WritePicture(icons + "promo-beads", 255, 120, 200);
        // The iOS-only promotion gets a picture too, so its absence later can only come from the
        // platform filter. It is also announced between the other two, where a gap left for it
        // would show.
        WritePicture(icons + "promo-ios", 255, 255, 0);
        Parse().promoSetBegin();
        Parse().promoSetData("promo-linker", "Linker+", "All", "", "", "com.example.linker", "http://127.0.0.1:1/a");
        Parse().promoSetData("promo-ios", "Not here", "iOS", "", "", "com.example.ios", "http://127.0.0.1:1/b");
        Parse().promoSetData("promo-beads", "Beads", "iOS,Android", "", "", "com.example.beads",
                             "http://127.0.0.1:1/c");
        Parse().promoSetEnd(true);
    }
};

TEST_F(SocialStripsE2E, ConnectFillScrollPromoteAndInvite) {
    ASSERT_NE(Strips(), nullptr);
    // Kept to the end of the test, where the strip must come back to this same height.
    const float hiddenY = Strip()->convertToWorldSpace(Vec2(0.f, 0.f)).y;
    EXPECT_LT(hiddenY, 0.f) << "out of sight below the screen";

    Press(Strips()->GetFriendListButton());
    Step(60);
    EXPECT_TRUE(Strips()->IsFriendListShown());
    EXPECT_NEAR(Strip()->convertToWorldSpace(Vec2(0.f, 0.f)).y, 6.f, 0.5f) << "6 above the screen's bottom";
    ASSERT_NE(Strip()->GetConnectButton(), nullptr);

    // Connect: the connecting panel, then the link and the forced refresh.
    TapNode(Strip()->GetConnectButton());
    EXPECT_TRUE(Called("doLoginToFacebook"));
    EXPECT_EQ(CWidgetManager::getInstance()->GetWidgetCountWithType(WIDGET_TYPE_PANEL), 1);
    Parse().facebookLoginDone(true);
    Parse().facebookSetIdAndName("100001", "Ada Lovelace");
    Parse().facebookSetLinked(true, true);
    Step(3);
    EXPECT_NE(Strip()->GetLoading(), nullptr);
    EXPECT_TRUE(Called("doRefreshMyFriends"));
    EXPECT_EQ(CWidgetManager::getInstance()->GetWidgetCountWithType(WIDGET_TYPE_FRIENDS), 1) << "the friends toast";
    AnswerFriends();
    Step(3);
    ASSERT_NE(Strip()->GetTableView(), nullptr);
    std::vector<std::string> names;
    for (const SFriendListUnit& unit : Strip()->GetUnits()) names.push_back(unit.name);
    // Sorted by rising phase after the Invite cell: Ken 6, then Edsger, Alan and Ada at 9, Grace
    // 12, Hedy 14. Only the first word of each name is kept.
    EXPECT_EQ(names, (std::vector<std::string>{"Invite", "Ken", "Edsger", "Alan", "Ada", "Grace", "Hedy"}))
        << "the player right of the friends of her phase";
    // The connecting panel says so; its OK closes it.
    CWidget* panel = nullptr;
    for (Node* child : HUD()->getScene()->getChildren()) {
        // Other widgets can hang from the scene at the same time, such as the friends toast, so
        // the type is checked as well as the class.
        if (auto* widget = dynamic_cast<CWidget*>(child))
            panel = widget->GetWidgetType() == WIDGET_TYPE_PANEL ? widget : panel;
    }
    ASSERT_NE(panel, nullptr);
    Step(60);
    Node* panelMenu = panel->GetPanelLayer()->getChildByTag(CWidget::TAG_PANEL_MENU);
    // Exactly one button must be there, since the next line taps the first child without looking
    // at what it is.
    ASSERT_EQ(panelMenu->getChildren().size(), 1u);
    TapNode(panelMenu->getChildren()[0]);
    Step(60);
    EXPECT_EQ(CWidgetManager::getInstance()->GetWidgetCountWithType(WIDGET_TYPE_PANEL), 0);
    EXPECT_EQ(CWidgetManager::getInstance()->GetWidgetCountWithType(WIDGET_TYPE_FRIENDS), 0) << "the toast closed";

    // Me and No.1.
    TableView* table = Strip()->GetTableView();
    TapNode(Strip()->GetMeButton());
    Step(30);
    // The middle of the player's cell, measured from the start of the table: at index 4 it is 4.5
    // cell widths. Adding the scroll offset below gives its place in the view, which must not lie
    // off the left edge.
    const float meCentre = (Strip()->GetMeIndex() + 0.5f) * CPanelFriendList::CELL_WIDTH;
    EXPECT_TRUE(table->getContentOffset() == table->offsetCentringCell(size_t(Strip()->GetMeIndex())));
    EXPECT_GT(meCentre + table->getContentOffset().x, 0.f);
    TapNode(Strip()->GetNo1Button());
    Step(30);
    // The highest phase is in the last cell, so No.1 ends at the table's smallest offset, scrolled
    // fully to the right.
    EXPECT_FLOAT_EQ(table->getContentOffset().x, table->minContentOffset().x);

    // Promotions rise: two of three (one is for another platform).
    AnswerPromos();
    Step(60);
    Layer* promos = Strips()->GetPromoLayer();
    ASSERT_EQ(promos->getChildren().size(), 1u);
    Node* strip = promos->getChildren()[0];
    // Two icons of 80 with 16 between them make 176; a third would make it 272.
    EXPECT_FLOAT_EQ(strip->getContentSize().width, 80.f + 16.f + 80.f) << "the skipped one leaves no gap";
    EXPECT_NEAR(strip->getPositionY(), 50.f, 0.5f);
    Step(60);
    SaveDocsShot("friend-strip");
    // Behind the strip: down, the promotions show.
    Press(Strips()->GetFriendListButton());
    Step(60);
    SaveDocsShot("friend-strip-promotions");
    // Brings the strip back up, because the Invite cell is tapped in it next.
    Press(Strips()->GetFriendListButton());
    Step(60);

    // The Invite cell opens the dialog; its first fetch comes first.
    table->scrollToCell(0, false);
    Step();
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    Tap(table->cellAtIndex(0)->convertToWorldSpace(Vec2(85.f, 65.f)));  // a cell is a point: its middle by hand
    Step(2);
    CCommonInviteDialog* dialog = nullptr;
    for (Node* child : HUD()->getScene()->getChildren()) {
        // The dialog is not a direct child of the scene but one level further down, hence the
        // inner loop.
        for (Node* inner : child->getChildren()) {
            if (auto* d = dynamic_cast<CCommonInviteDialog*>(inner)) dialog = d;
        }
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Called("doGetInviteList"));
    const char* invitable[][3] = {{"200001", "Anna Karenina", "anna_n"}, {"200002", "Dan Brown", "dan_n"},
                                  {"200003", "Jonathan Swift", "jon_n"}, {"200004", "花子 山田", "hanako_n"},
                                  {"200005", "Bob Dylan", "bob_n"},      {"200006", "Marie Curie", "marie_n"},
                                  {"200007", "Niels Bohr", "niels_n"}};
    const std::string invitePictures = OnlineCacheDirectory() + "invite_pics/";
    for (const auto& f : invitable) {
        // The last digit of the id shades the picture: 200001 gives 65 and 200007 gives 215. The
        // sum must stay within a byte. The file is named after the third column, which is also the
        // last part of the picture's URL without its extension.
        WritePicture(invitePictures + f[2], 120, uint8_t(40 + 25 * (f[0][5] - '0')), 200);
        Parse().inviteSetFriend(f[0], f[1], (std::string("http://127.0.0.1:1/p/") + f[2] + ".jpg").c_str());
    }
    Parse().inviteFriendsGetDone(true);
    Step(90);
    CPanelInviteList* list = dialog->GetInviteList();
    ASSERT_NE(list->GetTableView(), nullptr);
    EXPECT_EQ(list->GetFilteredUnits().size(), 7u);

    // Search through the edit box, with the keyboard's Return.
    TapNode(dialog->GetSearchBox());
    InputQueue* input = Director::getInstance()->getInputQueue();
    input->pushText(TextEdit::Insert, "AN");
    input->pushText(TextEdit::Return);
    Step(2);
    // The search ignores case and matches inside a word, but looks at first names only: Bob Dylan
    // also contains "an" and is not counted.
    EXPECT_EQ(list->GetFilteredUnits().size(), 3u) << "Anna, Dan, Jonathan";
    TapNode(dialog->GetSearchBox());
    // The box still holds the last search, so its two letters are deleted before the new text goes
    // in.
    input->pushText(TextEdit::DeleteBackward);
    input->pushText(TextEdit::DeleteBackward);
    input->pushText(TextEdit::Insert, "花");
    input->pushText(TextEdit::Return);
    Step(2);
    ASSERT_EQ(list->GetFilteredUnits().size(), 1u);
    // The filtered list holds indices into the full list, not units, so a name is looked up in two
    // steps.
    EXPECT_EQ(list->GetUnits()[size_t(list->GetFilteredUnits()[0])].name, "花子");
    TapNode(dialog->GetSearchBox());
    // One delete removes the whole character, though it is several bytes in UTF-8. The emptied
    // search brings all seven rows back for Check All.
    input->pushText(TextEdit::DeleteBackward);
    input->pushText(TextEdit::Return);
    Step(2);

    Press(dialog->GetCheckAllButton());
    EXPECT_EQ(dialog->GetSelectedLabel()->getString(), "Selected:7");
    Node* row = list->GetTableView()->cellAtIndex(0);
    // Unticks the first row, so that one friend stays uninvited and the counts below can tell the
    // invited from the rest.
    TapNode(row->getChildByTag(CPanelInviteList::CELL_CONTENT_TAG)->getChildByTag(100));
    EXPECT_EQ(dialog->GetSelectedLabel()->getString(), "Selected:6");
    Step(30);
    SaveDocsShot("invite-dialog");
    Press(dialog->GetInviteButton());
    EXPECT_TRUE(Called("doSendFacebookRequest"));
    Parse().socialSetFacebookSendAllRequestsDone(true);
    Step(3);
    EXPECT_EQ(dialog->GetSelectedLabel()->getString(), "Selected:0");
    size_t invited = 0;
    // After sending, the six invited friends are still listed but can no longer be selected. They
    // leave the list once the dialog is closed, which is why the count of 1 is checked after that.
    for (const SInviteListUnit& unit : list->GetUnits()) invited += unit.selectable ? 0 : 1;
    EXPECT_EQ(invited, 6u);

    Press(dialog->GetCloseButton());
    Step(60);
    EXPECT_EQ(Parse().GetInviteFriendsCount(), 1) << "the invited have left the list";

    // Down again.
    Press(Strips()->GetFriendListButton());
    Step(60);
    EXPECT_FALSE(Strips()->IsFriendListShown());
    EXPECT_NEAR(Strip()->convertToWorldSpace(Vec2(0.f, 0.f)).y, hiddenY, 0.5f);
}

// The second tap comes only 4 frames after the first, where the other test allows 60 for the
// slide, so it meets a strip still on its way up. Both the strip and its button must end where
// they began.
TEST_F(SocialStripsE2E, TwoQuickTapsEndOutOfSight) {
    const float hiddenY = Strip()->convertToWorldSpace(Vec2(0.f, 0.f)).y;
    const Vec2 button = Strips()->GetFriendListButton()->getPosition();
    Press(Strips()->GetFriendListButton());
    Step(4);
    Press(Strips()->GetFriendListButton());
    Step(90);
    EXPECT_FALSE(Strips()->IsFriendListShown());
    EXPECT_NEAR(Strip()->convertToWorldSpace(Vec2(0.f, 0.f)).y, hiddenY, 0.5f);
    EXPECT_NEAR(Strips()->GetFriendListButton()->getPositionY(), button.y, 0.5f);
}

// Every bead number under the node and how many carry a phase mark.
std::pair<int, int> NumbersAndMarks(const Node* node) {
    // Walks the tree below the node and adds up two counts: sprites showing a bead number, and
    // those of them with a mark as a direct child. A sprite showing anything else adds nothing
    // itself, but its children are still visited.
    std::pair<int, int> counted{0, 0};
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) {
        for (int phase = 2; phase < PHASE_COUNT; ++phase) {
            if (!sprite->isFrameDisplayed(
                    SpriteFrameCache::getInstance()->getSpriteFrameByName(BEAD_BODY_MAIN_PHASE_PNG_ARR[phase]))) {
                continue;
            }
            ++counted.first;
            if (sprite->getChildByTag(CEntityHelper::BEAD_MARK_TAG)) ++counted.second;
        }
    }
    for (const Node* child : node->getChildren()) {
        const std::pair<int, int> below = NumbersAndMarks(child);
        counted.first += below.first;
        counted.second += below.second;
    }
    return counted;
}

// The friends' best beads in the open strip follow the phase marks' switch at once.
TEST_F(SocialStripsE2E, TheStripsBeadsFollowThePhaseMarksSwitch) {
    // Links the player directly through the callbacks, without the Connect button and its panel,
    // and fills the list while the strip is still down.
    Parse().facebookSetIdAndName("100001", "Ada Lovelace");
    Parse().facebookSetLinked(true, true);
    AnswerFriends();
    Press(Strips()->GetFriendListButton());
    Step(60);
    ASSERT_NE(Strip()->GetTableView(), nullptr);
    const std::pair<int, int> before = NumbersAndMarks(Strip());
    // Without this minimum the comparisons below would also hold for an empty strip, with 0 marks
    // on 0 beads.
    ASSERT_GE(before.first, 3) << "the friends' beads are not in the strip";
    EXPECT_EQ(before.second, 0);

    CCMenuItemSpriteBounce* marks = HUD()->GetTitleRoot()->GetPhaseMarksSwitch()->GetButton();
    Press(marks);
    const std::pair<int, int> on = NumbersAndMarks(Strip());
    // The number of beads must not change: the switch adds marks to the beads already shown, and
    // the strip neither loses nor gains any.
    EXPECT_EQ(on.first, before.first);
    EXPECT_EQ(on.second, on.first) << "a friend's bead without its mark";
    EXPECT_TRUE(Strips()->IsFriendListShown());

    Press(marks);
    // Switching back must remove the marks again, not just stop adding them to new beads.
    EXPECT_EQ(NumbersAndMarks(Strip()).second, 0);
}

}  // namespace
}  // namespace scene_test
