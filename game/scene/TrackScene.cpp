/*
 * Runs the game's main screen: it builds the background, the HUD and the board, then moves between
 * title, round, game over and pause by telling those layers and the ads front what to do. A screen
 * change comes in two halves: a Trigger method sets the mode flags in the shared track data and
 * starts the cover's fade-out, and after STEP_DELAY a Prepare or Perform method switches the
 * layers. The later half reads its mode from that shared data, so the flags must be set before the
 * step is scheduled. Most calls to the HUD and the board check for null, as either may have failed
 * to build.
 */
#include "scene/TrackScene.h"

#include <cstdlib>  // lrand48, for the shake

#include "app/AdsFront.h"
#include "app/AppDataAccessHelper.h"
#include "app/AudioFront.h"
#include "app/SceneSwitcher.h"
#include "app/ScreenGeometry.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_model/BoardRandom.h"
#include "board_model/TrackUserData.h"
#include "bridges/AnalyticsX.h"
#include "config/AssetNames.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Backdrop.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "online/ParseUserData.h"
#include "persistence/CommonUserData.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackSceneStage.h"
#include "tutorial/TutorialManager.h"
#include "ui/CustomAction.h"
#include "ui/PopUpDialogExit.h"
#include "util/Utility.h"

using namespace engine;

namespace {

// The shake's nine random moves and the closing one back to the origin take 10 * 0.033 = 0.33 s;
// the flash, two halves of 0.075 s, is over after 0.15 s.
constexpr int SHAKE_MOVES = 9;
constexpr float SHAKE_STEP = 0.033f;
constexpr float FLASH_HALF = 0.075f;

// The range check keeps a mode outside GAME_MODE_01 to GAME_MODE_TUTORIAL from indexing past
// GAME_MODE_TEXT; such a mode gets an empty text in the log and the analytics.
const char* ModeText(K_GAME_MODE nMode) {
    return nMode >= GAME_MODE_01 && nMode <= GAME_MODE_TUTORIAL ? GAME_MODE_TEXT[nMode] : "";
}

// The cover spans the window but starts hidden and with alpha 0, so whatever uses it has to show
// it as well as fade it in.
LayerColor* CreateCover(const Color3B& colour) {
    const Size win = Director::getInstance()->getWinSize();
    LayerColor* cover = LayerColor::create(Color4B(colour.r, colour.g, colour.b, 0), win.width, win.height);
    cover->setVisible(false);
    return cover;
}

// The tutorial's way onto this screen; it looks the screen up each time.
CTrackSceneStage s_sTrackSceneStage;

}  // namespace

// The scene is deleted here when init fails, before it is handed to the autorelease handling, so
// callers must check for null.
CTrackScene* CTrackScene::create() {
    auto* scene = new CTrackScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    return autoreleased(scene);
}

// Fails when either user data object is not there yet: later methods use both pointers without a
// check, so the data must be loaded before the scene is created.
bool CTrackScene::init() {
    SeedBoardRandom(GetCurrentDateTime());
    CTutorialManager::SetDefaultStage(&s_sTrackSceneStage);
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    m_pcTrackUserData = CAppDataAccessHelper::m_pcTrackUserData;
    if (!m_pcCommonUserData || !m_pcTrackUserData) return false;
    // Rectangles as the board and the HUD take them: centre and size.
    const Vec2 centre(g_sScreen.fScreenWidth * 0.5f, g_sScreen.fScreenHeight * 0.5f);
    // The HUD and the board share one centre and width and differ in height. On a 640 x 960 screen
    // the board's rectangle is (320, 480, 640, 960), so its first two numbers are not a corner.
    m_sHUDRect = Rect(centre.x, centre.y, g_sScreen.fScreenWidth, g_sScreen.fHudMainMenuHeight);
    m_sBoardRect = Rect(centre.x, centre.y, g_sScreen.fScreenWidth, g_sScreen.fScreenHeight);
    // The covers are made here and not with the layers, because the transitions and the flash use
    // them unchecked.
    m_pcTransitionCover = CreateCover(Color3B(0, 0, 0));
    m_pcFlashCover = CreateCover(Color3B(255, 255, 255));
    addChild(m_pcTransitionCover, TRANSITION_COVER_Z, TRANSITION_COVER_TAG);
    addChild(m_pcFlashCover, FLASH_COVER_Z, FLASH_COVER_TAG);
    return true;
}

