// Four float lanes for small vector kernels: SSE2, WebAssembly SIMD128, or
// plain arrays where neither is there. Each operation is the scalar one lane
// by lane (IEEE single precision, no fused multiply-add), so a kernel gives
// the floats its scalar form gives. Internal linkage, as in lanes16.h.
#pragma once

#include <cstdint>

#include "math/math3d.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace {

#if defined(__SSE2__)

struct F32x4 {
    __m128 v;
    static F32x4 Splat(float a) { return {_mm_set1_ps(a)}; }
    static F32x4 Set(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }
    static F32x4 Load(const float* p) { return {_mm_loadu_ps(p)}; }
};
inline F32x4 operator+(F32x4 a, F32x4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline F32x4 operator-(F32x4 a, F32x4 b) { return {_mm_sub_ps(a.v, b.v)}; }
inline F32x4 operator*(F32x4 a, F32x4 b) { return {_mm_mul_ps(a.v, b.v)}; }
inline F32x4 operator/(F32x4 a, F32x4 b) { return {_mm_div_ps(a.v, b.v)}; }
inline void Store(float* p, F32x4 a) { _mm_storeu_ps(p, a.v); }
// Lanes 1, 2, 0, 3: x, y, z turned one place.
inline F32x4 TurnXyz(F32x4 a) { return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(3, 0, 2, 1))}; }
// Lane i in every lane.
template <int i>
F32x4 Broadcast(F32x4 a) {
    return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(i, i, i, i))};
}
// (lane 0 + lane 1) + lane 2, the order of a scalar x + y + z.
inline float SumXyz(F32x4 a) {
    const __m128 xy = _mm_add_ss(a.v, _mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(1, 1, 1, 1)));
    return _mm_cvtss_f32(_mm_add_ss(xy, _mm_movehl_ps(a.v, a.v)));
}
// Lane masks: all ones where the comparison holds (never for NaN).
inline F32x4 Less(F32x4 a, F32x4 b) { return {_mm_cmplt_ps(a.v, b.v)}; }
inline F32x4 LessEqual(F32x4 a, F32x4 b) { return {_mm_cmple_ps(a.v, b.v)}; }
inline F32x4 Select(F32x4 mask, F32x4 if_set, F32x4 if_clear) {
    return {_mm_or_ps(_mm_and_ps(mask.v, if_set.v), _mm_andnot_ps(mask.v, if_clear.v))};
}
// Bit i set where lane i of the mask is set.
inline uint32_t MaskBits(F32x4 mask) { return static_cast<uint32_t>(_mm_movemask_ps(mask.v)); }
// Truncated toward zero, back as floats; lanes outside the int32 range come out unspecified.
inline F32x4 Truncate(F32x4 a) { return {_mm_cvtepi32_ps(_mm_cvttps_epi32(a.v))}; }
// Lanes truncated to int32 into out[0..3].
inline void StoreTruncated(int32_t out[4], F32x4 a) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_cvttps_epi32(a.v));
}
// FastDistance3D of four (x, y, z) lanes, where every component is under 2^20
// units (its 1024ths then fit 32 bits, and so do the sums): the same units,
// sorted as floats (truncation keeps their order), the same shifts and sum.
// False, with out untouched, where a component is not (NaN included).
inline bool FastDistance3DLanes(F32x4 x, F32x4 y, F32x4 z, F32x4* out) {
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 scale = _mm_set1_ps(1024.0f);
    const __m128 limit = _mm_set1_ps(0x1p30f);
    const __m128 a = _mm_mul_ps(_mm_andnot_ps(sign, x.v), scale);
    const __m128 b = _mm_mul_ps(_mm_andnot_ps(sign, y.v), scale);
    const __m128 c = _mm_mul_ps(_mm_andnot_ps(sign, z.v), scale);
    const __m128 inside = _mm_and_ps(_mm_and_ps(_mm_cmplt_ps(a, limit), _mm_cmplt_ps(b, limit)),
                                     _mm_cmplt_ps(c, limit));
    if (_mm_movemask_ps(inside) != 0xF) return false;
    const __m128 high = _mm_max_ps(a, b);
    const __m128 low = _mm_min_ps(a, b);
    const __m128i first = _mm_cvttps_epi32(_mm_max_ps(high, c));
    const __m128i second = _mm_cvttps_epi32(_mm_max_ps(low, _mm_min_ps(high, c)));
    const __m128i third = _mm_cvttps_epi32(_mm_min_ps(low, c));
    const __m128i s = _mm_srai_epi32(second, 5);
    const __m128i eleven =
        _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(s, 3), _mm_slli_epi32(s, 1)), s);
    const __m128i sum = _mm_add_epi32(_mm_add_epi32(first, eleven), _mm_srai_epi32(third, 2));
    out->v = _mm_cvtepi32_ps(_mm_srai_epi32(sum, 10));
    return true;
}

