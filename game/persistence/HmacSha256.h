// HMAC-SHA-256 (RFC 2104): the tag that seals every saved file.
#pragma once

#include <cstdint>

#include "persistence/Sha256.h"

class CHmacSha256 {
public:
    static constexpr uint32_t DIGEST_SIZE = CSha256::DIGEST_SIZE;

    // Keys longer than the 64-byte block are replaced by their digest.
    void Begin(const void* key, uint32_t length);
    void Update(const void* data, uint32_t length) { m_cInner.Update(data, length); }
    // Writes the 32-byte tag.
    void End(uint8_t* output);

private:
    CSha256 m_cInner;
    uint8_t m_anOuterKey[CSha256::BLOCK_SIZE] = {};
};
