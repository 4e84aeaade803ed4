/*
 * Builds the modal panels and lays out their results. Create, in the header, runs init and then
 * Enter; init goes through initPanel and then adds the title, toast, message and first button that
 * the panel needs. A callback from the online data leads to ShowResult, which changes the picture
 * at once and leaves the text and button to ApplyLayout. The recoveries put a step in between: the
 * first OK starts the work, and OnRecovered ignores results that come before it. Both init and
 * ApplyLayout read m_sMessagePlace, so the result text lands where the waiting text was.
 */
#include "online_ui/WidgetPanels.h"

#include "bridges/JavaSide.h"

#include "bridges/ParseX.h"
#include "engine/scene/Menu.h"
#include "online/ParseUserData.h"
#include "online_ui/MessageToast.h"
#include "util/MessageData.h"

namespace {
// On a 480 x 420 panel this gives x 240, y 378 and a line width of 460.8.
constexpr SPanelPlace TITLE_PLACE{0.5f, 0.9f, 0.96f};
constexpr SPanelPlace NOTICE_MESSAGE_PLACE{0.5f, 0.5f, 0.96f};
constexpr SPanelPlace REFRESH_MESSAGE_PLACE{0.5f, 0.5f, 1.f};
constexpr float TOAST_LIFT = 64.f;
constexpr float REFRESH_TOAST_LIFT = 84.f;
constexpr const char* FACEBOOK_ICON = "ui_main_widget_facebook.png";
constexpr const char* REFRESH_ICON = "ui_common_widget_refresh_from_server.png";
constexpr const char* CHECK_CONNECTION = "Plase ensure to have stable internet connection.";
constexpr const char* ESCAPE_KEY = "escape";
}  // namespace

// ---- shared ---------------------------------------------------------------------

bool CWidgetPanel::initPanel(float fWidth, float fHeight) {
    // Has to come first, as it builds the panel layer that PlacePanel lays out. When it fails for
    // want of a scene, the false travels up through init and Create releases the panel and returns
    // null.
    if (!initWidget(WIDGET_TYPE_PANEL)) return false;
    PlacePanel(fWidth, fHeight);
    return true;
}

void CWidgetPanel::AddToast(const char* szIcon, float fLift, bool bLoading) {
    PlacePanelToast(fLift);
    addToastBase();
    addToastType(szIcon);
    // The recoveries pass false here, since nothing is running until the player presses OK; they
    // add the loading picture at that point.
    if (bLoading) addToastLoading();
}

void CWidgetPanel::ShowResult(bool bStatusOk, const SLayout& layout) {
    ShowToastResult(bStatusOk);
    // The lambda copies the layout, but of its texts only the pointers, so the strings handed in
    // must still be valid on the next frame.
    scheduleOnce([this, layout](float) { ApplyLayout(layout); }, 0.f, "layout");
}

void CWidgetPanel::ApplyLayout(const SLayout& layout) {
    if (layout.szTitle) addPanelTitle(layout.szTitle, TITLE_PLACE);
    addPanelMessage(layout.szMessage, m_sMessagePlace);
    // The old buttons go before the new one is added, so the result shows a single button. The
    // menu pointer starts out null, hence the check.
    if (m_pcPanelMenu) m_pcPanelMenu->removeAllChildren();
    if (layout.bOkButton) {
        addPanelButtonOk();
    } else {
        addPanelButtonExit();
    }
}

// ---- refresh from the server -------------------------------------------------------

bool CWidgetRefreshMyDataFromServer::init() {
    if (!initPanel(480.f, 320.f)) return false;
    // Set before the first message, so that the result text uses this place too instead of the
    // default one at 0.38 of the height.
    m_sMessagePlace = REFRESH_MESSAGE_PLACE;
    AddToast(REFRESH_ICON, REFRESH_TOAST_LIFT, true);
    addPanelMessage("Refreshing Data From Server...", m_sMessagePlace);
    return true;
}

