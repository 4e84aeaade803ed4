// The board's random numbers come from the C library's 48-bit lrand48, drawn
// as lrand48() mod k. srand48 would set only the high 32 bits of its state,
// and a draw mod 2 or 4 reads bits 17 and 18, which depend only on the seed
// mod 8: every game would be one of eight. Seeding sets all 48 bits.
#pragma once

#include <cstdint>

// All 48 bits of lrand48's state from the seed (one splitmix64 step), so
// every seed makes its own game and the same seed the same game.
void SeedBoardRandom(int64_t nSeed);
