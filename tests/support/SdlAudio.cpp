/*
 * Installs a factory that opens a new SDL audio device each time it is called.
 */
#include "support/SdlAudio.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/sdl/SdlAudioDevice.h"

namespace engine_test {

void useSdlAudioDevice() {
    engine::AudioEngine::setDeviceFactory(
        [] { return std::unique_ptr<engine::AudioDevice>(engine::SdlAudioDevice::open()); });
}

}  // namespace engine_test
