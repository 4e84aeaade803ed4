/*
 * Carries one run of the game from the command line to an exit status. runHost parses the options,
 * settles screen size and file locations, lets RunRecording adjust the run, installs the SDL
 * backends, and only then creates the application and hands control to runApplication. The key
 * observer, the last-frame dumps and the optional autoplay driver and analyser are set up
 * beforehand and act during the run. Failures before the run return at once; later ones only turn
 * the status to 1, so the remaining outputs are still attempted.
 */
#include "Host.h"

#include <SDL.h>  // the display's bounds, to fit the window

#include <cerrno>
#include <cstdio>
#include <cstdlib>  // getenv, setenv
#include <cstring>  // strerror

#include "Analyse.h"
#include "ApplicationDelegate.h"
#include "Autoplay.h"
#include "CommandLine.h"
#include "DesktopKeys.h"
#include "Inspector.h"
#include "RunRecording.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/ApplicationRunner.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlGLView.h"
#include "engine/platform/sdl/SdlTextInput.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/storage/FileUtils.h"

using namespace engine;

namespace {

bool prepareFiles(const HostOptions& options) {
    FileUtils* files = FileUtils::getInstance();
    files->setApplicationName("velmo");
    if (!options.dataDir.empty()) {
        // Running without saves would lose the player's progress unseen.
        if (!files->createDirectory(options.dataDir)) {
            // errno is copied first, before another library call can overwrite it.
            const int reason = errno;
            std::fprintf(stderr, "velmo: cannot create data directory %s: %s\n", options.dataDir.c_str(),
                         std::strerror(reason));
            return false;
        }
        files->setWritablePath(options.dataDir);
    }
    const char* assets = std::getenv("VELMO_ASSET_DIR");
    // An empty VELMO_ASSET_DIR counts as unset and gives the built-in default.
    files->addSearchPath(assets && *assets ? assets : VELMO_DEFAULT_ASSET_DIR);
    // No home means no private folder for the saves.
    if (files->getWritablePath().empty()) {
        std::fprintf(stderr, "velmo: no home folder to keep saves in; set HOME or pass --data-dir DIR\n");
        return false;
    }
    return true;
}

// The usable height of the first display in points, or 0 when SDL cannot say.
int displayHeight() {
    // Video is started just for this question and released again. SDL counts the starts of a
    // subsystem, so this pair does not disturb another user of it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    SDL_Rect usable{};
    const int height = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? usable.h : 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return height;
}

// The director gets a bare pointer to textInput, so the caller must keep it alive until
// removeBackends() clears it. Size and visibility are copied into the view factory, which
// therefore does not depend on options when it is called later.
void installBackends(const HostOptions& options, SdlTextInput& textInput) {
    const int width = options.width, height = options.height;
    const bool hidden = options.headless;
    GLView::setFactory([width, height, hidden](const std::string& title, const GLContextAttributes& attributes) {
        return std::unique_ptr<GLView>(SdlGLView::open(title, width, height, hidden, attributes));
    });
    AudioEngine::setDeviceFactory(openSdlAudioDevice, loadSdlAudioModuleAhead);
    Director::getInstance()->setTextInput(&textInput);
}

// Undoes installBackends(); the audio engine is ended before its device factory is taken away.
void removeBackends() {
    AudioEngine::end();
    AudioEngine::setDeviceFactory(nullptr);
    GLView::setFactory(nullptr);
    Director::getInstance()->setTextInput(nullptr);
}

bool writeScreenshot(const std::string& path, const RunResult& result) {
    // There is a last frame only if the run was told to keep one, which runHost does through
    // keepLastFrame when a screenshot path is given.
    if (result.hasLastFrame && savePixelsAsPng(path, result.lastFrame, result.width, result.height, false)) {
        log("screenshot written to %s", path.c_str());
        return true;
    }
    log("no screenshot written to %s", path.c_str());
    return false;
}

}  // namespace

