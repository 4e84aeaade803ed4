// The real host and game with a person's fingers scripted in: the fingers
// go into the director's input queue, where the window's would, as a
// player would move them: a tap on a mode plate of the title (Relay, or the
// one VELMO_SCRIPT_PLATE names: relax, linker, relay), the first tap
// on the board, then drags from cell to cell each time the board waits for
// one, and a stray second finger now and then. Where to touch is read off
// the screen as it stands, but what is recorded is only where and when the
// fingers went, so the replay test can play the run back on the plain host.
#include <cstdlib>  // getenv
#include <memory>
#include <string>
#include <vector>

#include "ApplicationDelegate.h"
#include "Host.h"
#include "board_layer/TrackBoardLayer.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "shell/AppDelegate.h"
#include "shell/TransitionHelper.h"
#include "tutorial/TutorialManager.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

struct SDrag {
    int fromX, fromY, toX, toY;
};

const SDrag DRAGS[] = {{0, 0, 2, 0}, {3, 3, 3, 1}, {1, 2, 2, 2}, {0, 3, 0, 1}, {2, 1, 3, 2}, {1, 0, 1, 3}};
constexpr int DRAG_STEPS = 6;

class CFingerScript {
public:
    void Frame() {
        if (m_nWait > 0) {
            --m_nWait;
            return;
        }
        if (!m_vecLift.empty()) {
            Push(TouchPhase::Ended, 0, m_vecLift.back());
            m_vecLift.clear();
            return;
        }
        CTrackScene* scene = dynamic_cast<CTrackScene*>(CTransitionHelper::getInstance()->GetCurrentSceneChild());
        CTrackHUDMainMenu* hud = scene ? scene->GetTrackHUDMainMenu() : nullptr;
        CTrackBoardLayer* board = scene ? scene->GetTrackBoardLayer() : nullptr;
        if (!hud || !board) return;
        switch (m_nStep) {
            case 0:  // the plate, once the title is up (a first run's welcome tapped away)
                if (!hud->GetTitleRoot()->isVisible() || scene->GetTransitionCover()->isVisible()) return;
                if (CTutorialManager::sharedInstance()->GetPhase() == TUTORIAL_PHASE_WELCOME) {
                    Tap(Vec2(4.f, 4.f));
                    Next(0, 10);
                    return;
                }
                Tap(Centre(Plate(*hud)));
                Next(1, 0);
                return;
            case 1:  // the round is shown: the first touch starts it
                if (scene->GetTransitionCover()->isVisible()) return;
                Next(2, 20);
                return;
            case 2:
                Tap(board->convertToWorldSpace(board->GetCellCentre(1, 1)));
                Next(3, 0);
                return;
            default:
                DragStep(*board);
                return;
        }
    }

private:
    void Next(int nStep, int nWait) {
        m_nStep = nStep;
        m_nWait = nWait;
    }

    static Node* Plate(const CTrackHUDMainMenu& hud) {
        const char* plate = std::getenv("VELMO_SCRIPT_PLATE");
        const std::string name = plate ? plate : "relay";
        if (name == "relax") return hud.GetTitleRoot()->GetRelaxButton();
        if (name == "linker") return hud.GetTitleRoot()->GetLinkerButton();
        return hud.GetTitleRoot()->GetRelayButton();
    }

    static Vec2 Centre(Node* node) {
        const Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    }

    static void Push(TouchPhase phase, int finger, const Vec2& glPoint) {
        Director* director = Director::getInstance();
        director->getInputQueue()->pushTouch(phase, finger, director->convertToUI(glPoint));
    }

    void Tap(const Vec2& glPoint) {
        Push(TouchPhase::Began, 0, glPoint);
        m_vecLift.push_back(glPoint);
    }

    void DragStep(CTrackBoardLayer& board) {
        if (m_nDrag >= static_cast<int>(sizeof DRAGS / sizeof DRAGS[0])) return;
        const SDrag& drag = DRAGS[m_nDrag];
        const auto at = [&board, &drag](float t) {
            const Vec2 a = board.GetCellCentre(drag.fromX, drag.fromY), b = board.GetCellCentre(drag.toX, drag.toY);
            return board.convertToWorldSpace(a + (b - a) * t);
        };
        if (m_nDragStep == 0) {
            if (board.Rules().GetBoardState() != BOARD_STATE_WAIT_INPUT) return;
            Push(TouchPhase::Began, 0, at(0.f));
        } else if (m_nDragStep <= DRAG_STEPS) {
            Push(TouchPhase::Moved, 0, at(static_cast<float>(m_nDragStep) / DRAG_STEPS));
            // A second finger lands mid-drag on odd drags, and goes again.
            if (m_nDrag % 2 == 1 && m_nDragStep == 2) Push(TouchPhase::Began, 1, at(0.5f) + Vec2(3.f, 40.f));
            if (m_nDrag % 2 == 1 && m_nDragStep == 4) Push(TouchPhase::Cancelled, 1, at(0.5f) + Vec2(3.f, 40.f));
        } else {
            Push(TouchPhase::Ended, 0, at(1.f));
            m_nDragStep = 0;
            ++m_nDrag;
            m_nWait = 10;
            return;
        }
        ++m_nDragStep;
        m_nWait = 1;
    }

    int m_nStep = 0;
    int m_nWait = 0;
    int m_nDrag = 0;
    int m_nDragStep = 0;
    std::vector<Vec2> m_vecLift;
};

class CScriptedDelegate : public CAppDelegate {
public:
    bool applicationDidFinishLaunching() override {
        if (!CAppDelegate::applicationDidFinishLaunching()) return false;
        Director::getInstance()->getScheduler()->scheduleUpdate(this, [this](float) { m_cScript.Frame(); });
        return true;
    }

private:
    CFingerScript m_cScript;
};

}  // namespace

std::unique_ptr<Application> createApplicationDelegate() { return std::make_unique<CScriptedDelegate>(); }

int main(int argc, char** argv) { return runHost(argc, argv); }
