/*
 * Computes a keyed SHA-256 tag in two passes: Begin starts the inner hash with one masked copy of
 * the key, and End hashes the other copy followed by the inner digest, so each tag needs its own
 * Begin.
 */
#include "persistence/HmacSha256.h"

#include <cstring>  // memcpy

void CHmacSha256::Begin(const void* key, uint32_t length) {
    // Zero-filled, so a short key or a 32-byte key digest comes out padded to the full 64-byte
    // block.
    uint8_t padded[CSha256::BLOCK_SIZE] = {};
    if (length > CSha256::BLOCK_SIZE) {
        CSha256 digest;
        digest.Update(key, length);
        digest.End(padded);
    } else if (length > 0) {
        std::memcpy(padded, key, length);
    }
    uint8_t innerKey[CSha256::BLOCK_SIZE];
    for (uint32_t i = 0; i < CSha256::BLOCK_SIZE; ++i) {
        innerKey[i] = padded[i] ^ 0x36;
        m_anOuterKey[i] = padded[i] ^ 0x5C;
    }
    m_cInner.Begin();
    m_cInner.Update(innerKey, sizeof innerKey);
}

void CHmacSha256::End(uint8_t* output) {
    uint8_t innerDigest[CSha256::DIGEST_SIZE];
    m_cInner.End(innerDigest);
    CSha256 outer;
    outer.Update(m_anOuterKey, sizeof m_anOuterKey);
    outer.Update(innerDigest, sizeof innerDigest);
    outer.End(output);
}
