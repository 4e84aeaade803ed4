// velmo: the desktop host. Opens the window (or the offscreen driver with
// --headless), runs frames through the director until the window closes,
// the back key quits or --frames runs out, and exits 0 on a clean run.
#include <SDL.h>  // SDL_Delay, for frame pacing

#include <algorithm>
#include <cstdio>
#include <cstdlib>  // getenv, setenv
#include <memory>
#include <vector>

#include "CommandLine.h"
#include "DemoScene.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/storage/FileUtils.h"

using namespace engine;

namespace {

// Long stalls (a debugger, a dragged window) must not teleport the game.
constexpr double kMaxFrameTime = 0.25;

bool prepareFiles(const HostOptions& options) {
    FileUtils* files = FileUtils::getInstance();
    files->setApplicationName("velmo");
    if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
    const char* assets = std::getenv("VELMO_ASSET_DIR");
    files->addSearchPath(assets && *assets ? assets : VELMO_DEFAULT_ASSET_DIR);
    // No home means no private folder for the saves: refuse to play without them.
    if (files->getWritablePath().empty()) {
        std::fprintf(stderr, "velmo: no home folder to keep saves in; set HOME or pass --data-dir DIR\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "velmo: %s\n%s\n", error.c_str(), HOST_USAGE);
        return 2;
    }
    if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);

    Application* application = Application::getInstance();
    if (!options.language.empty()) application->setLanguageOverride(options.language);
    if (!prepareFiles(options)) return 1;

    std::unique_ptr<GLView> view = GLView::open("Velmo", options.width, options.height, options.headless);
    if (!view) return 1;

    Director* director = Director::getInstance();
    director->runWithScene(DemoScene::create());

    std::vector<uint8_t> screenshot;
    bool screenshotTaken = false;
    double last = view->getElapsedSeconds();
    while (!director->isEndRequested() && (options.frames == 0 || director->getTotalFrames() < options.frames)) {
        const double frameStart = view->getElapsedSeconds();
        const double interval = application->getAnimationInterval();  // the game may change it
        view->pollEvents();
        if (!director->isAnimating()) {
            SDL_Delay(static_cast<Uint32>(interval * 1000.0));
            last = view->getElapsedSeconds();
            continue;
        }
        float dt = Director::FIXED_STEP;
        if (!options.fixedStep) {
            dt = static_cast<float>(std::min(frameStart - last, kMaxFrameTime));
            last = frameStart;
        }
        director->runFrame(dt);
        // Kept every frame: the run may end by a key or a closed window.
        if (!options.screenshot.empty()) screenshotTaken = view->readPixels(screenshot);
        view->swapBuffers();
        if (!options.fixedStep) {
            const double spare = interval - (view->getElapsedSeconds() - frameStart);
            if (spare > 0.0) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
        }
    }

    int status = 0;
    if (!options.screenshot.empty()) {
        if (screenshotTaken &&
            savePixelsAsPng(options.screenshot, screenshot, view->getWidthPixels(), view->getHeightPixels(), false)) {
            log("screenshot written to %s", options.screenshot.c_str());
        } else {
            log("no screenshot written to %s", options.screenshot.c_str());
            status = 1;
        }
    }
    const unsigned frames = director->getTotalFrames();
    director->reset();
    view.reset();
    log("ran %u frames", frames);
    return status;
}
