// The HUD's life: creation of its three layers, the screen steps the track
// scene calls, pause and exit, and the per-frame step that drives the
// game-over counter at a fixed 30 ticks a second.
#include "scene/TrackHUDMainMenu.h"

#include "app/AppDataAccessHelper.h"
#include "app/AudioFront.h"
#include "app/SceneSwitcher.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "bridges/AnalyticsX.h"
#include "bridges/EveryplayX.h"
#include "config/UiSettings.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "scene/HUDLayout.h"
#include "scene/TrackScene.h"
#include "ui/CustomAction.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

constexpr const char* PAUSE_PICTURE = "ui_main_button_playing_pause.png";
constexpr const char* RESUME_PICTURE = "ui_main_button_playing_resume.png";

void Report(const char* szLabel) {
    AnalyticsX::sharedAnalyticsX()->reportEvent("ui_action", "button_press", szLabel, "");
}

void ForEachChild(Node* batch, void (Node::*step)()) {
    if (!batch) return;
    for (Node* child : batch->getChildren()) (child->*step)();
}

}  // namespace

CTrackHUDMainMenu* CTrackHUDMainMenu::createHUD(const Rect& rect) {
    auto* hud = new CTrackHUDMainMenu();
    if (!hud->initHUD(rect)) {
        delete hud;
        return nullptr;
    }
    return autoreleased(hud);
}

bool CTrackHUDMainMenu::initHUD(const Rect& rect) {
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    m_pcTrackUserData = CAppDataAccessHelper::m_pcTrackUserData;
    if (!m_pcCommonUserData || !m_pcTrackUserData) return false;
    scheduleUpdate();
    // Space or P on the desktop: the pause button, when it is there to press.
    EventListenerKeyboard* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key) {
        if (key == KeyCode::Pause) OnKeyPause();
    };
    Director::getInstance()->getEventDispatcher()->addEventListener(keys, this);
    setContentSize(rect.size);
    setPosition(rect.origin.x - rect.size.width * 0.5f, rect.origin.y - rect.size.height * 0.5f);
    if (!CreatePlayingLayer() || !CreateGameOverLayer() || !CreateTitleScreenLayer()) {
        log("HUD: its pictures are missing");
        return false;
    }
    return true;
}

CTrackScene* CTrackHUDMainMenu::GetCurrentTrackScene() const {
    return dynamic_cast<CTrackScene*>(ISceneSwitcher::CurrentTrackSceneChild());
}

void CTrackHUDMainMenu::PlaySfx(const char* szName) const { CAudioFront::getInstance()->AudioSFXPlay(szName); }

void CTrackHUDMainMenu::update(float dt) {
    // The counter steps 30 times a second whatever the frame rate.
    m_fGameOverTicker += dt;
    while (m_fGameOverTicker >= GAME_OVER_TICK) {
        m_fGameOverTicker -= GAME_OVER_TICK;
        UpdateGameOverLayer(GAME_OVER_TICK);
    }
}

void CTrackHUDMainMenu::DestroyContent() {
    if (m_pcGoalBeadBatch) m_pcGoalBeadBatch->removeAllChildren();
    for (Node*& slot : m_apcGoalSlot) slot = nullptr;
    m_nPendingAddTime = 0;
    for (int k = 0; k < ARROW_COUNT; ++k) {
        m_apcArrowMain[k]->setVisible(false);
        m_apcArrowGlow[k]->setVisible(false);
    }
    m_nLitArrows = 0;
}

// --- pause and exit -----------------------------------------------------------------------

void CTrackHUDMainMenu::MCB_PlayPause(Ref*) { SetButtonPause(!m_bButtonPause, false); }

void CTrackHUDMainMenu::SetButtonPause(bool bPaused, bool bQuiet) {
    m_bButtonPause = bPaused;
    m_pcPauseButton->setNormalImage(Sprite::createWithSpriteFrameName(m_bButtonPause ? RESUME_PICTURE : PAUSE_PICTURE));
    CTrackScene* scene = GetCurrentTrackScene();
    if (!scene) return;
    if (m_bButtonPause) {
        m_pcDarkenUnderlay->setVisible(true);
        CCustomAction::PerformEnteringUnderlayLayer(m_pcDarkenUnderlay, 0.f, 0.05f, DARKEN_LAYER_ALPHA);
        m_pcExitButton->setVisible(true);
        m_pcModeBox->setVisible(false);
        m_bPaused = true;
        scene->BroadcastPause(bQuiet, true);
        Report("pause");
    } else {
        CCustomAction::PerformExitingUnderlayLayer(m_pcDarkenUnderlay, 0.f, 0.05f);
        m_pcDarkenUnderlay->runAction(Sequence::create(DelayTime::create(0.05f), Hide::create()));
        m_pcExitButton->setVisible(false);
        m_pcModeBox->setVisible(true);
        m_bPaused = false;
        scene->BroadcastResume(bQuiet, true);
        Report("resume");
    }
}

void CTrackHUDMainMenu::OnKeyPause() {
    // Not on the title or game-over screens, and not under the exit pop-up's pause.
    const bool paused = m_bPaused && !m_bButtonPause;
    if (!m_pcPlayingLayer->isVisible() || m_pcGameOverLayer->isVisible() || paused) return;
    if (!m_pcPauseButton->isVisible() || !m_pcPauseButton->isEnabled()) return;
    MCB_PlayPause(m_pcPauseButton);
}

void CTrackHUDMainMenu::MCB_PlayExit(Ref*) {
    if (CTrackScene* scene = GetCurrentTrackScene()) scene->TriggerTitleScreen();
    EveryplayX::sharedEveryplayX()->stopRecording();
}

void CTrackHUDMainMenu::BroadcastPauseIfNeeded() {
    if (m_bButtonPause) return;
    CTrackScene* scene = GetCurrentTrackScene();
    if (!scene) return;
    m_bPaused = true;
    scene->BroadcastPause(true, true);
}

void CTrackHUDMainMenu::BroadcastResumeIfNeeded() {
    if (m_bButtonPause) return;
    CTrackScene* scene = GetCurrentTrackScene();
    if (!scene) return;
    m_bPaused = false;
    scene->BroadcastResume(true, true);
}

void CTrackHUDMainMenu::BroadcastPause() {
    pause();
    for (Node* child : getChildren()) child->pause();
    ForEachChild(m_pcHUDOverlay, &Node::pause);
    ForEachChild(m_pcGoalBeadBatch, &Node::pause);
    ForEachChild(m_pcGoalParticleBatch, &Node::pause);
    // The underlay's fade runs while everything else stands still.
    m_pcDarkenUnderlay->resume();
}

void CTrackHUDMainMenu::BroadcastResume() {
    resume();
    for (Node* child : getChildren()) child->resume();
    ForEachChild(m_pcHUDOverlay, &Node::resume);
    ForEachChild(m_pcGoalBeadBatch, &Node::resume);
    ForEachChild(m_pcGoalParticleBatch, &Node::resume);
}
