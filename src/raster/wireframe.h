// The wireframe and corner-point views of a finished render list, drawn into
// a raster context's frame buffer within its clip rectangle.
#pragma once

#include "raster/raster_context.h"

struct RenderList;

// Every drawable face as three clipped edges in its lit_color[0].
void DrawRenderListWireframe(const RenderList* list, const RasterContext& context);

// Every corner of every drawable face as a 2 x 2 block in lit_color[0].
void DrawRenderListPoints(const RenderList* list, const RasterContext& context);
