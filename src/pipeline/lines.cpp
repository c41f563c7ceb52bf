#include "pipeline/lines.h"

#include <cmath>

#include "display/display.h"
#include "pipeline/render_list.h"

namespace {

// Screen positions of faces near the eye can be far outside the window.
// Conversion truncates toward zero; values beyond this bound are pinned to it
// (they are rejected or clipped either way) so the integer maths cannot
// overflow.
constexpr float kMaxScreenCoord = 1073741824.0f;  // 2^30

int32_t ToPixel(float value) {
    if (value >= kMaxScreenCoord) return static_cast<int32_t>(kMaxScreenCoord);
    if (value <= -kMaxScreenCoord) return -static_cast<int32_t>(kMaxScreenCoord);
    if (std::isnan(value)) return -static_cast<int32_t>(kMaxScreenCoord);  // off screen
    return static_cast<int32_t>(value);
}

int RegionCode(int32_t x, int32_t y, int32_t last_x, int32_t last_y) {
    int code = 0;
    if (x < clip_rect.min_clip_x) {
        code |= LINE_CODE_LEFT;
    } else if (x > last_x) {
        code |= LINE_CODE_RIGHT;
    }
    if (y < clip_rect.min_clip_y) {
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
    return from + static_cast<int64_t>(product / static_cast<Wide>(to_edge - from_edge));
}

// The +0.5-and-truncate of the float convention; only negative sums change.
int64_t RoundHalf(int64_t sum) { return static_cast<int64_t>(static_cast<double>(sum) + 0.5); }

// Moves end point (x, y) towards (ox, oy) onto the window edge its code names.
// `round_always` applies the rounding also outside the corner case.
void MoveEndPoint(int code, int32_t x, int32_t y, int32_t ox, int32_t oy, bool round_always,
                  int32_t last_x, int32_t last_y, int64_t* out_x, int64_t* out_y) {
    const int horizontal = code & (LINE_CODE_LEFT | LINE_CODE_RIGHT);
    const int vertical = code & (LINE_CODE_TOP | LINE_CODE_BOTTOM);
    const bool corner = horizontal && vertical;
    const bool round = round_always || corner;
    *out_x = x;
    *out_y = y;

    if (vertical) {
        const int32_t edge = (vertical == LINE_CODE_TOP) ? clip_rect.min_clip_y : last_y;
        int64_t nx = Intersect(x, ox, y, oy, edge);
        if (round) nx = RoundHalf(nx);
        *out_x = nx;
        *out_y = edge;
        if (!corner || (nx >= clip_rect.min_clip_x && nx <= last_x)) return;
    }
    const int32_t edge = (horizontal == LINE_CODE_LEFT) ? clip_rect.min_clip_x : last_x;
    int64_t ny = Intersect(y, oy, x, ox, edge);
    if (round) ny = RoundHalf(ny);
    *out_x = edge;
    *out_y = ny;
}

}  // namespace

int DrawPixel(int32_t x, int32_t y, uint16_t color, uint16_t* buffer, int32_t pitch) {
    if (x >= clip_rect.min_clip_x && x < clip_rect.max_clip_x && y >= clip_rect.min_clip_y &&
        y < clip_rect.max_clip_y) {
        buffer[y * (pitch >> 1) + x] = color;
    }
    return 1;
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

int ClipLine(int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1) {
    const int32_t last_x = clip_rect.max_clip_x - 1;
    const int32_t last_y = clip_rect.max_clip_y - 1;
    const int c0 = RegionCode(*x0, *y0, last_x, last_y);
    const int c1 = RegionCode(*x1, *y1, last_x, last_y);
    if (c0 & c1) return 0;
    if (c0 == 0 && c1 == 0) return 1;

    // Both moves start from the end points as they came in; a point is only
    // moved across an edge the other does not share, so no division is by 0.
    int64_t nx0 = *x0, ny0 = *y0, nx1 = *x1, ny1 = *y1;
    if (c0) MoveEndPoint(c0, *x0, *y0, *x1, *y1, true, last_x, last_y, &nx0, &ny0);
    if (c1) MoveEndPoint(c1, *x1, *y1, *x0, *y0, false, last_x, last_y, &nx1, &ny1);

    auto inside_x = [&](int64_t x) { return x >= clip_rect.min_clip_x && x <= last_x; };
    auto inside_y = [&](int64_t y) { return y >= clip_rect.min_clip_y && y <= last_y; };
    if (!inside_x(nx0) || !inside_y(ny0) || !inside_x(nx1) || !inside_y(ny1)) return 0;
    *x0 = static_cast<int32_t>(nx0);
    *y0 = static_cast<int32_t>(ny0);
    *x1 = static_cast<int32_t>(nx1);
    *y1 = static_cast<int32_t>(ny1);
    return 1;
}

int DrawClippedLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t color,
                    uint16_t* buffer, int32_t pitch) {
    if (ClipLine(&x0, &y0, &x1, &y1)) DrawLine(x0, y0, x1, y1, color, buffer, pitch);
    return 1;
}

void DrawRenderListWireframe(const RenderList* list, uint16_t* buffer, int32_t pitch) {
    for (int32_t i = 0; i < list->num_polys; ++i) {
        const PolyFace* face = list->poly_ptrs[i];
        if (!face || !IsFaceDrawable(face)) continue;
        const uint16_t color = static_cast<uint16_t>(face->lit_color[0] & 0xFFFF);
        int32_t x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            x[k] = ToPixel(face->vertices[k].position.x);
            y[k] = ToPixel(face->vertices[k].position.y);
        }
        DrawClippedLine(x[0], y[0], x[1], y[1], color, buffer, pitch);
        DrawClippedLine(x[1], y[1], x[2], y[2], color, buffer, pitch);
        DrawClippedLine(x[2], y[2], x[0], y[0], color, buffer, pitch);
    }
}

void DrawRenderListPoints(const RenderList* list, uint16_t* buffer, int32_t pitch) {
    for (int32_t i = 0; i < list->num_polys; ++i) {
        const PolyFace* face = list->poly_ptrs[i];
        if (!face || !IsFaceDrawable(face)) continue;
        const uint16_t color = static_cast<uint16_t>(face->lit_color[0] & 0xFFFF);
        for (const Vertex& v : face->vertices) {
            const float x = v.position.x;
            const float y = v.position.y;
            // Offsets go in before the truncation: a corner at 639.7 has no
            // second column on a 640-pixel buffer.
            DrawPixel(ToPixel(x), ToPixel(y), color, buffer, pitch);
            DrawPixel(ToPixel(x), ToPixel(y + 1.0f), color, buffer, pitch);
            DrawPixel(ToPixel(x + 1.0f), ToPixel(y), color, buffer, pitch);
            DrawPixel(ToPixel(x + 1.0f), ToPixel(y + 1.0f), color, buffer, pitch);
        }
    }
}

int FillRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t color,
                  Surface* surface) {
    const Rect rect{left, top, right, bottom};
    FillSurface(surface, color, &rect);
    return 1;
}
