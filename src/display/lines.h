// 2D drawing straight into a locked 16-bit frame buffer: pixels, lines and
// lines clipped to the clip rectangle (clip_rect, or one given), and the
// rectangle fill on an unlocked surface.
//
// Coordinates are pixels (x right, y down); pitch is in bytes.
#pragma once

#include <cstdint>

#include "display/display.h"

// Region codes of a line end point against the clip rectangle.
inline constexpr int LINE_CODE_LEFT = 1;    // x < min_clip_x
inline constexpr int LINE_CODE_RIGHT = 2;   // x > max_clip_x - 1
inline constexpr int LINE_CODE_BOTTOM = 4;  // y > max_clip_y - 1
inline constexpr int LINE_CODE_TOP = 8;     // y < min_clip_y

// Writes the pixel when it lies inside clip_rect (inside clip). Returns 1.
int DrawPixel(int32_t x, int32_t y, uint16_t color, uint16_t* buffer, int32_t pitch);
int DrawPixelWithin(const ClipRect& clip, int32_t x, int32_t y, uint16_t color, uint16_t* buffer,
                    int32_t pitch);

// Unclipped Bresenham line, both end points drawn. Both points must lie inside
// the buffer. Returns 1.
int DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t color, uint16_t* buffer,
             int32_t pitch);

// Moves the end points onto the part of the line inside clip_rect (inside
// clip). Returns 0, leaving them unchanged, when no part is visible.
int ClipLine(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1);
int ClipLineTo(const ClipRect& clip, int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1);

// ClipLine (ClipLineTo), then DrawLine when something is visible. Returns 1.
int DrawClippedLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t color,
                    uint16_t* buffer, int32_t pitch);
int DrawClippedLineWithin(const ClipRect& clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                          uint16_t color, uint16_t* buffer, int32_t pitch);

// Colour-fills left..right-1, top..bottom-1 of an unlocked surface. Returns 1.
int FillRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t color,
                  Surface* surface);
