/*
 * Shows invitable friends as a grid of plates with check boxes and sends Facebook requests to the
 * ticked ones. BuildContent chooses between the connect offer, a fetch and the grid itself.
 * m_vecUnits holds the sorted friends with their ticks, and m_vecFilteredUnits holds the positions
 * in it that pass the name filter; the table cells are filled from the second, so both must be
 * built before the table is added. A tap travels from onCellTouched through PressItemAt to
 * MCB_Select, which changes the unit and redraws its row. Answers from the online data arrive
 * through m_pcListener, and the display work they cause is left to the scheduler.
 */
#include "online_ui/PanelInviteList.h"

#include <algorithm>

#include "app/AppDataAccessHelper.h"
#include "bridges/ParseX.h"
#include "engine/action/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "online/ParseUserData.h"
#include "online_ui/CommonInviteDialog.h"
#include "online_ui/OnlineVisuals.h"
#include "online_ui/ProfilePicture.h"
#include "online_ui/TouchPointRecorder.h"
#include "online_ui/WidgetPanels.h"
#include "online_ui/WidgetToasts.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"
#include "util/MessageData.h"
#include "util/UpperCase.h"

using namespace engine;

namespace {
constexpr float PANEL_WIDTH = 512.f;
constexpr float PANEL_HEIGHT = 520.f;
constexpr float LIST_WIDTH = 486.f;
constexpr float UNIT_WIDTH = 162.f;
constexpr float ROW_HEIGHT = 130.f;
// Plates are 6 smaller than their grid place both ways (156 in 162, 124 in 130), which leaves 3
// design pixels free on each side.
constexpr float PLATE_WIDTH = 156.f;
constexpr float PLATE_HEIGHT = 124.f;
constexpr float PICTURE_SIZE = 68.f;
constexpr const char* CHECKBOX_FRAME = "ui_common_checkbox_frame.png";
constexpr const char* CHECKBOX_TICK = "ui_common_checkbox_tick.png";
enum { PLATE_TAG_BASE = 100 };

}  // namespace

// ---- life --------------------------------------------------------------------------

CPanelInviteList* CPanelInviteList::create(CCommonInviteDialog* pcDialog) {
    auto* panel = new CPanelInviteList();
    if (!panel->init(pcDialog)) {
        panel->release();
        return nullptr;
    }
    return autoreleased(panel);
}

bool CPanelInviteList::init(CCommonInviteDialog* pcDialog) {
    // Must come first: the lines below use m_pcParseUserData without a null check.
    if (!InitPanel()) return false;
    m_pcDialog = pcDialog;
    m_pcListener = new CParseActionPanelInviteListDelegate(this);
    m_pcParseUserData->AddParseActionDelegate(m_pcListener);
    setContentSize(Size(OnlinePx(PANEL_WIDTH), OnlinePx(PANEL_HEIGHT)));
    BuildContent(0.f);
    return true;
}

CPanelInviteList::~CPanelInviteList() {
    // The forwarder is counted, so the online data may keep it alive a little longer than the
    // panel. Clearing m_pcTarget before the removal keeps a late notification from reaching a
    // panel that is being destroyed.
    if (m_pcListener) {
        m_pcListener->m_pcTarget = nullptr;
        m_pcParseUserData->RemoveParseActionDelegate(m_pcListener);
        m_pcListener->release();
        m_pcListener = nullptr;
    }
    // Invited friends go for good once the dialog closes.
    if (m_pcParseUserData) m_pcParseUserData->DeleteInvitedFriends();
}

// For the case where the online data goes before the panel. It does not call
// RemoveParseActionDelegate, it only gives up the panel's own count; with m_pcListener null the
// destructor then skips its removal too.
void CPanelInviteList::ForceDetachParseActionDelegate() {
    if (!m_pcListener) return;
    m_pcListener->m_pcTarget = nullptr;
    m_pcListener->release();
    m_pcListener = nullptr;
    ForgetParseUserData();
}

// ---- content ---------------------------------------------------------------------------

void CPanelInviteList::BuildContent(float) {
    if (!m_pcParseUserData) return;
    // A true result means the base has taken over the display, for instance with the connect
    // offer, so no list may be built on top of it.
    if (StartContentOrConnect(36.f, [this](Ref* sender) { MCB_LoginToFacebook(sender); })) return;
    const Size size = getContentSize();
    // The grid is not built while a fetch is due. FriendsToInviteGetDone(true) schedules
    // BuildContent again, and that second pass reaches the lines below.
    if (m_pcParseUserData->CanGetFriendsToInvite()) {
        DisplayRefreshing(0.f);
        return;
    }
    // The order matters: the scrollbar length is worked out from m_vecFilteredUnits, which
    // BuildListUnits fills, and the table asks cellCount for the same list.
    BuildListUnits();
    BuildScrollbar();
    AddTable(Size(OnlinePx(LIST_WIDTH), size.height), ScrollView::Direction::Vertical, Vec2(0.f, 0.f));
}

