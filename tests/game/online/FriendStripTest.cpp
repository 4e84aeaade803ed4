// test-label: render
// The friend leaderboard strip through real touches: Connect, the link and
// the forced friend refresh, a failed login's message and a second try,
// the ranking by best phase (the player right of equal friends), a short
// list right-aligned, Me and No.1 over 500 friends with no more cells than
// in view plus two, a long name's smaller font, and the Invite cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TableView.h"
#include "online/ParseUserData.h"
#include "online_ui/CommonInviteDialog.h"
#include "online_ui/PanelFriendList.h"
#include "online_ui/WidgetManager.h"
#include "support/online/OnlineScreenFixture.h"

using namespace engine;
using namespace online_test;

namespace {

// Tests use the strip through Strip(), which builds it at the first call. A test can therefore set
// up the login and the friends first and have the strip start from that state, or ask for it early
// and watch it change.
class FriendStripTest : public OnlineScreenTest {
protected:
    CPanelFriendList* Strip() {
        if (!m_pcStrip) {
            m_pcStrip = CPanelFriendList::create();
            scene()->addChild(m_pcStrip);
        }
        return m_pcStrip;
    }
    // The names in cell order, left to right: the Invite cell first, the leader last.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const SFriendListUnit& unit : Strip()->GetUnits()) names.push_back(unit.name);
        return names;
    }
    static int Live(K_WIDGET_TYPE type) { return CWidgetManager::getInstance()->GetWidgetCountWithType(type); }
    // The index of the cell whose centre is nearest the view's centre.
    static size_t CentredCell(TableView* table) {
        // The content offset grows more negative as the view moves right, so its negation is the
        // view's left edge within the content. With a view 5 cells wide and an offset of minus 10
        // cells, the centre lies at 12.5 cells, which truncates to index 12.
        const float centre = -table->getContentOffset().x + table->getViewSize().width * 0.5f;
        return static_cast<size_t>(centre / CPanelFriendList::CELL_WIDTH);
    }

    CPanelFriendList* m_pcStrip = nullptr;
};

TEST_F(FriendStripTest, ConnectLinkThenTheStripFills) {
    Parse().parseUserSetAuthenticated();
    // Callbacks take effect on the main thread in a later frame, not inside the call, so frames
    // must pass before their result is checked.
    step();
    Node* connect = Strip()->GetConnectButton();
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(Strip()->GetTableView(), nullptr);
    EXPECT_NE(Strip()->GetMessageLabel()->getString().find("Connect to Facebook"), std::string::npos);
    tap(Centre(connect));
    EXPECT_EQ(TakeParseCalls(), std::vector<std::string>{"doLoginToFacebook"});
    EXPECT_EQ(Live(WIDGET_TYPE_PANEL), 1) << "the connecting panel";

    Parse().facebookLoginDone(true);
    Parse().facebookSetIdAndName("100001", "Ada Lovelace");
    Parse().facebookSetLinked(true, true);
    step(3);
    EXPECT_TRUE(Strip()->IsWaitingForFriends());
    EXPECT_NE(Strip()->GetLoading(), nullptr);
    // The link may lead to other calls as well, so the refresh is looked for among them instead of
    // comparing the whole list.
    const std::vector<std::string> calls = TakeParseCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "doRefreshMyFriends"), calls.end())
        << "the cooldown does not hold back the refresh after a link";
    EXPECT_EQ(Live(WIDGET_TYPE_FRIENDS), 1) << "the friends toast";

    // The Facebook friend comes before the player entry with the same id "2", which takes its name
    // from that friend. The strip then shows only first names, "Grace" for "Grace Hopper".
    Parse().socialSetFacebookFriend("2", "Grace Hopper");
    Parse().socialFacebookFriendsRefreshDone();
    Parse().socialSetParseFriend("p2", "2", 12);
    Parse().socialParseFriendsRefreshDone();
    Parse().socialMyFriendsRefreshDone(true);
    step(3);
    EXPECT_FALSE(Strip()->IsWaitingForFriends());
    ASSERT_NE(Strip()->GetTableView(), nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Invite", "Ada", "Grace"}));
}

