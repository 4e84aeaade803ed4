#include "Autoplay.h"

#include <vector>

#include "app/AppDataAccessHelper.h"
#include "autoplay/FingerPath.h"
#include "board_layer/TrackBoardLayer.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

constexpr int TOUCH_ID = 1;
constexpr int FRAMES_PER_FINGER_TURN = 4;  // moves between two turns of the finger path
constexpr int FRAMES_AFTER_TAP = 30;       // for the screen to answer a tap

CTrackScene* FindTrackScene(Node* pNode) {
    if (pNode == nullptr) {
        return nullptr;
    }
    if (auto* pScene = dynamic_cast<CTrackScene*>(pNode)) {
        return pScene;
    }
    for (Node* pChild : pNode->getChildren()) {
        if (CTrackScene* pScene = FindTrackScene(pChild)) {
            return pScene;
        }
    }
    return nullptr;
}

bool IsShown(const Node* pNode) {
    for (; pNode != nullptr; pNode = pNode->getParent()) {
        if (!pNode->isVisible()) {
            return false;
        }
    }
    return true;
}

Vec2 ToView(const Node& node, const Vec2& local) {
    return Director::getInstance()->convertToUI(node.convertToWorldSpace(local));
}

}  // namespace

void CAutoplayDriver::Start() {
    Director::getInstance()->getScheduler()->scheduleUpdate(this, [this](float) { Step(); });
}

void CAutoplayDriver::Stop() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void CAutoplayDriver::Tap(const Vec2& viewPoint) {
    m_queSteps.push_back({static_cast<int>(TouchPhase::Began), viewPoint});
    m_queSteps.push_back({-1, viewPoint});
    m_queSteps.push_back({static_cast<int>(TouchPhase::Ended), viewPoint});
    m_nWait = FRAMES_AFTER_TAP;
}

bool CAutoplayDriver::TapButton(Node* pButton) {
    if (pButton == nullptr || !IsShown(pButton)) {
        return false;
    }
    const Size& size = pButton->getContentSize();
    Tap(ToView(*pButton, Vec2(size.width / 2.f, size.height / 2.f)));
    return true;
}

void CAutoplayDriver::Drag(CTrackScene& scene) {
    CTrackBoardLayer& layer = *scene.GetTrackBoardLayer();
    const SBoardView view = ReadBoardView(*CAppDataAccessHelper::m_pcTrackUserData);
    if (!m_cPlayer.ChooseDrag(view, m_sDrag)) {
        return;
    }
    const SBoardGeometry geometry = {layer.GetCellWidth(), layer.GetCellHeight(), layer.GetBoardLeft(),
                                     layer.GetBoardBottom()};
    std::vector<SBoardPosition> vecPoints;
    MakeFingerPath(geometry, m_sDrag.vecCells, vecPoints);
    if (vecPoints.empty()) {
        return;
    }
    // The board reads touches in its parent's space, as the layer's own points.
    auto viewPoint = [&layer](const SBoardPosition& point) {
        return ToView(*layer.getParent(), layer.getPosition() + Vec2(point.x, point.y));
    };
    m_queSteps.push_back({static_cast<int>(TouchPhase::Began), viewPoint(vecPoints.front())});
    for (size_t i = 1; i < vecPoints.size(); ++i) {
        for (int k = 1; k <= FRAMES_PER_FINGER_TURN; ++k) {
            const float t = static_cast<float>(k) / FRAMES_PER_FINGER_TURN;
            const SBoardPosition point = {vecPoints[i - 1].x + t * (vecPoints[i].x - vecPoints[i - 1].x),
                                          vecPoints[i - 1].y + t * (vecPoints[i].y - vecPoints[i - 1].y)};
            m_queSteps.push_back({static_cast<int>(TouchPhase::Moved), viewPoint(point)});
        }
    }
    m_queSteps.push_back({static_cast<int>(TouchPhase::Ended), viewPoint(vecPoints.back())});
}

void CAutoplayDriver::Step() {
    if (!m_queSteps.empty()) {
        const STouchStep step = m_queSteps.front();
        m_queSteps.pop_front();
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
        TapButton(m_nMode == GAME_MODE_02   ? static_cast<Node*>(hud.GetRelaxButton())
                  : m_nMode == GAME_MODE_03 ? static_cast<Node*>(hud.GetLinkerButton())
                                            : static_cast<Node*>(hud.GetRelayButton()));
        return;
    }
    if (hud.GetGameOverLayer() != nullptr && IsShown(hud.GetGameOverLayer())) {
        TapButton(hud.GetRetryButton());
        return;
    }
    CTrackBoardLayer* pLayer = pScene->GetTrackBoardLayer();
    if (pLayer == nullptr || pModel->m_nGameMode != m_nMode) {
        return;
    }
    const CTrackBoardRules& rules = pLayer->Rules();
    if (!rules.m_bPlaying && !rules.m_bGameOverTriggered) {
        // The first touch of a fresh board starts the round.
        const Size& size = pLayer->getContentSize();
        Tap(ToView(*pLayer, Vec2(size.width / 2.f, size.height / 2.f)));
        return;
    }
    if (rules.m_bPlaying && rules.m_nBoardState == BOARD_STATE_WAIT_INPUT) {
        Drag(*pScene);
    }
}
