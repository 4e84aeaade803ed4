/*
 * Holds the states shared by the online lists and the steps between them. Each step first takes
 * away what the last one put up, through RemoveContent, so the member pointers are either null or
 * point at nodes in the tree. A derived panel calls InitPanel first, then StartContentOrConnect,
 * and calls AddTable only when that answers false.
 */
#include "online_ui/OnlineListPanel.h"

#include "app/AppDataAccessHelper.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSliceSprite.h"
#include "online/ParseUserData.h"
#include "online_ui/OnlineVisuals.h"
#include "online_ui/TouchPointRecorder.h"
#include "ui/CustomUI.h"

using namespace engine;

namespace {

constexpr const char* UNABLE_TO_CONNECT = "Unable to connect, please try again.";
enum { Z_TABLE = 1, Z_MENU = 2, Z_LOADING = 2, Z_RECORDER = 10 };

}  // namespace

COnlineListPanel::~COnlineListPanel() {
    // The table asks its data source while it is torn down: it goes first.
    if (m_pcTableView) m_pcTableView->setDataSource(nullptr);
}

bool COnlineListPanel::InitPanel() {
    m_pcParseUserData = CAppDataAccessHelper::m_pcParseUserData;
    if (!m_pcParseUserData) return false;
    m_pcTouchPoints = CCTouchPointRecorder::create();
    addChild(m_pcTouchPoints, Z_RECORDER);
    return true;
}

void COnlineListPanel::RemoveContent(bool bTable) {
    RemoveAndForget(m_pcMessageLabel);
    RemoveAndForget(m_pcLoading);
    RemoveAndForget(m_pcContentMenu);
    // The button is a child of the content menu and left with it, so only the pointer is cleared.
    m_pcConnectButton = nullptr;
    if (!bTable) return;
    if (m_pcTableView) m_pcTableView->setDataSource(nullptr);
    RemoveAndForget(m_pcTableView);
    m_cScrollbar.Remove();
}

// The user data is used unchecked, so the caller makes sure it is still there. The table goes in
// either case, which lets the caller refill its rows afterwards.
bool COnlineListPanel::StartContentOrConnect(float fButtonDrop, std::function<void(Ref*)> onConnect) {
    RemoveContent(true);
    m_pcContentMenu = Menu::create();
    m_pcContentMenu->setPosition(0.f, 0.f);
    addChild(m_pcContentMenu, Z_MENU);
    if (m_pcParseUserData->GetMyFacebookLinked()) return false;
    AddConnectPrompt(this, m_pcContentMenu, fButtonDrop, std::move(onConnect), m_pcMessageLabel, m_pcConnectButton);
    return true;
}

void COnlineListPanel::DisplayLoading() {
    // The table stays in place, and the picture at z 2 turns above it at z 1.
    RemoveContent(false);
    m_pcLoading = CreateLoadingPicture();
    if (!m_pcLoading) return;
    m_pcLoading->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(m_pcLoading, Z_LOADING);
}

void COnlineListPanel::DisplayError(float) {
    RemoveAndForget(m_pcLoading);
    if (m_pcMessageLabel) m_pcMessageLabel->setString(UNABLE_TO_CONNECT);
}

NineSliceSprite* COnlineListPanel::CreateAvatarPlate(const Size& size, const Vec2& anchor) {
    NineSliceSprite* plate = NineSliceSprite::createWithSpriteFrameName(
        "ui_main_9parts_avatar_panel.png", CCustomUI::getInstance()->m_acCapInsets[ONLINE_INSETS_AVATAR]);
    if (!plate) return nullptr;
    plate->setPreferredSize(size);
    plate->setAnchorPoint(anchor);
    plate->setCascadeColorEnabled(true);
    plate->setCascadeOpacityEnabled(true);
    return plate;
}

void COnlineListPanel::AddTable(const Size& size, ScrollView::Direction eDirection, const Vec2& position) {
    m_pcTableView = TableView::create(this, size, eDirection);
    m_pcTableView->setTableDelegate(this);
    m_pcTableView->setPosition(position);
    addChild(m_pcTableView, Z_TABLE);
    // Reloading asks the derived class for its cell count and cells at once, so its rows must be
    // ready before AddTable is called.
    m_pcTableView->reloadData();
}
