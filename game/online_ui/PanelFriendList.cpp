/*
 * Builds the friend strip and keeps it in step with the online user data. init puts up the fixed
 * parts, the frame, well and two side buttons, while BuildContent replaces everything that depends
 * on the link. The rows are sorted into m_vecUnits, and table, scrollbar and jump indices all read
 * that one order, so it must be filled before they are made. Notifications arrive through a
 * listener object that points back here; those that change the state set a flag or schedule the
 * work, and the scheduled methods do the rebuilding.
 */
#include "online_ui/PanelFriendList.h"

#include <algorithm>
#include <cstdio>

#include "app/AppDataAccessHelper.h"
#include "app/SceneSwitcher.h"
#include "app/ScreenGeometry.h"
#include "board_layer/EntityHelper.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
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
#include "util/Utility.h"

using namespace engine;

namespace {
constexpr float PLATE_WIDTH = 164.f;
constexpr float PLATE_HEIGHT = 122.f;
constexpr float PICTURE_SIZE = 68.f;
constexpr int INVITE_DIALOG_Z = 5;
constexpr int INVITE_DIALOG_TAG = 5;

// Z-orders inside the panel.
enum { Z_FRAME = -2, Z_WELL = -1, Z_MENU = 2 };

// The bead of a phase inside a holder, as the strip draws a best result.
Node* CreateBeadHolder(int nPhase) {
    Sprite* holder = CEntityHelper::CreateBeadHolder();
    if (!holder) return nullptr;
    // A phase outside 0 to 17 is drawn as the nearest end.
    CEntityHelper::getInstance()->CreateBeadCompleteSetForHolder(std::clamp(nPhase, 0, 17), holder, nullptr);
    return holder;
}

}  // namespace

// ---- life ------------------------------------------------------------------------

CPanelFriendList* CPanelFriendList::create() {
    auto* panel = new CPanelFriendList();
    // A failed init gives up the only reference, so the destructor runs on a half-built panel.
    // DropListener allows for that by returning when there is no listener.
    if (!panel->init()) {
        panel->release();
        return nullptr;
    }
    return autoreleased(panel);
}

CPanelFriendList::~CPanelFriendList() { DropListener(); }

void CPanelFriendList::DropListener() {
    if (!m_pcListener) return;
    // The target is cleared before anything else, so a listener still held elsewhere no longer
    // points at a panel being destroyed. The release gives up the panel's own reference, taken
    // when init created the listener.
    m_pcListener->m_pcTarget = nullptr;
    if (m_pcParseUserData) m_pcParseUserData->RemoveParseActionDelegate(m_pcListener);
    m_pcListener->release();
    m_pcListener = nullptr;
}

