/*
 * Writes and reads the texture container: a 24-byte header followed by zlib-compressed RGBA,
 * optionally enciphered. Encoding compresses, pads and enciphers, then writes the header; decoding
 * checks the header, deciphers, inflates and compares the checksum. Both sides derive the padded
 * length from the same encryptedLength, so the header stores only the unpadded one. The decoder
 * hands its results over at the very end, after all checks have passed.
 */
#include "engine/render/TextureContainer.h"

#include <zlib.h>

#include <algorithm>  // min, max: buffer growth
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr uint8_t kMagic[4] = {'V', 'T', 'X', 'C'};
constexpr uint8_t kVersion = 1;
constexpr uint8_t kFlagEncrypted = 1;
constexpr uint8_t kFlagPremultiplied = 2;
constexpr size_t kHeaderSize = 24;
// Keeps the pixel size within 32 bits: 8192 * 8192 * 4 is 268435456 bytes, which fits the uInt
// counts zlib takes.
constexpr uint32_t kMaxSide = 8192;

// Goes byte by byte, so the file reads the same whatever the machine's byte order, and p need not
// be aligned.
void putWord(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

uint32_t getWord(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The cipher works on whole words and needs two at least, so 1 and 5 both give 8, while 9 gives
// 12.
size_t encryptedLength(size_t compressed) {
    const size_t padded = (compressed + 3) / 4 * 4;
    return padded < 8 ? 8 : padded;
}

// XXTEA over n >= 2 words, in place.
constexpr uint32_t kDelta = 0x9E3779B9u;

uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, uint32_t p, uint32_t e, const uint32_t* key) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

void xxteaEncrypt(uint32_t* v, uint32_t n, const uint32_t* key) {
    // Short blocks get more rounds: 2 words take 32, and from 53 words on it is 6. The decipher
    // has to compute the same count.
    uint32_t rounds = 6 + 52 / n;
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        for (uint32_t p = 0; p < n; ++p) {
            const uint32_t y = v[(p + 1) % n];
            // z carries the word just written into the next step, so each word depends on the one
            // before it; the order of the loop is part of the format.
            z = v[p] += mix(y, z, sum, p, e, key);
        }
    }
}

void xxteaDecrypt(uint32_t* v, uint32_t n, const uint32_t* key) {
    uint32_t rounds = 6 + 52 / n;
    // Starts from the sum the encipher ended with, wrapping modulo 2^32 just as its additions did,
    // and then walks rounds and words backwards.
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    while (rounds-- > 0) {
        const uint32_t e = (sum >> 2) & 3;
        for (uint32_t p = n; p-- > 0;) {
            const uint32_t z = v[(p + n - 1) % n];
            y = v[p] -= mix(y, z, sum, p, e, key);
        }
        sum -= kDelta;
    }
}

void bytesToWords(const uint8_t* bytes, size_t count, std::vector<uint32_t>& words) {
    words.resize(count / 4);
    for (size_t i = 0; i < words.size(); ++i) words[i] = getWord(bytes + i * 4);
}

// Inflates a zlib stream that must give exactly expected bytes. The buffer
// grows with what the stream yields and never past expected, so a header
// that claims a huge picture costs only what its data really holds.
bool inflateExactly(const uint8_t* stream, size_t length, size_t expected, std::vector<uint8_t>& out) {
    constexpr size_t kFirstChunk = 64 * 1024;
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(stream);
    z.avail_in = uInt(length);
    uint8_t spare = 0;  // catches output past expected
    int status = Z_OK;
    while (status == Z_OK && z.total_out <= expected) {
        // Grows only when the buffer is full. For 200000 expected bytes the sizes are 65536,
        // 131072 and 200000.
        if (z.total_out == out.size() && out.size() < expected) {
            const size_t grown = std::min(expected, std::max(kFirstChunk, out.size() * 2));
            out.reserve(grown);  // exactly: never more than the header's size
            out.resize(grown);
        }
        // With all pixels out, inflate still has to read the stream's end and its checksum. It
        // gets one spare byte of room: a good stream leaves it unused, a longer one fills it, and
        // total_out then passes expected and ends the loop.
        const bool full = z.total_out == expected;
        z.next_out = full ? &spare : out.data() + z.total_out;
        z.avail_out = full ? 1 : uInt(out.size() - z.total_out);
        status = inflate(&z, Z_NO_FLUSH);
    }
    // Three things must hold: the stream ended by itself, it gave the exact size, and it used all
    // its input. A cut-off stream fails the first, bytes left after it the last.
    const bool exact = status == Z_STREAM_END && z.total_out == expected && z.total_in == length;
    inflateEnd(&z);
    if (!exact) out.clear();
    return exact;
}

}  // namespace

void premultiplyAlpha(uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels * 4; i += 4) {
        const unsigned a = rgba[i + 3];
        // Adding 127 before the division rounds to the nearest: 201 at alpha 128 is 25728 / 255,
        // about 100.9, and gives 101. Alpha 255 leaves a colour as it was.
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = uint8_t((rgba[i + c] * a + 127) / 255);
    }
}