int runHost(int argc, const char* const* argv) {
    HostOptions options;
    std::string error;
    if (!parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "velmo: %s\n%s\n", error.c_str(), HOST_USAGE);
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", HOST_USAGE);
        return 0;
    }
    engine::setLogDebugEnabled(options.debugLog);
    // SDL reads this variable when its video subsystem starts, so it is set before the host starts
    // any video. The 1 replaces a value already in the environment.
    if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!options.headless) fitWindowToDisplay(options, displayHeight());
    if (!options.analyse.empty() && !options.sizeGiven) {
        // The analysis plays on the recording's own screen.
        Replay recorded;
        // A file that cannot be read just leaves the size as it was at this point.
        if (readReplayFile(options.analyse, recorded, error)) {
            options.width = static_cast<int>(recorded.width);
            options.height = static_cast<int>(recorded.height);
        }
    }
    if (!prepareFiles(options)) return 1;
    RunOptions run;
    run.title = "Velmo";
    run.frames = options.frames;
    run.fixedStep = options.fixedStep;
    // A person plays a recorded run in a window: at the pace they see.
    run.paceFixedSteps = !options.record.empty() && !options.headless;
    run.loseContextAt = options.loseContextAtFrame;
    run.keepLastFrame = !options.screenshot.empty();
    RunRecording recording;
    // begin() may set the run's length, so run.frames is final only from here on; the analyser
    // below is built from it.
    if (!recording.begin(options, run, error)) {
        std::fprintf(stderr, "velmo: %s\n", error.c_str());
        return 1;
    }

    SdlTextInput textInput;
    installBackends(options, textInput);
    std::unique_ptr<Application> application = createApplicationDelegate();
    if (!options.language.empty()) application->setLanguageOverride(options.language);

    bool dumpsWritten = true;
    // Each writer stands to the left of &&, so the board dump is still written after a failed
    // scene dump, while a single failure is enough to leave dumpsWritten false.
    run.atLastFrame = [&options, &dumpsWritten] {
        if (!options.dumpScene.empty()) dumpsWritten = writeSceneDump(options.dumpScene) && dumpsWritten;
        if (!options.dumpBoard.empty()) dumpsWritten = writeBoardDump(options.dumpBoard) && dumpsWritten;
    };
    Director::getInstance()->setKeyObserver([](KeyCode key, bool pressed) {
        if (key == KeyCode::F12 && pressed) writeTimeStampedDumps();
        MapDesktopKey(key, pressed);
    });
    // The game seeds its generator from the clock: a pinned clock, a pinned game.
    if (options.seedGiven) setFixedWallClock(WallTime{options.seed, 0});
    std::unique_ptr<CAutoplayDriver> autoplay;
    if (!options.autoplay.empty()) {
        autoplay = std::make_unique<CAutoplayDriver>(AutoplayModeNamed(options.autoplay));
        autoplay->Start();
    }
    std::unique_ptr<CDragAnalyser> analyser;
    if (!options.analyse.empty()) {
        analyser = std::make_unique<CDragAnalyser>(run.frames);
        analyser->Start();
    }
    const RunResult result = runApplication(*application, run);
    if (autoplay) autoplay->Stop();
    bool analysisWritten = true;
    if (analyser) {
        analyser->Stop();
        std::fputs(analyser->Table().c_str(), stdout);
        if (!options.jsonPath.empty()) analysisWritten = analyser->WriteJson(options.jsonPath);
    }
    if (options.seedGiven) clearFixedWallClock();
    Director::getInstance()->setKeyObserver(nullptr);

    int status = result.viewOpened && result.launched && dumpsWritten && analysisWritten ? 0 : 1;
    // Called whatever the status is, because it also unpins the clock. It gets the number of
    // frames really run, which may differ from the number asked for.
    if (!recording.end(result.frames, error)) {
        std::fprintf(stderr, "velmo: %s\n", error.c_str());
        status = 1;
    }
    if (!options.screenshot.empty() && !writeScreenshot(options.screenshot, result)) status = 1;
    // The application is destroyed while the backends are still in place, so its teardown does not
    // run without them.
    application.reset();
    removeBackends();
    log("ran %u frames", result.frames);
    return status;
}
