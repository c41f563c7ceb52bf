/*
 * Draws single pixels, lines and filled rectangles in 16-bit colour. A clipped line first goes
 * through ClipLineTo, which classifies both end points, moves those outside onto a window edge and
 * rejects lines that miss; DrawLine then walks the pixels with no bounds checks of its own. The
 * forms without a clip argument pass on the shared clip_rect. Pixels and lines go through a raw
 * buffer pointer and byte pitch, while the rectangle fill works on a Surface.
 */
#include "display/lines.h"

#include "display/display.h"

namespace {

// Returns 0 for a point inside, otherwise at most one horizontal and one vertical bit. With last_y
// 479, the point (-5, 500) of a window starting at 0, 0 gets LEFT | BOTTOM = 5.
int RegionCode(const ClipRect& clip, int32_t x, int32_t y, int32_t last_x, int32_t last_y) {
    int code = 0;
    if (x < clip.min_clip_x) {
        code |= LINE_CODE_LEFT;
    } else if (x > last_x) {
        code |= LINE_CODE_RIGHT;
    }
    if (y < clip.min_clip_y) {
        code |= LINE_CODE_TOP;
    } else if (y > last_y) {
        code |= LINE_CODE_BOTTOM;
    }
    return code;
}

// 128 bits hold the product of two differences of i32 coordinates.
__extension__ using Wide = __int128;

// from + (to - from) x (edge - from_edge) / (to_edge - from_edge): the product
// first, then a truncating division. The quotient is at most |to - from|.
int64_t Intersect(int64_t from, int64_t to, int64_t from_edge, int64_t to_edge, int64_t edge) {
    const Wide product = static_cast<Wide>(to - from) * static_cast<Wide>(edge - from_edge);
    // Truncation pulls the result towards `from`, so direction matters: 0 to 10 at a quarter of
    // the way gives 2, but 10 to 0 at three quarters gives 3.
    return from + static_cast<int64_t>(product / static_cast<Wide>(to_edge - from_edge));
}

// The +0.5-and-truncate of the float convention; only negative sums change.
int64_t RoundHalf(int64_t sum) { return static_cast<int64_t>(static_cast<double>(sum) + 0.5); }

// Moves end point (x, y) towards (ox, oy) onto the window edge its code names.
// `round_always` applies the rounding also outside the corner case.
void MoveEndPoint(const ClipRect& clip, int code, int32_t x, int32_t y, int32_t ox, int32_t oy,
                  bool round_always, int32_t last_x, int32_t last_y, int64_t* out_x,
                  int64_t* out_y) {
    const int horizontal = code & (LINE_CODE_LEFT | LINE_CODE_RIGHT);
    const int vertical = code & (LINE_CODE_TOP | LINE_CODE_BOTTOM);
    const bool corner = horizontal && vertical;
    const bool round = round_always || corner;
    *out_x = x;
    *out_y = y;

    if (vertical) {
        const int32_t edge = (vertical == LINE_CODE_TOP) ? clip.min_clip_y : last_y;
        int64_t nx = Intersect(x, ox, y, oy, edge);
        // Rounding lifts a negative whole number by one (-1 becomes 0), so a near miss can count
        // as inside.
        if (round) nx = RoundHalf(nx);
        *out_x = nx;
        *out_y = edge;
        // A corner point whose crossing misses the window's width falls through and is recomputed
        // from the original x and y against the left or right edge.
        if (!corner || (nx >= clip.min_clip_x && nx <= last_x)) return;
    }
    const int32_t edge = (horizontal == LINE_CODE_LEFT) ? clip.min_clip_x : last_x;
    int64_t ny = Intersect(y, oy, x, ox, edge);
    if (round) ny = RoundHalf(ny);
    *out_x = edge;
    *out_y = ny;
}

}  // namespace

int DrawPixelWithin(const ClipRect& clip, int32_t x, int32_t y, uint16_t color, uint16_t* buffer,
                    int32_t pitch) {
    if (x >= clip.min_clip_x && x < clip.max_clip_x && y >= clip.min_clip_y &&
        y < clip.max_clip_y) {
        // Half the byte pitch is the row step in pixels: with pitch 1280, (3, 2) is index 1283.
        buffer[y * (pitch >> 1) + x] = color;
    }
    return 1;
}

