/*
 * Opens as a modal layer: init() blocks touches, dims the screen, places the two buttons and
 * pauses the game through the HUD, if there is one. From then on a button or the back key leads to
 * MCB_Exit or MCB_Play. Both return at once when m_bClosing is set; otherwise they report the
 * choice, act on it and end in RemoveSelf(), so only the first answer counts.
 */
#include "ui/PopUpDialogExit.h"

#include "app/AdsFront.h"
#include "app/AppDataAccessHelper.h"
#include "board_model/TrackUserData.h"
#include "bridges/AnalyticsX.h"
#include "config/UiSettings.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "ui/ExitPopUpHUD.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

constexpr int DARKEN_Z = 0;
constexpr int MENU_Z = 1;

// Button row, in design pixels: the gap from the centre line and the drop
// below the middle of the screen.
constexpr float BUTTON_GAP = 24.f;
constexpr float BUTTON_DROP = 125.f + 178.f;

void Report(const char* szLabel) {
    AnalyticsX::sharedAnalyticsX()->reportEvent("ui_action", "android_buttons", szLabel, "");
}

}  // namespace

CPopUpDialogExit* CPopUpDialogExit::create(bool bFromBackKey, IExitPopUpHUD* pcHUD) {
    auto* popUp = new CPopUpDialogExit(pcHUD);
    if (!popUp->init(bFromBackKey)) {
        // Deleted directly, because the pop-up has not been handed to autoreleased() yet.
        delete popUp;
        return nullptr;
    }
    return autoreleased(popUp);
}

bool CPopUpDialogExit::IsTitleScreen() {
    // Without user data this is false, so exit then goes through the HUD instead of ending the
    // application.
    return CAppDataAccessHelper::m_pcTrackUserData && CAppDataAccessHelper::m_pcTrackUserData->m_bTitleScreen;
}

bool CPopUpDialogExit::init(bool bFromBackKey) {
    Sprite* exitImage = Sprite::createWithSpriteFrameName(EXIT_BUTTON_PICTURE);
    Sprite* playImage = Sprite::createWithSpriteFrameName(PLAY_BUTTON_PICTURE);
    // Checked before anything else happens, so a failure leaves no listener, ad box or paused game
    // behind.
    if (!exitImage || !playImage) return false;

    EventListenerTouchOneByOne* blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](Touch*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListener(blocker, this);

    const Size size = getContentSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, DARKEN_LAYER_ALPHA), size.width, size.height), DARKEN_Z);

    if (IsTitleScreen()) CAdsFront::getInstance()->PokeAdsBoxExit(true);

    m_pcExitButton = CCMenuItemSpriteBounce::create(
        exitImage, [this](Ref* sender) { MCB_Exit(sender); }, 0.75f, 1.f);
    m_pcPlayButton = CCMenuItemSpriteBounce::create(
        playImage, [this](Ref* sender) { MCB_Play(sender); }, 0.75f, 1.f);
    const float csf = Application::getInstance()->getContentScaleFactor();
    const float w = m_pcExitButton->getContentSize().width;
    const float y = size.height * 0.5f - BUTTON_DROP / csf;
    // Both offsets use the exit button's width. With a 640 point screen, 100 point buttons and a
    // factor of 1, the centres fall at 246 and 394, leaving 48 between the edges.
    m_pcExitButton->setPosition(size.width * 0.5f - w * 0.5f - BUTTON_GAP / csf, y);
    m_pcPlayButton->setPosition(size.width * 0.5f + w * 0.5f + BUTTON_GAP / csf, y);
    Menu* menu = Menu::createWithItems({m_pcExitButton, m_pcPlayButton});
    menu->setPosition(0.f, 0.f);
    addChild(menu, MENU_Z);

    // Paired with the resume in MCB_Play. MCB_Exit does not resume, since the game is being left.
    if (m_pcHUD) m_pcHUD->BroadcastPauseIfNeeded();
    Report(bFromBackKey ? "back" : "menu");
    return true;
}

// Takes back the exit box shown by init() however the pop-up goes away, provided the title screen
// is still showing.
CPopUpDialogExit::~CPopUpDialogExit() {
    CAdsFront* ads = CAdsFront::peekInstance();
    if (ads && IsTitleScreen()) ads->PokeAdsBoxExit(false);
}

void CPopUpDialogExit::MCB_Exit(Ref*) {
    if (m_bClosing) return;
    Report("yes");
    if (IsTitleScreen()) {
        Director::getInstance()->end();
    } else if (m_pcHUD) {
        m_pcHUD->MCB_PlayExit(nullptr);
    }
    RemoveSelf();
}

void CPopUpDialogExit::MCB_Play(Ref*) {
    if (m_bClosing) return;
    Report("no");
    if (m_pcHUD) m_pcHUD->BroadcastResumeIfNeeded();
    RemoveSelf();
}

// The sender is not used, so null will do. Going through MCB_Play also applies the closing check
// to the key.
void CPopUpDialogExit::OnKeyBack() { MCB_Play(nullptr); }

void CPopUpDialogExit::RemoveSelf() {
    // Set before the delay starts, as the buttons are still there until the removal runs.
    m_bClosing = true;
    // The engine:: prefix is needed: inside this class a bare RemoveSelf means the method, not the
    // action.
    runAction(Sequence::create(DelayTime::create(REMOVE_DELAY), engine::RemoveSelf::create()));
}
