// The fast paths' pixel loops: the spans of the depth-buffered, one-colour,
// Gouraud and affine textured members, drawn with 32-bit interpolants held in
// registers, and in blocks of L pixels over a thin
// lane type (the compiler's vector of L 32-bit lanes). The same source builds
// for SSE2 (L = 4), AVX2 (L = 8, in functions compiled for it) and WebAssembly
// SIMD128 (L = 4; plain scalar code where the target has no SIMD).
//
// Exactness: every interpolant at a drawn pixel lies between its values at
// the span's two ends, which lie between the corners' values, so it fits 32
// bits; the 32-bit sums are then the low halves of the 64-bit sums of the
// reference loop, bit for bit. In a block, a pixel that fails the depth test
// or the key is rewritten with its own value, as is its depth entry.
#pragma once

#include <cstdint>
#include <cstring>

#include "raster/raster_policy.h"

namespace raster {

// The members these loops draw: every one but the perspective and bilinear
// ones, and all but the solid member without depth (a plain fill already).
template <RasterPolicy P>
inline constexpr bool kHasLaneSpan = (P.mapping == TextureMapping::kNone || P.mapping == TextureMapping::kAffine) &&
                                     !(P.colour == ColourSource::kOne && !P.HasDepth() && !P.blend);

// Textures whose texel coordinates in 16.16 fit a signed 32-bit lane.
inline constexpr int64_t kLaneTextureLimit = 32767;

// The span's interpolants in 32 bits (low halves of the reference values).
struct LaneStart {
    uint32_t z, r, g, b, u, w;
    uint32_t dz, dr, dg, db, du, dw;
};

// Per-span constants of the lane loops, copied out of TriangleConstants so
// that nothing is reloaded through the pixel and depth stores.
struct LaneConstants {
    const uint16_t* texels;
    uint32_t shift;
    uint32_t colour;
    uint32_t light_r, light_g, light_b;
    const uint16_t* blend_src;
    const uint16_t* blend_dst;
};

// One pixel of a span, with the interpolants at that pixel.
template <RasterPolicy P>
inline void LanePixel(const LaneConstants& c, uint16_t* pixel, uint32_t* depth, uint32_t z, uint32_t r, uint32_t g,
                      uint32_t b, uint32_t u, uint32_t w) {
    bool draw = true;
    uint32_t old_z = 0;
    if constexpr (P.HasDepth()) {
        old_z = *depth;
        if constexpr (P.depth == DepthMode::kZ) draw = z < old_z;
        if constexpr (P.depth == DepthMode::kInvZ) draw = z > old_z;
    }
    uint32_t s = 0;
    if constexpr (P.colour == ColourSource::kOne) {
        s = c.colour;
    } else if constexpr (P.colour == ColourSource::kGouraud) {
        s = ((r >> 19) << 11) + ((g >> 18) << 5) + (b >> 19);
    } else {
        const uint32_t t = c.texels[((w >> 16) << c.shift) + (u >> 16)];
        if constexpr (P.key) draw = draw && t != 0;
        const uint32_t tr = t >> 11, tg = (t >> 5) & 63, tb = t & 31;
        if constexpr (P.lighting == Lighting::kNone) {
            s = t;
        } else if constexpr (P.lighting == Lighting::kFlat) {
            s = (((tr * c.light_r) >> 5) << 11) + (((tg * c.light_g) >> 6) << 5) + ((tb * c.light_b) >> 5);
        } else {
            s = (((tr * r) >> 24) << 11) + (((tg * g) >> 24) << 5) + ((tb * b) >> 24);
        }
    }
    if (draw) {
        if constexpr (P.blend) s = c.blend_src[s & 0xFFFF] + c.blend_dst[*pixel];
        *pixel = static_cast<uint16_t>(s);
        if constexpr (P.HasDepth()) *depth = z;
    }
}

// The lane type: L 32-bit lanes, and L 16-bit pixels to load and store them.
template <int L>
struct Lanes;
template <>
struct Lanes<4> {
    typedef uint32_t U __attribute__((vector_size(16)));
    typedef int32_t I __attribute__((vector_size(16)));
    typedef uint16_t H __attribute__((vector_size(8)));
};
template <>
struct Lanes<8> {
    typedef uint32_t U __attribute__((vector_size(32)));
    typedef int32_t I __attribute__((vector_size(32)));
    typedef uint16_t H __attribute__((vector_size(16)));
};

// Spans shorter than this many blocks are drawn pixel by pixel: setting up
// the lanes costs more than it saves there.
inline constexpr int kLaneBlocksFrom = 2;

template <RasterPolicy P, int L>
inline void DrawLaneSpan(const LaneConstants& c, uint16_t* __restrict pixel, uint32_t* __restrict depth,
                         int64_t count, LaneStart s) {
    using U = typename Lanes<L>::U;
    using I = typename Lanes<L>::I;
    using H = typename Lanes<L>::H;
    // Unsigned order as signed order with the top bit flipped: SSE2 and
    // SIMD128 compare signed lanes only.
    constexpr uint32_t kFlip = 0x80000000u;
    int64_t i = 0;
    if (count >= kLaneBlocksFrom * L) {
        U z, r, g, b, u, w;
        z[0] = s.z, r[0] = s.r, g[0] = s.g, b[0] = s.b, u[0] = s.u, w[0] = s.w;
        for (int j = 1; j < L; ++j) {
            z[j] = z[j - 1] + s.dz, r[j] = r[j - 1] + s.dr, g[j] = g[j - 1] + s.dg;
            b[j] = b[j - 1] + s.db, u[j] = u[j - 1] + s.du, w[j] = w[j - 1] + s.dw;
        }
        const uint32_t n = L;
        for (; i + L <= count; i += L) {
            U draw = ~U{};
            U old_z{};
            if constexpr (P.HasDepth()) {
                std::memcpy(&old_z, depth + i, sizeof old_z);
                const I new_s = __builtin_bit_cast(I, z ^ kFlip), old_s = __builtin_bit_cast(I, old_z ^ kFlip);
                if constexpr (P.depth == DepthMode::kZ) draw = __builtin_bit_cast(U, new_s < old_s);
                if constexpr (P.depth == DepthMode::kInvZ) draw = __builtin_bit_cast(U, new_s > old_s);
                if constexpr (P.depth != DepthMode::kZWrite) {
                    // A block hidden in full costs no texel, no shading, no store.
                    uint64_t words[L / 2];
                    std::memcpy(words, &draw, sizeof words);
                    uint64_t any = 0;
                    for (uint64_t word : words) any |= word;
                    if (any == 0) {
                        z += n * s.dz, r += n * s.dr, g += n * s.dg, b += n * s.db, u += n * s.du, w += n * s.dw;
                        continue;
                    }
                }
            }
            U v{};
            if constexpr (P.colour == ColourSource::kOne) {
                v = U{} + c.colour;
            } else if constexpr (P.colour == ColourSource::kGouraud) {
                v = ((r >> 19) << 11) + ((g >> 18) << 5) + (b >> 19);
            } else {
                const U index = ((w >> 16) << c.shift) + (u >> 16);
                U t;
                for (int j = 0; j < L; ++j) t[j] = c.texels[index[j]];
                if constexpr (P.key) draw &= __builtin_bit_cast(U, __builtin_bit_cast(I, t) != 0);
                const U tr = t >> 11, tg = (t >> 5) & 63, tb = t & 31;
                if constexpr (P.lighting == Lighting::kNone) {
                    v = t;
                } else if constexpr (P.lighting == Lighting::kFlat) {
                    v = (((tr * c.light_r) >> 5) << 11) + (((tg * c.light_g) >> 6) << 5) + ((tb * c.light_b) >> 5);
                } else {
                    v = (((tr * r) >> 24) << 11) + (((tg * g) >> 24) << 5) + ((tb * b) >> 24);
                }
            }
            H old_half;
            std::memcpy(&old_half, pixel + i, sizeof old_half);
            const U old_pixel = __builtin_convertvector(old_half, U);
            if constexpr (P.blend) {
                for (int j = 0; j < L; ++j) v[j] = c.blend_src[v[j] & 0xFFFF] + c.blend_dst[old_pixel[j]];
            }
            const H out = __builtin_convertvector((v & draw) | (old_pixel & ~draw), H);
            std::memcpy(pixel + i, &out, sizeof out);
            if constexpr (P.HasDepth()) {
                const U out_z = (z & draw) | (old_z & ~draw);
                std::memcpy(depth + i, &out_z, sizeof out_z);
            }
            z += n * s.dz, r += n * s.dr, g += n * s.dg, b += n * s.db, u += n * s.du, w += n * s.dw;
        }
        const uint32_t done = static_cast<uint32_t>(i);
        s.z += done * s.dz, s.r += done * s.dr, s.g += done * s.dg, s.b += done * s.db;
        s.u += done * s.du, s.w += done * s.dw;
    }
    for (; i < count; ++i) {
        uint32_t* entry = nullptr;
        if constexpr (P.HasDepth()) entry = depth + i;
        LanePixel<P>(c, pixel + i, entry, s.z, s.r, s.g, s.b, s.u, s.w);
        s.z += s.dz, s.r += s.dr, s.g += s.dg, s.b += s.db, s.u += s.du, s.w += s.dw;
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Eight lanes in one 256-bit register, for CPUs with AVX2 (chosen at start-up).
template <RasterPolicy P>
__attribute__((target("avx2"))) void DrawLaneSpanAvx2(const LaneConstants& c, uint16_t* pixel, uint32_t* depth,
                                                      int64_t count, LaneStart s) {
    DrawLaneSpan<P, 8>(c, pixel, depth, count, s);
}
inline constexpr bool kHaveAvx2Lanes = true;
#else
template <RasterPolicy P>
void DrawLaneSpanAvx2(const LaneConstants& c, uint16_t* pixel, uint32_t* depth, int64_t count, LaneStart s) {
    DrawLaneSpan<P, 4>(c, pixel, depth, count, s);
}
inline constexpr bool kHaveAvx2Lanes = false;
#endif

}  // namespace raster
