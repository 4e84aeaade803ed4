/*
 * Turns a byte stream of any piece sizes into a SHA-256 digest. Update gathers bytes into 64-byte
 * blocks and End adds the padding; both pass whole blocks to AddChunks, which picks the SHA-NI or
 * the portable code on each call. Both work on the same eight state words, so the choice may
 * change between calls without harming a digest. After End the object needs Begin before it can
 * take a new message.
 */
#include "persistence/Sha256.h"

#include <atomic>
#include <cstring>  // memcpy, memset

#include "persistence/Sha256Ni.h"

namespace {

// Also handed to the SHA-NI code, which loads them four at a time in this order.
const uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// n must be 1 to 31: with 0 the left shift would be by 32, which is undefined. The callers here
// use 2 to 25.
inline uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// The casts come before the shifts because a byte promotes to signed int, where 0x80 << 24 would
// not fit. Bytes 12 34 56 78 (hex) give 0x12345678.
inline uint32_t LoadBigEndian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           static_cast<uint32_t>(p[3]);
}

inline void StoreBigEndian(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// One round, with the eight working variables renamed instead of moved.
#define SHA256_ROUND(a, b, c, d, e, f, g, h, k, w)                                                          \
    do {                                                                                                    \
        const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + (g ^ (e & (f ^ g))) + (k) + (w); \
        const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) | (c & (a | b)));           \
        d += t1;                                                                                            \
        h = t1 + t2;                                                                                        \
    } while (0)

void PortableAddChunks(uint32_t* state, const uint8_t* blocks, uint32_t count) {
    uint32_t w[64];
    for (; count > 0; --count, blocks += CSha256::BLOCK_SIZE) {
        for (int i = 0; i < 16; ++i) w[i] = LoadBigEndian(blocks + 4 * i);
        // Stretches the 16 message words to 64; each new word needs only words up to 16 places
        // back, so one forward pass is enough.
        for (int i = 16; i < 64; ++i) {
            const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        // Each line shifts the variable names by one place, so after eight rounds they line up
        // again. The step and the number of lines must therefore stay at eight.
        for (int i = 0; i < 64; i += 8) {
            SHA256_ROUND(a, b, c, d, e, f, g, h, kRoundConstants[i + 0], w[i + 0]);
            SHA256_ROUND(h, a, b, c, d, e, f, g, kRoundConstants[i + 1], w[i + 1]);
            SHA256_ROUND(g, h, a, b, c, d, e, f, kRoundConstants[i + 2], w[i + 2]);
            SHA256_ROUND(f, g, h, a, b, c, d, e, kRoundConstants[i + 3], w[i + 3]);
            SHA256_ROUND(e, f, g, h, a, b, c, d, kRoundConstants[i + 4], w[i + 4]);
            SHA256_ROUND(d, e, f, g, h, a, b, c, kRoundConstants[i + 5], w[i + 5]);
            SHA256_ROUND(c, d, e, f, g, h, a, b, kRoundConstants[i + 6], w[i + 6]);
            SHA256_ROUND(b, c, d, e, f, g, h, a, kRoundConstants[i + 7], w[i + 7]);
        }
        // The block's result is added to the state it started from, modulo 2^32, and becomes the
        // input of the next block.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

#undef SHA256_ROUND

// Atomic because digests may run on other threads while it is set; relaxed order is enough, as no
// other data is published through it.
std::atomic<bool> g_bPortableOnly{false};

}  // namespace

void CSha256::SetPortableOnly(bool portableOnly) { g_bPortableOnly.store(portableOnly, std::memory_order_relaxed); }

bool CSha256::UsesSha256Ni() {
    // The CPU is asked once, on the first call; the switch is read every time.
    static const bool available = Sha256NiAvailable();
    return available && !g_bPortableOnly.load(std::memory_order_relaxed);
}

void CSha256::Begin() {
    static const uint32_t kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::memcpy(m_anState, kInitial, sizeof m_anState);
    std::memset(m_anBlock, 0, sizeof m_anBlock);
    m_nTotalLength = 0;
    m_nBlockLength = 0;
}

void CSha256::AddChunks(const uint8_t* blocks, uint32_t count) {
    if (UsesSha256Ni()) {
        Sha256NiAddChunks(m_anState, blocks, count, kRoundConstants);
    } else {
        PortableAddChunks(m_anState, blocks, count);
    }
}

void CSha256::Update(const void* data, uint32_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_nTotalLength += length;
    // Tops up a partly filled block first. With 40 bytes held and 100 arriving, 24 complete the
    // block, 64 of the other 76 are hashed directly and 12 are kept.
    if (m_nBlockLength > 0) {
        const uint32_t take = length < BLOCK_SIZE - m_nBlockLength ? length : BLOCK_SIZE - m_nBlockLength;
        std::memcpy(m_anBlock + m_nBlockLength, bytes, take);
        m_nBlockLength += take;
        bytes += take;
        length -= take;
        // Still not full, so all input is stored. A full block is hashed at once, which keeps
        // m_nBlockLength below 64 between calls.
        if (m_nBlockLength < BLOCK_SIZE) return;
        AddChunks(m_anBlock, 1);
        m_nBlockLength = 0;
    }
    const uint32_t whole = length / BLOCK_SIZE;
    // Whole blocks are hashed straight from the caller's memory, without a copy.
    if (whole > 0) AddChunks(bytes, whole);
    bytes += whole * BLOCK_SIZE;
    length -= whole * BLOCK_SIZE;
    if (length > 0) std::memcpy(m_anBlock, bytes, length);
    m_nBlockLength = length;
}

void CSha256::End(uint8_t* output) {
    const uint64_t bits = m_nTotalLength * 8;
    // 0x80, zeros up to 56 bytes into a block, then the 64-bit bit length.
    uint8_t tail[2 * BLOCK_SIZE] = {};
    std::memcpy(tail, m_anBlock, m_nBlockLength);
    tail[m_nBlockLength] = 0x80;
    // The 0x80 byte and the 8 length bytes need 9 free bytes. With 55 held they just fit (55 + 9 =
    // 64); with 56 a second block is needed.
    const uint32_t tailLength = m_nBlockLength < 56 ? BLOCK_SIZE : 2 * BLOCK_SIZE;
    // Stored big-endian, lowest byte last: a 3-byte message has 24 bits, so tail[63] is 0x18.
    for (int i = 0; i < 8; ++i) tail[tailLength - 1 - i] = static_cast<uint8_t>(bits >> (8 * i));
    AddChunks(tail, tailLength / BLOCK_SIZE);
    if (output) {
        for (int i = 0; i < 8; ++i) StoreBigEndian(output + 4 * i, m_anState[i]);
    }
    m_nBlockLength = 0;
}
