/*
 * Carries the application from launch to termination through the engine's callbacks, most of which
 * hand work to singletons and to the holders in m_cAppData. Launch order matters: settings are
 * read only after the saved data is loaded, and the first scene is asked for last, once everything
 * it draws on is set up. The ads flag raised at launch decides whether termination purges the ads
 * bridge. Going to the background lets the current screen save before it waits for the disk.
 */
#include "shell/AppDelegate.h"

#include "app/AppDataAccessHelper.h"
#include "app/AudioFront.h"
#include "app/GameLayer.h"
#include "app/ScreenGeometry.h"
#include "board_layer/EntityHelper.h"
#include "bridges/AdMobX.h"
#include "bridges/AnalyticsX.h"
#include "bridges/EveryplayX.h"
#include "bridges/GameCenterX.h"
#include "bridges/ParseX.h"
#include "bridges/ViralX.h"
#include "config/BridgeSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/BitmapFont.h"
#include "engine/scene/Label.h"
#include "online/ParseUserData.h"
#include "online_ui/WidgetManager.h"
#include "online_ui/WidgetNoticePresenter.h"
#include "persistence/CommonUserData.h"
#include "persistence/SaveWorker.h"
#include "shell/TransitionHelper.h"
#include "tutorial/TutorialManager.h"
#include "ui/CustomUI.h"

using namespace engine;

namespace {

constexpr const char* FALLBACK_FONT_FILE = "DroidSansFallbackFull.ttf";

}  // namespace

// The body runs before m_cAppData's own destructor, so the holders prepare for shutdown while all
// of them still exist.
CAppDelegate::~CAppDelegate() { m_cAppData.PrepareToShutdown(); }

void CAppDelegate::applicationWillOpenView() { CTransitionHelper::PrefetchTitleTexture(); }

// 5 + 6 + 5 bits make a 16-bit pixel, half the size of 8-8-8-8. One stencil bit can only tell
// inside from outside, not count nested masks.
void CAppDelegate::initGLContextAttributes() {
    GLContextAttributes attributes;
    attributes.red = 5;
    attributes.green = 6;
    attributes.blue = 5;
    attributes.alpha = 0;
    attributes.depth = 0;
    attributes.stencil = 1;
    setGLContextAttributes(attributes);
}

bool CAppDelegate::applicationDidFinishLaunching() {
    Application* application = this;
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(GLView::create("My GlView"));
    // The engine keeps no frame statistics, and premultiplies every texture
    // container's pixels on upload, so only the frame rate is left to set.
    application->setAnimationInterval(1.0 / 60.0);

    const Size frame = application->getFrameSize();
    // A factor already applied is kept. The geometry below reads the factor back from the
    // application, so it uses the one in force either way.
    if (!g_sScreen.bContentScaleApplied) {
        application->setContentScaleFactor(ComputeContentScaleFactor(frame.width, frame.height));
    }
    EstablishScreenGeometry(frame.width, frame.height, application->getContentScaleFactor());

    CCustomUI::getInstance()->init();
    // Names and messages in Japanese draw from the fallback font.
    Label::setFallbackFontFile(FALLBACK_FONT_FILE);
    CEntityHelper::getInstance();
    // Both Establish calls come before the access helper's pointers are used: the lines below go
    // through m_pcParseUserData and m_pcCommonUserData without a null test.
    CAppDataAccessHelper::Establish(this, &m_cAppData, m_cAppData.GetUserData(), m_cAppData.GetKeyData());
    m_cAppData.Establish();
    CAppDataAccessHelper::m_pcParseUserData->SetNoticePresenter(WidgetNoticePresenter());
    // Must come before the audio settings and the Game Center sign-in flag are read, or they would
    // not reflect what the player saved.
    m_cAppData.GetUserData()->LoadAllData();

    CCommonUserData* common = CAppDataAccessHelper::m_pcCommonUserData;
    CAudioFront::AudioApplySettings(*common);

    common->SetAdsStarted(true);
    AdMobX* ads = AdMobX::sharedAdMobX();
    ads->setAdUnitIdBanner(ADMOB_AD_UNIT_ID_BANNER);
    ads->setAdUnitIdBoxPause(ADMOB_AD_UNIT_ID_BOX_PAUSE);
    ads->setAdUnitIdBoxExit(ADMOB_AD_UNIT_ID_BOX_EXIT);
    ads->setAdUnitIdInterstitial(ADMOB_AD_UNIT_ID_INTERSTITIAL);
    ads->setDelegate(CAppDataAccessHelper::m_pcAdsDelegate);

    GameCenterX* gameCenter = GameCenterX::sharedGameCenterX();
    gameCenter->setup();
    // Only a player recorded as signed in is signed in again; for others launch does not ask.
    if (common->IsGameCenterSignedIn()) gameCenter->reSignIn();

    AnalyticsX::sharedAnalyticsX()->reportEvent("screen", "boot", "", "");

    ParseX* online = ParseX::sharedParseX();
    online->setApplicationIdAndClientKey(PARSE_APPLICATION_ID, PARSE_CLIENT_KEY);
    online->setFacebookAppId(FACEBOOK_APP_ID);
    online->establishAuthentication();

    EveryplayX::sharedEveryplayX()->establish(EVERYPLAY_CLIENT_ID, EVERYPLAY_CLIENT_SECRET);

    CTransitionHelper* transition = CTransitionHelper::getInstance();
    // Establish builds the root scene. Without it runWithScene would have nothing to run and
    // GoToScene would return at once. GoToScene only schedules its work for the next frame, so
    // launch returns before the boot scene exists.
    transition->Establish();
    director->runWithScene(transition->GetRootScene());
    transition->GoToScene(SCENE_BOOT);
    return true;
}

