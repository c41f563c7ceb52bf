// The one list of the 45 rasterizers, family by family, in the order of
// RasterizerId. Each entry is X(name, shape, policy): shape is the form of the
// entry point (Plain, Alpha, Depth or DepthAlpha, checked against the policy
// where the entry points are defined); policy is a raster::RasterPolicy
// expression in the vocabulary of raster/raster_policy.h, to be expanded
// where that vocabulary is in scope. The declarations, the entry points, the
// dispatch table and RasterizerId are all made from this list.
#pragma once

#include "raster/raster_policy.h"

// One colour and Gouraud. DrawSolidTriangleZ alone draws its bottom row and
// the pixel at xe.
#define KESTREL_SOLID_GOURAUD_RASTERIZERS(X)                                                    \
    X(DrawSolidTriangle, Plain, OneColourPolicy(DepthMode::kNone, kOpaque))                     \
    X(DrawSolidTriangleAlpha, Alpha, OneColourPolicy(DepthMode::kNone, kBlended))               \
    X(DrawGouraudTriangle, Plain, GouraudPolicy(DepthMode::kNone, kOpaque))                     \
    X(DrawGouraudTriangleAlpha, Alpha, GouraudPolicy(DepthMode::kNone, kBlended))               \
    X(DrawSolidTriangleZ, Depth, OneColourPolicy(DepthMode::kZ, kOpaque, Coverage::kInclusive)) \
    X(DrawSolidTriangleAlphaZ, DepthAlpha, OneColourPolicy(DepthMode::kZ, kBlended))            \
    X(DrawGouraudTriangleZ, Depth, GouraudPolicy(DepthMode::kZ, kOpaque))                       \
    X(DrawGouraudTriangleAlphaZ, DepthAlpha, GouraudPolicy(DepthMode::kZ, kBlended))            \
    X(DrawGouraudTriangleZWrite, Depth, GouraudPolicy(DepthMode::kZWrite, kOpaque))             \
    X(DrawSolidTriangleInvZ, Depth, OneColourPolicy(DepthMode::kInvZ, kOpaque))                 \
    X(DrawSolidTriangleAlphaInvZ, DepthAlpha, OneColourPolicy(DepthMode::kInvZ, kBlended))      \
    X(DrawGouraudTriangleInvZ, Depth, GouraudPolicy(DepthMode::kInvZ, kOpaque))                 \
    X(DrawGouraudTriangleAlphaInvZ, DepthAlpha, GouraudPolicy(DepthMode::kInvZ, kBlended))

// Each entry gives bare enumerator names and the macro puts the right scope before them, so in
// (kNone, kNone, kOpaque, kUnkeyed) the first kNone becomes Lighting::kNone and the second
// DepthMode::kNone. Position alone decides the meaning. The shape check at instantiation reads
// only whether there is depth and whether there is blending, so a wrong blend flag stops the
// build, but a wrong key, lighting or kind of depth buffer compiles. The policy is a function call
// because its parentheses hold the commas together; a braced RasterPolicy written in an entry
// would split into several arguments of X.
#define KESTREL_AFFINE_POLICY(lighting, depth, blend, key) \
    TexturePolicy(TextureMapping::kAffine, Lighting::lighting, DepthMode::depth, blend, key)

