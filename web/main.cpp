// velmo in a page: the game on the browser's backends (engine/platform/web)
// with the host's options that make sense there, from the page's query
// string (index.html turns ?lang=ja&seed=7&autoplay=linker into arguments).
// The data directory is IndexedDB's, mounted and loaded before the launch;
// the assets are the generator's, packed beside the wasm under /assets.
// The page reaches the running game through the exports at the end.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>

#include "Autoplay.h"
#include "CommandLine.h"
#include "Inspector.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/web/WebAudioDevice.h"
#include "engine/platform/web/WebGLView.h"
#include "engine/platform/web/WebRunner.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/platform/web/WebTextInput.h"
#include "engine/storage/FileUtils.h"
#include "shell/AppDelegate.h"

using namespace engine;

namespace {

// IndexedDB keeps this folder; the game's cache goes beside its files.
constexpr const char* kPersistentFolder = "/velmo";
constexpr const char* kWritablePath = "/velmo/files/";
constexpr const char* kAssetPath = "/assets/";
// The dumps the page asks for are written here, in memory only.
constexpr const char* kSceneDump = "/tmp/velmo-scene.json";
constexpr const char* kBoardDump = "/tmp/velmo-board.json";

struct Page {
    HostOptions options;
    std::unique_ptr<WebTextInput> textInput;
    std::unique_ptr<Application> application;
    std::unique_ptr<CAutoplayDriver> autoplay;
};

Page& page() {
    static Page p;
    return p;
}

void installBackends() {
    GLView::setFactory([](const std::string&, const GLContextAttributes& attributes) {
        return std::unique_ptr<GLView>(WebGLView::open("#canvas", attributes));
    });
    AudioEngine::setDeviceFactory([] { return std::unique_ptr<AudioDevice>(WebAudioDevice::open()); });
    page().textInput = std::make_unique<WebTextInput>();
    Director::getInstance()->setTextInput(page().textInput.get());
}

void tellPage(const char* state) {
    EM_ASM(
        {
            if (Module.onVelmoState) Module.onVelmoState(UTF8ToString($0));
        },
        state);
}

void start(bool) {
    Page& p = page();
    FileUtils* files = FileUtils::getInstance();
    files->setApplicationName("velmo");
    files->createDirectory(kWritablePath);
    files->setWritablePath(kWritablePath);
    files->addSearchPath(kAssetPath);
    installBackends();
    p.application = std::make_unique<CAppDelegate>();
    if (!p.options.language.empty()) p.application->setLanguageOverride(p.options.language);
    // The game seeds its generator from the clock: a pinned clock, a pinned game.
    if (p.options.seedGiven) setFixedWallClock(WallTime{p.options.seed, 0});
    if (!p.options.autoplay.empty()) {
        p.autoplay = std::make_unique<CAutoplayDriver>(AutoplayModeNamed(p.options.autoplay));
        p.autoplay->Start();
    }
    PageRunOptions run;
    run.fixedStep = p.options.fixedStep;
    if (!runInPage(*p.application, run)) {
        tellPage("failed");
        return;
    }
    tellPage("running");
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!parseCommandLine(argc, argv, page().options, error)) {
        std::fprintf(stderr, "velmo: %s\n", error.c_str());
        tellPage("failed");
        return 1;
    }
    mountPersistentFolder(kPersistentFolder, &start);
    return 0;  // the page goes on: storage, then the frames, call back
}

// The exports the page and its tests call.
extern "C" {

// The scene's or the board's JSON (docs/dumps.md) in a file the page reads;
// null when it cannot be written.
EMSCRIPTEN_KEEPALIVE const char* velmo_dump_scene() { return writeSceneDump(kSceneDump) ? kSceneDump : nullptr; }
EMSCRIPTEN_KEEPALIVE const char* velmo_dump_board() { return writeBoardDump(kBoardDump) ? kBoardDump : nullptr; }

EMSCRIPTEN_KEEPALIVE unsigned velmo_frames() { return Director::getInstance()->getTotalFrames(); }

// Each frame's work in milliseconds, oldest first; count gets how many.
EMSCRIPTEN_KEEPALIVE const float* velmo_frame_times(int* count) {
    const std::vector<float>& times = pageFrameMilliseconds();
    *count = static_cast<int>(times.size());
    return times.data();
}
}
