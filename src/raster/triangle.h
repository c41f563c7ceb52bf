// The triangle skeleton's entry, declared for the kernel tables: defined in
// raster/triangle_setup.h and instantiated once per member by the family
// files (and, for the members with lane spans, once more for AVX2).
#pragma once

#include <cstdint>

#include "raster/raster_context.h"
#include "raster/raster_policy.h"

struct PolyFace;

namespace raster {

template <RasterPolicy P>
void DrawTriangle(PolyFace* face, const RasterContext& context, uint32_t alpha);

namespace avx2 {
// DrawTriangle<P> of the AVX2 copy of the skeleton, for the members with lane
// spans; does nothing for the others.
template <RasterPolicy P>
void DrawLaneTriangle(PolyFace* face, const RasterContext& context, uint32_t alpha);
}  // namespace avx2

}  // namespace raster
