// The whole play screen's frame (background, board, HUD with its link bar
// and goal effects) in a Linker round at 720 x 1280 on the offscreen GLES2
// view: the real delegate launched, Linker tapped on the title screen, and
// a finger that drags a bead one cell whenever the board waits. Each
// fixed-step frame (input, actions, updates, drawing, and a glFinish so the
// software GL's work is paid too) is timed; rounds are retried from the
// game-over panel's retry path when they end. Counters: median and 99th
// percentile of a frame in ms, wall and the main thread's CPU (the
// software GL rasterises on threads of its own), draw calls per frame
// (mean and max).
#include <GLES2/gl2.h>
#include <time.h>  // clock_gettime, the main thread's CPU time
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/AppDelegate.h"
#include "app/TransitionHelper.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/sdl/SdlGLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "support/ScratchDirectory.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

using namespace engine;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

void Push(TouchPhase phase, const Vec2& world) {
    Director* director = Director::getInstance();
    director->getInputQueue()->pushTouch(phase, 0, director->convertToUI(world));
}

Vec2 Centre(Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

void BM_PlayScreenLinkerFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ScratchDirectory data;
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(data.path());
    const char* assets = std::getenv("VELMO_ASSET_DIR");
    files->setSearchPaths({assets ? assets : "build/assets"});
    setFixedWallClock({1800000000, 0});
    GLView::setFactory([](const std::string& title, const GLContextAttributes& attributes) {
        return std::unique_ptr<GLView>(SdlGLView::open(title, kWidth, kHeight, true, attributes));
    });
    Director* director = Director::getInstance();
    director->reset();
    auto delegate = std::make_unique<CAppDelegate>();
    delegate->initGLContextAttributes();
    director->setOpenGLView(GLView::create("Velmo"));
    if (!director->getOpenGLView() || !delegate->applicationDidFinishLaunching()) {
        state.SkipWithError("the game did not launch (assets missing? set VELMO_ASSET_DIR)");
        return;
    }
    Renderer* renderer = director->getOpenGLView()->getRenderer();
    CTransitionHelper* transition = CTransitionHelper::getInstance();
    for (int frame = 0; frame < 600 && transition->GetCurrentScene() != SCENE_TRACK; ++frame) {
        director->stepFixedFrame();
    }
    auto* scene = dynamic_cast<CTrackScene*>(transition->GetCurrentSceneChild());
    if (!scene || !scene->GetTrackBoardLayer()) {
        state.SkipWithError("no track scene");
        return;
    }
    CTrackHUDMainMenu* hud = scene->GetTrackHUDMainMenu();
    CTrackBoardLayer* board = scene->GetTrackBoardLayer();
    for (int frame = 0; frame < 30; ++frame) director->stepFixedFrame();
    Push(TouchPhase::Began, Centre(hud->GetLinkerButton()));
    director->stepFixedFrame();
    Push(TouchPhase::Ended, Centre(hud->GetLinkerButton()));
    for (int frame = 0; frame < 60; ++frame) director->stepFixedFrame();

    // A drag of one cell whenever the board waits: down, across, up.
    int step = 0, move = 0;
    Vec2 from, to;
    auto finger = [&] {
        if (step == 0) {
            if (board->GetBoardState() != BOARD_STATE_WAIT_INPUT && board->Rules().m_bPlaying) return;
            const int x = move % 4, y = (move / 4) % 4;
            ++move;
            from = board->convertToWorldSpace(board->GetCellCentre(x, y));
            to = board->convertToWorldSpace(x < 3 ? board->GetCellCentre(x + 1, y) : board->GetCellCentre(x, (y + 1) % 4));
            Push(TouchPhase::Began, from);
        } else if (step == 1) {
            Push(TouchPhase::Moved, to);
        } else {
            Push(TouchPhase::Ended, to);
            step = -1;
        }
        ++step;
    };

    auto threadCpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    };
    std::vector<double> frameMs, cpuMs;
    frameMs.reserve(1 << 16);
    cpuMs.reserve(1 << 16);
    double drawCalls = 0.0;
    int maxDrawCalls = 0;
    for (auto _ : state) {
        if (hud->GetGameOverLayer()->isVisible() && hud->GetRetryButton()->isVisible()) {
            state.PauseTiming();
            scene->TriggerToPlay(GAME_MODE_03);
            for (int frame = 0; frame < 30; ++frame) director->stepFixedFrame();
            state.ResumeTiming();
        }
        finger();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMs();
        director->stepFixedFrame();
        glFinish();
        cpuMs.push_back(threadCpuMs() - cpuStart);
        const auto end = std::chrono::steady_clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        drawCalls += renderer->getDrawCallCount();
        maxDrawCalls = std::max(maxDrawCalls, renderer->getDrawCallCount());
    }
    std::sort(frameMs.begin(), frameMs.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    if (!frameMs.empty()) {
        state.counters["cpu_median_ms"] = cpuMs[cpuMs.size() / 2];
        state.counters["cpu_p99_ms"] = cpuMs[std::min(cpuMs.size() - 1, cpuMs.size() * 99 / 100)];
        state.counters["median_ms"] = frameMs[frameMs.size() / 2];
        state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
        state.counters["draw_calls"] = drawCalls / static_cast<double>(frameMs.size());
        state.counters["draw_calls_max"] = maxDrawCalls;
    }
    delegate->applicationWillTerminate();
    director->reset();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    director->setOpenGLView(nullptr);
    delegate.reset();
    AutoreleasePool::current().clear();
    GLView::setFactory(nullptr);
    clearFixedWallClock();
}
BENCHMARK(BM_PlayScreenLinkerFrame)->Iterations(6000)->Unit(benchmark::kMillisecond);

}  // namespace
