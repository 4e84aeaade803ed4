/*
 * Drives the application from the browser's animation-frame callback, with one static PageRun
 * carrying the view, lifecycle and clock from one call to the next. runInPage fills that record
 * and launches before it registers runAnimationFrame, which uses the pointers unchecked. Each
 * callback polls first, then handles a restored context, then either skips or runs and times one
 * frame.
 */
#include "engine/platform/web/WebRunner.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/ContextLoss.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Lifecycle.h"
#include "engine/platform/web/WebGLView.h"

namespace engine {

namespace {

// Long stalls (a background tab's throttled frames) must not teleport the game.
constexpr double kMaxFrameTime = 0.25;
// Enough for a few minutes of frames; older ones are dropped.
constexpr size_t kKeptFrameTimes = 1 << 15;

struct PageRun {
    Application* application = nullptr;
    WebGLView* view = nullptr;
    std::unique_ptr<Lifecycle> lifecycle;
    PageRunOptions options;
    double last = 0.0;
    std::vector<float> frameMilliseconds;
};

PageRun& pageRun() {
    static PageRun run;
    return run;
}

void runAnimationFrame() {
    PageRun& run = pageRun();
    Director* director = Director::getInstance();
    const double frameStart = run.view->getElapsedSeconds();
    run.view->pollEvents(*director->getInputQueue(), *run.lifecycle);
    // Handled before the test below, so that test sees the context as it stands after the rebuild.
    if (run.view->takeContextRestored()) {
        run.application->onResumeBeforeGLContextRestored();
        if (run.view->recreateContext()) {
            restoreAfterGLContextLoss(*run.view, *run.application);
        } else {
            log("GLView: no WebGL context after the restore");
        }
    }
    if (!director->isAnimating() || run.view->isContextLost()) {
        // Moving the clock on while idle keeps the pause out of the next step: after ten idle
        // seconds the first frame gets only the time since the last callback.
        run.last = frameStart;
        return;
    }
    float dt = Director::FIXED_STEP;
    if (!run.options.fixedStep) dt = static_cast<float>(std::min(frameStart - run.last, kMaxFrameTime));
    run.last = frameStart;
    director->runFrame(dt);
    run.view->swapBuffers();
    // A full list is emptied whole, so after 32768 frames the statistics start again from one
    // entry.
    if (run.frameMilliseconds.size() == kKeptFrameTimes) run.frameMilliseconds.clear();
    run.frameMilliseconds.push_back(static_cast<float>((run.view->getElapsedSeconds() - frameStart) * 1000.0));
}

}  // namespace

bool runInPage(Application& application, const PageRunOptions& options) {
    PageRun& run = pageRun();
    Director* director = Director::getInstance();
    application.initGLContextAttributes();
    if (!director->getOpenGLView()) director->setOpenGLView(GLView::create("Velmo"));
    run.view = dynamic_cast<WebGLView*>(director->getOpenGLView());
    if (!run.view) {
        log("page: no WebGL view to run in");
        return false;
    }
    run.application = &application;
    run.options = options;
    run.lifecycle = std::make_unique<Lifecycle>(application);
    if (!run.lifecycle->launch()) {
        log("page: the application did not launch");
        return false;
    }
    // Read after launch, so loading time is not counted in the first frame's step.
    run.last = run.view->getElapsedSeconds();
    // 0 frames a second: the browser's animation frames set the pace.
    emscripten_set_main_loop(runAnimationFrame, 0, false);
    return true;
}

const std::vector<float>& pageFrameMilliseconds() { return pageRun().frameMilliseconds; }

}  // namespace engine