bool CPanelFriendList::init() {
    // This must come first, because it fetches the user data that the listener is registered with
    // below.
    if (!InitPanel()) return false;
    m_pcListener = new CParseActionPanelFriendListDelegate(this);
    m_pcParseUserData->AddParseActionDelegate(m_pcListener);

    // The strip is 136 design pixels narrower than the screen, which leaves the right side to the
    // Me and No.1 buttons. On a screen 640 wide the content is 504, and the buttons are centred at
    // 504 + 66 = 570.
    const Size content(g_sScreen.fScreenWidth - OnlinePx(136.f), OnlinePx(153.f));
    setContentSize(content);
    setPosition(OnlinePx(8.f), OnlinePx(6.f));
    const CCustomUI* ui = CCustomUI::getInstance();

    if (NineSliceSprite* frame = NineSliceSprite::createWithSpriteFrameName("ui_main_bubble_box.png",
                                                                            ui->m_acCapInsets[ONLINE_INSETS_PANEL])) {
        frame->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The frame is wider than the screen and its centre is moved right, so that it also lies
        // behind the side buttons. With a 640 screen it is 688 wide around 252 + 64 = 316, from
        // -28 to 660 in the panel's coordinates.
        frame->setPreferredSize(Size(g_sScreen.fScreenWidth + OnlinePx(48.f), OnlinePx(177.f)));
        frame->setPosition(content.width * 0.5f + OnlinePx(64.f), content.height * 0.5f - OnlinePx(7.f));
        addChild(frame, Z_FRAME);
        // Touches that begin on the strip stop here.
        auto* blocker = EventListenerTouchOneByOne::create();
        blocker->setSwallowTouches(true);
        blocker->onTouchBegan = [frame](Touch* touch) {
            // The test is made in the frame's own space, so it holds wherever the panel stands. A
            // hidden frame lets touches through.
            const Vec2 local = frame->convertToNodeSpace(touch->getLocation());
            const Size size = frame->getContentSize();
            return frame->isVisible() && local.x >= 0.f && local.y >= 0.f && local.x <= size.width &&
                   local.y <= size.height;
        };
        Director::getInstance()->getEventDispatcher()->addEventListener(blocker, frame);
    }
    if (NineSliceSprite* well = NineSliceSprite::createWithSpriteFrameName("ui_common_9parts_beveled_down.png",
                                                                           ui->m_acCapInsets[ONLINE_INSETS_WELL])) {
        well->setAnchorPoint(Vec2(0.5f, 0.5f));
        well->setPreferredSize(Size(content.width + OnlinePx(4.f), OnlinePx(138.f)));
        well->setPosition(content.width * 0.5f, content.height * 0.5f - OnlinePx(8.f));
        addChild(well, Z_WELL);
    }

    auto* me = CCustomUI::CreateButtonText([this](Ref* sender) { MCB_GoToMe(sender); }, CMessageData::Get(MSG_ME), 24.f,
                                           Size(-1.f, -1.f));
    auto* no1 = CCustomUI::CreateButtonText([this](Ref* sender) { MCB_GoToNo1(sender); }, CMessageData::Get(MSG_NO_1),
                                            24.f, Size(-1.f, -1.f));
    // These buttons have their own menu instead of the content menu, so a rebuild does not take
    // them away. While there is no table, pressing them does nothing.
    Menu* buttons = Menu::create();
    buttons->setPosition(0.f, 0.f);
    if (me) {
        me->setPosition(content.width + OnlinePx(66.f), content.height - OnlinePx(66.f));
        buttons->addChild(me);
    }
    if (no1) {
        no1->setPosition(content.width + OnlinePx(66.f), content.height - OnlinePx(122.f));
        buttons->addChild(no1);
    }
    m_pcMeButton = me;
    m_pcNo1Button = no1;
    addChild(buttons, Z_MENU);

    BuildContent(0.f);
    return true;
}

// ---- content ------------------------------------------------------------------------

void CPanelFriendList::BuildContent(float) {
    // The data may have been detached between scheduling this call and its turn.
    if (!m_pcParseUserData) return;
    if (StartContentOrConnect(40.f, [this](Ref* sender) { MCB_LoginToFacebook(sender); })) return;
    const Size content = getContentSize();

    // The rows come first: the scrollbar takes its length from their number and the table its cell
    // count.
    BuildListUnits();
    BuildScrollbar();
    const float area = content.width;
    const float cells = static_cast<float>(m_vecUnits.size()) * OnlinePx(CELL_WIDTH);
    // A short list is pushed to the right end. Two cells of 170 in a strip of 504 make a table 340
    // wide placed at 504 - 340 = 164; from three cells on the table fills the strip and scrolls.
    const float width = cells < area ? cells : area;
    AddTable(Size(width, OnlinePx(CELL_HEIGHT)), ScrollView::Direction::Horizontal, Vec2(area - width, 0.f));
    // The leader is the last cell, so the strip opens at its right end.
    m_pcTableView->scrollToCell(static_cast<size_t>(m_nNo1Index), false);
}

