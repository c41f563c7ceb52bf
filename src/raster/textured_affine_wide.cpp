// The affine 1/z rasterizers once more, compiled for AVX2: their spans run
// eight pixels a step (four, then the scalar loop, on shorter spans). The
// AVX2 kernel set calls them (RasterKernelsFor); same pixels and depth
// entries as the other copies.
//
// Not a *_avx2.cpp file: the build must not compile the whole file for AVX2.
// Everything the rasterizer skeleton shares with the rest of the program is
// included first, for the base instruction set, so that no inline function
// the program may share gets an AVX2 body here. Only the code after the
// target pragma, all of it in namespace raster::avx2 or with internal
// linkage, is built for AVX2 (the test raster.WideKernelsKeepToTheirNamespace
// checks the object's symbols).
#if defined(KESTREL_BUILD_AVX2)

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "assets/bitmap_image.h"
#include "core/engine_path.h"
#include "display/display.h"
#include "math/lanes16.h"
#include "math/lanes_i32.h"
#include "math/math3d.h"
#include "pipeline/poly_face.h"
#include "raster/alpha_tables.h"
#include "raster/fixed_point.h"
#include "raster/guard_band.h"
#include "raster/raster_context.h"
#include "raster/raster_policy.h"
#include "raster/rasterizer_list.h"
#include "raster/triangle.h"
#include "raster/triangle_record.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#define KESTREL_RASTER_AVX2 1
#include "math/lanes_i32x8.h"
#include "raster/span_lanes.h"
#include "raster/triangle_setup.h"

namespace raster::avx2 {

template <RasterPolicy P>
void DrawLaneTriangle(PolyFace* face, const RasterContext& context, uint32_t alpha) {
    if constexpr (P.HasLaneSpans()) DrawTriangle<P>(face, context, alpha);
}

template <RasterPolicy P>
void SetUpLaneTriangle(PolyFace* face, const RasterContext& context, uint32_t alpha,
                       TriangleRecords* out) {
    if constexpr (P.HasLaneSpans()) SetUpTriangle<P>(face, context, alpha, out);
}

namespace {
using namespace raster;  // the policy vocabulary of the list
}  // namespace

#define KESTREL_INSTANTIATE_WIDE(name, shape, policy)                                  \
    template void DrawLaneTriangle<policy>(PolyFace*, const RasterContext&, uint32_t); \
    template void SetUpLaneTriangle<policy>(PolyFace*, const RasterContext&, uint32_t, \
                                            TriangleRecords*);
KESTREL_AFFINE_RASTERIZERS(KESTREL_INSTANTIATE_WIDE)
#undef KESTREL_INSTANTIATE_WIDE

}  // namespace raster::avx2

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