#elif defined(__wasm_simd128__)

struct F32x4 {
    v128_t v;
    static F32x4 Splat(float a) { return {wasm_f32x4_splat(a)}; }
    static F32x4 Set(float a, float b, float c, float d) { return {wasm_f32x4_make(a, b, c, d)}; }
    static F32x4 Load(const float* p) { return {wasm_v128_load(p)}; }
};
inline F32x4 operator+(F32x4 a, F32x4 b) { return {wasm_f32x4_add(a.v, b.v)}; }
inline F32x4 operator-(F32x4 a, F32x4 b) { return {wasm_f32x4_sub(a.v, b.v)}; }
inline F32x4 operator*(F32x4 a, F32x4 b) { return {wasm_f32x4_mul(a.v, b.v)}; }
inline F32x4 operator/(F32x4 a, F32x4 b) { return {wasm_f32x4_div(a.v, b.v)}; }
inline void Store(float* p, F32x4 a) { wasm_v128_store(p, a.v); }
inline F32x4 TurnXyz(F32x4 a) { return {wasm_i32x4_shuffle(a.v, a.v, 1, 2, 0, 3)}; }
template <int i>
F32x4 Broadcast(F32x4 a) {
    return {wasm_i32x4_shuffle(a.v, a.v, i, i, i, i)};
}
inline float SumXyz(F32x4 a) {
    return wasm_f32x4_extract_lane(a.v, 0) + wasm_f32x4_extract_lane(a.v, 1) +
           wasm_f32x4_extract_lane(a.v, 2);
}
inline F32x4 Less(F32x4 a, F32x4 b) { return {wasm_f32x4_lt(a.v, b.v)}; }
inline F32x4 LessEqual(F32x4 a, F32x4 b) { return {wasm_f32x4_le(a.v, b.v)}; }
inline F32x4 Select(F32x4 mask, F32x4 if_set, F32x4 if_clear) {
    return {wasm_v128_bitselect(if_set.v, if_clear.v, mask.v)};
}
inline uint32_t MaskBits(F32x4 mask) { return static_cast<uint32_t>(wasm_i32x4_bitmask(mask.v)); }
inline F32x4 Truncate(F32x4 a) { return {wasm_f32x4_trunc(a.v)}; }
inline void StoreTruncated(int32_t out[4], F32x4 a) {
    wasm_v128_store(out, wasm_i32x4_trunc_sat_f32x4(a.v));
}
// As in the SSE2 form: the lanes' components are finite and not negative
// where they are sorted, so min and max are the plain ones.
inline bool FastDistance3DLanes(F32x4 x, F32x4 y, F32x4 z, F32x4* out) {
    const v128_t scale = wasm_f32x4_splat(1024.0f);
    const v128_t limit = wasm_f32x4_splat(0x1p30f);
    const v128_t a = wasm_f32x4_mul(wasm_f32x4_abs(x.v), scale);
    const v128_t b = wasm_f32x4_mul(wasm_f32x4_abs(y.v), scale);
    const v128_t c = wasm_f32x4_mul(wasm_f32x4_abs(z.v), scale);
    const v128_t inside = wasm_v128_and(
        wasm_v128_and(wasm_f32x4_lt(a, limit), wasm_f32x4_lt(b, limit)), wasm_f32x4_lt(c, limit));
    if (!wasm_i32x4_all_true(inside)) return false;
    const v128_t high = wasm_f32x4_max(a, b);
    const v128_t low = wasm_f32x4_min(a, b);
    const v128_t first = wasm_i32x4_trunc_sat_f32x4(wasm_f32x4_max(high, c));
    const v128_t second = wasm_i32x4_trunc_sat_f32x4(wasm_f32x4_max(low, wasm_f32x4_min(high, c)));
    const v128_t third = wasm_i32x4_trunc_sat_f32x4(wasm_f32x4_min(low, c));
    const v128_t eleven = wasm_i32x4_mul(wasm_i32x4_shr(second, 5), wasm_i32x4_splat(11));
    const v128_t sum = wasm_i32x4_add(wasm_i32x4_add(first, eleven), wasm_i32x4_shr(third, 2));
    out->v = wasm_f32x4_convert_i32x4(wasm_i32x4_shr(sum, 10));
    return true;
}

