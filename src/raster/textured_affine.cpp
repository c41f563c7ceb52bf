// Affine textured rasterizers: u and v interpolated linearly across the
// screen; texels used as they are, lit by one colour, or lit by the corners'
// colours interpolated; some skip black texels, some blend.
#include "raster/rasterizer_list.h"
#include "raster/triangle_setup.h"

namespace {
using namespace raster;  // the policy vocabulary of the list
}  // namespace

KESTREL_AFFINE_RASTERIZERS(KESTREL_INSTANTIATE_RASTERIZER)
