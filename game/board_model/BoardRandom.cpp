/*
 * Mixes the seed in unsigned arithmetic, where overflow wraps, then hands the low 48 bits of the
 * result to seed48 as three 16-bit words, lowest first.
 */
#include "board_model/BoardRandom.h"

#include <cstdlib>  // seed48: the generator the rules draw from

void SeedBoardRandom(int64_t nSeed) {
    uint64_t n = static_cast<uint64_t>(nSeed) + 0x9E3779B97F4A7C15ull;
    n = (n ^ (n >> 30)) * 0xBF58476D1CE4E5B9ull;
    n = (n ^ (n >> 27)) * 0x94D049BB133111EBull;
    n ^= n >> 31;
    unsigned short anState[3] = {static_cast<unsigned short>(n), static_cast<unsigned short>(n >> 16),
                                 static_cast<unsigned short>(n >> 32)};
    seed48(anState);
}
