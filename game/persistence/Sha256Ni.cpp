#include "persistence/Sha256Ni.h"

#if defined(__x86_64__) || defined(__i386__)

#include <cpuid.h>      // __get_cpuid, for the runtime check
#include <immintrin.h>  // the SHA, SSSE3 and SSE4.1 intrinsics

// Only what carries this attribute is built for the SHA extensions.
#define SHA_NI_TARGET __attribute__((target("sha,sse4.1")))

namespace {

// Four rounds of two instructions, each two rounds over the low two words
// of wk (message words plus round constants). Each instruction returns the
// new a, b, e, f; the old ones are the new c, d, g, h, so the two
// variables trade roles and are back in place after the second.
SHA_NI_TARGET inline void FourRounds(__m128i& abef, __m128i& cdgh, __m128i wk) {
    cdgh = _mm_sha256rnds2_epu32(cdgh, abef, wk);
    abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(wk, 0x0E));
}

}  // namespace

bool Sha256NiAvailable() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool sse = (c & bit_SSSE3) && (c & bit_SSE4_1);
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return sse && (b & bit_SHA);
}

SHA_NI_TARGET void Sha256NiAddChunks(uint32_t* state, const uint8_t* blocks, uint32_t count,
                                     const uint32_t* roundConstants) {
    // Big-endian words to lanes.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // a..d and e..h become abef and cdgh as the instructions want them, a
    // and c in the top lanes. badc and hgfe name their lanes from the
    // lowest; abef and cdgh from the highest, as Intel's manual does.
    const __m128i badc = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    const __m128i hgfe = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    __m128i abef = _mm_alignr_epi8(badc, hgfe, 8);
    __m128i cdgh = _mm_blend_epi16(hgfe, badc, 0xF0);

    for (; count > 0; --count, blocks += 64) {
        const __m128i savedAbef = abef;
        const __m128i savedCdgh = cdgh;
        // w[k] holds message words 4k..4k+3 of the group being used; the
        // group 16 words on takes its place once it is used.
        __m128i w[4];
        for (int k = 0; k < 4; ++k) {
            w[k] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * k)), byteSwap);
        }
        // Unrolled, so that w stays in registers.
#pragma GCC unroll 16
        for (int group = 0; group < 16; ++group) {
            __m128i& current = w[group & 3];
            const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roundConstants + 4 * group));
            FourRounds(abef, cdgh, _mm_add_epi32(current, k));
            if (group < 12) {
                const __m128i& next = w[(group + 1) & 3];
                const __m128i& third = w[(group + 2) & 3];
                const __m128i& last = w[(group + 3) & 3];
                // w[t] = s1(w[t-2]) + w[t-7] + s0(w[t-15]) + w[t-16]
                const __m128i partial =
                    _mm_add_epi32(_mm_sha256msg1_epu32(current, next), _mm_alignr_epi8(last, third, 4));
                current = _mm_sha256msg2_epu32(partial, last);
            }
        }
        abef = _mm_add_epi32(abef, savedAbef);
        cdgh = _mm_add_epi32(cdgh, savedCdgh);
    }

    const __m128i abefInOrder = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i ghcd = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(abefInOrder, ghcd, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(ghcd, abefInOrder, 8));
}

#else

bool Sha256NiAvailable() { return false; }

// Never called: the check above always says no here.
void Sha256NiAddChunks(uint32_t*, const uint8_t*, uint32_t, const uint32_t*) {}

#endif
