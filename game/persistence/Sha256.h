// SHA-256 (FIPS 180-4), fed incrementally: Begin, any number of Update
// calls, End. A plain value; one object per digest. On x86 CPUs with the
// SHA extensions the blocks go through those (Sha256Ni), else through the
// portable code here.
#pragma once

#include <cstdint>

class CSha256 {
public:
    static constexpr uint32_t BLOCK_SIZE = 64;
    static constexpr uint32_t DIGEST_SIZE = 32;

    CSha256() { Begin(); }

    void Begin();
    void Update(const void* data, uint32_t length);
    // Pads and writes the 32-byte digest to output unless it is null.
    void End(uint8_t* output);

    // For tests and benchmarks: true makes every digest, from now on, take
    // the portable code even where the SHA extensions are there.
    static void SetPortableOnly(bool portableOnly);
    static bool UsesSha256Ni();

private:
    // Runs the compression function over count whole 64-byte blocks.
    void AddChunks(const uint8_t* blocks, uint32_t count);

    uint32_t m_anState[8];
    uint8_t m_anBlock[BLOCK_SIZE];
    // 64 bits wide, so messages of 512 MiB and more still get the right digest.
    uint64_t m_nTotalLength;
    uint32_t m_nBlockLength;
};
