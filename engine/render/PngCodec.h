// PNG to and from RGBA pixels through libpng's simplified API.
// Pixels are 8-bit RGBA with straight alpha, top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Any PNG libpng reads (palette, grey, 16-bit, interlaced) comes out RGBA.
// Pictures wider or higher than 8192 are refused, and so is a header whose
// size the file's compressed data could not hold, before any pixel memory
// is taken. On failure: false, a line in the debug log, rgbaOut empty.
bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& rgbaOut, int& width, int& height);

// Encodes width * height RGBA pixels; withAlpha false writes RGB (the alpha
// channel is dropped). False with a log line on bad sizes.
bool encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, std::vector<uint8_t>& out);

}  // namespace engine
