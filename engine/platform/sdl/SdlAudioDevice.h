// The SDL2_mixer audio device, opened from its shared module (audio/) on
// the audio engine's first sound, so that a launch loads none of the mixer's
// libraries. A missing module is logged and answered with no device: the
// game goes on silent.
#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

std::unique_ptr<AudioDevice> openSdlAudioDevice();
// Loads the module and its libraries on a worker, so that the first open
// finds them loaded (AudioEngine::setDeviceFactory's prepareAhead).
void loadSdlAudioModuleAhead();

}  // namespace engine
