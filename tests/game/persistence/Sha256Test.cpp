/*
 * Checks SHA-256 and HMAC-SHA-256 against known digests, compared as lowercase hex text so that a
 * failure prints both values readably. The helpers feed a whole message in one Update to a fresh
 * object, then take the result with End. Both suites take a bool parameter, so each test body runs
 * once per value. The piecewise test compares split input only with the one-shot helper, so it
 * relies on the fixed vectors to show that the digest itself is right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/HmacSha256.h"
#include "persistence/Sha256.h"
#include "support/persistence/Sha256PathsFixture.h"

namespace {

// Writes two digits a byte, high half first, so 0xba becomes "ba". The bytes must be unsigned:
// both indexes then stay within 0 to 15.
std::string Hex(const uint8_t* bytes, size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::string Sha256Hex(const std::string& message) {
    CSha256 sha;
    sha.Update(message.data(), static_cast<uint32_t>(message.size()));
    uint8_t digest[32];
    sha.End(digest);
    return Hex(digest, 32);
}

std::string HmacHex(const std::string& key, const std::string& message) {
    CHmacSha256 hmac;
    hmac.Begin(key.data(), static_cast<uint32_t>(key.size()));
    hmac.Update(message.data(), static_cast<uint32_t>(message.size()));
    uint8_t tag[32];
    hmac.End(tag);
    return Hex(tag, 32);
}

// Every case runs on both block paths: the portable code, and the SHA
// extensions (the portable code again on a CPU without them).
class Sha256 : public Sha256PathsFixture {};
class HmacSha256 : public Sha256PathsFixture {};

}  // namespace

// Bool() supplies false and true; without an instantiation gtest has no TEST_P case of the suite
// to run.
INSTANTIATE_TEST_SUITE_P(BothPaths, Sha256, ::testing::Bool(), Sha256PathName);
INSTANTIATE_TEST_SUITE_P(BothPaths, HmacSha256, ::testing::Bool(), Sha256PathName);

TEST_P(Sha256, Fips180Vectors) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes leave too little of a 64-byte block for the marker byte and the 8-byte
    // length, so the padding spills into a second block.
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // Exactly 15625 full blocks, so the padding forms a block of its own.
    EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// The padding changes shape at 56 and 64 bytes; feeding in pieces must not
// matter either.
TEST_P(Sha256, PiecewiseEqualsWholeAroundBlockBorders) {
    std::string message;
    for (int i = 0; i < 300; ++i) message += static_cast<char>('a' + i % 26);
    // 55 is the longest tail that pads within its block (55 + 1 + 8 = 64); 119 and 120 meet the
    // same border one block later.
    for (size_t length : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 300u}) {
        const std::string part = message.substr(0, length);
        // Split 0 makes the first Update empty; at lengths 56, 63 and 119, multiples of 7, the
        // last split makes the second one empty.
        for (size_t split = 0; split <= length; split += 7) {
            CSha256 sha;
            sha.Update(part.data(), static_cast<uint32_t>(split));
            sha.Update(part.data() + split, static_cast<uint32_t>(length - split));
            uint8_t digest[32];
            sha.End(digest);
            EXPECT_EQ(Hex(digest, 32), Sha256Hex(part)) << length << " split " << split;
        }
    }
}

TEST_P(HmacSha256, Rfc4231Vectors) {
    struct Case {
        std::string key;
        std::string data;
        std::string tag;
    };
    std::string key4;
    for (int i = 1; i <= 25; ++i) key4 += static_cast<char>(i);
    // The 131-byte keys exceed the 64-byte block, so HMAC must hash them down before use; the
    // shorter keys are padded instead.
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {key4, std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to "
         "be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) EXPECT_EQ(HmacHex(c.key, c.data), c.tag) << c.data;
    // Case 5 checks a truncated tag: its first 128 bits.
    EXPECT_EQ(HmacHex(std::string(20, '\x0c'), "Test With Truncation").substr(0, 32),
              "a3b6167473100ee06e0c796c2955552b");
}
