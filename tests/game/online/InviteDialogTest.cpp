// test-label: render
// The invite dialog through real touches and typing: the search box narrows
// the grid (either case, accented letters and a Japanese name too), ticks and Check All agree
// with the counter (Check All reaches friends the filter hides), Invite
// sends the ticked ids fifty to a request, the sent friends darken and
// leave the list and its cache when the dialog closes, a due daily fetch
// comes first, and the grid makes no more rows than in view plus two.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TableView.h"
#include "engine/storage/SettingsStore.h"
#include "online/ParseUserData.h"
#include "online_ui/CommonInviteDialog.h"
#include "online_ui/PanelInviteList.h"
#include "support/online/OnlineScreenFixture.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;
using namespace online_test;

namespace {

// Drives the dialog as a player does, by taps at the centres of its nodes and by text put in the
// input queue, then reads the result from the list panel and the recorded backend calls. Input
// takes effect when frames are stepped. Open comes first in most tests, as the helpers reach
// everything through m_pcDialog.
class InviteDialogTest : public OnlineScreenTest {
protected:
    void Open(const std::vector<std::pair<std::string, std::string>>& friends) {
        LinkWithFriends(5, {});
        // The friends are set before the dialog is created, so it opens with them in its list.
        SetInviteFriends(friends);
        m_pcDialog = CCommonInviteDialog::create(0.f);
        ASSERT_NE(m_pcDialog, nullptr);
        scene()->addChild(m_pcDialog);
        StepSeconds(1.5f);  // the entrances
        // Drops the calls made while opening, so that a later Count sees only what the test itself
        // caused.
        TakeParseCalls();
    }
    CPanelInviteList* List() { return m_pcDialog->GetInviteList(); }
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        // The filter holds indexes into the full unit list, in display order; the units themselves
        // stay where they are.
        for (int unit : List()->GetFilteredUnits()) names.push_back(List()->GetUnits()[unit].name);
        return names;
    }
    // Replaces the whole search text: focuses the box, empties it, types the new text and ends
    // with Return. An empty text therefore clears the filter.
    void Search(const char* text) {
        tap(Centre(m_pcDialog->GetSearchBox()));
        InputQueue* input = Director::getInstance()->getInputQueue();
        // One deletion per byte is at least one per character. "花" takes three bytes and gets
        // three deletions; those left over meet an empty box.
        for (size_t i = 0; i < std::string(m_pcDialog->GetSearchBox()->getText()).size(); ++i) {
            input->pushText(TextEdit::DeleteBackward);
        }
        input->pushText(TextEdit::Insert, text);
        input->pushText(TextEdit::Return);
        step(2);
    }
    // The plate showing the filtered position, when its row is in view.
    Node* Plate(size_t filtered) {
        // Rows hold three plates, tagged 100 to 102: filtered position 4 is row 1, tag 101. A row
        // out of view has no cell, hence the null result that callers must allow for.
        Node* cell = List()->GetTableView()->cellAtIndex(filtered / 3);
        if (!cell) return nullptr;
        return cell->getChildByTag(CPanelInviteList::CELL_CONTENT_TAG)->getChildByTag(100 + int(filtered % 3));
    }
    std::string Counter() { return m_pcDialog->GetSelectedLabel()->getString(); }
    // Taking the calls also empties the record, so a second Count sees only calls made after the
    // first.
    size_t Count(const std::string& call) {
        const std::vector<std::string> calls = TakeParseCalls();
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }

    // The scene holds the dialog; this plain pointer is valid only until the dialog removes itself
    // on closing.
    CCommonInviteDialog* m_pcDialog = nullptr;
};

TEST_F(InviteDialogTest, SearchNarrowsTheGrid) {
    Open({{"1", "Jonathan Swift"}, {"2", "Bob Dylan"}, {"3", "Anna Karenina"}, {"4", "花子 山田"}, {"5", "Dan Brown"}});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Anna", "Bob", "Dan", "Jonathan", "花子"})) << "sorted by name";
    // Only the first name is searched: "an" is in "Dylan", yet Bob isn't among the matches.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"an", {"Anna", "Dan", "Jonathan"}},
        {"AN", {"Anna", "Dan", "Jonathan"}},
        {"花", {"花子"}},
        {"zz", {}},
        {"", {"Anna", "Bob", "Dan", "Jonathan", "花子"}},
    };
    for (const auto& [text, names] : cases) {
        Search(text);
        EXPECT_EQ(Shown(), names) << text;
        // Rows of three, rounded up: five names need 2 rows, three need 1 and none need 0.
        EXPECT_EQ(List()->GetTableView()->visibleCellCount(), (names.size() + 2) / 3) << text;
    }
}

