/*
 * Runs the small toasts of four background actions and their retries. TryToCreate makes a toast
 * only while none of its type is listed, and init passes the icon and stacking rule to initToast.
 * OnResult then plans either a Retry or the closing Exit, and Retry asks the kind's own TryAgain
 * to start the action once more.
 */
#include "online_ui/WidgetToasts.h"

#include "online/ParseUserData.h"
#include "online_ui/OnlineVisuals.h"
#include "online_ui/WidgetManager.h"

namespace {
// 96 x 1.05 = 100.8, which leaves a gap of 4.8 between two stacked toasts.
constexpr float STACK_STEP = CWidget::TOAST_SIZE * 1.05f;
constexpr const char* FRIENDS_ICON = "ui_main_widget_friends.png";

template <class T>
T* CreateUnlessUp(K_WIDGET_TYPE eType, T* (*create)()) {
    if (CWidgetManager::getInstance()->GetWidgetCountWithType(eType) > 0) return nullptr;
    return create();
}
}  // namespace

bool CWidgetRetryingToast::initToast(K_WIDGET_TYPE eType, const char* szIcon, int nStackType) {
    if (!initWidget(eType)) return false;
    PlaceToast();
    // Zero is a real widget type, so a negative value stands for no stacking.
    if (nStackType >= 0) {
        // One listed toast of the other type moves this one by a single step; with none it keeps
        // its place.
        const int below = CWidgetManager::getInstance()->GetWidgetCountWithType(static_cast<K_WIDGET_TYPE>(nStackType));
        m_pcToastNode->setPositionY(m_pcToastNode->getPositionY() - below * OnlinePx(STACK_STEP));
    }
    addToastBase();
    addToastType(szIcon);
    addToastLoading();
    return true;
}

void CWidgetRetryingToast::OnResult(bool bSucceeded) {
    ShowToastResult(bSucceeded);
    // Only failures raise the count. With a limit of 3, say, failures one to three each plan a
    // retry and the fourth closes the toast.
    if (!bSucceeded && ++m_nRetryCount <= MAX_RETRIES) {
        scheduleOnce([this](float) { Retry(); }, RETRY_DELAY, "retry");
        return;
    }
    scheduleOnce([this](float) { Exit(); }, CLOSE_DELAY, "close");
}

void CWidgetRetryingToast::Retry() {
    // The failure picture has to go before the loading one returns, or both would show.
    m_pcToastNode->removeChildByTag(TAG_TOAST_STATUS);
    addToastLoading();
    // A refused retry (logged out meanwhile, say) never reports back: the
    // toast shows the failure and closes rather than turn for ever.
    if (!TryAgain()) {
        ShowToastResult(false);
        scheduleOnce([this](float) { Exit(); }, CLOSE_DELAY, "close");
    }
}

// ---- the four kinds --------------------------------------------------------------

CWidgetSaveMyDataToServer* CWidgetSaveMyDataToServer::TryToCreate() {
    return CreateUnlessUp(WIDGET_TYPE_SAVE_TO_SERVER, &Create<CWidgetSaveMyDataToServer>);
}
bool CWidgetSaveMyDataToServer::init() {
    return initToast(WIDGET_TYPE_SAVE_TO_SERVER, "ui_common_widget_save_to_server.png", -1);
}
bool CWidgetSaveMyDataToServer::TryAgain() {
    CParseUserData* parse = ParseUserData();
    // Without user data this is false, which Retry treats as a refused attempt.
    return parse && parse->TryToSaveMyDataToServer(false);
}

CWidgetRefreshMyFriends* CWidgetRefreshMyFriends::TryToCreate() {
    return CreateUnlessUp(WIDGET_TYPE_FRIENDS, &Create<CWidgetRefreshMyFriends>);
}
bool CWidgetRefreshMyFriends::init() { return initToast(WIDGET_TYPE_FRIENDS, FRIENDS_ICON, WIDGET_TYPE_REQUESTS); }
bool CWidgetRefreshMyFriends::TryAgain() {
    CParseUserData* parse = ParseUserData();
    return parse && parse->TryToRefreshMyFriends(false);
}

CWidgetGetFriendsToInvite* CWidgetGetFriendsToInvite::TryToCreate() {
    return CreateUnlessUp(WIDGET_TYPE_FRIENDS, &Create<CWidgetGetFriendsToInvite>);
}
bool CWidgetGetFriendsToInvite::init() { return initToast(WIDGET_TYPE_FRIENDS, FRIENDS_ICON, WIDGET_TYPE_REQUESTS); }
bool CWidgetGetFriendsToInvite::TryAgain() {
    CParseUserData* parse = ParseUserData();
    return parse && parse->TryToGetFriendsToInvite(false);
}

CWidgetRetrieveFacebookRequests* CWidgetRetrieveFacebookRequests::TryToCreate() {
    return CreateUnlessUp(WIDGET_TYPE_REQUESTS, &Create<CWidgetRetrieveFacebookRequests>);
}
bool CWidgetRetrieveFacebookRequests::init() {
    // Stacks against the friends type, as the friends toasts do against this one, so whichever
    // comes second moves aside.
    return initToast(WIDGET_TYPE_REQUESTS, "ui_common_widget_requests.png", WIDGET_TYPE_FRIENDS);
}
bool CWidgetRetrieveFacebookRequests::TryAgain() {
    CParseUserData* parse = ParseUserData();
    return parse && parse->TryToRetrieveFacebookRequests(false);
}
