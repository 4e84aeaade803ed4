// The board layer's frame during a scripted Linker round at 720 x 1280 on
// the offscreen GLES2 view: a finger drags a bead onto a neighbour whenever
// the board waits, and each fixed-step frame (input, actions, the board's
// update, drawing, and a glFinish so the software GL's work is paid too) is
// timed. Rounds restart when they end. Counters: the median and the 99th
// percentile of a frame in ms, draw calls per frame (mean and max) and the
// renderer's fill in screens (mean). Each repetition opens its own view.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/AppDataAccessHelper.h"
#include "app/ScreenGeometry.h"
#include "app/UserData.h"
#include "board_layer/TrackBoardLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/sdl/SdlGLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "shell/TransitionHelper.h"
#include "support/RenderedAssets.h"

namespace {

using namespace engine;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Drags one bead to its right (or up from the last column) whenever the
// board waits: three frames of input, then the board settles by itself.
class CScriptedFinger {
public:
    explicit CScriptedFinger(CTrackBoardLayer* pBoard) : m_pBoard(pBoard) {}
    void BeforeFrame() {
        InputQueue* pQueue = Director::getInstance()->getInputQueue();
        switch (m_nStep) {
            case 0:
                if (m_pBoard->GetBoardState() != BOARD_STATE_WAIT_INPUT) return;
                m_nX = m_nMove % 4;
                m_nY = (m_nMove / 4) % 4;
                ++m_nMove;
                pQueue->pushTouch(TouchPhase::Began, 0, At(m_nX, m_nY));
                break;
            case 1:
                pQueue->pushTouch(TouchPhase::Moved, 0, m_nX < 3 ? At(m_nX + 1, m_nY) : At(m_nX, (m_nY + 1) % 4));
                break;
            default:
                pQueue->pushTouch(TouchPhase::Ended, 0, At(m_nX, m_nY));
                m_nStep = -1;
                break;
        }
        ++m_nStep;
    }

private:
    Vec2 At(int x, int y) const {
        return Director::getInstance()->convertToUI(m_pBoard->getPosition() + m_pBoard->GetCellCentre(x, y));
    }
    CTrackBoardLayer* m_pBoard;
    int m_nStep = 0;
    int m_nMove = 0;
    int m_nX = 0;
    int m_nY = 0;
};

void StartRound(CTrackBoardLayer* pBoard, CTrackUserData* pModel, int64_t nSeconds) {
    setFixedWallClock({nSeconds, 0});
    pModel->m_nGameMode = GAME_MODE_03;
    pModel->m_bTitleScreen = false;
    pBoard->PrepareToPlay();
    pBoard->PerformPlaying();
}

void BM_BoardLayerLinkerFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine_test::searchGeneratedAssets();
    Director* director = Director::getInstance();
    director->reset();
    std::unique_ptr<SdlGLView> view = SdlGLView::open("bench", kWidth, kHeight, true);
    if (!view) {
        state.SkipWithError("no GLES2 context");
        return;
    }
    Renderer* renderer = view->getRenderer();
    director->setOpenGLView(std::move(view));
    Application::getInstance()->setContentScaleFactor(ComputeContentScaleFactor(kWidth, kHeight));
    CUserData userData;
    CAppDataAccessHelper::Establish(nullptr, nullptr, &userData, nullptr);
    CTransitionHelper::getInstance()->Establish();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    CTrackBoardLayer* board = CTrackBoardLayer::createTrackBoardLayer(
        Rect(kWidth / 2.f, kHeight / 2.f, float(kWidth), float(kHeight)), false, nullptr);
    if (board == nullptr) {
        state.SkipWithError("no board (assets missing? set VELMO_ASSET_DIR)");
        return;
    }
    scene->addChild(board);
    CTrackUserData* model = userData.GetTrackUserData();
    int64_t seconds = 1800000000;
    StartRound(board, model, seconds);
    CScriptedFinger finger(board);

    std::vector<double> frameMs;
    frameMs.reserve(1 << 16);
    double drawCalls = 0.0;
    int maxDrawCalls = 0;
    double fill = 0.0;
    for (auto _ : state) {
        if (board->GetBoardState() == BOARD_STATE_GAME_OVER) {
            state.PauseTiming();
            StartRound(board, model, ++seconds);
            state.ResumeTiming();
        }
        finger.BeforeFrame();
        const auto start = std::chrono::steady_clock::now();
        director->stepFixedFrame();
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        drawCalls += renderer->getDrawCallCount();
        maxDrawCalls = std::max(maxDrawCalls, renderer->getDrawCallCount());
        fill += renderer->getFilledScreens();
    }
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
        state.counters["median_ms"] = frameMs[frameMs.size() / 2];
        state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
        state.counters["draw_calls"] = drawCalls / static_cast<double>(frameMs.size());
        state.counters["draw_calls_max"] = maxDrawCalls;
        state.counters["fill"] = fill / static_cast<double>(frameMs.size());
    }
    director->reset();
    AutoreleasePool::current().clear();
    CTransitionHelper::purgeInstance();
    CAppDataAccessHelper::Establish(nullptr, nullptr, nullptr, nullptr);
    model->DestroyContent();
    clearFixedWallClock();
}
BENCHMARK(BM_BoardLayerLinkerFrame)->Iterations(6000)->Unit(benchmark::kMillisecond);

}  // namespace
