// Start-up time, headless on the offscreen driver (Mesa's llvmpipe), cold
// each round: the game from a fresh delegate to the first drawn frame of
// the track scene (view, launch sequence, holders, saved data, atlases,
// boot scene, the switch; fixed-step frames, so the fade costs frames, not
// seconds), beside what a bare SDL2 + GLES2 window costs to get its first
// frame out. The difference is what the game itself adds.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>  // setenv
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/sdl/SdlGLView.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "shell/AppDelegate.h"
#include "shell/TransitionHelper.h"
#include "support/AssetFiles.h"
#include "support/ScratchDirectory.h"

namespace {

using namespace engine;

constexpr int WIDTH = 640;
constexpr int HEIGHT = 960;

void Headless() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

void BM_BareWindowFirstFrame(benchmark::State& state) {
    Headless();
    for (auto _ : state) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) {
            state.SkipWithError("no GLES2 context");
            break;
        }
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        glFinish();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
BENCHMARK(BM_BareWindowFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GameLaunchToTrackScene(benchmark::State& state) {
    Headless();
    ScratchDirectory data;
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(data.path());
    const std::string assets = asset_test::assetDir();
    GLView::setFactory([](const std::string& title, const GLContextAttributes& attributes) {
        return std::unique_ptr<GLView>(SdlGLView::open(title, WIDTH, HEIGHT, true, attributes));
    });
    Director* director = Director::getInstance();
    unsigned frames = 0;
    for (auto _ : state) {
        files->setSearchPaths({assets});
        auto delegate = std::make_unique<CAppDelegate>();
        delegate->initGLContextAttributes();
        director->setOpenGLView(GLView::create("Velmo"));
        if (!director->getOpenGLView() || !delegate->applicationDidFinishLaunching()) {
            state.SkipWithError("the game did not launch");
            break;
        }
        CTransitionHelper* transition = CTransitionHelper::getInstance();
        frames = 0;
        while (transition->GetCurrentScene() != SCENE_TRACK && frames < 600) {
            director->stepFixedFrame();
            ++frames;
        }
        glFinish();

        state.PauseTiming();  // the teardown is no part of a start
        delegate->applicationWillTerminate();
        director->reset();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        director->setOpenGLView(nullptr);
        delegate.reset();
        AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
    GLView::setFactory(nullptr);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_GameLaunchToTrackScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
