// Bilinear textured rasterizers: unlit, opaque, affine-mapped triangles whose
// pixels mix the four texels around their texture position.
#include "raster/rasterizer_list.h"
#include "raster/triangle_setup.h"

namespace {
using namespace raster;  // the policy vocabulary of the list
}  // namespace

KESTREL_BILINEAR_RASTERIZERS(KESTREL_INSTANTIATE_RASTERIZER)
