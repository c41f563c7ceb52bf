// One-colour and Gouraud rasterizers: untextured triangles in one colour or
// with the corners' lit colours interpolated.
#include "raster/rasterizer_list.h"
#include "raster/triangle_setup.h"

namespace {
using namespace raster;  // the policy vocabulary of the list
}  // namespace

KESTREL_SOLID_GOURAUD_RASTERIZERS(KESTREL_INSTANTIATE_RASTERIZER)