TEST_F(FriendStripTest, AFailedLoginSaysSoAndConnectWorksAgain) {
    tap(Centre(Strip()->GetConnectButton()));
    Parse().facebookLoginDone(false);
    step(3);
    EXPECT_EQ(Strip()->GetMessageLabel()->getString(), "Unable to connect, please try again.");
    StepSeconds(1.f);
    // Walks a copy of the child list, since Exit() may change the scene's own list during the
    // loop.
    for (Node* child : std::vector<Node*>(scene()->getChildren())) {
        if (auto* panel = dynamic_cast<CWidget*>(child)) panel->Exit();  // the failure panel closed
    }
    StepSeconds(1.f);
    // Drops the first login request, so that the check below sees only the one made by the second
    // tap.
    TakeParseCalls();
    tap(Centre(Strip()->GetConnectButton()));
    EXPECT_EQ(TakeParseCalls(), std::vector<std::string>{"doLoginToFacebook"});
}

TEST_F(FriendStripTest, RanksByBestPhaseThePlayerAboveEqualFriends) {
    // A phase counts ten and the player gets five more: Eve 30, Dan and Cy 90, Ada 95, Bo 120.
    // Equal friends stand in falling name order, so Dan is left of Cy.
    LinkWithFriends(9, {{"2", "Dan", 9}, {"3", "Cy", 9}, {"4", "Bo", 12}, {"5", "Eve", 3}});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Invite", "Eve", "Dan", "Cy", "Ada", "Bo"}));
    EXPECT_EQ(Strip()->GetMeIndex(), 4);
    EXPECT_EQ(Strip()->GetNo1Index(), 5);
    EXPECT_EQ(Strip()->GetUnits()[4].bestPhase, 9);
    EXPECT_EQ(Strip()->GetUnits()[5].bestPhase, 12);
    EXPECT_TRUE(Strip()->GetUnits()[0].isInvite);
    // Rank labels count down from the leader.
    Node* leader = Strip()->GetTableView()->cellAtIndex(5);
    ASSERT_NE(leader, nullptr);
    bool foundRank = false;
    // The labels sit two levels below the tagged content node: content, plate, label.
    for (Node* plate : leader->getChildByTag(CPanelFriendList::CELL_CONTENT_TAG)->getChildren()) {
        for (Node* child : plate->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) foundRank |= label->getString() == "1. ";
        }
    }
    EXPECT_TRUE(foundRank);
}

// The player ranks above every friend of an equal best, whatever the names:
// "Abe" sorts before the player's "Ada", yet stands left of (below) her.
TEST_F(FriendStripTest, ThePlayerRanksAboveEqualFriendsWhateverTheirNames) {
    LinkWithFriends(9, {{"2", "Abe", 9}, {"3", "Zoe", 9}, {"4", "Aaron", 5}, {"5", "Bo", 6}});
    // Sort values: Invite -1, Aaron 50, Bo 60, Zoe and Abe 90 (names falling), Ada 95.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Invite", "Aaron", "Bo", "Zoe", "Abe", "Ada"}));
    EXPECT_EQ(Strip()->GetMeIndex(), 5);
    EXPECT_EQ(Strip()->GetUnits()[5].bestPhase, 9);
}

TEST_F(FriendStripTest, AShortListSitsAtTheRightEnd) {
    // Without friends there are two units, Invite and the player, so the table is only two cells
    // wide and its right edge meets the strip's.
    LinkWithFriends(4, {});
    TableView* table = Strip()->GetTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(table->getViewSize().width, 2 * CPanelFriendList::CELL_WIDTH);
    EXPECT_FLOAT_EQ(table->getPositionX() + table->getViewSize().width, Strip()->getContentSize().width);
    const Vec2 before = table->getContentOffset();
    tap(Centre(Strip()->GetMeButton()));
    StepSeconds(0.5f);
    EXPECT_TRUE(table->getContentOffset() == before) << "nothing to scroll";
}

