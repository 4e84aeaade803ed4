/*
 * Plays the game by feeding touches to the engine's input queue, and can show the same kind of
 * suggestion as a moving glove. CAutoplayDriver::Step runs once a frame: it sends queued touches
 * first, then counts down the wait, and only then looks at the screen and queues a tap or a drag.
 * SuggestedFingerPath serves both uses, as Drag turns its points into touches and ShowDragHint
 * turns them into sprite moves. Those points are in the space of the board layer's parent, and
 * ToView converts them before they become touches.
 */
#include "Autoplay.h"

#include <vector>

#include "FindTrackScene.h"
#include "app/AppDataAccessHelper.h"
#include "autoplay/FingerPath.h"
#include "board_layer/TrackBoardLayer.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scene/TrackHUDGameOver.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDPlaying.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "ui/Glove.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

constexpr int TOUCH_ID = 1;
constexpr int FRAMES_PER_FINGER_TURN = 4;  // moves between two turns of the finger path
constexpr int FRAMES_AFTER_TAP = 30;       // for the screen to answer a tap
constexpr float HINT_MOVE_TIME = 1.6f;     // then it fades: two seconds in all
constexpr float HINT_FADE_TIME = 0.4f;
constexpr int HINT_TAG = 0x48494e54;
constexpr int HINT_Z_ORDER = 1000;  // over the board and its dragged bead

// A node can be visible itself yet sit under a hidden parent, so the whole chain up to the root is
// checked. Null counts as shown, so callers test for it first.
bool IsShown(const Node* pNode) {
    for (; pNode != nullptr; pNode = pNode->getParent()) {
        if (!pNode->isVisible()) {
            return false;
        }
    }
    return true;
}

// Goes from the node's own space to world space and then to the view coordinates in which touches
// are queued.
Vec2 ToView(const Node& node, const Vec2& local) {
    return Director::getInstance()->convertToUI(node.convertToWorldSpace(local));
}

// The finger path of the player's drag for the board now on screen, in the
// space of the board layer's parent, where touches are read; false when
// the board does not wait for a drag.
bool SuggestedFingerPath(CAutoPlayer& player, SPlayerDrag& drag, CTrackBoardLayer*& pLayer,
                         std::vector<Vec2>& vecPoints) {
    CTrackScene* pScene = FindTrackScene(Director::getInstance()->getRunningScene());
    const CTrackUserData* pModel = CAppDataAccessHelper::m_pcTrackUserData;
    // Set before the checks, so pLayer may be null or not ready when the result is false; use it
    // only after true.
    pLayer = pScene != nullptr ? pScene->GetTrackBoardLayer() : nullptr;
    if (pLayer == nullptr || pModel == nullptr || pModel->m_bTitleScreen || !pLayer->Rules().IsPlaying() ||
        pLayer->Rules().GetBoardState() != BOARD_STATE_WAIT_INPUT || pLayer->getParent() == nullptr) {
        return false;
    }
    if (!player.ChooseDrag(ReadBoardView(*pModel), drag)) {
        return false;
    }
    const SBoardGeometry geometry = {pLayer->GetCellWidth(), pLayer->GetCellHeight(), pLayer->GetBoardLeft(),
                                     pLayer->GetBoardBottom()};
    std::vector<SBoardPosition> vecTurns;
    MakeFingerPath(geometry, drag.vecCells, vecTurns);
    vecPoints.clear();
    for (const SBoardPosition& turn : vecTurns) {
        // The turns are relative to the layer, so its position is added: a turn at (5, 5) in a
        // layer at (10, 20) becomes (15, 25).
        vecPoints.push_back(pLayer->getPosition() + Vec2(turn.x, turn.y));
    }
    return !vecPoints.empty();
}

}  // namespace

K_GAME_MODE AutoplayModeNamed(const std::string& name) {
    return name == "relax" ? GAME_MODE_02 : name == "linker" ? GAME_MODE_03 : GAME_MODE_01;
}

void ShowDragHint() {
    // Kept between key presses and separate from the driver's own player.
    static CAutoPlayer s_cPlayer;
    SPlayerDrag drag;
    CTrackBoardLayer* pLayer = nullptr;
    std::vector<Vec2> vecPoints;
    if (!SuggestedFingerPath(s_cPlayer, drag, pLayer, vecPoints)) {
        return;
    }
    Node* pParent = pLayer->getParent();
    // A new hint replaces one still moving. This comes after the path is found, so a key press
    // while the board is busy leaves the running hint alone.
    pParent->removeChildByTag(HINT_TAG);
    Sprite* pGlove = CreateGlove();  // its fingertip on the path, as in the tutorial
    if (pGlove == nullptr) {
        return;
    }
    pGlove->setPosition(vecPoints.front());
    pParent->addChild(pGlove, HINT_Z_ORDER, HINT_TAG);
    std::vector<FiniteTimeAction*> vecSteps;
    // Each stretch gets an equal share of the time whatever its length: five points make four
    // moves of 0.4 s. With a single point the divisor is 1, and the glove only fades.
    const float fStep = HINT_MOVE_TIME / static_cast<float>(vecPoints.size() > 1 ? vecPoints.size() - 1 : 1);
    for (size_t i = 1; i < vecPoints.size(); ++i) {
        vecSteps.push_back(MoveTo::create(fStep, vecPoints[i]));
    }
    vecSteps.push_back(FadeOut::create(HINT_FADE_TIME));
    // Must stay last, as it takes the glove off its parent once the fade is done.
    vecSteps.push_back(RemoveSelf::create());
    pGlove->runAction(Sequence::createWithList(vecSteps));
}