void CTrackScene::loadResources() {
    CAudioFront* audio = CAudioFront::getInstance();
    audio->AudioBGMPlay(BGM_MAIN);
    for (const std::string& effect : GetAssetSoundEffects()) audio->AudioSFXPreload(effect);
}

// Unloads the same list that loadResources preloads; the music started there is not stopped here.
void CTrackScene::releaseResources() {
    CAudioFront* audio = CAudioFront::getInstance();
    for (const std::string& effect : GetAssetSoundEffects()) audio->AudioSFXUnload(effect);
}

// --- building -----------------------------------------------------------------------------------

void CTrackScene::BuildLayers() {
    // The HUD must come before the board, which takes the HUD as a constructor argument and is
    // then handed back to it. The saved round is tried last, as it needs both.
    BuildBackground();
    BuildMainMenu();
    BuildBoard();
    if (ResumeSavedRound()) return;
    m_pcTrackUserData->m_bTitleScreen = true;
    PrepareTitleScreen();
}

void CTrackScene::BuildBackground() {
    if (m_pcBackground) return;
    m_pcBackground = Backdrop::create(BACKGROUND_TEXTURE);
    if (!m_pcBackground) return;
    // The board's tiles and the HUD's dark panels hide most of it.
    m_pcBackground->setOccluders([this](std::vector<const Node*>& out) {
        // The members are read when the callback runs, not when it is set: the board and the HUD
        // are built after the background and are still null at this point.
        if (m_pcTrackBoardLayer && m_pcTrackBoardLayer->GetTileBatch()) {
            for (const Node* tile : m_pcTrackBoardLayer->GetTileBatch()->getChildren()) out.push_back(tile);
        }
        if (m_pcTrackHUDMainMenu && m_pcTrackHUDMainMenu->GetPlayingLayer()) {
            m_pcTrackHUDMainMenu->GetPlayingLayer()->CollectOpaqueCover(out);
        }
    });
    // The picture tiles: its texture repeats over a rectangle the size of the screen.
    Texture2D* texture = m_pcBackground->getTexture();
    texture->setFilters(Texture2D::Filter::LINEAR, Texture2D::Filter::LINEAR);
    texture->setWrap(Texture2D::Wrap::REPEAT, Texture2D::Wrap::REPEAT);
    const Size win = Director::getInstance()->getWinSize();
    // A rectangle wider than the picture is what makes it repeat: 640 units over a picture 256
    // wide show it two and a half times.
    m_pcBackground->setTextureRect(Rect(0.f, 0.f, win.width, win.height));
    m_pcBackground->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(m_pcBackground, BACKGROUND_Z, BACKGROUND_TAG);
}

void CTrackScene::BuildMainMenu() {
    if (m_pcTrackHUDMainMenu) return;
    m_pcTrackHUDMainMenu = CTrackHUDMainMenu::createHUD(m_sHUDRect);
    if (!m_pcTrackHUDMainMenu) return;
    addChild(m_pcTrackHUDMainMenu, HUD_Z, HUD_TAG);
    m_pcHUDOverlay = Layer::create();
    // The overlay takes the board's full-screen size, not the HUD's own height.
    m_pcHUDOverlay->setContentSize(m_sBoardRect.size);
    m_pcTrackHUDMainMenu->SetHUDOverlay(m_pcHUDOverlay);
    m_pcTrackHUDMainMenu->addChild(m_pcHUDOverlay, CTrackHUDMainMenu::HUD_OVERLAY_Z);
}

void CTrackScene::BuildBoard() {
    if (m_pcTrackBoardLayer) return;
    m_pcTrackBoardLayer = CTrackBoardLayer::createTrackBoardLayer(m_sBoardRect, false, m_pcTrackHUDMainMenu);
    if (!m_pcTrackBoardLayer) return;
    m_pcTrackBoardLayer->SetTrackScene(this);
    m_pcTrackBoardLayer->SetTutorial(CTutorialManager::sharedInstance());
    // The board gets the address of a member of this scene, so it must not use the keeper once the
    // scene is gone.
    m_pcTrackBoardLayer->SetRoundKeeper(&m_cRoundKeeper);
    addChild(m_pcTrackBoardLayer, BOARD_Z, BOARD_TAG);
    if (m_pcTrackHUDMainMenu) m_pcTrackHUDMainMenu->SetTrackBoardLayer(m_pcTrackBoardLayer);
}

