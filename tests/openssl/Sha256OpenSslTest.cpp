// Our digest and MAC against OpenSSL's, for random messages of random
// lengths fed in random pieces, and random keys on both sides of the block;
// each on the portable block code and on the SHA extensions (where the CPU
// has none, the portable code twice).
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <random>
#include <string>
#include <vector>

#include "persistence/HmacSha256.h"
#include "persistence/Sha256.h"
#include "support/persistence/Sha256PathsFixture.h"

namespace {

std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t size) {
    std::vector<uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    return bytes;
}

// Feeds message to update in pieces of random sizes.
template <class Update>
void FeedInPieces(std::mt19937& rng, const std::vector<uint8_t>& message, Update update) {
    size_t done = 0;
    while (done < message.size()) {
        const size_t piece = std::min<size_t>(rng() % 150, message.size() - done);
        update(message.data() + done, static_cast<uint32_t>(piece));
        done += piece;
    }
}

class Sha256AgainstOpenSsl : public Sha256PathsFixture {};
class HmacSha256AgainstOpenSsl : public Sha256PathsFixture {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothPaths, Sha256AgainstOpenSsl, ::testing::Bool(), Sha256PathName);
INSTANTIATE_TEST_SUITE_P(BothPaths, HmacSha256AgainstOpenSsl, ::testing::Bool(), Sha256PathName);

TEST_P(Sha256AgainstOpenSsl, RandomMessages) {
    std::mt19937 rng(180);
    for (int run = 0; run < 2000; ++run) {
        const std::vector<uint8_t> message = RandomBytes(rng, rng() % (run < 1000 ? 300 : 5000));
        CSha256 ours;
        FeedInPieces(rng, message, [&](const uint8_t* p, uint32_t n) { ours.Update(p, n); });
        uint8_t got[32];
        ours.End(got);
        uint8_t want[32];
        SHA256(message.data(), message.size(), want);
        ASSERT_EQ(std::vector<uint8_t>(got, got + 32), std::vector<uint8_t>(want, want + 32))
            << "length " << message.size();
    }
}

TEST_P(HmacSha256AgainstOpenSsl, RandomKeysAndMessages) {
    std::mt19937 rng(4231);
    for (int run = 0; run < 2000; ++run) {
        const std::vector<uint8_t> key = RandomBytes(rng, rng() % 200);
        const std::vector<uint8_t> message = RandomBytes(rng, rng() % 3000);
        CHmacSha256 ours;
        ours.Begin(key.data(), static_cast<uint32_t>(key.size()));
        FeedInPieces(rng, message, [&](const uint8_t* p, uint32_t n) { ours.Update(p, n); });
        uint8_t got[32];
        ours.End(got);
        uint8_t want[32];
        unsigned int wantLength = 0;
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), want, &wantLength);
        ASSERT_EQ(wantLength, 32u);
        ASSERT_EQ(std::vector<uint8_t>(got, got + 32), std::vector<uint8_t>(want, want + 32))
            << "key " << key.size() << " message " << message.size();
    }
}

// A 32-bit byte count would get the length field wrong from 512 MiB on.
TEST_P(Sha256AgainstOpenSsl, MessagesOf512MiBAndMore) {
    const std::vector<uint8_t> piece(1 << 20, 0x5A);
    CSha256 ours;
    EVP_MD_CTX* theirs = EVP_MD_CTX_new();
    ASSERT_EQ(EVP_DigestInit_ex(theirs, EVP_sha256(), nullptr), 1);
    for (int i = 0; i < 513; ++i) {
        ours.Update(piece.data(), static_cast<uint32_t>(piece.size()));
        EVP_DigestUpdate(theirs, piece.data(), piece.size());
    }
    uint8_t got[32];
    uint8_t want[32];
    unsigned int wantLength = 0;
    ours.End(got);
    EVP_DigestFinal_ex(theirs, want, &wantLength);
    EVP_MD_CTX_free(theirs);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 32), std::vector<uint8_t>(want, want + 32));
}