TEST_F(InviteDialogTest, TheGridNarrowsAsThePlayerTypes) {
    Open({{"1", "Jonathan Swift"}, {"2", "Bob Dylan"}, {"3", "Anna Karenina"}, {"5", "Dan Brown"}});
    tap(Centre(m_pcDialog->GetSearchBox()));
    InputQueue* input = Director::getInstance()->getInputQueue();
    // Letter by letter, no Return: each one narrows the grid at once.
    const std::vector<std::pair<const char*, std::vector<std::string>>> letters = {
        {"a", {"Anna", "Dan", "Jonathan"}},
        {"n", {"Anna", "Dan", "Jonathan"}},
        {"n", {"Anna"}},
    };
    // The letters add up in the box, to "a", "an" and "ann"; only the last one drops Dan and
    // Jonathan.
    for (const auto& [letter, names] : letters) {
        input->pushText(TextEdit::Insert, letter);
        step(1);
        EXPECT_EQ(Shown(), names) << m_pcDialog->GetSearchBox()->getText();
    }
    input->pushText(TextEdit::DeleteBackward);
    step(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Anna", "Dan", "Jonathan"})) << "a letter taken back";
}

// Letters beyond ASCII match in either case too: é finds Élodie, É finds
// René, and Ü finds Jürgen; a plain e never finds Zoé.
TEST_F(InviteDialogTest, SearchMatchesAccentedLettersInEitherCase) {
    Open({{"1", "Élodie Martin"}, {"2", "René Dupont"}, {"3", "Jürgen Weber"}, {"4", "Eva Lind"}, {"5", "Zoé Roux"}});
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"é", {"René", "Zoé", "Élodie"}},
        {"É", {"René", "Zoé", "Élodie"}},
        {"éLo", {"Élodie"}},
        {"ÜR", {"Jürgen"}},
        // An accented letter is a letter of its own.
        {"e", {"Eva", "René", "Jürgen", "Élodie"}},
    };
    for (const auto& [text, names] : cases) {
        Search(text);
        // Both sides are sorted, so this test settles which names match and leaves their order
        // open.
        std::vector<std::string> shown = Shown(), expected = names;
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << text;
    }
}

TEST_F(InviteDialogTest, TicksCheckAllAndTheCounterAgree) {
    Open({{"1", "Anna A"}, {"2", "Bob B"}, {"3", "Cid C"}, {"4", "Dan D"}});
    EXPECT_EQ(Counter(), "Selected:0");
    tap(Centre(Plate(0)));
    tap(Centre(Plate(2)));
    EXPECT_EQ(Counter(), "Selected:2");
    tap(Centre(Plate(0)));
    EXPECT_EQ(Counter(), "Selected:1");
    // With no filter set, plate positions and unit indexes are the same, so plates 0 and 2 can be
    // checked as units 0 and 2.
    EXPECT_FALSE(List()->GetUnits()[0].selected);
    EXPECT_TRUE(List()->GetUnits()[2].selected);

    Search("an");  // Dan only (and Anna): Check All still reaches the hidden
    tap(Centre(m_pcDialog->GetCheckAllButton()));
    EXPECT_EQ(Counter(), "Selected:4");
    EXPECT_EQ(List()->GetSelectedCount(), 4);
    for (const SInviteListUnit& unit : List()->GetUnits()) EXPECT_TRUE(unit.selected) << unit.name;
    // With every unit ticked, the same button clears them all, again including those the filter
    // hides.
    tap(Centre(m_pcDialog->GetCheckAllButton()));
    EXPECT_EQ(Counter(), "Selected:0");
    for (const SInviteListUnit& unit : List()->GetUnits()) EXPECT_FALSE(unit.selected) << unit.name;
}