void CPanelInviteList::DisplayRefreshing(float) {
    DisplayLoading();
    if (m_pcParseUserData) m_pcParseUserData->TryToGetFriendsToInvite(true);
}

// Starts afresh: earlier ticks and the earlier filter result are dropped, and the dialog is told
// the count is zero.
void CPanelInviteList::BuildListUnits() {
    m_vecUnits.clear();
    const int count = m_pcParseUserData->GetInviteFriendsCount();
    for (int i = 0; i < count; ++i) {
        SInviteListUnit unit;
        // Kept because the sort below moves the units. With Zoe at 0 and Adam at 1 in the invite
        // list, the sorted units are Adam with inviteIndex 1 and Zoe with inviteIndex 0.
        unit.inviteIndex = i;
        unit.name = m_pcParseUserData->GetInviteFriend(i)->firstName;
        m_vecUnits.push_back(unit);
    }
    // Names are compared byte by byte, so capitals come before small letters. Being stable, the
    // sort leaves friends with the same first name in invite list order.
    std::stable_sort(m_vecUnits.begin(), m_vecUnits.end(),
                     [](const SInviteListUnit& a, const SInviteListUnit& b) { return a.name < b.name; });
    m_vecFilteredUnits.clear();
    // These are positions in the sorted m_vecUnits, not invite list positions; without a filter
    // the list is simply 0 to count - 1.
    for (int i = 0; i < count; ++i) m_vecFilteredUnits.push_back(i);
    m_nSelectedCount = 0;
    m_bAllSelected = false;
    ShowCount();
}

void CPanelInviteList::BuildScrollbar() {
    // Rounds up to whole rows: 7 units give (7 + 2) / 3 = 3 rows, 6 give 2 and none give 0.
    // cellCount uses the same formula, and the two must stay equal or the bar will not match the
    // table.
    const size_t rows = (m_vecFilteredUnits.size() + UNITS_PER_ROW - 1) / UNITS_PER_ROW;
    m_cScrollbar.Build(this, false, getContentSize(), static_cast<float>(rows) * OnlinePx(ROW_HEIGHT),
                       getContentSize().height);
}

// Null or empty text lets all units through. Ticks are not touched, so a friend hidden by the
// filter stays selected, stays in the count and still gets a request.
void CPanelInviteList::ApplyNameFilter(const char* szText) {
    m_strFilterText = szText ? szText : "";
    m_vecFilteredUnits.clear();
    const std::string wanted = UpperCaseUtf8(m_strFilterText);
    for (size_t i = 0; i < m_vecUnits.size(); ++i) {
        // Both sides are put in upper case, so the match ignores case, and the text may stand
        // anywhere in the name: "an" finds both "Anna" and "Joanna". Going through the units in
        // order keeps the result sorted by name.
        if (wanted.empty() || UpperCaseUtf8(m_vecUnits[i].name).find(wanted) != std::string::npos) {
            m_vecFilteredUnits.push_back(static_cast<int>(i));
        }
    }
    if (!m_pcTableView) return;
    BuildScrollbar();
    m_pcTableView->reloadData();
}

// ---- selection --------------------------------------------------------------------------

void CPanelInviteList::ShowCount() {
    if (m_pcDialog) m_pcDialog->SetSelectedCount(m_nSelectedCount);
}

void CPanelInviteList::ModifySelectedCount(int nDelta) {
    m_nSelectedCount += nDelta;
    ShowCount();
}

// nUnit is a position in m_vecUnits, not a place in the filtered grid, so a plate's callback keeps
// its meaning when the filter changes.
void CPanelInviteList::MCB_Select(int nUnit) {
    if (nUnit < 0 || nUnit >= static_cast<int>(m_vecUnits.size())) return;
    SInviteListUnit& unit = m_vecUnits[nUnit];
    if (!unit.selectable) return;
    unit.selected = !unit.selected;
    unit.justToggled = true;
    ModifySelectedCount(unit.selected ? 1 : -1);
    // Redraw the row: the tick comes or goes.
    const auto at = std::find(m_vecFilteredUnits.begin(), m_vecFilteredUnits.end(), nUnit);
    // A unit the filter hides has no row to redraw. Otherwise its place in the filtered list
    // divided by three gives the row: place 7 lies in row 2.
    if (m_pcTableView && at != m_vecFilteredUnits.end()) {
        m_pcTableView->updateCellAtIndex(static_cast<size_t>(at - m_vecFilteredUnits.begin()) / UNITS_PER_ROW);
    }
}

