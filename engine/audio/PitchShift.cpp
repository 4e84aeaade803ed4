// Linear interpolation between neighbouring frames; good enough for the short
// sound effects and allocation happens once per pitch, not per play.
#include "engine/audio/PitchShift.h"

#include <cmath>

namespace engine {

std::vector<int16_t> pitchShift(const int16_t* in, size_t frames, int channels, float pitch) {
    std::vector<int16_t> out;
    if (frames == 0 || channels <= 0 || !(pitch > 0.f)) return out;
    const size_t outFrames = static_cast<size_t>(std::ceil(static_cast<double>(frames) / pitch));
    out.resize(outFrames * static_cast<size_t>(channels));
    for (size_t f = 0; f < outFrames; ++f) {
        const double pos = static_cast<double>(f) * pitch;
        size_t i0 = static_cast<size_t>(pos);
        if (i0 >= frames) i0 = frames - 1;  // rounding at the very end
        const size_t i1 = i0 + 1 < frames ? i0 + 1 : frames - 1;
        const double t = pos - static_cast<double>(i0);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i0 * channels + c];
            const double b = in[i1 * channels + c];
            out[f * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

}  // namespace engine
