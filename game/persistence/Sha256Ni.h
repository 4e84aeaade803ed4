// The SHA-256 compression function on the x86 SHA extensions (SHA-NI), for
// CSha256 to use when the CPU has them. Only this file's functions are built
// for those instructions; the rest of the game keeps the build's own flags,
// so the caller must ask Sha256NiAvailable() first. Elsewhere than x86 it is
// never available.
#pragma once

#include <cstdint>

// True when the CPU runs SHA, SSSE3 and SSE4.1 instructions.
bool Sha256NiAvailable();

// As the portable compression function: state is a, b, ..., h; blocks holds
// count whole 64-byte blocks; roundConstants are the 64 round constants.
void Sha256NiAddChunks(uint32_t* state, const uint8_t* blocks, uint32_t count, const uint32_t* roundConstants);
