// A rasterizer that reads a scene's state: the one include the check refuses.
#include "pipeline/poly_face.h"
#include "raster/planted.h"
#include "demo/demo_state.h"
