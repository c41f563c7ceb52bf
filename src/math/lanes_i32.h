// Four 32-bit integer lanes for the span kernels: SSE2 or WebAssembly
// SIMD128. Arithmetic wraps modulo 2^32 lane by lane, as unsigned scalar
// arithmetic does; a kernel that keeps its values within 32 bits gives the
// values of its scalar form. There is no plain-array form: a build without
// either instruction set uses the scalar loops. Internal linkage, as in
// lanes16.h.
#pragma once

#include <cstdint>

#include "math/lanes16.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define KESTREL_HAVE_LANES_I32 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#define KESTREL_HAVE_LANES_I32 1
#endif

namespace {

#if defined(__SSE2__)

struct I32x4 {
    __m128i v;
    static constexpr int kLanes = 4;
    static I32x4 Splat(int32_t a) { return {_mm_set1_epi32(a)}; }
    static I32x4 Set(int32_t a, int32_t b, int32_t c, int32_t d) {
        return {_mm_setr_epi32(a, b, c, d)};
    }
    static I32x4 Load(const uint32_t* p) {
        return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))};
    }
    // Four 16-bit values, zero-extended.
    static I32x4 LoadU16(const uint16_t* p) {
        return {_mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                   _mm_setzero_si128())};
    }
};
// base[index] for each lane's index, zero-extended.
inline I32x4 GatherU16(const uint16_t* base, I32x4 index) {
    alignas(16) uint32_t at[4];  // indexes are never negative: zero-extended loads
    _mm_store_si128(reinterpret_cast<__m128i*>(at), index.v);
    __m128i v = _mm_cvtsi32_si128(base[at[0]]);
    v = _mm_insert_epi16(v, base[at[1]], 2);
    v = _mm_insert_epi16(v, base[at[2]], 4);
    v = _mm_insert_epi16(v, base[at[3]], 6);
    return {v};
}
inline void Store(uint32_t* p, I32x4 a) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a.v); }
inline void Store(int32_t* p, I32x4 a) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a.v); }
// The lanes as four 16-bit lanes: values of 0..65535 (shifted so that the
// signed packing keeps them exactly), or masks.
inline U16x4 NarrowValues16(I32x4 a) {
    const __m128i low = _mm_srai_epi32(_mm_slli_epi32(a.v, 16), 16);
    return {_mm_packs_epi32(low, low)};
}
inline U16x4 NarrowMask16(I32x4 mask) { return {_mm_packs_epi32(mask.v, mask.v)}; }
inline I32x4 operator+(I32x4 a, I32x4 b) { return {_mm_add_epi32(a.v, b.v)}; }
inline I32x4 operator-(I32x4 a, I32x4 b) { return {_mm_sub_epi32(a.v, b.v)}; }
inline I32x4 operator&(I32x4 a, I32x4 b) { return {_mm_and_si128(a.v, b.v)}; }
template <int kBits>
I32x4 ShiftRight(I32x4 a) {  // logical
    return {_mm_srli_epi32(a.v, kBits)};
}
template <int kBits>
I32x4 ShiftLeft(I32x4 a) {
    return {_mm_slli_epi32(a.v, kBits)};
}
inline I32x4 ShiftLeft(I32x4 a, int bits) { return {_mm_sll_epi32(a.v, _mm_cvtsi32_si128(bits))}; }
// Lane kLane in every lane.
template <int kLane>
I32x4 BroadcastLane(I32x4 a) {
    return {_mm_shuffle_epi32(a.v, kLane * 0x55)};
}
// The first kLanesUsed lanes (up to four) divided by den in double precision
// and truncated toward zero, two lanes a division; lanes 2 and 3 are 0 where
// they are not asked for. That is each lane's exact truncated quotient: a
// 32-bit dividend and a divisor below 2^53 are exact doubles, and a quotient
// that is not whole lies at least 1/|den| from a whole number, farther than
// the division's rounding error. den != 0.
template <int kLanesUsed>
I32x4 DivideTruncating(I32x4 num, double den) {
    const __m128d d = _mm_set1_pd(den);
    const __m128i low = _mm_cvttpd_epi32(_mm_div_pd(_mm_cvtepi32_pd(num.v), d));
    if constexpr (kLanesUsed <= 2) {
        return {low};
    } else {
        const __m128i high =
            _mm_cvttpd_epi32(_mm_div_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(num.v, 0x0E)), d));
        return {_mm_unpacklo_epi64(low, high)};
    }
}
// Low 32 bits of the lane products (SSE2 multiplies two lanes at a time).
inline I32x4 MulLow(I32x4 a, I32x4 b) {
    const __m128i even = _mm_mul_epu32(a.v, b.v);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a.v, 32), _mm_srli_epi64(b.v, 32));
    return {_mm_unpacklo_epi32(_mm_shuffle_epi32(even, 0x08), _mm_shuffle_epi32(odd, 0x08))};
}
// Lane masks: all ones where the comparison holds.
inline I32x4 GreaterUnsigned(I32x4 a, I32x4 b) {
    const __m128i bias = _mm_set1_epi32(INT32_MIN);
    return {_mm_cmpgt_epi32(_mm_xor_si128(a.v, bias), _mm_xor_si128(b.v, bias))};
}
inline I32x4 Select(I32x4 mask, I32x4 if_set, I32x4 if_clear) {
    return {_mm_or_si128(_mm_and_si128(mask.v, if_set.v), _mm_andnot_si128(mask.v, if_clear.v))};
}
// Bit i set where lane i of the mask is set.
inline uint32_t MaskBits(I32x4 mask) {
    return static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(mask.v)));
}