// Runs a parameterless method of this scene once STEP_DELAY has passed, the same time the fade-out
// takes, so the layers change behind a closed cover. The wait is an action of the scene: stopping
// the scene's actions would drop the step.
void CTrackScene::RunLater(void (CTrackScene::*step)()) {
    runAction(Sequence::create(DelayTime::create(STEP_DELAY), CallFunc::create([this, step] { (this->*step)(); })));
}

// --- the screen flow -------------------------------------------------------------------------------

void CTrackScene::TriggerTitleScreen() {
    // The guard stays up until PrepareTitleScreen. It is set before the lesson is ended, since
    // that end calls this method again and would otherwise start a second transition.
    if (m_bTitleGuard) return;
    m_bTitleGuard = true;
    // A lesson left any other way ends with its screen (its own end comes back here, guarded).
    if (CTutorialManager::sharedInstance()->GetPhase() == TUTORIAL_PHASE_LESSON) {
        CTutorialManager::sharedInstance()->EndTutorialPhase();
    }
    if (m_pcTrackBoardLayer) m_pcTrackBoardLayer->Rules().StopPlaying();
    m_cRoundKeeper.EndRound();
    // Leaving a paused round: the step below runs on this layer, which would
    // hold it for as long as the pause lasts.
    if (m_pcTrackHUDMainMenu && m_pcTrackHUDMainMenu->IsPaused()) BroadcastResume(false, false);
    m_pcTrackUserData->m_nGameMode = GAME_MODE_NONE;
    m_pcTrackUserData->m_bTitleScreen = true;
    m_pcTrackUserData->m_bTutorial = false;
    // The ads are taken down here by hand, which is why the resume above is called without them.
    CCustomAction::PerformTransitionOut(m_pcTransitionCover, 0.f, STEP_DELAY);
    CAdsFront* ads = CAdsFront::getInstance();
    ads->PokeAdsBannerTop(false);
    ads->PokeAdsBannerBottom(false);
    ads->PokeAdsBoxPause(false);
    RunLater(&CTrackScene::PrepareTitleScreen);
}

// Also called straight from BuildLayers at start-up, with no fade-out before it, so it cannot
// count on TriggerTitleScreen having run.
void CTrackScene::PrepareTitleScreen() {
    m_bTitleGuard = false;
    CAudioFront::getInstance()->AudioSFXPlay("se_popup.wav");
    CAdsFront* ads = CAdsFront::getInstance();
    if (m_pcTrackHUDMainMenu) m_pcTrackHUDMainMenu->DisplayTitleScreen();
    if (m_pcTrackBoardLayer) m_pcTrackBoardLayer->PrepareTitleScreen();
    CCustomAction::PerformTransitionIn(m_pcTransitionCover, 0.f, STEP_DELAY);
    ads->PokeAdsBannerTop(true);
    runAction(CallFunc::create([this] { ACB_PerformTitleScreen(); }));
    // The answer reaches the title screen's promotion strip.
    if (CParseUserData* online = CAppDataAccessHelper::m_pcParseUserData) online->TryToGetPromo();
}

void CTrackScene::ACB_PerformTitleScreen() {
    // A total of zero plays marks a new player, who is offered the welcome phase. The count is
    // then changed and saved at once, so the offer does not wait for a first round to be played.
    if (m_pcCommonUserData->GetTotalPlayGlobal() == 0) {
        CTutorialManager::sharedInstance()->TryToStart(TUTORIAL_PHASE_WELCOME);
        m_pcCommonUserData->ModifyTotalPlayGlobal(1);
        m_pcCommonUserData->SaveData();
    }
    if (m_pcTrackBoardLayer) m_pcTrackBoardLayer->PerformTitleScreen(0);
}

