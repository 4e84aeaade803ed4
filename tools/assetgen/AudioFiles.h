// Audio file encoders: 16-bit mono PCM WAV for the effects and MP3 (through
// LAME, no tags, so the bytes depend only on the samples) for the music.
#pragma once

#include <cstdint>
#include <vector>

#include "Catalogue.h"

namespace assetgen {

std::vector<uint8_t> encodeWav(const Samples& samples);
// Empty when the encoder fails.
std::vector<uint8_t> encodeMp3(const Samples& samples, int kilobitsPerSecond);

}  // namespace assetgen
