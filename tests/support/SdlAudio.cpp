/*
 * Hands the audio engine two SDL functions: the device opener and the loader run ahead.
 */
#include "support/SdlAudio.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/sdl/SdlAudioDevice.h"

namespace engine_test {

void useSdlAudioDevice() {
    engine::AudioEngine::setDeviceFactory(engine::openSdlAudioDevice, engine::loadSdlAudioModuleAhead);
}

}  // namespace engine_test