bool encodeTextureContainer(const uint8_t* rgba, int width, int height, const uint32_t* key128OrNull,
                            std::vector<uint8_t>& out, bool premultiplied) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0 || uint32_t(width) > kMaxSide || uint32_t(height) > kMaxSide) {
        log("Texture container not written: size %dx%d out of range", width, height);
        return false;
    }
    const uLong pixelBytes = uLong(width) * uLong(height) * 4;
    // Goes into compress2 as the room available and comes back as the length really used.
    uLongf compressed = compressBound(pixelBytes);
    std::vector<uint8_t> stream(compressed);
    if (compress2(stream.data(), &compressed, rgba, pixelBytes, Z_BEST_COMPRESSION) != Z_OK) {
        log("Texture container not written: compression failed");
        return false;
    }
    stream.resize(compressed);
    size_t payload = compressed;
    if (key128OrNull) {
        payload = encryptedLength(compressed);
        // Fills the padding with zeros. A stream of 10 bytes becomes 12 here, while the header
        // goes on saying 10.
        stream.resize(payload, 0);
        std::vector<uint32_t> words;
        bytesToWords(stream.data(), payload, words);
        xxteaEncrypt(words.data(), uint32_t(words.size()), key128OrNull);
        for (size_t i = 0; i < words.size(); ++i) putWord(&stream[i * 4], words[i]);
    }
    out.resize(kHeaderSize + payload);
    std::memcpy(out.data(), kMagic, 4);
    out[4] = kVersion;
    out[5] = uint8_t((key128OrNull ? kFlagEncrypted : 0) | (premultiplied ? kFlagPremultiplied : 0));
    out[6] = out[7] = 0;
    putWord(&out[8], uint32_t(width));
    putWord(&out[12], uint32_t(height));
    putWord(&out[16], uint32_t(compressed));
    putWord(&out[20], uint32_t(crc32(0L, rgba, uInt(pixelBytes))));
    std::memcpy(&out[kHeaderSize], stream.data(), payload);
    return true;
}

// Looks at the magic and the size alone, not at version, flags or payload, so
// decodeTextureContainer may still refuse the file. On false, width and height are untouched.
bool peekTextureContainerSize(const uint8_t* data, size_t size, int& width, int& height) {
    if (!data || size < kHeaderSize || std::memcmp(data, kMagic, 4) != 0) return false;
    const uint32_t w = getWord(data + 8);
    const uint32_t h = getWord(data + 12);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool decodeTextureContainer(const uint8_t* data, size_t size, const uint32_t* key128OrNull,
                            std::vector<uint8_t>& rgbaOut, int& width, int& height, bool* premultipliedOut) {
    rgbaOut.clear();
    if (!data || size < kHeaderSize || std::memcmp(data, kMagic, 4) != 0) {
        log("Texture container rejected: not a texture container");
        return false;
    }
    const uint8_t flags = data[5];
    if (data[4] != kVersion || (flags & ~(kFlagEncrypted | kFlagPremultiplied)) != 0 || data[6] != 0 || data[7] != 0) {
        log("Texture container rejected: unknown version %u or flags %u", data[4], flags);
        return false;
    }
    const uint32_t w = getWord(data + 8);
    const uint32_t h = getWord(data + 12);
    const uint32_t compressed = getWord(data + 16);
    const uint32_t crc = getWord(data + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        log("Texture container rejected: size %ux%u out of range", w, h);
        return false;
    }
    const bool encrypted = (flags & kFlagEncrypted) != 0;
    const size_t payload = encrypted ? encryptedLength(compressed) : compressed;
    // The length must match exactly: an enciphered stream of 5 bytes needs a payload of 8, a file
    // of 32 bytes in all.
    if (compressed == 0 || size - kHeaderSize != payload) {
        log("Texture container rejected: payload of %zu bytes, header says %zu", size - kHeaderSize, payload);
        return false;
    }
    // Declared outside the branch because stream points into it until the inflating is done.
    std::vector<uint8_t> plain;
    const uint8_t* stream = data + kHeaderSize;
    if (encrypted) {
        if (!key128OrNull) {
            log("Texture container rejected: encrypted and no key");
            return false;
        }
        std::vector<uint32_t> words;
        bytesToWords(stream, payload, words);
        xxteaDecrypt(words.data(), uint32_t(words.size()), key128OrNull);
        plain.resize(payload);
        for (size_t i = 0; i < words.size(); ++i) putWord(&plain[i * 4], words[i]);
        stream = plain.data();
    }
    const size_t pixelBytes = size_t(w) * h * 4;
    std::vector<uint8_t> pixels;
    // Passes the unpadded length: with the padding counted in, inflateExactly would find unused
    // input and refuse the stream.
    if (!inflateExactly(stream, compressed, pixelBytes, pixels)) {
        log("Texture container rejected: pixels do not inflate (%s)", encrypted ? "wrong key?" : "corrupt");
        return false;
    }
    if (uint32_t(crc32(0L, pixels.data(), uInt(pixelBytes))) != crc) {
        log("Texture container rejected: checksum mismatch%s", encrypted ? " (wrong key?)" : "");
        return false;
    }
    width = int(w);
    height = int(h);
    if (premultipliedOut) *premultipliedOut = (flags & kFlagPremultiplied) != 0;
    rgbaOut.swap(pixels);
    return true;
}

}  // namespace engine
