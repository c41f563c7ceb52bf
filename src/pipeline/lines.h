// 2D drawing straight into the locked 16-bit frame buffer: pixels, lines,
// lines clipped to clip_rect, the wireframe and corner-point views of a
// finished render list, and the rectangle fill on an unlocked surface.
//
// Coordinates are pixels (x right, y down); pitch is in bytes.
#pragma once

#include <cstdint>

struct RenderList;
struct Surface;

// Region codes of a line end point against clip_rect.
inline constexpr int LINE_CODE_LEFT = 1;    // x < min_clip_x
inline constexpr int LINE_CODE_RIGHT = 2;   // x > max_clip_x - 1
inline constexpr int LINE_CODE_BOTTOM = 4;  // y > max_clip_y - 1
inline constexpr int LINE_CODE_TOP = 8;     // y < min_clip_y

// Writes the pixel when it lies inside clip_rect. Returns 1.
int DrawPixel(int32_t x, int32_t y, uint16_t color, uint16_t* buffer, int32_t pitch);

// Unclipped Bresenham line, both end points drawn. Both points must lie inside
// the buffer. Returns 1.
int DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t color, uint16_t* buffer,
             int32_t pitch);

// Moves the end points onto the part of the line inside clip_rect. Returns 0,
// leaving them unchanged, when no part is visible.
int ClipLine(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1);

// ClipLine, then DrawLine when something is visible. Returns 1.
int DrawClippedLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t color,
                    uint16_t* buffer, int32_t pitch);

// Every drawable face as three clipped edges in its lit_color[0].
void DrawRenderListWireframe(const RenderList* list, uint16_t* buffer, int32_t pitch);

// Every corner of every drawable face as a 2 x 2 block in lit_color[0].
void DrawRenderListPoints(const RenderList* list, uint16_t* buffer, int32_t pitch);

// Colour-fills left..right-1, top..bottom-1 of an unlocked surface. Returns 1.
int FillRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t color,
                  Surface* surface);