void CAutoplayDriver::Start() {
    // The lambda keeps a bare this, so Stop() has to run before the driver is destroyed.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, [this](float) { Step(); });
}

void CAutoplayDriver::Stop() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

// Down, one empty frame and up take three frames. Step drains the queue before it counts m_nWait,
// so 33 frames pass before it looks at the screen again.
void CAutoplayDriver::Tap(const Vec2& viewPoint) {
    m_queSteps.push_back({static_cast<int>(TouchPhase::Began), viewPoint});
    m_queSteps.push_back({-1, viewPoint});
    m_queSteps.push_back({static_cast<int>(TouchPhase::Ended), viewPoint});
    m_nWait = FRAMES_AFTER_TAP;
}

bool CAutoplayDriver::TapButton(Node* pButton) {
    // Nothing is queued and no wait is set for a missing or hidden button, so Step simply tries
    // again on the next frame.
    if (pButton == nullptr || !IsShown(pButton)) {
        return false;
    }
    const Size& size = pButton->getContentSize();
    Tap(ToView(*pButton, Vec2(size.width / 2.f, size.height / 2.f)));
    return true;
}

// Sets no wait: once the finger is up, the board's own state tells Step when the next drag may
// start.
void CAutoplayDriver::Drag() {
    CTrackBoardLayer* pLayer = nullptr;
    std::vector<Vec2> vecPoints;
    if (!SuggestedFingerPath(m_cPlayer, m_sDrag, pLayer, vecPoints)) {
        return;
    }
    const Node& parent = *pLayer->getParent();
    m_queSteps.push_back({static_cast<int>(TouchPhase::Began), ToView(parent, vecPoints.front())});
    for (size_t i = 1; i < vecPoints.size(); ++i) {
        // Each stretch is cut into four moves at t = 0.25, 0.5, 0.75 and 1, so the finger lands
        // exactly on every turn. A path of three points takes 10 frames: one down, eight moves and
        // one up.
        for (int k = 1; k <= FRAMES_PER_FINGER_TURN; ++k) {
            const float t = static_cast<float>(k) / FRAMES_PER_FINGER_TURN;
            m_queSteps.push_back({static_cast<int>(TouchPhase::Moved),
                                  ToView(parent, vecPoints[i - 1] + (vecPoints[i] - vecPoints[i - 1]) * t)});
        }
    }
    m_queSteps.push_back({static_cast<int>(TouchPhase::Ended), ToView(parent, vecPoints.back())});
}

void CAutoplayDriver::Step() {
    // One step a frame, and no look at the screen until the queue is empty; otherwise a second
    // gesture could be queued behind an unfinished one.
    if (!m_queSteps.empty()) {
        const STouchStep step = m_queSteps.front();
        m_queSteps.pop_front();
        // A phase of -1 uses up its frame without sending anything.
        if (step.nPhase >= 0) {
            Director::getInstance()->getInputQueue()->pushTouch(static_cast<TouchPhase>(step.nPhase), TOUCH_ID,
                                                                step.point);
        }
        return;
    }
    if (m_nWait > 0) {
        --m_nWait;
        return;
    }
    CTrackScene* pScene = FindTrackScene(Director::getInstance()->getRunningScene());
    const CTrackUserData* pModel = CAppDataAccessHelper::m_pcTrackUserData;
    if (pScene == nullptr || pModel == nullptr || pScene->GetTrackHUDMainMenu() == nullptr) {
        return;
    }
    CTrackHUDMainMenu& hud = *pScene->GetTrackHUDMainMenu();
    if (pModel->m_bTitleScreen) {
        // The casts give the three buttons one common type, which the conditional needs. A mode
        // that is neither GAME_MODE_02 nor GAME_MODE_03 takes the relay button.
        TapButton(m_nMode == GAME_MODE_02   ? static_cast<Node*>(hud.GetTitleRoot()->GetRelaxButton())
                  : m_nMode == GAME_MODE_03 ? static_cast<Node*>(hud.GetTitleRoot()->GetLinkerButton())
                                            : static_cast<Node*>(hud.GetTitleRoot()->GetRelayButton()));
        return;
    }
    // The layer may exist while hidden, so its presence alone doesn't mean the round is over.
    if (hud.GetGameOverLayer() != nullptr && IsShown(hud.GetGameOverLayer())) {
        TapButton(hud.GetGameOverLayer()->GetRetryButton());
        return;
    }
    if (hud.GetPlayingLayer()->IsButtonPaused()) {
        // A reopened round waits behind the pause button.
        TapButton(hud.GetPlayingLayer()->GetPauseButton());
        return;
    }
    CTrackBoardLayer* pLayer = pScene->GetTrackBoardLayer();
    // While the model holds another mode than the one asked for, the board is left alone.
    if (pLayer == nullptr || pModel->m_nGameMode != m_nMode) {
        return;
    }
    const CTrackBoardRules& rules = pLayer->Rules();
    // The second test keeps a finished round from being tapped as a fresh one before its game over
    // layer shows.
    if (!rules.IsPlaying() && !rules.IsGameOverTriggered()) {
        // The first touch of a fresh board starts the round.
        const Size& size = pLayer->getContentSize();
        Tap(ToView(*pLayer, Vec2(size.width / 2.f, size.height / 2.f)));
        return;
    }
    if (rules.IsPlaying() && rules.GetBoardState() == BOARD_STATE_WAIT_INPUT) {
        Drag();
    }
}
