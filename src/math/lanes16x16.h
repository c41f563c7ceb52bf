// Sixteen 16-bit lanes over AVX2: the U16x8 operations of lanes16.h on
// twice the pixels, and the two halves of a U16x16 as U16x8. Include it only
// where AVX2 code is built: in a file compiled for AVX2, or inside an AVX2
// target region after the headers the region's code shares with the rest of
// the program. Internal linkage, as in lanes16.h.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "math/lanes16.h"

namespace {

struct U16x16 {
    __m256i v;
    static constexpr int kLanes = 16;
    static U16x16 Load(const uint16_t* p);
    static U16x16 Splat(uint16_t value);
};

inline U16x16 U16x16::Load(const uint16_t* p) {
    return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))};
}
inline void Store(uint16_t* p, U16x16 a) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), a.v);
}
inline U16x16 U16x16::Splat(uint16_t value) {
    return {_mm256_set1_epi16(static_cast<int16_t>(value))};
}
inline U16x16 operator+(U16x16 a, U16x16 b) { return {_mm256_add_epi16(a.v, b.v)}; }
inline U16x16 operator-(U16x16 a, U16x16 b) { return {_mm256_sub_epi16(a.v, b.v)}; }
inline U16x16 operator&(U16x16 a, U16x16 b) { return {_mm256_and_si256(a.v, b.v)}; }
inline U16x16 operator|(U16x16 a, U16x16 b) { return {_mm256_or_si256(a.v, b.v)}; }
template <int kBits>
U16x16 ShiftRight(U16x16 a) {
    return {_mm256_srli_epi16(a.v, kBits)};
}
template <int kBits>
U16x16 ShiftLeft(U16x16 a) {
    return {_mm256_slli_epi16(a.v, kBits)};
}
inline U16x16 Average(U16x16 a, U16x16 b) { return {_mm256_avg_epu16(a.v, b.v)}; }
inline U16x16 Equal(U16x16 a, U16x16 b) { return {_mm256_cmpeq_epi16(a.v, b.v)}; }
inline U16x16 Select(U16x16 mask, U16x16 if_set, U16x16 if_clear) {
    return {_mm256_blendv_epi8(if_clear.v, if_set.v, mask.v)};
}
// Low 16 bits of the lane products, and the high 16 bits (unsigned).
inline U16x16 MulLow(U16x16 a, U16x16 b) { return {_mm256_mullo_epi16(a.v, b.v)}; }
inline U16x16 MulHigh(U16x16 a, U16x16 b) { return {_mm256_mulhi_epu16(a.v, b.v)}; }
// Two groups of eight side by side, and each half back.
inline U16x16 Join(U16x8 low, U16x8 high) {
    return {_mm256_inserti128_si256(_mm256_castsi128_si256(low.v), high.v, 1)};
}
inline U16x8 LowHalf(U16x16 a) { return {_mm256_castsi256_si128(a.v)}; }
inline U16x8 HighHalf(U16x16 a) { return {_mm256_extracti128_si256(a.v, 1)}; }

}  // namespace