void CTrackScene::TriggerToPlay(K_GAME_MODE nMode) {
    // Ignores further taps on the mode buttons until PrepareToPlay lowers the guard; a second tap
    // would count another play and schedule the steps twice.
    if (m_bPlayGuard) return;
    m_bPlayGuard = true;
    m_pcTrackUserData->m_bTitleScreen = false;
    m_pcTrackUserData->m_nGameMode = nMode;
    m_pcTrackUserData->m_bTutorial = nMode == GAME_MODE_TUTORIAL;
    // The kept round is ended before the new one is prepared.
    m_cRoundKeeper.EndRound();
    m_pcCommonUserData->ModifyTotalPlayGlobal(1);
    m_pcCommonUserData->SaveData();
    CAdsFront* ads = CAdsFront::getInstance();
    ads->PokeAdsBannerTop(false);
    ads->PokeAdsBannerBottom(false);
    ads->PokeAdsBoxPause(false);
    AnalyticsX::sharedAnalyticsX()->reportEvent("ui_action", "button_press", ModeText(nMode), "");
    CCustomAction::PerformTransitionOut(m_pcTransitionCover, 0.f, STEP_DELAY);
    RunLater(&CTrackScene::PrepareToPlay);
}

void CTrackScene::PrepareToPlay() {
    m_bPlayGuard = false;
    CAudioFront::getInstance()->AudioSFXPlay("se_popup.wav");
    CAdsFront* ads = CAdsFront::getInstance();
    if (m_pcTrackBoardLayer) m_pcTrackBoardLayer->PrepareToPlay();
    if (m_pcTrackHUDMainMenu) m_pcTrackHUDMainMenu->PrepareToPlay();
    CCustomAction::PerformTransitionIn(m_pcTransitionCover, 0.f, STEP_DELAY);
    // The bottom banner accompanies the wait before play, except in the tutorial; PerformPlaying
    // takes it down again.
    if (m_pcTrackUserData->m_nGameMode != GAME_MODE_TUTORIAL) ads->PokeAdsBannerBottom(true);
    RunLater(&CTrackScene::PerformToPlay);
}

// The last timed step of the chain goes to the board alone; the HUD's turn comes with
// PerformPlaying, which is not scheduled here.
void CTrackScene::PerformToPlay() {
    if (m_pcTrackBoardLayer) m_pcTrackBoardLayer->PerformToPlay();
}

void CTrackScene::PerformPlaying() {
    CAdsFront::getInstance()->PokeAdsBannerBottom(false);
    if (m_pcTrackHUDMainMenu) m_pcTrackHUDMainMenu->PerformPlaying();
}

void CTrackScene::TriggerGameOver(const SRoundResult& result) {
    log("round over: %s, score %d", ModeText(m_pcTrackUserData->m_nGameMode),
        m_pcTrackUserData->m_sActiveData.GetScore());
    // The result is copied because the caller's reference may be gone by the time PerformGameOver
    // runs, and RunLater cannot pass arguments.
    m_sRoundResult = result;
    CAdsFront::getInstance()->PokeAdsInterstitialCache("gameover", false);
    RunLater(&CTrackScene::PerformGameOver);
}

void CTrackScene::PerformGameOver() {
    CAdsFront::getInstance()->PokeAdsBannerBottom(true);
    if (m_pcTrackHUDMainMenu) m_pcTrackHUDMainMenu->DisplayGameOver(m_sRoundResult);
}

// Returns false, leaving BuildLayers to open the title screen, when a layer is missing or the
// board has no round to restore. A reopened round skips TriggerToPlay, so it is not counted as
// another play.
bool CTrackScene::ResumeSavedRound() {
    if (!m_pcTrackBoardLayer || !m_pcTrackHUDMainMenu || !m_pcTrackBoardLayer->PrepareSavedRound()) return false;
    m_pcTrackUserData->m_bTitleScreen = false;
    log("reopened the saved round: %s, score %d, %d s (check %08x)", ModeText(m_pcTrackUserData->m_nGameMode),
        m_pcTrackUserData->m_sActiveData.GetScore(), m_pcTrackUserData->m_sActiveData.GetTime(),
        GetRoundCheck(*m_pcTrackUserData, m_pcTrackBoardLayer->Rules()));
    // The usual preparation comes first and the saved values go over it; the other way round, the
    // preparation could reset what was just shown.
    m_pcTrackHUDMainMenu->PrepareToPlay();
    m_pcTrackHUDMainMenu->DisplayResumedRound();
    CCustomAction::PerformTransitionIn(m_pcTransitionCover, 0.f, STEP_DELAY);
    // Paused: the clock waits until the player is ready, and leaving is one tap.
    m_pcTrackHUDMainMenu->SetButtonPause(true, true);
    return true;
}

