// A rasterizer that reads a scene's state: the one include the check refuses.
#include "raster/planted.h"
#include "demo/demo_state.h"
#include "pipeline/poly_face.h"