void CPanelFriendList::BuildListUnits() {
    struct SSorted {
        SFriendListUnit unit;
        int sortValue;
    };
    std::vector<SSorted> sorted;
    for (int i = 0; i < m_pcParseUserData->GetParseFriendsCount(); ++i) {
        const SParseFriend* pcFriend = m_pcParseUserData->GetParseFriend(i);
        SSorted entry;
        entry.unit.id = pcFriend->facebookId;
        entry.unit.name = pcFriend->firstName;
        // Tens leave room between phases for the player's extra 5. A friend at phase 7 gets 70,
        // the player at phase 7 gets 75, and a friend at phase 8 gets 80.
        entry.sortValue = pcFriend->nBestPhase * 10;
        sorted.push_back(entry);
    }
    SSorted me;
    me.unit.id = m_pcParseUserData->GetMyFacebookId();
    GetFirstName(m_pcParseUserData->GetMyFacebookName(), me.unit.name);
    me.unit.isMe = true;
    // The player stands above friends of the same phase.
    me.sortValue = m_pcParseUserData->GetMyBestPhase() * 10 + 5;
    sorted.push_back(me);
    SSorted invite;
    invite.unit.name = "Invite";
    invite.unit.isInvite = true;
    // Below the 0 of a friend at phase 0, which keeps the Invite cell at the far left.
    invite.sortValue = -1;
    sorted.push_back(invite);

    // The name sort runs first and the value sort is stable, so equal values keep the name order.
    // Names run backwards because ranks count from the right: with Ann and Bob both at 70, the
    // order is Bob, Ann, and Ann gets the better rank.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SSorted& a, const SSorted& b) { return a.unit.name > b.unit.name; });
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SSorted& a, const SSorted& b) { return a.sortValue < b.sortValue; });

    m_vecUnits.clear();
    for (size_t i = 0; i < sorted.size(); ++i) {
        SFriendListUnit unit = sorted[i].unit;
        // Whole-number division drops the player's extra 5 again, 75 / 10 = 7, and turns the
        // Invite cell's -1 into 0.
        unit.bestPhase = sorted[i].sortValue / 10;
        if (unit.isMe) m_nMeIndex = static_cast<int>(i);
        m_vecUnits.push_back(unit);
    }
    // The player and the Invite cell are added in any case, so there are at least two rows and
    // this index is at least 1. Without friends it is the player's own.
    m_nNo1Index = static_cast<int>(m_vecUnits.size()) - 1;
}

void CPanelFriendList::BuildScrollbar() {
    const Size content = getContentSize();
    m_cScrollbar.Build(this, true, content, static_cast<float>(m_vecUnits.size()) * OnlinePx(CELL_WIDTH),
                       content.width);
}

void CPanelFriendList::DisplayRefreshing(float) {
    // The old table may stay visible under the loading picture until BuildContent replaces it.
    DisplayLoading();
    // A fresh link must not wait out the refresh cooldown.
    SettingsStore::getInstance()->setDoubleForKey("MyFriendsRefreshedTime", 0.0);
    if (m_pcParseUserData) m_pcParseUserData->TryToRefreshMyFriends(true);
}

// ---- cells ----------------------------------------------------------------------------

Size CPanelFriendList::cellSize(TableView&, size_t) { return Size(OnlinePx(CELL_WIDTH), OnlinePx(CELL_HEIGHT)); }

TableViewCell* CPanelFriendList::cellAt(TableView& table, size_t nIndex) {
    // A reused cell still carries another row's content. Everything drawn hangs under one tagged
    // node, so removing that node clears the cell, and onCellTouched finds the current content by
    // the same tag.
    TableViewCell* cell = table.reusableCell();
    if (!cell) cell = TableViewCell::create();
    cell->removeChildByTag(CELL_CONTENT_TAG);
    Node* content = Node::create();
    cell->addChild(content, 0, CELL_CONTENT_TAG);
    FillCell(content, nIndex);
    return cell;
}