int DrawPixel(int32_t x, int32_t y, uint16_t color, uint16_t* buffer, int32_t pitch) {
    return DrawPixelWithin(clip_rect, x, y, color, buffer, pitch);
}

int DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t color, uint16_t* buffer,
             int32_t pitch) {
    int32_t dx = x1 - x0;
    int32_t dy = y1 - y0;
    int32_t x_step = 1;
    int32_t row_step = pitch >> 1;
    if (dx < 0) {
        x_step = -1;
        dx = -dx;
    }
    if (dy < 0) {
        row_step = -row_step;
        dy = -dy;
    }
    uint16_t* p = buffer + y0 * (pitch >> 1) + x0;
    if (dx > dy) {
        // For dx 4 and dy 2, e starts at 0 and the five pixels fall on rows 0, 1, 1, 2, 2.
        int32_t e = 2 * dy - dx;
        for (int32_t i = 0; i <= dx; ++i) {
            *p = color;
            if (e >= 0) {
                p += row_step;
                e -= 2 * dx;
            }
            e += 2 * dy;
            p += x_step;
        }
    } else {
        // Equal distances come here and step both ways each time; a zero-length line draws one
        // pixel.
        int32_t e = 2 * dx - dy;
        for (int32_t i = 0; i <= dy; ++i) {
            *p = color;
            if (e >= 0) {
                p += x_step;
                e -= 2 * dy;
            }
            e += 2 * dx;
            p += row_step;
        }
    }
    return 1;
}

int ClipLineTo(const ClipRect& clip, int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1) {
    const int32_t last_x = clip.max_clip_x - 1;
    const int32_t last_y = clip.max_clip_y - 1;
    const int c0 = RegionCode(clip, *x0, *y0, last_x, last_y);
    const int c1 = RegionCode(clip, *x1, *y1, last_x, last_y);
    // A shared bit means both points lie beyond the same edge.
    if (c0 & c1) return 0;
    if (c0 == 0 && c1 == 0) return 1;

    // Both moves start from the end points as they came in; a point is only
    // moved across an edge the other does not share, so no division is by 0.
    int64_t nx0 = *x0, ny0 = *y0, nx1 = *x1, ny1 = *y1;
    if (c0) MoveEndPoint(clip, c0, *x0, *y0, *x1, *y1, true, last_x, last_y, &nx0, &ny0);
    if (c1) MoveEndPoint(clip, c1, *x1, *y1, *x0, *y0, false, last_x, last_y, &nx1, &ny1);

    auto inside_x = [&](int64_t x) { return x >= clip.min_clip_x && x <= last_x; };
    auto inside_y = [&](int64_t y) { return y >= clip.min_clip_y && y <= last_y; };
    // Lines passing a corner end here: (-10, 5) to (5, -10) meets x = 0 at y = -5, rounded to -4,
    // above a window starting at 0.
    if (!inside_x(nx0) || !inside_y(ny0) || !inside_x(nx1) || !inside_y(ny1)) return 0;
    *x0 = static_cast<int32_t>(nx0);
    *y0 = static_cast<int32_t>(ny0);
    *x1 = static_cast<int32_t>(nx1);
    *y1 = static_cast<int32_t>(ny1);
    return 1;
}

int ClipLine(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1) {
    return ClipLineTo(clip_rect, x0, y0, x1, y1);
}

int DrawClippedLineWithin(const ClipRect& clip, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                          uint16_t color, uint16_t* buffer, int32_t pitch) {
    if (ClipLineTo(clip, &x0, &y0, &x1, &y1)) DrawLine(x0, y0, x1, y1, color, buffer, pitch);
    return 1;
}

int DrawClippedLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t color,
                    uint16_t* buffer, int32_t pitch) {
    return DrawClippedLineWithin(clip_rect, x0, y0, x1, y1, color, buffer, pitch);
}

int FillRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t color,
                  Surface* surface) {
    const Rect rect{left, top, right, bottom};
    // FillSurface limits the fill to the surface's own clip, not clip_rect, and ignores a null
    // surface.
    FillSurface(surface, color, &rect);
    return 1;
}