TEST_F(InviteDialogTest, InviteSendsFiftyToARequestAndMarksTheInvited) {
    std::vector<std::pair<std::string, std::string>> friends;
    // Numbers of equal width keep the sort by name in step with the ids, so plate and unit i both
    // belong to id 5000 + i.
    for (int i = 0; i < 130; ++i) friends.push_back({std::to_string(5000 + i), "Friend" + std::to_string(1000 + i)});
    Open(friends);
    tap(Centre(m_pcDialog->GetCheckAllButton()));
    // Ten left out, by taps: 120 go.
    for (size_t i = 0; i < 10; ++i) tap(Centre(Plate(i)));
    EXPECT_EQ(Counter(), "Selected:120");
    tap(Centre(m_pcDialog->GetInviteButton()));
    EXPECT_EQ(Count("doSendFacebookRequest"), 3u) << "50, 50 and 20 ids";

    // Plays the platform's part: one answer for each id sent, then the closing notice. Ids 5010 to
    // 5129 are the 120 that were still ticked.
    for (int i = 10; i < 130; ++i) Parse().socialSetFacebookSendRequest("", std::to_string(5000 + i).c_str());
    Parse().socialSetFacebookSendAllRequestsDone(true);
    step(3);
    EXPECT_EQ(Counter(), "Selected:0");
    const std::vector<SInviteListUnit>& units = List()->GetUnits();
    EXPECT_TRUE(units[0].selectable);
    EXPECT_FALSE(units[10].selectable);
    EXPECT_FALSE(units[10].selected);
    // A unit's place in the grid isn't its place in the stored list; inviteIndex leads from one to
    // the other.
    EXPECT_TRUE(Parse().GetInviteFriend(units[10].inviteIndex)->bInvited);
    // Position 10 is in the fourth row, which may be out of view, so a missing plate is accepted.
    EXPECT_TRUE(Plate(10) == nullptr || Plate(10)->getColor() != Color3B::WHITE) << "invited plates are darkened";
    tap(Centre(Plate(1)));
    EXPECT_EQ(Counter(), "Selected:1") << "counting starts again after a send";
    // Ticked but never sent, this friend must still be among the ten left after closing.
    tap(Centre(Plate(4)));  // still invitable: ticks

    tap(Centre(m_pcDialog->GetCloseButton()));
    StepSeconds(1.f);
    m_pcDialog = nullptr;  // it removed itself
    AutoreleasePool::current().clear();
    for (Node* child : scene()->getChildren()) EXPECT_EQ(dynamic_cast<CCommonInviteDialog*>(child), nullptr);
    EXPECT_EQ(Parse().GetInviteFriendsCount(), 10) << "the invited left the list";
    // A fresh object has nothing but the file to go by, so its count proves that the cache was
    // rewritten.
    CParseUserData reread;
    reread.LoadCacheInviteFriends();
    EXPECT_EQ(reread.GetInviteFriendsCount(), 10) << "and dat5.bin";
}

TEST_F(InviteDialogTest, ADueDailyFetchComesFirst) {
    LinkWithFriends(5, {});
    SetInviteFriends({{"1", "Anna A"}});
    // One second more than a day (86400 s) before the time the test counts as now.
    SettingsStore::getInstance()->setDoubleForKey("GetFriendsToInviteTime", 1700000000.0 - 86401.0);
    // Open isn't used here, because it would throw away the recorded fetch and step past the
    // loading state.
    m_pcDialog = CCommonInviteDialog::create(0.f);
    scene()->addChild(m_pcDialog);
    EXPECT_EQ(Count("doGetInviteList"), 1u);
    EXPECT_NE(List()->GetLoading(), nullptr);
    EXPECT_EQ(List()->GetTableView(), nullptr);
    Parse().inviteSetFriend("2", "Bob B", "http://127.0.0.1:1/pics/b_n.jpg");
    Parse().inviteFriendsGetDone(true);
    step(3);
    ASSERT_NE(List()->GetTableView(), nullptr);
    // Anna was there before and Bob arrives with the fetch; a merged list would hold two.
    EXPECT_EQ(List()->GetUnits().size(), 1u) << "the fetch empties the list first";
}

TEST_F(InviteDialogTest, TheGridReusesRowsOver500Friends) {
    std::vector<std::pair<std::string, std::string>> friends;
    for (int i = 0; i < 500; ++i) friends.push_back({std::to_string(9000 + i), "Name" + std::to_string(1000 + i)});
    Open(friends);
    TableView* table = List()->GetTableView();
    std::set<const Node*> rows;
    const Vec2 from = Centre(table);
    touch(TouchPhase::Began, 0, from);
    for (int frame = 1; frame <= 40; ++frame) {
        touch(TouchPhase::Moved, 0, Vec2(from.x, from.y + 30.f * frame));
        step();
        // 500 friends in threes make 167 rows. Asking for every index on every frame gathers the
        // distinct row nodes seen during the drag; a reused node adds nothing to the set.
        for (size_t r = 0; r < 167; ++r) {
            if (const Node* row = table->cellAtIndex(r)) rows.insert(row);
        }
    }
    touch(TouchPhase::Ended, 0, Vec2(from.x, from.y + 1200.f));
    step();
    // The finger moves 40 times 30, or 1200; without real scrolling the row limit below would
    // prove nothing.
    EXPECT_GT(table->getContentOffset().y, table->minContentOffset().y + 1000.f) << "it scrolled";
    EXPECT_LE(rows.size(), 4u + 1u + 2u) << "four rows in view (five while between), plus two";
}

}  // namespace
