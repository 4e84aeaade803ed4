// The HUD's front: creation of its screens, the screen steps the track
// scene calls, and every board call handed to the screen it is about.
#include "scene/TrackHUDMainMenu.h"

#include "app/AppDataAccessHelper.h"
#include "board_model/TrackUserData.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Director.h"
#include "scene/TrackHUDGameOver.h"
#include "scene/TrackHUDGoalPanel.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"

using namespace engine;

namespace {

// Calls step on the direct children only, so parent itself and any deeper nodes are left to the
// caller. A null parent is accepted because m_pcHUDOverlay stays null until SetHUDOverlay is
// called.
void ForEachChild(Node* parent, void (Node::*step)()) {
    if (!parent) return;
    for (Node* child : parent->getChildren()) (child->*step)();
}

}  // namespace

CTrackHUDMainMenu* CTrackHUDMainMenu::createHUD(const Rect& rect) {
    auto* hud = new CTrackHUDMainMenu();
    // A HUD that fails to build has not been autoreleased yet, so it is deleted here and the
    // caller gets null.
    if (!hud->initHUD(rect)) {
        delete hud;
        return nullptr;
    }
    return autoreleased(hud);
}

bool CTrackHUDMainMenu::initHUD(const Rect& rect) {
    // Both data holders must exist before the HUD is created. The track data pointer is kept and
    // read without further checks by the screen steps.
    CCommonUserData* common = CAppDataAccessHelper::m_pcCommonUserData;
    m_pcTrackUserData = CAppDataAccessHelper::m_pcTrackUserData;
    if (!common || !m_pcTrackUserData) return false;
    // Space or P on the desktop: the pause button, when it is there to press.
    EventListenerKeyboard* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key) {
        if (key == KeyCode::Pause) OnKeyPause();
    };
    // The listener is registered with this node, and its callback holds a plain this pointer, so
    // it must not outlive the HUD.
    Director::getInstance()->getEventDispatcher()->addEventListener(keys, this);
    const Size size = rect.size;
    setContentSize(size);
    // rect.origin is the centre, so half the size is taken off to get the corner. A 640 by 200 HUD
    // centred at (320, 900) is placed at (0, 800).
    setPosition(rect.origin.x - size.width * 0.5f, rect.origin.y - size.height * 0.5f);
    m_pcPlaying = CTrackHUDPlaying::create(common, m_pcTrackUserData, size);
    if (m_pcPlaying) {
        // The game-over layer gets a callback instead of the playing layer's type. It captures the
        // raw pointer, so the playing layer must live as long as the game-over layer. Without a
        // playing layer no game-over layer is built, and the check below fails.
        CTrackHUDPlaying* playing = m_pcPlaying;
        m_pcGameOver = CTrackHUDGameOver::create(m_pcTrackUserData, size, [playing] { playing->HideForGameOver(); });
    }
    m_pcTitle = CTrackHUDTitleScreen::create(size);
    if (!m_pcPlaying || !m_pcGameOver || !m_pcTitle) {
        log("HUD: its pictures are missing");
        return false;
    }
    // Children are added only after all three exist. From here on the forwarding methods use the
    // screens, and the goal panel inside the playing layer, without null checks.
    addChild(m_pcPlaying, PLAYING_LAYER_Z);
    addChild(m_pcGameOver, GAME_OVER_LAYER_Z);
    addChild(m_pcTitle, TITLE_ROOT_Z);
    return true;
}

void CTrackHUDMainMenu::SetTrackBoardLayer(CTrackBoardLayer* pcBoard) { GetGoalPanel()->SetTrackBoardLayer(pcBoard); }

CTrackHUDGoalPanel* CTrackHUDMainMenu::GetGoalPanel() const { return m_pcPlaying->GetGoalPanel(); }

// --- screen steps --------------------------------------------------------------------------------

void CTrackHUDMainMenu::PrepareToPlay() {
    // The mode is read from the track data at each screen step and not kept here, so m_nGameMode
    // must be set before this call and stay the same until the round is over.
    const K_GAME_MODE mode = m_pcTrackUserData->m_nGameMode;
    m_pcPlaying->PrepareToPlay(mode);
    // The game-over panel names the same mode.
    m_pcGameOver->PrepareToPlay(mode);
    m_pcTitle->setVisible(false);
    m_pcPlaying->setVisible(true);
    m_pcGameOver->setVisible(false);
}

void CTrackHUDMainMenu::PerformPlaying() { m_pcPlaying->PerformPlaying(m_pcTrackUserData->m_nGameMode); }

void CTrackHUDMainMenu::DisplayResumedRound() { m_pcPlaying->DisplayResumedRound(m_pcTrackUserData->m_nGameMode); }

// The playing layer is not hidden here: its boxes fade out through HideForGameOver, the callback
// handed over in initHUD. Both layers can therefore be visible at once, which is why OnKeyPause
// checks the game-over layer too.
void CTrackHUDMainMenu::DisplayGameOver(const SRoundResult& result) {
    m_pcGameOver->DisplayGameOver(result);
    m_pcTitle->setVisible(false);
    m_pcGameOver->setVisible(true);
}

void CTrackHUDMainMenu::DisplayTitleScreen() {
    // The playing layer first drops its dimming and lifts any pause still in force, so the title
    // does not start over a paused scene.
    m_pcPlaying->DisplayTitleScreen();
    m_pcTitle->setVisible(true);
    m_pcPlaying->setVisible(false);
    m_pcGameOver->setVisible(false);
    m_pcTitle->DisplayTitleScreen();
}

// --- the board's calls ---------------------------------------------------------------------------

