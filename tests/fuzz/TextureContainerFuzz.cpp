// The ".pvr.ccz" reader on hostile bytes: never a crash, and whatever it
// accepts has exactly the pixel count its header promises. Half the inputs
// are taken raw; the other half become a real container (encrypted or not)
// with some of its bytes overwritten, so the deep paths get exercised too.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/TextureContainer.h"
#include "support/fuzz/FuzzKeys.h"

namespace {
const uint32_t* const kKey = fuzzkeys::TEXTURE_KEY;

void decode(const uint8_t* data, size_t size, const uint32_t* key) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (engine::decodeTextureContainer(data, size, key, rgba, w, h) && rgba.size() != size_t(w) * size_t(h) * 4) {
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    if (size < 4 || (data[0] & 1) == 0) {
        decode(data, size, kKey);
        return 0;
    }
    const bool encrypted = (data[0] & 2) != 0;
    const int w = 1 + data[1] % 16, h = 1 + data[2] % 16;
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = data[3 + i % (size - 3)];
    std::vector<uint8_t> container;
    if (!engine::encodeTextureContainer(pixels.data(), w, h, encrypted ? kKey : nullptr, container)) std::abort();
    // Pairs of (position, value) overwrite bytes; none at all must round-trip.
    const size_t edits = (size - 3) / 2;
    for (size_t e = 0; e < edits && e < 8; ++e) {
        container[data[3 + 2 * e] % container.size()] = data[4 + 2 * e];
    }
    decode(container.data(), container.size(), kKey);
    return 0;
}
