// test-label: render
// The widgets on the fixed-step director: one toast of a kind, toasts that
// stack whichever came first, the retry rules (fail, try again 2.8 s
// later, close 1.4 s after a success or the fourth failure), the panels'
// result layouts, the recovery's two presses, a panel blocking touches
// beneath it, and the listener dropped on either side's going.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "online/ParseUserData.h"
#include "online_ui/WidgetManager.h"
#include "online_ui/WidgetPanels.h"
#include "online_ui/WidgetToasts.h"
#include "support/online/OnlineScreenFixture.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;
using namespace online_test;

namespace {

// Live reads the manager's list while the scene keeps its own hold on a widget, so a count of 0
// does not mean that the node has left the screen. The tests check the two separately.
class WidgetTest : public OnlineScreenTest {
protected:
    static int Live(K_WIDGET_TYPE type) { return CWidgetManager::getInstance()->GetWidgetCountWithType(type); }
    static bool Has(const CWidget* widget, int tag) { return widget->GetToastNode()->getChildByTag(tag) != nullptr; }
    // A missing child and a child that is no Label both give the empty string, because
    // dynamic_cast passes null through. A lost label then fails as a text mismatch instead of
    // crashing the test.
    static std::string PanelText(const CWidget* widget, int tag) {
        auto* label = dynamic_cast<Label*>(widget->GetPanelLayer()->getChildByTag(tag));
        return label ? label->getString() : "";
    }
    // The only button of a panel, once its entrance has shown it.
    static MenuItem* PanelButton(const CWidget* widget) {
        // Null comes back for a missing menu, an empty one and one with two or more items, so a
        // non-null result also proves that exactly one button is there.
        Node* menu = widget->GetPanelLayer()->getChildByTag(CWidget::TAG_PANEL_MENU);
        return menu && menu->getChildren().size() == 1 ? dynamic_cast<MenuItem*>(menu->getChildren()[0]) : nullptr;
    }
};

TEST_F(WidgetTest, ManagerListsRetainsAndCountsByKind) {
    CWidgetRefreshMyFriends* friends = CWidgetRefreshMyFriends::TryToCreate();
    CWidgetRetrieveFacebookRequests* requests = CWidgetRetrieveFacebookRequests::TryToCreate();
    CWidgetLoginToFacebook* login = CWidgetLoginToFacebook::create();
    ASSERT_TRUE(friends && requests && login);
    EXPECT_EQ(Live(WIDGET_TYPE_FRIENDS), 1);
    EXPECT_EQ(Live(WIDGET_TYPE_REQUESTS), 1);
    EXPECT_EQ(Live(WIDGET_TYPE_PANEL), 1);
    EXPECT_EQ(Live(WIDGET_TYPE_SAVE_TO_SERVER), 0);
    // One listener for each of the three widgets made above: the panel registers just as the
    // toasts do.
    EXPECT_EQ(Parse().GetParseActionDelegateCount(), 3);
    EXPECT_EQ(friends->getParent(), scene()) << "on top of the running scene";

    CWidgetManager::getInstance()->RemoveWidget(login);
    CWidgetManager::getInstance()->RemoveWidget(login);  // absent: nothing
    EXPECT_EQ(Live(WIDGET_TYPE_PANEL), 0);
    EXPECT_EQ(Live(WIDGET_TYPE_FRIENDS), 1);
    // Leaving the manager's list does not take the panel out of the scene, which is also why login
    // may still be read here.
    step();  // the scene still holds the panel
    EXPECT_EQ(login->getParent(), scene());
}

TEST_F(WidgetTest, ASecondToastOfOneKindIsNotMade) {
    EXPECT_NE(CWidgetSaveMyDataToServer::TryToCreate(), nullptr);
    EXPECT_EQ(CWidgetSaveMyDataToServer::TryToCreate(), nullptr);
    // The invite toast takes the friends kind, so the refresh toast below is refused although its
    // class differs.
    EXPECT_NE(CWidgetGetFriendsToInvite::TryToCreate(), nullptr);
    EXPECT_EQ(CWidgetRefreshMyFriends::TryToCreate(), nullptr) << "the two friends toasts are one kind";
    EXPECT_EQ(Live(WIDGET_TYPE_SAVE_TO_SERVER), 1);
    EXPECT_EQ(Live(WIDGET_TYPE_FRIENDS), 1);
}

TEST_F(WidgetTest, FriendsAndRequestsToastsStackWhicheverCameFirst) {
    for (bool requestsFirst : {true, false}) {
        // Both holders are emptied before each order is tried. A toast left in the manager's list
        // would make TryToCreate return null for its kind in the second pass.
        CWidgetManager::purgeInstance();
        scene()->removeAllChildren();
        CWidget* first = requestsFirst ? static_cast<CWidget*>(CWidgetRetrieveFacebookRequests::TryToCreate())
                                       : static_cast<CWidget*>(CWidgetRefreshMyFriends::TryToCreate());
        CWidget* second = requestsFirst ? static_cast<CWidget*>(CWidgetRefreshMyFriends::TryToCreate())
                                        : static_cast<CWidget*>(CWidgetRetrieveFacebookRequests::TryToCreate());
        ASSERT_TRUE(first && second);
        step(60);
        // The first toast stands at 960 - 96 - 8 = 856, and the second 100.8 lower at 755.2,
        // whichever kind came first. These are positions of the toast node inside its widget, so
        // the widget's own Y is checked as well: it must be back at 0 once the entrance is over.
        EXPECT_FLOAT_EQ(first->GetToastNode()->getPositionY(), 960.f - 96.f - 8.f);
        EXPECT_FLOAT_EQ(first->GetToastNode()->getPositionX(), 8.f);
        EXPECT_NEAR(second->GetToastNode()->getPositionY(), 960.f - 96.f - 8.f - 100.8f, 1e-3f) << requestsFirst;
        EXPECT_NEAR(first->getPositionY(), 0.f, 1e-3f) << "the entrance ends where it was built";
    }
}

// An operation asked with its widget opens the toast itself; a second toast is never made.
TEST_F(WidgetTest, OperationsAskedWithTheirWidgetOpenItsToast) {
    LinkWithFriends(3, {});
    SettingsStore::getInstance()->setDoubleForKey("MyFriendsRefreshedTime", 0.0);
    ASSERT_TRUE(Parse().TryToRefreshMyFriends(true));
    EXPECT_EQ(CWidgetRefreshMyFriends::TryToCreate(), nullptr) << "the refresh opened its toast already";
    CWidgetManager::purgeInstance();
}

// The first try is the test's own request, and the toast makes the others. With {3, true, 4},
// three failures each bring a retry, so tries goes from 1 to 4 before the success. With {4, false,
// 4}, the fourth failure has i = 3, which must no longer be below MAX_RETRIES, so nothing is added
// and the toast closes on that failure.
TEST_F(WidgetTest, RetryingToastTriesFourTimesAtMost) {
    struct Case {
        int failures;
        bool thenSuccess;
        int tries;
    };
    for (const Case& c : {Case{3, true, 4}, Case{4, false, 4}, Case{0, true, 1}}) {
        CWidgetManager::purgeInstance();
        LinkWithFriends(3, {});
        SettingsStore::getInstance()->setDoubleForKey("MyFriendsRefreshedTime", 0.0);
        // Asked without its widget, so that the test can make the toast itself and keep the
        // pointer.
        ASSERT_TRUE(Parse().TryToRefreshMyFriends(false));
        // Drops the first request from the record. The comparisons below then see the toast's
        // retries alone.
        TakeParseCalls();
        CWidgetRefreshMyFriends* toast = CWidgetRefreshMyFriends::TryToCreate();
        ASSERT_NE(toast, nullptr);
        // The test's own reference keeps the toast readable after the manager and the scene have
        // let go of it. It is given back at the end of each case.
        toast->retain();
        int tries = 1;
        for (int i = 0; i < c.failures; ++i) {
            Parse().socialMyFriendsRefreshDone(false);
            step();
            EXPECT_TRUE(Has(toast, CWidget::TAG_TOAST_STATUS));
            EXPECT_FALSE(Has(toast, CWidget::TAG_TOAST_LOADING));
            if (i < CWidgetRetryingToast::MAX_RETRIES) {
                // 2.7 s stays short of the 2.8 s delay, and the 0.2 s after it makes 2.9 s, so the
                // retry has to fall between the two checks. Taking the calls also empties the
                // record for the next round.
                StepSeconds(2.7f);
                EXPECT_TRUE(TakeParseCalls().empty()) << "no retry before 2.8 s";
                StepSeconds(0.2f);
                EXPECT_EQ(TakeParseCalls(), std::vector<std::string>{"doRefreshMyFriends"});
                EXPECT_TRUE(Has(toast, CWidget::TAG_TOAST_LOADING));
                ++tries;
            }
        }
        if (c.thenSuccess) {
            Parse().socialMyFriendsRefreshDone(true);
            step();
        }
        EXPECT_EQ(tries, c.tries);
        // The same bracketing for the close: 1.3 s is too early for 1.4 s, and 1.45 s is past it.
        StepSeconds(1.3f);
        EXPECT_EQ(Live(WIDGET_TYPE_FRIENDS), 1) << "up until 1.4 s after the last result";
        EXPECT_TRUE(TakeParseCalls().empty()) << "no fifth try";
        StepSeconds(0.15f);
        EXPECT_EQ(Live(WIDGET_TYPE_FRIENDS), 0);
        EXPECT_FALSE(toast->IsListening());
        // The toast leaves the manager's list first and the scene later, when its exit has played,
        // so the parent is checked only after a further second.
        StepSeconds(1.f);
        EXPECT_EQ(toast->getParent(), nullptr) << "gone from the scene after its exit";
        toast->release();
    }
}

TEST_F(WidgetTest, LoginPanelShowsItsResults) {
    struct Case {
        bool login;
        bool linked;
        const char* title;
        bool okButton;
    };
    // A failed login settles the result alone. A successful one needs the linking result too:
    // logged in but not linked still ends as "Failed!", without the button text that only the
    // success has.
    for (const Case& c : {Case{false, false, "Failed!", false}, Case{true, true, "Success!", true},
                          Case{true, false, "Failed!", false}}) {
        CWidgetManager::purgeInstance();
        scene()->removeAllChildren();
        CWidgetLoginToFacebook* panel = CWidgetLoginToFacebook::create();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(PanelText(panel, CWidget::TAG_PANEL_TITLE), "Connecting...");
        EXPECT_EQ(PanelText(panel, CWidget::TAG_PANEL_MESSAGE), "Connecting to Facebook!");
        Parse().facebookLoginDone(c.login);
        if (c.login) Parse().facebookSetLinked(c.linked, c.linked);
        step(2);
        EXPECT_EQ(PanelText(panel, CWidget::TAG_PANEL_TITLE), c.title);
        EXPECT_TRUE(Has(panel, CWidget::TAG_TOAST_STATUS));
        // 11 s passes the moment at which the escape button would have come. Had it been added
        // beside the result's button, PanelButton would find two items and return null.
        StepSeconds(11.f);  // the 10 s escape was cancelled: still one button
        MenuItem* button = PanelButton(panel);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(dynamic_cast<CCMenuItemSpriteBounce*>(button)->GetInfoText() != nullptr, c.okButton);
        tap(Centre(button));
        EXPECT_EQ(Live(WIDGET_TYPE_PANEL), 0) << "its button closes it";
    }
}

// Disconnecting shows its panel as it asks the bridge; the result always
// shows the broken link, and the words tell success from failure.
TEST_F(WidgetTest, LogoutOpensItsPanelAndShowsEitherResult) {
    struct Case {
        bool succeeded;
        const char* title;
    };
    for (const Case& c : {Case{true, "Disconnected"}, Case{false, "Failed"}}) {
        CWidgetManager::purgeInstance();
        scene()->removeAllChildren();
        // Empties the record, so that the comparison below sees the calls of this logout alone.
        TakeParseCalls();
        Parse().TryToLogutFromFacebook();
        EXPECT_EQ(TakeParseCalls(), std::vector<std::string>{"doLogoutFromFacebook"});
        ASSERT_EQ(Live(WIDGET_TYPE_PANEL), 1);
        // The logout made the panel itself and hands back no pointer, so the test fetches it from
        // the manager.
        CWidget* panel = CWidgetManager::getInstance()->GetTopPanel();
        ASSERT_NE(dynamic_cast<CWidgetLogoutFromFacebook*>(panel), nullptr);
        EXPECT_EQ(PanelText(panel, CWidget::TAG_PANEL_TITLE), "Disconnecting...");
        EXPECT_EQ(PanelText(panel, CWidget::TAG_PANEL_MESSAGE), "Disconnecting from Facebook.");
        Parse().facebookLogoutDone(c.succeeded);
        step(2);
        EXPECT_EQ(PanelText(panel, CWidget::TAG_PANEL_TITLE), c.title);
        EXPECT_TRUE(Has(panel, CWidget::TAG_TOAST_STATUS));
    }
}

TEST_F(WidgetTest, LoginPanelOffersAnEscapeWhenTheBridgeIsSilent) {
    CWidgetLoginToFacebook* panel = CWidgetLoginToFacebook::create();
    // No button at 9.9 s and one at 10.5 s: the escape comes in between, around the 10 s mark.
    StepSeconds(9.9f);
    EXPECT_EQ(PanelButton(panel), nullptr);
    StepSeconds(0.6f);
    ASSERT_NE(PanelButton(panel), nullptr);
}

TEST_F(WidgetTest, RecoveryStartsOnOkAndItsSecondOkCloses) {
    CWidgetUserRecoveringByRefresh* panel = CWidgetUserRecoveringByRefresh::create();
    StepSeconds(1.f);
    // The same callback is sent twice in this test. Before OK is pressed it must change nothing,
    // as another request may have caused it; after the press it is the answer the panel waits for.
    Parse().parseUserRefreshFromServerDone(true);  // not this panel's recovery yet
    step(2);
    EXPECT_EQ(PanelText(panel, CWidget::TAG_PANEL_TITLE), "Save Data Corrupted");
    tap(Centre(PanelButton(panel)));
    EXPECT_TRUE(panel->IsOkPressed());
    const std::vector<std::string> calls = TakeParseCalls();
    // The call is searched for and not compared with the whole list, so other calls made by the
    // same press do not fail the test.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "doRefreshParseUserFromServer"), calls.end());
    EXPECT_EQ(PanelText(panel, CWidget::TAG_PANEL_TITLE), "Recovering...");
    // Null here shows that the first button is gone, so the button tapped at the end is a new one,
    // which closes the panel instead of starting another recovery.
    EXPECT_EQ(PanelButton(panel), nullptr) << "the pressed button went";
    Parse().parseUserRefreshFromServerDone(true);
    StepSeconds(1.f);
    EXPECT_EQ(PanelText(panel, CWidget::TAG_PANEL_MESSAGE), "Save data recovery success!");
    tap(Centre(PanelButton(panel)));
    EXPECT_EQ(Live(WIDGET_TYPE_PANEL), 0);
}

TEST_F(WidgetTest, APanelBlocksTouchesBeneathItUntilItHasLeft) {
    int presses = 0;
    Node* picture = Node::create();
    picture->setContentSize(Size(100.f, 100.f));
    auto* under = CCMenuItemSpriteBounce::create(
        picture, [&presses](Ref*) { ++presses; }, 0.75f, 1.f);
    under->setPosition(100.f, 100.f);
    Menu* menu = Menu::createWithItems({under});
    // With the menu at the origin, the item's position is also its place in the scene, and a tap
    // at (100, 100) lands on it.
    menu->setPosition(0.f, 0.f);
    scene()->addChild(menu);
    CWidgetGameDataCorrupted* notice = CWidgetGameDataCorrupted::create();
    StepSeconds(1.f);
    tap(Vec2(100.f, 100.f));
    EXPECT_EQ(presses, 0);
    tap(Centre(PanelButton(notice)));
    // Time for the notice to play its exit, since it goes on blocking until it has left. The same
    // tap then counts, and the total of exactly 1 shows that the earlier tap was swallowed and not
    // merely delayed.
    StepSeconds(1.f);
    tap(Vec2(100.f, 100.f));
    EXPECT_EQ(presses, 1);
}

TEST_F(WidgetTest, TwoNoticesAtOnceAreBothShownTheLaterOnTop) {
    CWidget* recovery = CWidgetUserRecoveringByRefresh::create();
    CWidget* tempered = CWidgetUserTempered::create();
    ASSERT_TRUE(recovery && tempered);
    StepSeconds(1.f);
    EXPECT_EQ(Live(WIDGET_TYPE_PANEL), 2);
    // Both parents are checked before the order, because a search that finds nothing gives end(),
    // which would compare as later than any real place.
    EXPECT_EQ(recovery->getParent(), scene());
    EXPECT_EQ(tempered->getParent(), scene());
    const std::vector<Node*>& children = scene()->getChildren();
    const auto at = [&children](const Node* node) { return std::find(children.begin(), children.end(), node); };
    EXPECT_GT(at(tempered), at(recovery)) << "same z-order: the later is drawn on top";
}

TEST_F(WidgetTest, TheListenerIsDroppedWhicheverSideGoesFirst) {
    CWidgetRetrieveFacebookRequests* toast = CWidgetRetrieveFacebookRequests::TryToCreate();
    EXPECT_EQ(Parse().GetParseActionDelegateCount(), 1);
    // Clears the widget's side only. The entry in the online data's list stays, so the count is
    // still 1 after the toast has gone, and that 1 is the base for the second half.
    toast->ForceDetachParseActionDelegate();  // what the online data's going does
    EXPECT_FALSE(toast->IsListening());
    // The first toast has to leave before the second is asked for, or TryToCreate would refuse
    // another of its kind.
    toast->Exit();
    StepSeconds(1.f);
    EXPECT_EQ(Parse().GetParseActionDelegateCount(), 1) << "the online data keeps and drops its own count";

    CWidgetRetrieveFacebookRequests* second = CWidgetRetrieveFacebookRequests::TryToCreate();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Parse().GetParseActionDelegateCount(), 2);
    // The manager and the scene each hold the widget, and both must let go before it can be
    // destroyed. The count then falls from 2 back to 1.
    CWidgetManager::purgeInstance();
    scene()->removeAllChildren();
    step();
    EXPECT_EQ(Parse().GetParseActionDelegateCount(), 1) << "a widget destroyed while listening leaves the list";
}

}  // namespace
