// Eight 32-bit integer lanes over AVX2, for span kernels compiled inside an
// AVX2 target region: include this header only there, after the headers the
// region's code shares with the rest of the program. Same arithmetic as I32x4
// (lanes_i32.h), lane for lane; internal linkage.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "math/lanes16.h"
#include "math/lanes16x16.h"
#include "math/lanes_i32.h"

namespace {

struct I32x8 {
    __m256i v;
    static constexpr int kLanes = 8;
    static I32x8 Splat(int32_t a) { return {_mm256_set1_epi32(a)}; }
    static I32x8 Set(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g,
                     int32_t h) {
        return {_mm256_setr_epi32(a, b, c, d, e, f, g, h)};
    }
    static I32x8 Load(const uint32_t* p) {
        return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))};
    }
    static I32x8 FromHalves(I32x4 low, I32x4 high) { return {_mm256_set_m128i(high.v, low.v)}; }
    // Eight 16-bit values, zero-extended.
    static I32x8 LoadU16(const uint16_t* p) {
        return {_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))};
    }
};
// base[index] for each lane's index, zero-extended.
inline I32x8 GatherU16(const uint16_t* base, I32x8 index) {
    alignas(32) uint32_t at[8];  // indexes are never negative: zero-extended loads
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), index.v);
    __m128i v = _mm_cvtsi32_si128(base[at[0]]);
    v = _mm_insert_epi16(v, base[at[1]], 1);
    v = _mm_insert_epi16(v, base[at[2]], 2);
    v = _mm_insert_epi16(v, base[at[3]], 3);
    v = _mm_insert_epi16(v, base[at[4]], 4);
    v = _mm_insert_epi16(v, base[at[5]], 5);
    v = _mm_insert_epi16(v, base[at[6]], 6);
    v = _mm_insert_epi16(v, base[at[7]], 7);
    return {_mm256_cvtepu16_epi32(v)};
}
inline void Store(uint32_t* p, I32x8 a) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), a.v); }
inline void Store(int32_t* p, I32x8 a) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), a.v); }
// The lanes as eight 16-bit lanes: values of 0..65535, or masks.
inline U16x8 NarrowValues16(I32x8 a) {
    return {_mm_packus_epi32(_mm256_castsi256_si128(a.v), _mm256_extracti128_si256(a.v, 1))};
}
inline U16x8 NarrowMask16(I32x8 mask) {
    return {_mm_packs_epi32(_mm256_castsi256_si128(mask.v), _mm256_extracti128_si256(mask.v, 1))};
}
// Lanes 0..3 and 4..7.
inline I32x4 LowHalf(I32x8 a) { return {_mm256_castsi256_si128(a.v)}; }
inline I32x4 HighHalf(I32x8 a) { return {_mm256_extracti128_si256(a.v, 1)}; }
inline I32x8 operator+(I32x8 a, I32x8 b) { return {_mm256_add_epi32(a.v, b.v)}; }
inline I32x8 operator-(I32x8 a, I32x8 b) { return {_mm256_sub_epi32(a.v, b.v)}; }
inline I32x8 operator&(I32x8 a, I32x8 b) { return {_mm256_and_si256(a.v, b.v)}; }
template <int kBits>
I32x8 ShiftRight(I32x8 a) {  // logical
    return {_mm256_srli_epi32(a.v, kBits)};
}
template <int kBits>
I32x8 ShiftLeft(I32x8 a) {
    return {_mm256_slli_epi32(a.v, kBits)};
}
inline I32x8 ShiftLeft(I32x8 a, int bits) {
    return {_mm256_sll_epi32(a.v, _mm_cvtsi32_si128(bits))};
}
inline I32x8 MulLow(I32x8 a, I32x8 b) { return {_mm256_mullo_epi32(a.v, b.v)}; }
// Lane kLane of a in every lane.
template <int kLane>
I32x8 BroadcastLane(I32x8 a) {
    return {_mm256_permutevar8x32_epi32(a.v, _mm256_set1_epi32(kLane))};
}
// Each lane's exact truncated quotient by den, as DivideTruncating of I32x4
// (lanes_i32.h) gives it, four lanes a division; lanes 4..7 are divided only
// where kLanesUsed asks for them, and are 0 otherwise.
template <int kLanesUsed>
I32x8 DivideTruncating(I32x8 num, double den) {
    const __m256d d = _mm256_set1_pd(den);
    const __m128i low =
        _mm256_cvttpd_epi32(_mm256_div_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(num.v)), d));
    __m128i high = _mm_setzero_si128();
    if constexpr (kLanesUsed > 4) {
        high = _mm256_cvttpd_epi32(
            _mm256_div_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(num.v, 1)), d));
    }
    return {_mm256_set_m128i(high, low)};
}
inline I32x8 GreaterUnsigned(I32x8 a, I32x8 b) {
    const __m256i bias = _mm256_set1_epi32(INT32_MIN);
    return {_mm256_cmpgt_epi32(_mm256_xor_si256(a.v, bias), _mm256_xor_si256(b.v, bias))};
}
inline I32x8 Select(I32x8 mask, I32x8 if_set, I32x8 if_clear) {
    return {_mm256_blendv_epi8(if_clear.v, if_set.v, mask.v)};
}
inline uint32_t MaskBits(I32x8 mask) {
    return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(mask.v)));
}

}  // namespace
