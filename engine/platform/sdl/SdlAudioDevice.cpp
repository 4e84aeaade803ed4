/*
 * Finds the mixer's entry point in a shared module and opens an audio device through it. One
 * cached lookup serves both the optional preloading worker and the open itself, so an open that
 * arrives while the worker is still loading waits for that result instead of loading twice.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/SharedModule.h"
#include "engine/platform/sdl/audio/SdlAudioModule.h"

namespace engine {

namespace {

// Looked up once, from whichever thread comes first; the other waits.
SdlAudioOpen moduleEntry() {
    // A null result is kept too: a missing module is not looked for again.
    static const auto open = reinterpret_cast<SdlAudioOpen>(findModuleEntry(SDL_AUDIO_MODULE, SDL_AUDIO_ENTRY));
    return open;
}

// The worker of loadSdlAudioModuleAhead, joined before the process ends.
struct AheadLoader {
    std::mutex mutex;
    std::thread worker;
    ~AheadLoader() {
        if (worker.joinable()) worker.join();
    }
};

AheadLoader& aheadLoader() {
    static AheadLoader loader;
    return loader;
}

}  // namespace

void loadSdlAudioModuleAhead() {
    AheadLoader& loader = aheadLoader();
    std::lock_guard<std::mutex> lock(loader.mutex);
    // The worker stays joinable after its lambda returns, so further calls start no second one.
    if (!loader.worker.joinable()) loader.worker = std::thread([] { moduleEntry(); });
}

std::unique_ptr<AudioDevice> openSdlAudioDevice() {
    const SdlAudioOpen open = moduleEntry();
    if (!open) {
        log("AudioEngine: no SDL2_mixer module; playing nothing");
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(open([](const char* line) { log("%s", line); }));
}

}  // namespace engine
