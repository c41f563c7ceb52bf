// Thin lane types over sixteen-bit pixels for the vector kernels: U16x8 on
// SSE2 or WebAssembly SIMD128, and U16x4, its low half, for groups of four
// pixels (U16x16, for AVX2, is in lanes16x16.h). A kernel is written once as a
// template over the lane type and keeps the scalar loop's arithmetic lane by lane. Everything here
// has internal linkage: the same header compiled for two instruction sets must not share one inline
// definition between them.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#define KESTREL_HAVE_LANES16 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#define KESTREL_HAVE_LANES16 1
#endif

namespace {

#if defined(__SSE2__)

struct U16x8 {
    __m128i v;
    static constexpr int kLanes = 8;
    static U16x8 Load(const uint16_t* p);
    static U16x8 Splat(uint16_t value);
};

inline U16x8 U16x8::Load(const uint16_t* p) {
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))};
}
inline void Store(uint16_t* p, U16x8 a) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a.v); }
inline U16x8 U16x8::Splat(uint16_t value) { return {_mm_set1_epi16(static_cast<int16_t>(value))}; }
inline U16x8 operator+(U16x8 a, U16x8 b) { return {_mm_add_epi16(a.v, b.v)}; }
inline U16x8 operator-(U16x8 a, U16x8 b) { return {_mm_sub_epi16(a.v, b.v)}; }
inline U16x8 operator&(U16x8 a, U16x8 b) { return {_mm_and_si128(a.v, b.v)}; }
inline U16x8 operator|(U16x8 a, U16x8 b) { return {_mm_or_si128(a.v, b.v)}; }
template <int kBits>
U16x8 ShiftRight(U16x8 a) {
    return {_mm_srli_epi16(a.v, kBits)};
}
template <int kBits>
U16x8 ShiftLeft(U16x8 a) {
    return {_mm_slli_epi16(a.v, kBits)};
}
// Low 16 bits of the lane products, and the high 16 bits (unsigned).
inline U16x8 MulLow(U16x8 a, U16x8 b) { return {_mm_mullo_epi16(a.v, b.v)}; }
inline U16x8 MulHigh(U16x8 a, U16x8 b) { return {_mm_mulhi_epu16(a.v, b.v)}; }
// (a + b + 1) >> 1 with the carry kept: unsigned, rounding up.
inline U16x8 Average(U16x8 a, U16x8 b) { return {_mm_avg_epu16(a.v, b.v)}; }
// Lanes where a equals b: all ones, else zero.
inline U16x8 Equal(U16x8 a, U16x8 b) { return {_mm_cmpeq_epi16(a.v, b.v)}; }
// mask ? if_set : if_clear, bit by bit.
inline U16x8 Select(U16x8 mask, U16x8 if_set, U16x8 if_clear) {
    return {_mm_or_si128(_mm_and_si128(mask.v, if_set.v), _mm_andnot_si128(mask.v, if_clear.v))};
}

// Four 16-bit lanes in the low half of a vector (the high half is unused).
struct U16x4 {
    __m128i v;
    static constexpr int kLanes = 4;
    static U16x4 Load(const uint16_t* p) {
        return {_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))};
    }
    static U16x4 Splat(uint16_t value) { return {_mm_set1_epi16(static_cast<int16_t>(value))}; }
};
inline void Store(uint16_t* p, U16x4 a) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), a.v); }
inline U16x4 operator+(U16x4 a, U16x4 b) { return {_mm_add_epi16(a.v, b.v)}; }
inline U16x4 Select(U16x4 mask, U16x4 if_set, U16x4 if_clear) {
    return {_mm_or_si128(_mm_and_si128(mask.v, if_set.v), _mm_andnot_si128(mask.v, if_clear.v))};
}
// Two groups of four side by side, and each half back.
inline U16x8 Join(U16x4 low, U16x4 high) { return {_mm_unpacklo_epi64(low.v, high.v)}; }
inline U16x4 LowHalf(U16x8 a) { return {a.v}; }
inline U16x4 HighHalf(U16x8 a) { return {_mm_srli_si128(a.v, 8)}; }

#elif defined(__wasm_simd128__)

struct U16x8 {
    v128_t v;
    static constexpr int kLanes = 8;
    static U16x8 Load(const uint16_t* p);
    static U16x8 Splat(uint16_t value);
};

inline U16x8 U16x8::Load(const uint16_t* p) { return {wasm_v128_load(p)}; }
inline void Store(uint16_t* p, U16x8 a) { wasm_v128_store(p, a.v); }
inline U16x8 U16x8::Splat(uint16_t value) {
    return {wasm_i16x8_splat(static_cast<int16_t>(value))};
}
inline U16x8 operator+(U16x8 a, U16x8 b) { return {wasm_i16x8_add(a.v, b.v)}; }
inline U16x8 operator-(U16x8 a, U16x8 b) { return {wasm_i16x8_sub(a.v, b.v)}; }
inline U16x8 operator&(U16x8 a, U16x8 b) { return {wasm_v128_and(a.v, b.v)}; }
inline U16x8 operator|(U16x8 a, U16x8 b) { return {wasm_v128_or(a.v, b.v)}; }
template <int kBits>
U16x8 ShiftRight(U16x8 a) {
    return {wasm_u16x8_shr(a.v, kBits)};
}
template <int kBits>
U16x8 ShiftLeft(U16x8 a) {
    return {wasm_i16x8_shl(a.v, kBits)};
}
inline U16x8 MulLow(U16x8 a, U16x8 b) { return {wasm_i16x8_mul(a.v, b.v)}; }
inline U16x8 MulHigh(U16x8 a, U16x8 b) {
    const v128_t low = wasm_u32x4_shr(wasm_u32x4_extmul_low_u16x8(a.v, b.v), 16);
    const v128_t high = wasm_u32x4_shr(wasm_u32x4_extmul_high_u16x8(a.v, b.v), 16);
    return {wasm_u16x8_narrow_i32x4(low, high)};
}
inline U16x8 Average(U16x8 a, U16x8 b) { return {wasm_u16x8_avgr(a.v, b.v)}; }
inline U16x8 Equal(U16x8 a, U16x8 b) { return {wasm_i16x8_eq(a.v, b.v)}; }
inline U16x8 Select(U16x8 mask, U16x8 if_set, U16x8 if_clear) {
    return {wasm_v128_bitselect(if_set.v, if_clear.v, mask.v)};
}

struct U16x4 {
    v128_t v;
    static constexpr int kLanes = 4;
    static U16x4 Load(const uint16_t* p) { return {wasm_v128_load64_zero(p)}; }
    static U16x4 Splat(uint16_t value) { return {wasm_i16x8_splat(static_cast<int16_t>(value))}; }
};
inline void Store(uint16_t* p, U16x4 a) { wasm_v128_store64_lane(p, a.v, 0); }
inline U16x4 operator+(U16x4 a, U16x4 b) { return {wasm_i16x8_add(a.v, b.v)}; }
inline U16x4 Select(U16x4 mask, U16x4 if_set, U16x4 if_clear) {
    return {wasm_v128_bitselect(if_set.v, if_clear.v, mask.v)};
}
inline U16x8 Join(U16x4 low, U16x4 high) { return {wasm_i64x2_shuffle(low.v, high.v, 0, 2)}; }
inline U16x4 LowHalf(U16x8 a) { return {a.v}; }
inline U16x4 HighHalf(U16x8 a) { return {wasm_i64x2_shuffle(a.v, a.v, 1, 1)}; }

#endif

}  // namespace
