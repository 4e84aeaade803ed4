/*
 * Encodes small generated pictures to PNG and decodes them again, then feeds damaged bytes to the
 * decoder. A round trip must give back the same RGBA bytes, or alpha 255 where the file was
 * written without alpha. A refused input must return false, leave the output empty and write to
 * the log.
 */
#include "engine/render/PngCodec.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using namespace engine;

namespace {
std::vector<uint8_t> checker(int w, int h) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 40);
            p[1] = uint8_t(y * 30);
            p[2] = (x + y) % 2 ? 255 : 0;
            // Alpha differs by column and stays below 255 at the widths used here (at most 60 + 7
            // * 20 = 200), so a lost alpha channel cannot go unnoticed.
            p[3] = uint8_t(60 + x * 20);
        }
    }
    return rgba;
}
}  // namespace

TEST(PngCodec, RoundTripsWithAndWithoutAlpha) {
    const std::vector<uint8_t> pixels = checker(5, 3);
    std::vector<uint8_t> png, back;
    int w = 0, h = 0;
    ASSERT_TRUE(encodePng(pixels.data(), 5, 3, true, png));
    ASSERT_TRUE(decodePng(png.data(), png.size(), back, w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(back, pixels);

    ASSERT_TRUE(encodePng(pixels.data(), 5, 3, false, png));
    // Byte 25 follows the 8-byte signature, 8 bytes of chunk length and type, width, height and
    // bit depth: 8 + 8 + 4 + 4 + 1.
    EXPECT_EQ(png[25], 2) << "colour type RGB, no alpha channel in the file";
    ASSERT_TRUE(decodePng(png.data(), png.size(), back, w, h));
    for (size_t i = 0; i < pixels.size(); i += 4) {
        EXPECT_EQ(back[i], pixels[i]);
        EXPECT_EQ(back[i + 1], pixels[i + 1]);
        EXPECT_EQ(back[i + 2], pixels[i + 2]);
        EXPECT_EQ(back[i + 3], 255);
    }
}

TEST(PngCodec, RejectsMalformedBytesWithALogLine) {
    const std::vector<uint8_t> pixels = checker(8, 8);
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(pixels.data(), 8, 8, true, png));
    std::vector<uint8_t> flipped = png;
    flipped[png.size() / 2] ^= 0xFF;  // breaks the IDAT checksum
    // The closing IEND chunk takes 12 bytes, so cutting 20 off the end also removes the last 8
    // bytes of the chunk before it.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"not a PNG", {'h', 'e', 'l', 'l', 'o', 0, 1, 2, 3, 4}},
        {"signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"cut in the pixels", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() - 20))},
        {"corrupt pixel chunk", flipped},
    };
    for (const auto& [name, bytes] : cases) {
        engine_test::LogCapture log;
        std::vector<uint8_t> out;
        int w = 0, h = 0;
        EXPECT_FALSE(decodePng(bytes.data(), bytes.size(), out, w, h)) << name;
        EXPECT_TRUE(out.empty()) << name;
        EXPECT_FALSE(log.empty()) << name;
    }
}