// --- pause, keys, effects ----------------------------------------------------------------------------

void CTrackScene::BroadcastPause(bool bQuiet, bool bWithAds) {
    if (m_pcTrackBoardLayer) m_pcTrackBoardLayer->BroadcastPause();
    if (m_pcTrackHUDMainMenu) m_pcTrackHUDMainMenu->BroadcastPause();
    // Pausing the scene itself also holds any step waiting in RunLater.
    pause();
    if (!bWithAds) return;
    CAdsFront* ads = CAdsFront::getInstance();
    // Quiet drops the interstitial alone: a quiet pause with ads in a round still brings up the
    // bottom banner and the pause box. On the title screen those two are left as they are.
    if (!bQuiet) ads->PokeAdsInterstitialShow("gamepause", true);
    if (m_pcTrackUserData->m_bTitleScreen) return;
    ads->PokeAdsBannerBottom(true);
    ads->PokeAdsBoxPause(true);
}

void CTrackScene::BroadcastResume(bool bQuiet, bool bWithAds) {
    if (m_pcTrackBoardLayer) m_pcTrackBoardLayer->BroadcastResume();
    if (m_pcTrackHUDMainMenu) m_pcTrackHUDMainMenu->BroadcastResume();
    resume();
    if (!bWithAds) return;
    CAdsFront* ads = CAdsFront::getInstance();
    // Mirrors the pause, but the interstitial is cached here for the next pause, not shown.
    if (!bQuiet) ads->PokeAdsInterstitialCache("gamepause", true);
    if (m_pcTrackUserData->m_bTitleScreen) return;
    ads->PokeAdsBannerBottom(false);
    ads->PokeAdsBoxPause(false);
}

void CTrackScene::OpenExitPopUp(bool bFromBackKey) {
    ISceneSwitcher* switcher = ISceneSwitcher::Current();
    Node* screen = switcher ? switcher->GetCurrentSceneChild() : nullptr;
    // The dialog hangs on the switcher's current screen, not on this scene, so without a switcher
    // or a screen the key does nothing.
    if (!screen) return;
    if (CPopUpDialogExit* popUp = CPopUpDialogExit::create(bFromBackKey, m_pcTrackHUDMainMenu)) {
        screen->addChild(popUp, EXIT_POPUP_Z, EXIT_POPUP_TAG);
    }
}

void CTrackScene::OnKeyBack() { OpenExitPopUp(true); }

void CTrackScene::OnKeyMenu() { OpenExitPopUp(false); }

void CTrackScene::OnEnterBackground() {
    if (m_pcTrackBoardLayer) m_pcTrackBoardLayer->KeepRoundForBackground();
}

void CTrackScene::PokeScreenFlash() {
    // A flash still running is cut off first, so that two sequences do not fade the same cover
    // against each other.
    m_pcFlashCover->stopAllActions();
    m_pcFlashCover->runAction(Sequence::create(Show::create(), FadeTo::create(FLASH_HALF, 255),
                                               FadeTo::create(FLASH_HALF, 0), Hide::create()));
    const float csf = Application::getInstance()->getContentScaleFactor();
    std::vector<FiniteTimeAction*> moves;
    for (int i = 0; i < SHAKE_MOVES; ++i) {
        // The remainder minus 2 gives whole steps from -2 to 2, divided by the content scale: at a
        // scale of 2 the scene moves by at most 1 unit each way.
        const float x = static_cast<float>(lrand48() % 5 - 2) / csf;
        const float y = static_cast<float>(lrand48() % 5 - 2) / csf;
        moves.push_back(MoveTo::create(SHAKE_STEP, Vec2(x, y)));
    }
    // Ends at the exact origin, since MoveTo sets absolute positions and the last random one would
    // otherwise stay. The shake moves the whole scene and so expects it to rest at (0, 0).
    moves.push_back(MoveTo::create(SHAKE_STEP, Vec2(0.f, 0.f)));
    runAction(Sequence::createWithList(moves));
}