#elif defined(__wasm_simd128__)

struct I32x4 {
    v128_t v;
    static constexpr int kLanes = 4;
    static I32x4 Splat(int32_t a) { return {wasm_i32x4_splat(a)}; }
    static I32x4 Set(int32_t a, int32_t b, int32_t c, int32_t d) {
        return {wasm_i32x4_make(a, b, c, d)};
    }
    static I32x4 Load(const uint32_t* p) { return {wasm_v128_load(p)}; }
    static I32x4 LoadU16(const uint16_t* p) { return {wasm_u32x4_load16x4(p)}; }
};
inline I32x4 GatherU16(const uint16_t* base, I32x4 index) {
    v128_t v = wasm_i32x4_splat(0);
    v = wasm_v128_load16_lane(base + wasm_i32x4_extract_lane(index.v, 0), v, 0);
    v = wasm_v128_load16_lane(base + wasm_i32x4_extract_lane(index.v, 1), v, 2);
    v = wasm_v128_load16_lane(base + wasm_i32x4_extract_lane(index.v, 2), v, 4);
    v = wasm_v128_load16_lane(base + wasm_i32x4_extract_lane(index.v, 3), v, 6);
    return {v};
}
inline void Store(uint32_t* p, I32x4 a) { wasm_v128_store(p, a.v); }
inline void Store(int32_t* p, I32x4 a) { wasm_v128_store(p, a.v); }
inline U16x4 NarrowValues16(I32x4 a) {
    return {wasm_i16x8_shuffle(a.v, a.v, 0, 2, 4, 6, 0, 2, 4, 6)};
}
inline U16x4 NarrowMask16(I32x4 mask) { return NarrowValues16(mask); }
inline I32x4 operator+(I32x4 a, I32x4 b) { return {wasm_i32x4_add(a.v, b.v)}; }
inline I32x4 operator-(I32x4 a, I32x4 b) { return {wasm_i32x4_sub(a.v, b.v)}; }
inline I32x4 operator&(I32x4 a, I32x4 b) { return {wasm_v128_and(a.v, b.v)}; }
template <int kBits>
I32x4 ShiftRight(I32x4 a) {
    return {wasm_u32x4_shr(a.v, kBits)};
}
template <int kBits>
I32x4 ShiftLeft(I32x4 a) {
    return {wasm_i32x4_shl(a.v, kBits)};
}
// By a count known only at run time (0 <= bits < 32): a multiplication by
// 2^bits, which gives the same lanes. The compiler hoists the count out of a
// loop as a vector, and a shift by a vector count it cannot see as one value
// becomes four scalar shifts with lane extracts and inserts (WebAssembly
// shifts every lane by one scalar count); i32x4.mul takes the vector as is.
inline I32x4 ShiftLeft(I32x4 a, int bits) {
    return {wasm_i32x4_mul(a.v, wasm_i32x4_splat(static_cast<int32_t>(uint32_t{1} << bits)))};
}
template <int kLane>
I32x4 BroadcastLane(I32x4 a) {
    return {wasm_i32x4_shuffle(a.v, a.v, kLane, kLane, kLane, kLane)};
}
template <int kLanesUsed>
I32x4 DivideTruncating(I32x4 num, double den) {
    const v128_t d = wasm_f64x2_splat(den);
    const v128_t low =
        wasm_i32x4_trunc_sat_f64x2_zero(wasm_f64x2_div(wasm_f64x2_convert_low_i32x4(num.v), d));
    if constexpr (kLanesUsed <= 2) {
        return {low};
    } else {
        const v128_t high = wasm_i32x4_trunc_sat_f64x2_zero(wasm_f64x2_div(
            wasm_f64x2_convert_low_i32x4(wasm_i32x4_shuffle(num.v, num.v, 2, 3, 0, 1)), d));
        return {wasm_i64x2_shuffle(low, high, 0, 2)};
    }
}
inline I32x4 MulLow(I32x4 a, I32x4 b) { return {wasm_i32x4_mul(a.v, b.v)}; }
inline I32x4 GreaterUnsigned(I32x4 a, I32x4 b) { return {wasm_u32x4_gt(a.v, b.v)}; }
inline I32x4 Select(I32x4 mask, I32x4 if_set, I32x4 if_clear) {
    return {wasm_v128_bitselect(if_set.v, if_clear.v, mask.v)};
}
inline uint32_t MaskBits(I32x4 mask) { return static_cast<uint32_t>(wasm_i32x4_bitmask(mask.v)); }

