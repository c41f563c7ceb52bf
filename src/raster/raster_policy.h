// The policy of a rasterizer: the choices that make one of the 45 members
// differ from another (depth mode, colour source, texture mapping, lighting,
// blending, colour key, corner snapping, coverage). A plain constexpr record,
// read by the triangle skeleton, the dispatch table and the tests.
#pragma once

#include <cstdint>

namespace raster {

// Names for the blend and colour-key flags of a rasterizer's policy.
inline constexpr bool kOpaque = false;
inline constexpr bool kBlended = true;
inline constexpr bool kUnkeyed = false;
inline constexpr bool kKeyed = true;

enum class DepthMode : uint8_t {
    kNone,
    kZ,       // z in 16.16, drawn when smaller than the entry
    kZWrite,  // z in 16.16, written without a test
    kInvZ,    // 2^28 / z, drawn when larger than the entry
};
enum class ColourSource : uint8_t { kOne, kGouraud, kTexel };
enum class TextureMapping : uint8_t { kNone, kAffine, kBilinear, kCorrect, kPiecewise };
enum class Lighting : uint8_t { kNone, kFlat, kGouraud };  // of texels
enum class Snap : uint8_t { kRound, kTruncate };
enum class Coverage : uint8_t {
    kHalfOpen,   // rows y(t) <= y < y(b), pixels xs <= x < xe
    kInclusive,  // rows through y(b), pixels through xe
};

struct RasterPolicy {
    DepthMode depth = DepthMode::kNone;
    ColourSource colour = ColourSource::kOne;
    TextureMapping mapping = TextureMapping::kNone;
    Lighting lighting = Lighting::kNone;
    bool blend = false;
    bool key = false;  // skip texels equal to 0
    Snap snap = Snap::kRound;
    Coverage coverage = Coverage::kHalfOpen;

    constexpr bool HasDepth() const { return depth != DepthMode::kNone; }
    constexpr bool Textured() const { return mapping != TextureMapping::kNone; }
    constexpr bool Perspective() const {
        return mapping == TextureMapping::kCorrect || mapping == TextureMapping::kPiecewise;
    }
    constexpr bool InterpolatesColour() const {
        return colour == ColourSource::kGouraud || lighting == Lighting::kGouraud;
    }
    // Spans in lanes on the fast path (span_lanes.h): the affine 1/z members
    // without a colour key.
    constexpr bool HasLaneSpans() const {
        return depth == DepthMode::kInvZ && mapping == TextureMapping::kAffine && !key;
    }
    constexpr bool IsValid() const {
        if (Textured() != (colour == ColourSource::kTexel)) return false;
        if (!Textured() && (lighting != Lighting::kNone || key)) return false;
        if (Perspective() && depth != DepthMode::kInvZ) return false;
        if (coverage == Coverage::kInclusive && (Textured() || blend)) return false;
        return true;
    }
};

// The families' policies. Untextured Gouraud members without a depth buffer
// and every Gouraud-lit textured member truncate their corners; all others round.
constexpr RasterPolicy OneColourPolicy(DepthMode depth, bool blend,
                                       Coverage coverage = Coverage::kHalfOpen) {
    return RasterPolicy{depth,
                        ColourSource::kOne,
                        TextureMapping::kNone,
                        Lighting::kNone,
                        blend,
                        false,
                        Snap::kRound,
                        coverage};
}
constexpr RasterPolicy GouraudPolicy(DepthMode depth, bool blend) {
    return RasterPolicy{depth,
                        ColourSource::kGouraud,
                        TextureMapping::kNone,
                        Lighting::kNone,
                        blend,
                        false,
                        depth == DepthMode::kNone ? Snap::kTruncate : Snap::kRound,
                        Coverage::kHalfOpen};
}
constexpr RasterPolicy TexturePolicy(TextureMapping mapping, Lighting lighting, DepthMode depth,
                                     bool blend, bool key) {
    return RasterPolicy{depth,
                        ColourSource::kTexel,
                        mapping,
                        lighting,
                        blend,
                        key,
                        lighting == Lighting::kGouraud ? Snap::kTruncate : Snap::kRound,
                        Coverage::kHalfOpen};
}

// The two shapes of entry point (with or without the depth buffer), each with
// or without the alpha level last.
enum class EntryShape : uint8_t { kPlain, kAlpha, kDepth, kDepthAlpha };

constexpr EntryShape ShapeOf(const RasterPolicy& p) {
    if (p.HasDepth()) return p.blend ? EntryShape::kDepthAlpha : EntryShape::kDepth;
    return p.blend ? EntryShape::kAlpha : EntryShape::kPlain;
}

}  // namespace raster