// Works on all selectable units, including those the filter hides. Ticking single boxes does not
// change m_bAllSelected, so after "all on" and one box cleared by hand the next call switches
// everything off.
void CPanelInviteList::ToggleSelectAll() {
    if (!m_pcTableView) return;
    m_bAllSelected = !m_bAllSelected;
    // Counted anew instead of adjusted, because some units may already have been ticked one by
    // one.
    m_nSelectedCount = 0;
    for (SInviteListUnit& unit : m_vecUnits) {
        if (!unit.selectable) continue;
        unit.selected = m_bAllSelected;
        unit.justToggled = true;
        if (m_bAllSelected) ++m_nSelectedCount;
    }
    ShowCount();
    m_pcTableView->updateVisibleCells();
    // The visible cells have used up their flags in FillUnit by now. Clearing the rest stops
    // plates further down from bouncing when they are first scrolled into view.
    for (SInviteListUnit& unit : m_vecUnits) unit.justToggled = false;
}

// Ticks stay as they are here; FacebookRequestsSendAllDone clears them once the requests have
// succeeded.
void CPanelInviteList::SendRequestsToSelectedFacebookIds() {
    if (!m_pcParseUserData) return;
    std::string ids;
    size_t inList = 0;
    auto send = [&] {
        ParseX::sharedParseX()->sendFacebookRequest("get_invite", ids.c_str(), "Invite Friends!",
                                                    "Play together with Friends!");
        ids.clear();
        inList = 0;
    };
    for (const SInviteListUnit& unit : m_vecUnits) {
        if (!unit.selected) continue;
        const SInviteFriend* pcFriend = m_pcParseUserData->GetInviteFriend(unit.inviteIndex);
        if (!pcFriend) continue;
        if (!ids.empty()) ids += ',';
        ids += pcFriend->id;
        // A full group goes out at once and resets the counter: 120 ticked friends give groups of
        // 50, 50 and 20, while exactly 100 give two groups and nothing is left for the call after
        // the loop.
        if (++inList == IDS_PER_REQUEST) send();
    }
    if (inList > 0) send();
    m_pcParseUserData->PublishOpenGraphGiveItem(0, 0);
}

void CPanelInviteList::RefreshUnitsDisplay(float) {
    ShowCount();
    if (m_pcTableView) m_pcTableView->updateVisibleCells();
}

void CPanelInviteList::MCB_LoginToFacebook(Ref*) { LoginToFacebookWithWidget(m_pcParseUserData); }

// ---- notifications -------------------------------------------------------------------------

void CPanelInviteList::FacebookLoginDone(bool b) {
    // Only a failure is handled. After a successful login the panel waits for
    // FacebookSetLinkedDone, which starts the fetch.
    if (!b) scheduleOnce([this](float dt) { DisplayError(dt); }, 0.f, "error");
}

void CPanelInviteList::FacebookSetLinkedDone(bool b) {
    if (b) {
        scheduleOnce([this](float dt) { DisplayRefreshing(dt); }, 0.f, "refreshing");
    } else {
        scheduleOnce([this](float dt) { DisplayError(dt); }, 0.f, "error");
    }
}

void CPanelInviteList::FriendsToInviteGetDone(bool b) {
    if (b) scheduleOnce([this](float dt) { BuildContent(dt); }, 0.f, "build");
}

// On failure the ticks remain, so the player can send again without choosing anew.
void CPanelInviteList::FacebookRequestsSendAllDone(bool b) {
    if (!b || !m_pcParseUserData) return;
    for (SInviteListUnit& unit : m_vecUnits) {
        if (!unit.selected) continue;
        unit.selected = false;
        unit.selectable = false;
        // The mark goes on the friend's own record as well, since the units are lost with the
        // panel. The record itself stays in the list for now, which keeps each unit's inviteIndex
        // valid.
        if (SInviteFriend* pcFriend = m_pcParseUserData->GetInviteFriend(unit.inviteIndex)) pcFriend->bInvited = true;
    }
    m_nSelectedCount = 0;
    m_bAllSelected = false;
    scheduleOnce([this](float dt) { RefreshUnitsDisplay(dt); }, 0.f, "redraw");
}

// ---- cells -------------------------------------------------------------------------------------

size_t CPanelInviteList::cellCount(TableView&) {
    return (m_vecFilteredUnits.size() + UNITS_PER_ROW - 1) / UNITS_PER_ROW;
}

Size CPanelInviteList::cellSize(TableView&, size_t) { return Size(OnlinePx(LIST_WIDTH), OnlinePx(ROW_HEIGHT)); }