TEST_F(FriendStripTest, MeAndNo1ScrollTo500FriendsWithFewCells) {
    std::vector<SFriend> friends;
    // Phases run from 1 to 16 in turn. With a best of 8 the player stands right of Invite and the
    // 252 friends at phases 1 to 8, so at index 253 of 502.
    for (int i = 0; i < 500; ++i) friends.push_back({std::to_string(1000 + i), "F" + std::to_string(i), i % 16 + 1});
    LinkWithFriends(8, friends);
    TableView* table = Strip()->GetTableView();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(Strip()->GetUnits().size(), 502u);
    EXPECT_FLOAT_EQ(table->getContentOffset().x, table->minContentOffset().x) << "the view starts at the leader";

    // Collects the distinct cell objects seen. cellAtIndex() gives null for an index without a
    // cell at the moment, and a reused cell has the same address, so the size of the set tells how
    // many were needed.
    std::set<const Node*> cells;
    const auto note = [&] {
        for (size_t i = 0; i < Strip()->GetUnits().size(); ++i) {
            if (const Node* cell = table->cellAtIndex(i)) cells.insert(cell);
        }
    };
    tap(Centre(Strip()->GetMeButton()));
    // The scroll takes several frames, and cells change hands on the way, so they are noted after
    // every frame and not just at the end.
    for (int frame = 0; frame < 30; ++frame) {
        step();
        note();
    }
    // The player is far from both ends, so the view can centre on the cell without being clamped.
    EXPECT_EQ(CentredCell(table), static_cast<size_t>(Strip()->GetMeIndex()));
    tap(Centre(Strip()->GetNo1Button()));
    for (int frame = 0; frame < 30; ++frame) {
        step();
        note();
    }
    EXPECT_FLOAT_EQ(table->getContentOffset().x, table->minContentOffset().x) << "the leader, clamped to the end";
    EXPECT_NE(table->cellAtIndex(501), nullptr);
    // The whole cells that fit, plus one cut off at each edge. In a view 4.5 cells wide that is 4
    // + 2 = 6, and the check below allows two spare cells more, 8.
    const size_t inView = static_cast<size_t>(table->getViewSize().width / CPanelFriendList::CELL_WIDTH) + 2;
    EXPECT_LE(cells.size(), inView + 2) << "cells are reused";
}

TEST_F(FriendStripTest, ALongNameGetsASmallerFont) {
    // The long name has no space, so it is shown whole as a first name.
    LinkWithFriends(2, {{"2", "Bartholomew-Maximilian", 5}, {"3", "Al", 4}});
    float longSize = 0.f, shortSize = 0.f;
    for (size_t i = 0; i < Strip()->GetUnits().size(); ++i) {
        Node* cell = Strip()->GetTableView()->cellAtIndex(i);
        if (!cell) continue;
        for (Node* plate : cell->getChildByTag(CPanelFriendList::CELL_CONTENT_TAG)->getChildren()) {
            for (Node* child : plate->getChildren()) {
                auto* label = dynamic_cast<Label*>(child);
                if (!label) continue;
                if (label->getString() == "Bartholomew-Maximilian") {
                    longSize = label->getFontSize();
                    // Takes the label's x as its left edge: the shrunk text must end at 161 or
                    // before.
                    EXPECT_LE(label->getPositionX() + label->getContentSize().width, 164.f - 3.f);
                }
                if (label->getString() == "Al") shortSize = label->getFontSize();
            }
        }
    }
    EXPECT_FLOAT_EQ(shortSize, 24.f);
    // Zero means that the label was never found, and it would pass the check below as a smaller
    // font.
    EXPECT_GT(longSize, 0.f);
    EXPECT_LT(longSize, 24.f);
}

TEST_F(FriendStripTest, TheInviteCellOpensTheDialogOnce) {
    LinkWithFriends(5, {});
    // The invite list is filled before the tap, so the dialog has a fresh list and asks the bridge
    // for nothing.
    SetInviteFriends({{"7", "Barbara Liskov"}});
    Node* invite = Strip()->GetTableView()->cellAtIndex(0);
    ASSERT_NE(invite, nullptr);
    tap(invite->convertToWorldSpace(Vec2(85.f, 65.f)));  // a cell has no size: its middle by hand
    step();
    int dialogs = 0;
    // Counts the dialogs instead of stopping at the first, so a tap that opened two would fail.
    for (Node* child : scene()->getChildren()) dialogs += dynamic_cast<CCommonInviteDialog*>(child) ? 1 : 0;
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(TakeParseCalls().empty()) << "the list was fetched moments ago";
}

}  // namespace