#else

struct F32x4 {
    float v[4];
    static F32x4 Splat(float a) { return {{a, a, a, a}}; }
    static F32x4 Set(float a, float b, float c, float d) { return {{a, b, c, d}}; }
    static F32x4 Load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
};
template <class Op>
F32x4 LaneWise(F32x4 a, F32x4 b, Op op) {
    F32x4 r;
    for (int i = 0; i < 4; ++i) r.v[i] = op(a.v[i], b.v[i]);
    return r;
}
inline F32x4 operator+(F32x4 a, F32x4 b) {
    return LaneWise(a, b, [](float x, float y) { return x + y; });
}
inline F32x4 operator-(F32x4 a, F32x4 b) {
    return LaneWise(a, b, [](float x, float y) { return x - y; });
}
inline F32x4 operator*(F32x4 a, F32x4 b) {
    return LaneWise(a, b, [](float x, float y) { return x * y; });
}
inline F32x4 operator/(F32x4 a, F32x4 b) {
    return LaneWise(a, b, [](float x, float y) { return x / y; });
}
inline void Store(float* p, F32x4 a) {
    for (int i = 0; i < 4; ++i) p[i] = a.v[i];
}
inline F32x4 TurnXyz(F32x4 a) { return {{a.v[1], a.v[2], a.v[0], a.v[3]}}; }
template <int i>
F32x4 Broadcast(F32x4 a) {
    return F32x4::Splat(a.v[i]);
}
inline float SumXyz(F32x4 a) { return a.v[0] + a.v[1] + a.v[2]; }
// Masks as 1 or 0 in this form.
inline F32x4 Less(F32x4 a, F32x4 b) {
    return LaneWise(a, b, [](float x, float y) { return x < y ? 1.0f : 0.0f; });
}
inline F32x4 LessEqual(F32x4 a, F32x4 b) {
    return LaneWise(a, b, [](float x, float y) { return x <= y ? 1.0f : 0.0f; });
}
inline F32x4 Select(F32x4 mask, F32x4 if_set, F32x4 if_clear) {
    F32x4 r;
    for (int i = 0; i < 4; ++i) r.v[i] = mask.v[i] != 0.0f ? if_set.v[i] : if_clear.v[i];
    return r;
}
inline uint32_t MaskBits(F32x4 mask) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= mask.v[i] != 0.0f ? 1u << i : 0u;
    return bits;
}
inline F32x4 Truncate(F32x4 a) {
    F32x4 r;
    for (int i = 0; i < 4; ++i) {
        const float x = a.v[i];
        r.v[i] = (x > -2147483648.0f && x < 2147483648.0f)
                     ? static_cast<float>(static_cast<int32_t>(x))
                     : 0.0f;
    }
    return r;
}
inline void StoreTruncated(int32_t out[4], F32x4 a) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<int32_t>(a.v[i]);
}
inline bool FastDistance3DLanes(F32x4 x, F32x4 y, F32x4 z, F32x4* out) {
    for (int i = 0; i < 4; ++i) out->v[i] = FastDistance3D(x.v[i], y.v[i], z.v[i]);
    return true;
}

#endif

}  // namespace