void CPanelFriendList::FillCell(Node* pcContent, size_t nIndex) {
    if (nIndex >= m_vecUnits.size()) return;
    const SFriendListUnit& unit = m_vecUnits[nIndex];
    // The plate is 164 x 122 in a cell of 170 x 130. Set against the top-right corner, it leaves 6
    // design pixels on the left as the gap between neighbours and 8 below.
    const Size plateSize(OnlinePx(PLATE_WIDTH), OnlinePx(PLATE_HEIGHT));
    NineSliceSprite* plate = CreateAvatarPlate(plateSize, Vec2(0.f, 0.f));
    if (!plate) return;
    const CCustomUI* ui = CCustomUI::getInstance();
    // Its top-right corner meets the cell's.
    plate->setPosition(OnlinePx(CELL_WIDTH) - plateSize.width, OnlinePx(CELL_HEIGHT) - plateSize.height);
    pcContent->addChild(plate);

    if (unit.isInvite) {
        auto* invite = CCustomUI::CreateButtonText([this](Ref* sender) { MCB_Invite(sender); },
                                                   CMessageData::Get(MSG_INVITE), 32.f, Size(-1.f, -1.f));
        if (!invite) return;
        invite->setPosition(plateSize.width * 0.5f, plateSize.height * 0.5f);
        // Taps reach it through the table, so that a drag over it scrolls.
        Menu* menu = Menu::create();
        menu->setEnabled(false);
        menu->setPosition(0.f, 0.f);
        menu->addChild(invite);
        plate->addChild(menu);
        return;
    }

    const float h = plateSize.height;
    char rank[16];
    // Ranks count down from the right end. With five rows, index 4 is number 1 and index 1 is
    // number 4; index 0 is the Invite cell, which has already returned above.
    std::snprintf(rank, sizeof rank, "%d. ", static_cast<int>(m_vecUnits.size() - nIndex));
    SFontDefinition rankFont = ui->m_sFontPlain24First;
    rankFont.eVAlignment = TextVAlignment::CENTER;
    Label* rankLabel = CCustomUI::CreateLabel(rank, rankFont);
    // Stays 0 when the rank label cannot be made, and the name then starts in its place.
    float rankWidth = 0.f;
    if (rankLabel) {
        rankLabel->setAnchorPoint(Vec2(0.f, 0.5f));
        rankLabel->setPosition(OnlinePx(9.f), h - OnlinePx(21.f));
        plate->addChild(rankLabel);
        rankWidth = rankLabel->getContentSize().width;
    }
    // The name starts at 9 plus the rank's width and may take 164 - 12 less that width, so it ends
    // at least 3 design pixels before the plate's right edge.
    Label* nameLabel =
        CreateFittedLabel(unit.name, ui->m_sFontPlain24Second, plateSize.width - rankWidth - OnlinePx(12.f));
    if (nameLabel) {
        nameLabel->setAnchorPoint(Vec2(0.f, 0.5f));
        nameLabel->setPosition(OnlinePx(9.f) + rankWidth, h - OnlinePx(21.f));
        plate->addChild(nameLabel);
    }
    // The name line lies 21 below the plate's top and the picture's centre 55 further down, at 122
    // - 76 = 46 from the bottom. The 68-pixel picture then reaches from 12 to 80, under the name
    // line at 101.
    const Vec2 pictureCentre(OnlinePx(46.f), h - OnlinePx(21.f + 55.f));
    if (CProfilePictureFriend* picture =
            CProfilePictureFriend::createProfilePictureFriend(0.f, unit.id.c_str(), nullptr, plate, 0, 1)) {
        picture->setContentSize2(Size(OnlinePx(PICTURE_SIZE), OnlinePx(PICTURE_SIZE)));
        picture->setPosition(pictureCentre);
    }
    if (Node* bead = CreateBeadHolder(unit.bestPhase)) {
        bead->setScale(0.7f);
        bead->setPosition(pictureCentre.x + OnlinePx(76.f), pictureCentre.y);
        plate->addChild(bead, 1);
    }
}

void CPanelFriendList::onScroll(ScrollView& view) { m_cScrollbar.OnScroll(view); }

// The table reports only the cell, so the recorded touch point decides whether an item in it was
// hit. The Invite cell is the one that holds a button; its menu is disabled, and this is how a tap
// gets to it.
void CPanelFriendList::onCellTouched(TableView&, TableViewCell& cell) {
    PressItemAt(cell.getChildByTag(CELL_CONTENT_TAG), m_pcTouchPoints->GetLastPoint());
}

// ---- buttons ----------------------------------------------------------------------------

void CPanelFriendList::MCB_GoToMe(Ref*) {
    if (m_pcTableView) m_pcTableView->scrollToCell(static_cast<size_t>(m_nMeIndex), true);
}

