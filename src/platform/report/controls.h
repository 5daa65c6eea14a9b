#pragma once
// Control characters in a report's texts: C0 and DEL. The paper and the grid turn them into blanks
// (CR and LF start a line); the direct ESC/P encoding leaves a page with one to the paper.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavro::report {

constexpr bool isControl(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

#if defined(__SSE2__)
// The lanes of eight UTF-16 characters that hold a control character, all ones.
inline __m128i controlLanes(__m128i chars)
{
    const __m128i below = _mm_cmpeq_epi16(_mm_subs_epu16(chars, _mm_set1_epi16(0x1F)), _mm_setzero_si128());
    return _mm_or_si128(below, _mm_cmpeq_epi16(chars, _mm_set1_epi16(0x7F)));
}
#endif

}  // namespace tavro::report