TableViewCell* CPanelInviteList::cellAt(TableView& table, size_t nIndex) {
    TableViewCell* cell = table.reusableCell();
    if (!cell) cell = TableViewCell::create();
    // A reused cell still carries the plates of its former row. They hang under one tagged node,
    // so a single removal clears them, and onCellTouched finds the current ones by the same tag.
    cell->removeChildByTag(CELL_CONTENT_TAG);
    Node* content = Node::create();
    cell->addChild(content, 0, CELL_CONTENT_TAG);
    for (int c = 0; c < UNITS_PER_ROW; ++c) {
        const size_t at = nIndex * UNITS_PER_ROW + static_cast<size_t>(c);
        // The last row may be short: with 7 units, row 2 shows place 6 and stops at place 7.
        if (at >= m_vecFilteredUnits.size()) break;
        FillUnit(content, c, m_vecFilteredUnits[at]);
    }
    return cell;
}

void CPanelInviteList::FillUnit(Node* pcContent, int nColumn, int nUnit) {
    SInviteListUnit& unit = m_vecUnits[nUnit];
    const Size plateSize(OnlinePx(PLATE_WIDTH), OnlinePx(PLATE_HEIGHT));
    NineSliceSprite* plate = CreateAvatarPlate(plateSize, Vec2(0.5f, 0.5f));
    if (!plate) return;
    const CCustomUI* ui = CCustomUI::getInstance();
    // The columns have their centres at 81, 243 and 405 of the 486 wide list, and 65 is half the
    // row height.
    plate->setPosition(OnlinePx(nColumn * UNIT_WIDTH + UNIT_WIDTH * 0.5f), OnlinePx(65.f));
    pcContent->addChild(plate, 0, PLATE_TAG_BASE + nColumn);

    if (Label* name = CreateFittedLabel(unit.name, ui->m_sFontPlain24Second, plateSize.width - OnlinePx(12.f))) {
        name->setAnchorPoint(Vec2(0.f, 0.5f));
        name->setPosition(OnlinePx(10.f), OnlinePx(102.f));
        plate->addChild(name, 2);
    }
    if (const SInviteFriend* pcFriend = m_pcParseUserData->GetInviteFriend(unit.inviteIndex)) {
        // The picture adds itself to the plate given as parent, so no addChild follows here.
        if (CProfilePictureInvite* picture = CProfilePictureInvite::createProfilePictureInvite(
                0.f, pcFriend->pictureUrl.c_str(), pcFriend->pictureName.c_str(), plate, 0, 1)) {
            picture->setContentSize2(Size(OnlinePx(PICTURE_SIZE), OnlinePx(PICTURE_SIZE)));
            picture->setPosition(OnlinePx(46.f), OnlinePx(47.f));
        }
    }
    // An invited friend gets neither a menu item nor a check box, so PressItemAt finds nothing to
    // press on this plate.
    if (!unit.selectable) {
        plate->setColor(DARKEN_COLOR);
        return;
    }
    if (Sprite* holder = Sprite::createWithSpriteFrameName("ui_main_holder.png")) {
        const Size holderSize = holder->getContentSize();
        // Stretched to the size of the plate, so that a tap anywhere on it toggles the friend, not
        // only one on the check box.
        holder->setScale(plateSize.width / holderSize.width, plateSize.height / holderSize.height);
        auto* hit = CCMenuItemSpriteBounce::create(
            holder, [this, nUnit](Ref*) { MCB_Select(nUnit); }, 0.75f, 1.f);
        hit->setPosition(plateSize.width * 0.5f, plateSize.height * 0.5f);
        // Taps come through the table, so that a drag over the plate scrolls.
        Menu* menu = Menu::create();
        // PressItemAt asks the item whether it is enabled and not the menu, so the item can still
        // be pressed through the table.
        menu->setEnabled(false);
        menu->setPosition(0.f, 0.f);
        menu->addChild(hit);
        plate->addChild(menu, 3);
    }
    if (Sprite* frame = Sprite::createWithSpriteFrameName(CHECKBOX_FRAME)) {
        frame->setPosition(plateSize.width - OnlinePx(37.f), OnlinePx(29.f));
        plate->addChild(frame, 4);
        if (unit.selected) {
            if (Sprite* tick = Sprite::createWithSpriteFrameName(CHECKBOX_TICK)) {
                tick->setPosition(frame->getPositionX() + OnlinePx(2.f), frame->getPositionY() + OnlinePx(4.f));
                plate->addChild(tick, 5);
            }
        }
    }
    if (unit.justToggled) {
        // Cleared before the bounce starts, so a later redraw of the same cell, for example after
        // scrolling, shows the plate at rest.
        unit.justToggled = false;
        plate->runAction(CCustomAction::CreateTapBouncyOut(0.75f, 1.f, 1.f, true));
    }
}

void CPanelInviteList::onCellTouched(TableView&, TableViewCell& cell) {
    PressItemAt(cell.getChildByTag(CELL_CONTENT_TAG), m_pcTouchPoints->GetLastPoint());
}