void CWidgetRefreshMyDataFromServer::MyDataRefreshFromServerDone(bool b) {
    if (b) {
        ShowResult(true, {nullptr, "Your data is refreshed with data from server.", true});
    } else {
        ShowResult(false, {nullptr, CHECK_CONNECTION, false});
    }
}

// ---- connect to Facebook --------------------------------------------------------------

bool CWidgetLoginToFacebook::init() {
    if (!initPanel(560.f, 420.f)) return false;
    addPanelTitle(CMessageData::Get(MSG_CONNECTING), TITLE_PLACE);
    AddToast(FACEBOOK_ICON, TOAST_LIFT, true);
    addPanelMessage(CMessageData::Get(MSG_CONNECTING_FACEBOOK), m_sMessagePlace);
    // An escape while the bridge stays silent.
    scheduleOnce([this](float) { addPanelButtonExit(); }, ESCAPE_DELAY, ESCAPE_KEY);
    return true;
}

void CWidgetLoginToFacebook::FacebookLoginDone(bool b) {
    unschedule(ESCAPE_KEY);
    // A login that worked waits for the link.
    if (!b) ShowResult(false, {CMessageData::Get(MSG_FAILED), CMessageData::Get(MSG_CHECK_CONNECTION), false});
}

void CWidgetLoginToFacebook::FacebookSetLinkedDone(bool b) {
    // Stops a pending timer from adding an exit button beside the result's own. If the delay has
    // already run out, the button is there and ApplyLayout clears it with the rest of the menu.
    unschedule(ESCAPE_KEY);
    if (b) {
        ShowResult(true, {CMessageData::Get(MSG_SUCCESS), CMessageData::Get(MSG_CONNECTED_FACEBOOK), true});
    } else {
        ShowResult(false, {CMessageData::Get(MSG_FAILED), CMessageData::Get(MSG_CHECK_CONNECTION), false});
    }
}

void LoginToFacebookWithWidget(CParseUserData* pcParseUserData) {
    if (!pcParseUserData) return;
    // The login is the Java side's: without it the panel would wait for nothing.
    if (!HasJavaSide()) {
        ShowMessageToast(CMessageData::Get(MSG_NOT_AVAILABLE));
        return;
    }
    // Made before the login starts, so that its listener is already registered when the answer
    // comes. The result is not checked: without a scene there is no panel, but the login still
    // goes ahead.
    CWidgetLoginToFacebook::create();
    pcParseUserData->TryToLoginToFacebook();
}

// ---- disconnect ------------------------------------------------------------------------

bool CWidgetLogoutFromFacebook::init() {
    if (!initPanel(480.f, 420.f)) return false;
    addPanelTitle("Disconnecting...", TITLE_PLACE);
    AddToast(FACEBOOK_ICON, TOAST_LIFT, true);
    addPanelMessage("Disconnecting from Facebook.", m_sMessagePlace);
    return true;
}

void CWidgetLogoutFromFacebook::FacebookLogoutDone(bool b) {
    // The picture of a disconnection is the broken link, either way.
    if (b) {
        // The first argument picks only the picture; the true at the end of the layout still gives
        // the success its OK button.
        ShowResult(
            false,
            {"Disconnected",
             "You will unable to play with your friends.\nRe-connect to Facebook to play with your friends.", true});
    } else {
        ShowResult(false, {"Failed", CHECK_CONNECTION, false});
    }
}

// ---- recoveries --------------------------------------------------------------------------

bool CWidgetUserRecovering::initRecovering(const char* szMessage) {
    if (!initPanel(480.f, 420.f)) return false;
    addPanelTitle("Save Data Corrupted", TITLE_PLACE);
    AddToast(REFRESH_ICON, TOAST_LIFT, false);
    addPanelMessage(szMessage, m_sMessagePlace);
    addPanelButtonOk();
    return true;
}

