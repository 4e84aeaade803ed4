// Changes the pitch of 16-bit interleaved samples by resampling them: a pitch
// of 2 plays an octave up in half the time. SDL2_mixer has no pitch control of
// its own, so pitched effects are played from such a resampled copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// frames: samples per channel in `in`. pitch must be above 0.
std::vector<int16_t> pitchShift(const int16_t* in, size_t frames, int channels, float pitch);

}  // namespace engine
