// The triangle skeleton's entries, declared for the kernel tables: defined in
// raster/triangle_setup.h and instantiated once per member by the family
// files (and, for the members with lane spans, once more for AVX2).
#pragma once

#include <cstdint>

#include "raster/raster_context.h"
#include "raster/raster_policy.h"
#include "raster/triangle_record.h"

struct PolyFace;

namespace raster {

// Draws the face in one call.
template <RasterPolicy P>
void DrawTriangle(PolyFace* face, const RasterContext& context, uint32_t alpha);

// Sets the face up once into records that draw the same pixels in pieces.
template <RasterPolicy P>
void SetUpTriangle(PolyFace* face, const RasterContext& context, uint32_t alpha,
                   TriangleRecords* out);

namespace avx2 {
// DrawTriangle<P> and SetUpTriangle<P> of the AVX2 copy of the skeleton, for
// the members with lane spans; they do nothing for the others.
template <RasterPolicy P>
void DrawLaneTriangle(PolyFace* face, const RasterContext& context, uint32_t alpha);
template <RasterPolicy P>
void SetUpLaneTriangle(PolyFace* face, const RasterContext& context, uint32_t alpha,
                       TriangleRecords* out);
}  // namespace avx2

}  // namespace raster
