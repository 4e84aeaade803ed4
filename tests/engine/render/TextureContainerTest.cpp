/*
 * Encodes small patterned images as texture containers, with or without kKey, and checks that
 * decoding gives them back and that bad input is refused. The patches and checks rely on one
 * layout: magic at byte 0, version at 4, flags at 5, width at 8, height at 12, compressed length
 * at 16, checksum at 20 and the stream from 24. If a field moves, the offsets here must move with
 * it.
 */
#include "engine/render/TextureContainer.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/LogCapture.h"

using namespace engine;

namespace {

const uint32_t kKey[4] = {0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};

// Varies all four channels, so a lost or altered byte shows in the comparison. Values wrap at 256:
// byte 40 is 280 + 3 = 283, stored as 27.
std::vector<uint8_t> gradient(int w, int h) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 7 + i / 13);
    return rgba;
}

// Writes v low byte first, as the header stores its words: 1 << 20 becomes 00 00 10 00. Four bytes
// must exist from at onwards.
void putWord(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes[at + size_t(k)] = uint8_t(v >> (8 * k));
}

}  // namespace

TEST(TextureContainer, RoundTripsPlainAndEncrypted) {
    // 1x1 gives a zlib stream short enough to exercise the 8-byte padding.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {3, 5}, {64, 32}}) {
        const std::vector<uint8_t> pixels = gradient(w, h);
        for (const uint32_t* key : {static_cast<const uint32_t*>(nullptr), kKey}) {
            std::vector<uint8_t> container;
            ASSERT_TRUE(encodeTextureContainer(pixels.data(), w, h, key, container));
            std::vector<uint8_t> back;
            int bw = 0, bh = 0;
            ASSERT_TRUE(decodeTextureContainer(container.data(), container.size(), key, back, bw, bh));
            EXPECT_EQ(bw, w);
            EXPECT_EQ(bh, h);
            EXPECT_EQ(back, pixels);
        }
    }
}

// The header says whether the pixels are premultiplied (bit 1 of byte 5);
// the pixels come back as they went in either way.
TEST(TextureContainer, CarriesWhetherThePixelsArePremultiplied) {
    const std::vector<uint8_t> pixels = gradient(4, 4);
    for (const uint32_t* key : {static_cast<const uint32_t*>(nullptr), kKey}) {
        for (bool premultiplied : {false, true}) {
            std::vector<uint8_t> container;
            ASSERT_TRUE(encodeTextureContainer(pixels.data(), 4, 4, key, container, premultiplied));
            // The mask leaves out bit 0, which marks encryption, so the same check serves both
            // keys.
            EXPECT_EQ((container[5] & 2) != 0, premultiplied);
            std::vector<uint8_t> back;
            int w = 0, h = 0;
            // Starts as the wrong answer, so a decoder that never wrote the flag would fail below.
            bool said = !premultiplied;
            ASSERT_TRUE(decodeTextureContainer(container.data(), container.size(), key, back, w, h, &said));
            EXPECT_EQ(said, premultiplied);
            EXPECT_EQ(back, pixels);
        }
    }
}

TEST(TextureContainer, EncryptionHidesTheStream) {
    const std::vector<uint8_t> pixels = gradient(16, 16);
    std::vector<uint8_t> plain, secret;
    ASSERT_TRUE(encodeTextureContainer(pixels.data(), 16, 16, nullptr, plain));
    ASSERT_TRUE(encodeTextureContainer(pixels.data(), 16, 16, kKey, secret));
    EXPECT_EQ(secret[5], 1);
    // A zlib stream starts 0x78; the enciphered one must not give that away.
    EXPECT_EQ(plain[24], 0x78);
    EXPECT_NE(std::vector<uint8_t>(plain.begin() + 24, plain.begin() + 32),
              std::vector<uint8_t>(secret.begin() + 24, secret.begin() + 32));
}

TEST(TextureContainer, RejectsBadKeysAndMalformedBytesWithALogLine) {
    const std::vector<uint8_t> pixels = gradient(8, 8);
    std::vector<uint8_t> plain, secret;
    ASSERT_TRUE(encodeTextureContainer(pixels.data(), 8, 8, nullptr, plain));
    ASSERT_TRUE(encodeTextureContainer(pixels.data(), 8, 8, kKey, secret));
    // One bit away from kKey, in the last word, so a decoder that ignored that word would be
    // caught.
    const uint32_t wrongKey[4] = {kKey[0], kKey[1], kKey[2], kKey[3] ^ 1u};

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const uint32_t* key;
    };
    // Takes the bytes by value, so each edit starts from the good container and leaves it intact
    // for the next case.
    auto edited = [](std::vector<uint8_t> bytes, const std::function<void(std::vector<uint8_t>&)>& edit) {
        edit(bytes);
        return bytes;
    };
    // The false length 0xFFFFFFF0 plus the 24-byte header wraps to 8 in 32 bits, which a careless
    // bounds check would accept. A width of 4 is valid by itself and fails only because the stream
    // holds 8 x 8 x 4 = 256 bytes, not 128.
    const std::vector<Case> cases = {
        {"empty", {}, nullptr},
        {"header only, cut short", std::vector<uint8_t>(plain.begin(), plain.begin() + 20), nullptr},
        {"payload cut short", std::vector<uint8_t>(plain.begin(), plain.end() - 1), nullptr},
        {"trailing byte", edited(plain, [](auto& b) { b.push_back(0); }), nullptr},
        {"bad magic", edited(plain, [](auto& b) { b[0] = 'X'; }), nullptr},
        {"unknown version", edited(plain, [](auto& b) { b[4] = 2; }), nullptr},
        {"unknown flag", edited(plain, [](auto& b) { b[5] = 4; }), nullptr},
        {"zero width", edited(plain, [](auto& b) { putWord(b, 8, 0); }), nullptr},
        {"huge height", edited(plain, [](auto& b) { putWord(b, 12, 1u << 20); }), nullptr},
        {"width disagrees with stream", edited(plain, [](auto& b) { putWord(b, 8, 4); }), nullptr},
        {"flipped pixel byte in stream", edited(plain, [](auto& b) { b[b.size() - 6] ^= 0x10; }), nullptr},
        {"checksum wrong", edited(plain, [](auto& b) { b[20] ^= 1; }), nullptr},
        {"compressed length lies", edited(plain, [](auto& b) { putWord(b, 16, 0xFFFFFFF0u); }), nullptr},
        {"encrypted, no key", secret, nullptr},
        {"encrypted, wrong key", secret, wrongKey},
    };
    for (const Case& c : cases) {
        engine_test::LogCapture log;
        // Holds old bytes on purpose: a failed decode must empty the output, not leave what the
        // caller had.
        std::vector<uint8_t> out = {1, 2, 3};
        int w = -1, h = -1;
        EXPECT_FALSE(decodeTextureContainer(c.bytes.data(), c.bytes.size(), c.key, out, w, h)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
        EXPECT_FALSE(log.empty()) << c.name;
    }
}

TEST(TextureContainer, WriterRefusesBadSizes) {
    const std::vector<uint8_t> pixels = gradient(2, 2);
    std::vector<uint8_t> out;
    engine_test::LogCapture log;
    EXPECT_FALSE(encodeTextureContainer(pixels.data(), 0, 2, nullptr, out));
    // This size would need 72,000 bytes where pixels holds 16, so it must be refused before the
    // pixels are read.
    EXPECT_FALSE(encodeTextureContainer(pixels.data(), 2, 9000, nullptr, out));
    EXPECT_FALSE(encodeTextureContainer(nullptr, 2, 2, nullptr, out));
    EXPECT_TRUE(out.empty());
}
