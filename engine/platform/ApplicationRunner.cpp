#include "engine/platform/ApplicationRunner.h"

#include <algorithm>
#include <chrono>
#include <thread>  // sleep_for, for frame pacing

#include "engine/platform/Application.h"
#include "engine/platform/ContextLoss.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Lifecycle.h"

namespace engine {

namespace {

// Long stalls (a debugger, a dragged window) must not teleport the game.
constexpr double kMaxFrameTime = 0.25;

void sleepSeconds(double seconds) {
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Frames until the end; the last one drawn is read back before its swap
// when the end is known by then (a frame count, the back key).
void runFrames(Application& application, GLView& view, Lifecycle& lifecycle, const RunOptions& options,
               RunResult& result) {
    Director* director = Director::getInstance();
    double last = view.getElapsedSeconds();
    while (!director->isEndRequested()) {
        const double frameStart = view.getElapsedSeconds();
        const double interval = application.getAnimationInterval();  // the game may change it
        view.pollEvents(*director->getInputQueue(), lifecycle);
        if (director->isEndRequested()) break;
        if (!director->isAnimating()) {
            sleepSeconds(interval);
            last = view.getElapsedSeconds();
            continue;
        }
        if (options.loseContextAt != 0 && director->getTotalFrames() + 1 == options.loseContextAt) {
            simulateGLContextLoss(view, application);
        }
        float dt = Director::FIXED_STEP;
        if (!options.fixedStep) {
            dt = static_cast<float>(std::min(frameStart - last, kMaxFrameTime));
            last = frameStart;
        }
        if (options.beforeFrame) options.beforeFrame();
        director->runFrame(dt);
        const bool lastFrame =
            director->isEndRequested() || (options.frames != 0 && director->getTotalFrames() >= options.frames);
        if (lastFrame && options.keepLastFrame) result.hasLastFrame = view.readPixels(result.lastFrame);
        view.swapBuffers();
        if (lastFrame) break;
        // The first frame has no pace to keep (it shows a boot picture at
        // most, and the player waits for what follows): the second follows it
        // at once.
        const bool paced = (!options.fixedStep || options.paceFixedSteps) && director->getTotalFrames() > 1;
        if (paced) sleepSeconds(interval - (view.getElapsedSeconds() - frameStart));
    }
    // Ended between frames (the window closed): the scene as it stands is
    // the last frame; draw it once more to read it, the swap having taken it.
    if (options.keepLastFrame && !result.hasLastFrame && director->getTotalFrames() > 0) {
        director->drawScene();
        result.hasLastFrame = view.readPixels(result.lastFrame);
    }
}

}  // namespace

RunResult runApplication(Application& application, const RunOptions& options) {
    RunResult result;
    Director* director = Director::getInstance();
    application.initGLContextAttributes();
    if (!director->getOpenGLView()) {
        application.applicationWillOpenView();
        director->setOpenGLView(GLView::create(options.title));
    }
    GLView* view = director->getOpenGLView();
    if (!view) return result;
    result.viewOpened = true;
    result.width = view->getWidthPixels();
    result.height = view->getHeightPixels();

    Lifecycle lifecycle(application);
    result.launched = lifecycle.launch();
    if (result.launched) {
        runFrames(application, *view, lifecycle, options, result);
        if (options.atLastFrame) options.atLastFrame();
    }
    result.frames = director->getTotalFrames();
    lifecycle.terminate();
    director->reset();
    director->setOpenGLView(nullptr);
    return result;
}

}  // namespace engine