// Uses peekInstance, so a call before launch or after the purge does not create a transition
// helper.
void CAppDelegate::applicationDidEnterBackground() {
    // The system may end a process in the background without another word.
    if (CTransitionHelper* transition = CTransitionHelper::peekInstance()) {
        // Comes before the wait on the save worker, so a save the screen hands over here is waited
        // for too.
        if (auto* screen = dynamic_cast<CGameLayer*>(transition->GetCurrentSceneChild())) screen->OnEnterBackground();
    }
    // Whatever was handed to the save worker is on disk before the system may.
    CSaveWorker::Shared().WaitUntilIdle();
    Director::getInstance()->stopAnimation();
    AudioEngine& audio = AudioEngine::getInstance();
    audio.pauseMusic();
    audio.pauseAllEffects();
    log("Application entered the background");
}

// Brings back frames and sound only; the scene layer is told nothing here, although it was told on
// the way out.
void CAppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AudioEngine& audio = AudioEngine::getInstance();
    audio.resumeMusic();
    audio.resumeAllEffects();
    log("Application returns to the foreground");
}

void CAppDelegate::applicationWillTerminate() {
    CCommonUserData* common = CAppDataAccessHelper::m_pcCommonUserData;
    // The pointer may still be null if launch never got that far. Clearing the flag keeps a second
    // call from purging the ads bridge again.
    if (common && common->IsAdsStarted()) {
        common->SetAdsStarted(false);
        AdMobX::purgeAdMobX();
    }
    AnalyticsX::purgeAnalyticsX();
    EveryplayX::purgeEveryplayX();
    GameCenterX::purgeGameCenterX();
    ParseX::purgeParseX();
    ViralX::purgeViralX();
    // Also purges the ads and audio fronts and ends the audio engine. It lets go of the root scene
    // before the widget manager, the shared font and the helpers below are purged.
    CTransitionHelper::purgeInstance();
    CWidgetManager::purgeInstance();
    BitmapFont::clearShared();  // the HUD's number font
    CTutorialManager::purge();
    CEntityHelper::purgeInstance();
}

void CAppDelegate::onNativeInit() { log("Native side initialised"); }

void CAppDelegate::onResumeBeforeGLContextRestored() { log("Resuming, before the GL context is restored"); }

// A lost context takes its textures with it. The reload is scheduled after a short delay, not run
// inside this callback.
void CAppDelegate::onGLContextRestored() {
    log("Resuming, the GL context is restored");
    CTransitionHelper::getInstance()->TriggerReloadSceneRecources();
}
