// The host's audio backend for tests that play sound as the game does: the
// SDL2_mixer device, which the tests' environment puts on SDL's dummy
// driver (no sound card needed). The audio engine made next uses it.
#pragma once

namespace engine_test {

void useSdlAudioDevice();

}  // namespace engine_test