// Affine textured.
#define KESTREL_AFFINE_RASTERIZERS(X)                                                              \
    X(DrawTexturedTriangle, Plain, KESTREL_AFFINE_POLICY(kNone, kNone, kOpaque, kUnkeyed))         \
    X(DrawTexturedTriangleKeyAlpha, Alpha, KESTREL_AFFINE_POLICY(kNone, kNone, kBlended, kKeyed))  \
    X(DrawFlatTexturedTriangle, Plain, KESTREL_AFFINE_POLICY(kFlat, kNone, kOpaque, kUnkeyed))     \
    X(DrawFlatTexturedTriangleAlpha, Alpha,                                                        \
      KESTREL_AFFINE_POLICY(kFlat, kNone, kBlended, kUnkeyed))                                     \
    X(DrawGouraudTexturedTriangle, Plain,                                                          \
      KESTREL_AFFINE_POLICY(kGouraud, kNone, kOpaque, kUnkeyed))                                   \
    X(DrawGouraudTexturedTriangleAlpha, Alpha,                                                     \
      KESTREL_AFFINE_POLICY(kGouraud, kNone, kBlended, kUnkeyed))                                  \
    X(DrawTexturedTriangleZ, Depth, KESTREL_AFFINE_POLICY(kNone, kZ, kOpaque, kUnkeyed))           \
    X(DrawTexturedTriangleKeyZ, Depth, KESTREL_AFFINE_POLICY(kNone, kZ, kOpaque, kKeyed))          \
    X(DrawTexturedTriangleKeyAlphaZ, DepthAlpha,                                                   \
      KESTREL_AFFINE_POLICY(kNone, kZ, kBlended, kKeyed))                                          \
    X(DrawTexturedTriangleKeyZWrite, Depth,                                                        \
      KESTREL_AFFINE_POLICY(kNone, kZWrite, kOpaque, kKeyed))                                      \
    X(DrawFlatTexturedTriangleZ, Depth, KESTREL_AFFINE_POLICY(kFlat, kZ, kOpaque, kUnkeyed))       \
    X(DrawFlatTexturedTriangleAlphaZ, DepthAlpha,                                                  \
      KESTREL_AFFINE_POLICY(kFlat, kZ, kBlended, kUnkeyed))                                        \
    X(DrawFlatTexturedTriangleKeyZWrite, Depth,                                                    \
      KESTREL_AFFINE_POLICY(kFlat, kZWrite, kOpaque, kKeyed))                                      \
    X(DrawGouraudTexturedTriangleZ, Depth, KESTREL_AFFINE_POLICY(kGouraud, kZ, kOpaque, kUnkeyed)) \
    X(DrawGouraudTexturedTriangleAlphaZ, DepthAlpha,                                               \
      KESTREL_AFFINE_POLICY(kGouraud, kZ, kBlended, kUnkeyed))                                     \
    X(DrawTexturedTriangleInvZ, Depth, KESTREL_AFFINE_POLICY(kNone, kInvZ, kOpaque, kUnkeyed))     \
    X(DrawTexturedTriangleAlphaInvZ, DepthAlpha,                                                   \
      KESTREL_AFFINE_POLICY(kNone, kInvZ, kBlended, kUnkeyed))                                     \
    X(DrawFlatTexturedTriangleInvZ, Depth, KESTREL_AFFINE_POLICY(kFlat, kInvZ, kOpaque, kUnkeyed)) \
    X(DrawFlatTexturedTriangleAlphaInvZ, DepthAlpha,                                               \
      KESTREL_AFFINE_POLICY(kFlat, kInvZ, kBlended, kUnkeyed))                                     \
    X(DrawGouraudTexturedTriangleInvZ, Depth,                                                      \
      KESTREL_AFFINE_POLICY(kGouraud, kInvZ, kOpaque, kUnkeyed))                                   \
    X(DrawGouraudTexturedTriangleAlphaInvZ, DepthAlpha,                                            \
      KESTREL_AFFINE_POLICY(kGouraud, kInvZ, kBlended, kUnkeyed))

// Depth and key are fixed here, not passed. RasterPolicy::IsValid accepts perspective mapping with
// DepthMode::kInvZ alone, so only mapping, lighting and blend are left to choose, and blend by
// itself decides between the shapes Depth and DepthAlpha. For example (kPiecewise, kFlat,
// kBlended) has the shape DepthAlpha and, not being Gouraud-lit, rounds its corners. HasLaneSpans
// is false for these policies, since it asks for affine mapping.
#define KESTREL_PERSPECTIVE_POLICY(mapping, lighting, blend) \
    TexturePolicy(TextureMapping::mapping, Lighting::lighting, DepthMode::kInvZ, blend, kUnkeyed)

// Perspective textured (1/z depth buffer only).
#define KESTREL_PERSPECTIVE_RASTERIZERS(X)                     \
    X(DrawTexturedTriangleCorrectInvZ, Depth,                  \
      KESTREL_PERSPECTIVE_POLICY(kCorrect, kNone, kOpaque))    \
    X(DrawTexturedTriangleCorrectAlphaInvZ, DepthAlpha,        \
      KESTREL_PERSPECTIVE_POLICY(kCorrect, kNone, kBlended))   \
    X(DrawFlatTexturedTriangleCorrectInvZ, Depth,              \
      KESTREL_PERSPECTIVE_POLICY(kCorrect, kFlat, kOpaque))    \
    X(DrawFlatTexturedTriangleCorrectAlphaInvZ, DepthAlpha,    \
      KESTREL_PERSPECTIVE_POLICY(kCorrect, kFlat, kBlended))   \
    X(DrawTexturedTrianglePiecewiseInvZ, Depth,                \
      KESTREL_PERSPECTIVE_POLICY(kPiecewise, kNone, kOpaque))  \
    X(DrawTexturedTrianglePiecewiseAlphaInvZ, DepthAlpha,      \
      KESTREL_PERSPECTIVE_POLICY(kPiecewise, kNone, kBlended)) \
    X(DrawFlatTexturedTrianglePiecewiseInvZ, Depth,            \
      KESTREL_PERSPECTIVE_POLICY(kPiecewise, kFlat, kOpaque))  \
    X(DrawFlatTexturedTrianglePiecewiseAlphaInvZ, DepthAlpha,  \
      KESTREL_PERSPECTIVE_POLICY(kPiecewise, kFlat, kBlended))