void CPanelFriendList::MCB_GoToNo1(Ref*) {
    if (m_pcTableView) m_pcTableView->scrollToCell(static_cast<size_t>(m_nNo1Index), true);
}

void CPanelFriendList::MCB_Invite(Ref*) {
    ISceneSwitcher* switcher = ISceneSwitcher::Current();
    Node* layer = switcher ? switcher->GetCurrentSceneChild() : nullptr;
    if (!layer) layer = Director::getInstance()->getRunningScene();
    // The tag marks an open dialog, so a second tap does not put another on the same layer. The
    // dialog is added to the scene's layer, not to the panel, and so is not bound to the strip's
    // place or z-order.
    if (!layer || layer->getChildByTag(INVITE_DIALOG_TAG)) return;
    if (CCommonInviteDialog* dialog = CCommonInviteDialog::create(0.f)) {
        layer->addChild(dialog, INVITE_DIALOG_Z, INVITE_DIALOG_TAG);
    }
}

void CPanelFriendList::MCB_LoginToFacebook(Ref*) { LoginToFacebookWithWidget(m_pcParseUserData); }

// ---- notifications ------------------------------------------------------------------------

void CPanelFriendList::OnNextFrame(const char* szKey, void (CPanelFriendList::*method)(float)) {
    // With a delay of 0 the method runs from the scheduler and not inside the notification that
    // asked for it, so nodes are not removed in the middle of the sender's call. Each kind of work
    // has its own key.
    scheduleOnce([this, method](float dt) { (this->*method)(dt); }, 0.f, szKey);
}

void CPanelFriendList::ForceDetachParseActionDelegate() {
    // Used when the user data goes away before the panel. Unlike DropListener it does not ask the
    // data to remove the listener, and it forgets the pointer, which BuildContent and
    // DisplayRefreshing check. The destructor then finds no listener and has nothing left to drop.
    if (!m_pcListener) return;
    m_pcListener->m_pcTarget = nullptr;
    m_pcListener->release();
    m_pcListener = nullptr;
    ForgetParseUserData();
}

void CPanelFriendList::FacebookLoginDone(bool b) {
    // A successful login changes nothing yet: the refresh starts when FacebookSetLinkedDone
    // reports the link.
    if (!b) OnNextFrame("error", &CPanelFriendList::DisplayError);
}

void CPanelFriendList::FacebookSetLinkedDone(bool b) {
    if (b) {
        // Set before the refresh is scheduled, so that MyFriendsRefreshDone takes the coming
        // answer as the strip's own.
        m_bWaitingForFriends = true;
        OnNextFrame("refreshing", &CPanelFriendList::DisplayRefreshing);
    } else {
        OnNextFrame("error", &CPanelFriendList::DisplayError);
    }
}

void CPanelFriendList::MyFriendsRefreshDone(bool b) {
    // Refreshes that did not follow a link are ignored, so they do not rebuild the strip and move
    // the player's scroll position. Clearing the flag lets one answer through for each link.
    if (!m_bWaitingForFriends) return;
    m_bWaitingForFriends = false;
    if (b) OnNextFrame("build", &CPanelFriendList::BuildContent);
}

void CPanelFriendList::FacebookRequestSendDone(const char* szRecipientId) {
    // A std::string may not be built from a null pointer, so a missing id is replaced first.
    const std::string id = szRecipientId ? szRecipientId : "";
    for (size_t i = 0; i < m_vecUnits.size(); ++i) {
        // The cell is only noted here, and the redraw waits for FacebookRequestsSendAllDone. The
        // Invite row stands for no friend and is passed over.
        if (!m_vecUnits[i].isInvite && m_vecUnits[i].id == id) m_vecCellsToRedraw.push_back(i);
    }
}

void CPanelFriendList::FacebookRequestsSendAllDone(bool) {
    // Saved once for the whole batch and not after each recipient.
    m_pcParseUserData->SaveCacheParseFriends();
    if (m_pcTableView) {
        for (size_t index : m_vecCellsToRedraw) m_pcTableView->updateCellAtIndex(index);
    }
    // Emptied even when there is no table, since the indices belong to the present row order and
    // could name other friends after a rebuild.
    m_vecCellsToRedraw.clear();
}
