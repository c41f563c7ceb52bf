// Perspective textured rasterizers (1/z depth buffer): u/z and v/z are
// interpolated with 1/z and divided per drawn pixel (correct) or at the two
// ends of each span (piecewise, linear in between).
#include "raster/rasterizer_list.h"
#include "raster/triangle_setup.h"

namespace {
using namespace raster;  // the policy vocabulary of the list
}  // namespace

KESTREL_PERSPECTIVE_RASTERIZERS(KESTREL_INSTANTIATE_RASTERIZER)
