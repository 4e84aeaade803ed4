// PNG decoding on hostile bytes: never a crash, accepted pictures are whole.
// Inputs whose first byte has its top bit set (as a PNG's signature has) go
// to the decoder whole; the others become a real PNG with bytes overwritten.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/PngCodec.h"

namespace {
void decode(const uint8_t* data, size_t size) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (engine::decodePng(data, size, rgba, w, h) && rgba.size() != size_t(w) * size_t(h) * 4) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    if (size < 4 || (data[0] & 0x80) != 0) {
        decode(data, size);
        return 0;
    }
    const int w = 1 + data[1] % 16, h = 1 + data[2] % 16;
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = data[3 + i % (size - 3)];
    std::vector<uint8_t> png;
    if (!engine::encodePng(pixels.data(), w, h, (data[0] & 2) != 0, png)) std::abort();
    const size_t edits = (size - 3) / 3;
    for (size_t e = 0; e < edits && e < 6; ++e) {
        const size_t at = (size_t(data[3 + 3 * e]) << 8 | data[4 + 3 * e]) % png.size();
        png[at] = data[5 + 3 * e];
    }
    decode(png.data(), png.size());
    return 0;
}