// Serves two presses. The first finds m_bOkPressed false and starts the recovery; the second, on
// the OK of the success layout, finds it true and closes the panel.
void CWidgetUserRecovering::MCB_ButtonOk(engine::Ref* pcSender) {
    if (m_bOkPressed) {
        Exit();
        return;
    }
    // Set before StartRecovery, because OnRecovered drops a result while the flag is false, even
    // one that arrives during that call.
    m_bOkPressed = true;
    addPanelTitle("Recovering...", TITLE_PLACE);
    addPanelMessage("Recovering save data from server!", m_sMessagePlace);
    addToastLoading();
    StartRecovery();
    // Takes away the pressed button so that a second press cannot close the panel while the
    // recovery runs. A result arriving inside StartRecovery is not disturbed, as its new button is
    // built a frame later. The cast gives null for a sender that is not a node, and then nothing
    // is removed.
    if (auto* button = dynamic_cast<engine::Node*>(pcSender)) button->removeFromParent();
}

void CWidgetUserRecovering::OnRecovered(bool b, const char* szFailure) {
    // Only the recovery this panel started answers it.
    if (!m_bOkPressed) return;
    if (b) {
        ShowResult(true, {"Success", "Save data recovery success!", true});
    } else {
        ShowResult(false, {"Failed", szFailure, false});
    }
}

bool CWidgetUserRecoveringByRefresh::init() { return initRecovering("Recover save data from server."); }
// Goes straight to the ParseX bridge rather than through the online user data, and the result is
// taken from MyDataRefreshFromServerDone.
void CWidgetUserRecoveringByRefresh::StartRecovery() { ParseX::sharedParseX()->refreshParseUserFromServer(); }
void CWidgetUserRecoveringByRefresh::MyDataRefreshFromServerDone(bool b) {
    OnRecovered(b, "Save data recovery failed!\nPlease refresh your save data in setting menu.");
}

bool CWidgetUserRecoveringByLoginToFacebook::init() {
    return initRecovering("Recover save data from sever, which linked to Facebook account.");
}
void CWidgetUserRecoveringByLoginToFacebook::StartRecovery() { ParseX::sharedParseX()->loginToFacebook(); }
// Waits for the link and not for the login alone, so a login that worked does not yet count as a
// recovery.
void CWidgetUserRecoveringByLoginToFacebook::FacebookSetLinkedDone(bool b) {
    OnRecovered(b, "Save data recovery failed!\nPlease login to Facebook to recover your save data.");
}

// ---- notices -------------------------------------------------------------------------------

bool CWidgetNotice::initNotice(const char* szTitle, const char* szMessage, K_BUTTON eButton) {
    if (!initPanel(480.f, 420.f)) return false;
    // A notice has no toast above its text, so the message can sit at half the height.
    m_sMessagePlace = NOTICE_MESSAGE_PLACE;
    addPanelTitle(szTitle, TITLE_PLACE);
    addPanelMessage(szMessage, m_sMessagePlace);
    if (eButton == K_BUTTON::OK) addPanelButtonOk();
    if (eButton == K_BUTTON::EXIT) addPanelButtonExit();
    return true;
}

CWidgetUserTempered* CWidgetUserTempered::create() {
    // Null when there was no scene to join, which the check below allows for.
    CWidgetUserTempered* notice = Create<CWidgetUserTempered>();
    // Its button comes once the entrance has begun.
    if (notice) notice->addPanelButtonExit();
    return notice;
}
bool CWidgetUserTempered::init() {
    return initNotice("Invalid User", "User credential missmatch!\nNew user will be created!", K_BUTTON::NONE);
}

bool CWidgetHashFail::init() { return initNotice("Memory Fail!", "Please restart your device!", K_BUTTON::NONE); }

bool CWidgetGameDataCorrupted::init() {
    return initNotice("Invalid User", "Game Data corrupted!\nPlease re-install the game!", K_BUTTON::OK);
}
