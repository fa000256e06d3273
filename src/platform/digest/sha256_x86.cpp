/*
 * Compresses SHA-256 blocks with the processor's SHA instructions and decides at run time whether
 * they can be used. chosenCompress() asks acceleratedCompress(), which checks the processor and
 * returns nullptr when support is lacking, and then falls back to compressPortable. Both keep
 * their answer in a static, so the check runs once.
 */
#include "platform/digest/sha256_blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define VK2L_SHA_INSTRUCTIONS 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace vk2l::sha256_detail {

#ifdef VK2L_SHA_INSTRUCTIONS

namespace {

bool processorHasShaInstructions()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    // These flags must be read now, since the next query overwrites the registers.
    const bool ssse3 = ecx & (1u << 9), sse41 = ecx & (1u << 19);
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return false;
    const bool sha = ebx & (1u << 29);
    return ssse3 && sse41 && sha;
}

// The instructions keep the eight working words as two halves, ABEF and CDGH; the message schedule
// runs four words at a time, each group from the four before it.
__attribute__((target("sha,sse4.1,ssse3"))) void compressWithShaInstructions(std::uint32_t state[8],
                                                                              const std::uint8_t* blocks,
                                                                              std::size_t count)
{
    // Reverses the bytes within each 32-bit lane, because the message words are big-endian and the
    // load is little-endian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
    // Vector names spell the lanes from highest to lowest: dcba has a in the lowest lane. The two
    // shuffles put the words in an order from which the halves can be joined.
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (; count > 0; --count, blocks += 64) {
        const __m128i abefBefore = abef, cdghBefore = cdgh;
        __m128i words[4];
        for (int group = 0; group < 16; ++group) {
            // The four vectors form a ring. From group 4 on, w still holds the words 16 places
            // back and is overwritten with the new ones.
            __m128i& w = words[group % 4];
            if (group < 4) {
                w = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * group)), byteSwap);
            } else {
                const __m128i& previous = words[(group + 3) % 4];
                const __m128i& beforeThat = words[(group + 2) % 4];
                w = _mm_sha256msg1_epu32(w, words[(group + 1) % 4]);
                // Adds the words 7 places back. For group 5, which makes words 20 to 23, this
                // picks 13 to 16 out of two neighbouring vectors.
                w = _mm_add_epi32(w, _mm_alignr_epi8(previous, beforeThat, 4));
                w = _mm_sha256msg2_epu32(w, previous);
            }
            __m128i message =
                _mm_add_epi32(w, _mm_load_si128(reinterpret_cast<const __m128i*>(roundConstants + 4 * group)));
            // Each instruction does two rounds with the low two message words and returns the new
            // ABEF, while the old ABEF serves as the new CDGH. The variables therefore swap roles,
            // and the second call swaps them back.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }

    // Undoes the opening shuffle, so state is again in the a to h order that compressPortable and
    // finish() use.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    hgfe = _mm_alignr_epi8(dchg, feba, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), dcba);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), hgfe);
}

} // namespace

BlocksFunction acceleratedCompress()
{
    static const BlocksFunction chosen = processorHasShaInstructions() ? compressWithShaInstructions : nullptr;
    return chosen;
}

#else

BlocksFunction acceleratedCompress() { return nullptr; }

#endif

BlocksFunction chosenCompress()
{
    static const BlocksFunction chosen = acceleratedCompress() ? acceleratedCompress() : compressPortable;
    return chosen;
}

} // namespace vk2l::sha256_detail