// Bilinear textured: unlit, opaque, unkeyed.
#define KESTREL_BILINEAR_RASTERIZERS(X)                                                            \
    X(DrawTexturedTriangleBilinear, Plain,                                                         \
      TexturePolicy(TextureMapping::kBilinear, Lighting::kNone, DepthMode::kNone, kOpaque,         \
                    kUnkeyed))                                                                     \
    X(DrawTexturedTriangleBilinearZ, Depth,                                                        \
      TexturePolicy(TextureMapping::kBilinear, Lighting::kNone, DepthMode::kZ, kOpaque, kUnkeyed)) \
    X(DrawTexturedTriangleBilinearInvZ, Depth,                                                     \
      TexturePolicy(TextureMapping::kBilinear, Lighting::kNone, DepthMode::kInvZ, kOpaque,         \
                    kUnkeyed))

// The order of the four families is part of the contract: tables indexed by RasterizerId rely on
// it, so an entry put in the middle moves the index of every later one. The families hold 13, 21,
// 8 and 3 entries, so counting from 0 the affine ones start at 13, the perspective ones at 34 and
// the bilinear ones at 42, ending at 44. X is the name of a macro taking three arguments. Nothing
// is placed between entries, so X must supply its own semicolon or comma.
#define KESTREL_RASTERIZERS(X)           \
    KESTREL_SOLID_GOURAUD_RASTERIZERS(X) \
    KESTREL_AFFINE_RASTERIZERS(X)        \
    KESTREL_PERSPECTIVE_RASTERIZERS(X)   \
    KESTREL_BILINEAR_RASTERIZERS(X)

// The parameters of each entry-point shape (the alpha level, 0 to 7, last),
// and the alpha level each hands on. The buffers, pitches and everything else
// a member reads come in its context.
#define KESTREL_RASTER_PARAMS_Plain PolyFace *face, const RasterContext &context
// Extends the Plain list, so the face and context come first in all four shapes. The parameter has
// to be called alpha, because KESTREL_RASTER_ALPHA_Alpha refers to it by that name.
// DrawSolidTriangleAlpha, for one, is declared with (PolyFace *face, const RasterContext &context,
// uint32_t alpha).
#define KESTREL_RASTER_PARAMS_Alpha KESTREL_RASTER_PARAMS_Plain, uint32_t alpha
// Same parameters as Plain, since the depth buffer and its pitch are fields of the context. The
// separate name is still needed: the declaring macro pastes the entry's shape word onto
// KESTREL_RASTER_PARAMS_, and DrawSolidTriangleZ has the shape Depth.
#define KESTREL_RASTER_PARAMS_Depth KESTREL_RASTER_PARAMS_Plain
// Expands in two steps, through Alpha to Plain, so a change to the Plain parameters reaches every
// shape.
#define KESTREL_RASTER_PARAMS_DepthAlpha KESTREL_RASTER_PARAMS_Alpha
// An opaque entry point has no parameter called alpha, yet RasterizerCall and DrawTriangle take a
// level, so a constant fills the place. Its value does not matter, as only blended members read
// it.
#define KESTREL_RASTER_ALPHA_Plain 0
// Names the entry point's own parameter, so it works only inside a function declared with the
// matching KESTREL_RASTER_PARAMS_ list. The level is handed on unchanged, with no clamping here,
// so keeping it within 0 to 7 is up to the caller.
#define KESTREL_RASTER_ALPHA_Alpha alpha
// Depth members without blending need the same filler as Plain ones.
#define KESTREL_RASTER_ALPHA_Depth 0
// A new shape needs four things that agree on its word: an EntryShape enumerator with k before it,
// a result in ShapeOf, a parameter list and an alpha macro like this one.
#define KESTREL_RASTER_ALPHA_DepthAlpha alpha

// Instantiates the triangle skeleton for one list entry's policy (in a file
// that includes raster/triangle_setup.h).
#define KESTREL_INSTANTIATE_RASTERIZER(name, shape, policy)                                  \
    static_assert(::raster::ShapeOf(policy) == ::raster::EntryShape::k##shape, #name);       \
    template void ::raster::DrawTriangle<policy>(PolyFace*, const RasterContext&, uint32_t); \
    template void ::raster::SetUpTriangle<policy>(PolyFace*, const RasterContext&, uint32_t, \
                                                  TriangleRecords*);
