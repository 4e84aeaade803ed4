#include "engine/platform/sdl/SdlAudioDevice.h"

#include "engine/base/Log.h"
#include "engine/base/SharedModule.h"
#include "engine/platform/sdl/audio/SdlAudioModule.h"

namespace engine {

std::unique_ptr<AudioDevice> openSdlAudioDevice() {
    static const auto open = reinterpret_cast<SdlAudioOpen>(findModuleEntry(SDL_AUDIO_MODULE, SDL_AUDIO_ENTRY));
    if (!open) {
        log("AudioEngine: no SDL2_mixer module; playing nothing");
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(open([](const char* line) { log("%s", line); }));
}

}  // namespace engine