#endif

#if defined(KESTREL_HAVE_LANES_I32)

// Eight 32-bit lanes as two I32x4, for a handful of values kept side by side
// (the rasterizers' interpolants by slot) rather than for pixels.
struct I32x4x2 {
    I32x4 low, high;  // lanes 0..3, 4..7
    static constexpr int kLanes = 8;
    static I32x4x2 FromHalves(I32x4 low, I32x4 high) { return {low, high}; }
    static I32x4x2 Splat(int32_t a) { return {I32x4::Splat(a), I32x4::Splat(a)}; }
    static I32x4x2 Set(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g,
                       int32_t h) {
        return {I32x4::Set(a, b, c, d), I32x4::Set(e, f, g, h)};
    }
};
inline I32x4x2 operator+(I32x4x2 a, I32x4x2 b) { return {a.low + b.low, a.high + b.high}; }
inline I32x4x2 operator-(I32x4x2 a, I32x4x2 b) { return {a.low - b.low, a.high - b.high}; }
inline I32x4x2 MulLow(I32x4x2 a, I32x4x2 b) {
    return {MulLow(a.low, b.low), MulLow(a.high, b.high)};
}
template <int kBits>
I32x4x2 ShiftLeft(I32x4x2 a) {
    return {ShiftLeft<kBits>(a.low), ShiftLeft<kBits>(a.high)};
}
inline void Store(int32_t* p, I32x4x2 a) {
    Store(p, a.low);
    Store(p + 4, a.high);
}
// Lanes 0..3 and 4..7.
inline I32x4 LowHalf(I32x4x2 a) { return a.low; }
inline I32x4 HighHalf(I32x4x2 a) { return a.high; }
template <int kLanesUsed>
I32x4x2 DivideTruncating(I32x4x2 num, double den) {
    if constexpr (kLanesUsed <= 4) {
        return {DivideTruncating<kLanesUsed>(num.low, den), I32x4::Splat(0)};
    } else {
        return {DivideTruncating<4>(num.low, den), DivideTruncating<kLanesUsed - 4>(num.high, den)};
    }
}

#endif

}  // namespace
