// How much memory the picture readers commit for what they are given: a
// header alone must not buy a picture's worth. A small file that claims
// 8192 x 8192 (256 MiB of RGBA) is refused for the few bytes it holds.
#include <gtest/gtest.h>
#include <zlib.h>  // crc32, to re-seal a patched PNG header

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureContainer.h"
#include "support/engine/AllocationMeter.h"

using namespace engine;

namespace {

constexpr size_t kMiB = 1024 * 1024;

void putBigEndian(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i));
}

void putLittleEndian(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

std::vector<uint8_t> pixels(int w, int h, bool noisy) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 0);
    uint32_t state = 1;
    if (noisy)
        for (auto& b : rgba) b = uint8_t((state = state * 1103515245u + 12345u) >> 24);
    return rgba;
}

// A real PNG whose header is rewritten to claim a size, its CRC made good.
std::vector<uint8_t> pngClaiming(int w, int h, bool noisy, uint32_t claimedW, uint32_t claimedH) {
    std::vector<uint8_t> png;
    const std::vector<uint8_t> rgba = pixels(w, h, noisy);
    encodePng(rgba.data(), w, h, true, png);
    putBigEndian(&png[16], claimedW);
    putBigEndian(&png[20], claimedH);
    putBigEndian(&png[29], uint32_t(crc32(0, &png[12], 17)));  // over "IHDR" and its 13 bytes
    return png;
}

std::vector<uint8_t> containerClaiming(int w, int h, uint32_t claimedW, uint32_t claimedH) {
    std::vector<uint8_t> container;
    const std::vector<uint8_t> rgba = pixels(w, h, false);
    encodeTextureContainer(rgba.data(), w, h, nullptr, container);
    putLittleEndian(&container[8], claimedW);
    putLittleEndian(&container[12], claimedH);
    return container;
}

bool readPng(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    return decodePng(file.data(), file.size(), rgba, w, h);
}

bool readContainer(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    return decodeTextureContainer(file.data(), file.size(), nullptr, rgba, w, h);
}

}  // namespace

TEST(ReaderMemory, PicturesCostWhatTheirDataHoldsNotWhatTheirHeaderClaims) {
    setLogSink([](const std::string&) {});
    // The bare 24-byte header and eight bytes of payload.
    std::vector<uint8_t> bareContainer = containerClaiming(1, 1, 8192, 8192);
    bareContainer.resize(32);
    putLittleEndian(&bareContainer[16], 8);
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::function<bool(const std::vector<uint8_t>&)> read;
        bool accepted;
        size_t maxPeak;
    };
    const Case cases[] = {
        {"1x1 PNG claiming 8192x8192", pngClaiming(1, 1, false, 8192, 8192), readPng, false, kMiB},
        {"64x64 PNG claiming 8192x8192", pngClaiming(64, 64, true, 8192, 8192), readPng, false, kMiB},
        {"honest 1024x1024 PNG", pngClaiming(1024, 1024, true, 1024, 1024), readPng, true, 4 * kMiB + kMiB},
        {"32-byte container claiming 8192x8192", bareContainer, readContainer, false, kMiB},
        {"256x256 container claiming 8192x8192", containerClaiming(256, 256, 8192, 8192), readContainer, false,
         2 * kMiB},
        {"honest 1024x1024 container", containerClaiming(1024, 1024, 1024, 1024), readContainer, true, 2 * 4 * kMiB},
    };
    for (const Case& c : cases) {
        const engine_test::AllocationMeter meter;
        EXPECT_EQ(c.read(c.file), c.accepted) << c.name;
        EXPECT_LE(meter.peakGrowth(), c.maxPeak) << c.name << " (" << c.file.size() << " bytes)";
    }
    setLogSink(nullptr);
}