void CTrackHUDMainMenu::DestroyContent() { GetGoalPanel()->DestroyContent(); }
void CTrackHUDMainMenu::PokeScoreDisplay(int score) { m_pcPlaying->PokeScoreDisplay(score); }
void CTrackHUDMainMenu::PokeMoveDisplay(int moves) { m_pcPlaying->PokeMoveDisplay(moves); }
void CTrackHUDMainMenu::PokeGoalTimeDisplay(int seconds) { GetGoalPanel()->PokeGoalTimeDisplay(seconds); }
void CTrackHUDMainMenu::PokeGoalTimeFlash() { GetGoalPanel()->PokeGoalTimeFlash(); }

void CTrackHUDMainMenu::PokeGoalAddTime(const Vec2& position, int seconds, float scale) {
    GetGoalPanel()->PokeGoalAddTime(position, seconds, scale);
}

void CTrackHUDMainMenu::PokeGoalBonus(int points) { GetGoalPanel()->PokeGoalBonus(points); }

void CTrackHUDMainMenu::PokeGoalBonusDouble() {
    // The board's numbers doubled: the bar bursts and the score shows the new sum.
    GetGoalPanel()->PokeGoalBonusDouble();
    // The new sum is not passed in but read from the active data, so the caller must have stored
    // the doubled score before this call.
    m_pcPlaying->PokeScoreDisplay(m_pcTrackUserData->m_sActiveData.GetScore());
}

bool CTrackHUDMainMenu::PokeGoalOrder(SBeadEntity* bead, CTrackBoardLayer* board) {
    return GetGoalPanel()->PokeGoalOrder(bead, board);
}

// A round goes to two places: the goal panel gets every round, and the playing layer decides by
// mode and number whether its banner shows.
void CTrackHUDMainMenu::GoalContentPokeRound(int round, bool final) {
    GetGoalPanel()->GoalContentPokeRound(round, final);
    m_pcPlaying->PokeRound(m_pcTrackUserData->m_nGameMode, round);
}
void CTrackHUDMainMenu::GoalContentPanelRefresh(bool immediate) { GetGoalPanel()->GoalContentPanelRefresh(immediate); }
void CTrackHUDMainMenu::GoalContentPanelDefrag() { GetGoalPanel()->GoalContentPanelDefrag(); }
void CTrackHUDMainMenu::GoalContentPokeGameFinish() { GetGoalPanel()->GoalContentPokeGameFinish(); }
void CTrackHUDMainMenu::GoalContentPokeGameTimeUp() { GetGoalPanel()->GoalContentPokeGameTimeUp(); }

void CTrackHUDMainMenu::GoalContentAssignMoveTimeDuration(int slots, float& out) {
    GetGoalPanel()->GoalContentAssignMoveTimeDuration(slots, out);
}

void CTrackHUDMainMenu::GoalContentPokeText(const char* mainPicture, const char* glowPicture, float y,
                                            float highlightScale, const Color3B& colour) {
    GetGoalPanel()->GoalContentPokeText(mainPicture, glowPicture, y, highlightScale, colour);
}

void CTrackHUDMainMenu::GoalContentRefreshSfx() { GetGoalPanel()->GoalContentRefreshSfx(); }

void CTrackHUDMainMenu::TutorialActionDisplayRelaxMode1() { GetGoalPanel()->TutorialActionDisplayRelaxMode1(); }
void CTrackHUDMainMenu::TutorialActionDisplayRelaxMode2() { GetGoalPanel()->TutorialActionDisplayRelaxMode2(); }
void CTrackHUDMainMenu::TutorialActionDisplayLinkerMode() { GetGoalPanel()->TutorialActionDisplayLinkerMode(); }

// --- pause and exit -----------------------------------------------------------------------

void CTrackHUDMainMenu::SetButtonPause(bool bPaused, bool bQuiet) { m_pcPlaying->SetButtonPause(bPaused, bQuiet); }
void CTrackHUDMainMenu::MCB_PlayExit(Ref* sender) { m_pcPlaying->MCB_PlayExit(sender); }
void CTrackHUDMainMenu::BroadcastPauseIfNeeded() { m_pcPlaying->BroadcastPauseIfNeeded(); }
void CTrackHUDMainMenu::BroadcastResumeIfNeeded() { m_pcPlaying->BroadcastResumeIfNeeded(); }
bool CTrackHUDMainMenu::IsPaused() const { return m_pcPlaying->IsPaused(); }

void CTrackHUDMainMenu::OnKeyPause() {
    // Not on the title or game-over screens.
    if (!m_pcPlaying->isVisible() || m_pcGameOver->isVisible()) return;
    // The playing layer has further conditions of its own, such as a hidden or disabled pause
    // button.
    m_pcPlaying->OnKeyPause();
}

// Pauses this node, its direct children and the direct children of the overlay, then the goal
// panel's effects through their own call.
void CTrackHUDMainMenu::BroadcastPause() {
    pause();
    ForEachChild(this, &Node::pause);
    ForEachChild(m_pcHUDOverlay, &Node::pause);
    GetGoalPanel()->PauseEffects();
    // This comes last so that none of the pauses above can stop the underlay again. SetButtonPause
    // starts its darkening fade before it asks the scene to pause, and that fade has to finish
    // while the rest stands still.
    m_pcPlaying->KeepUnderlayRunning();
}

// Mirrors BroadcastPause step by step; a node group added to one must be added to the other, or it
// stays frozen after a pause. The underlay needs no step here, as it was kept running.
void CTrackHUDMainMenu::BroadcastResume() {
    resume();
    ForEachChild(this, &Node::resume);
    ForEachChild(m_pcHUDOverlay, &Node::resume);
    GetGoalPanel()->ResumeEffects();
}
