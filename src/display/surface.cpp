#include <algorithm>

#include "core/engine_path.h"
#include "display/blit_kernel.h"
#include "display/display.h"

namespace {

// The part of r that lies inside clip; empty when right <= left or bottom <= top.
Rect Intersect(const Rect& r, const Rect& clip) {
    return Rect{std::max(r.left, clip.left), std::max(r.top, clip.top),
                std::min(r.right, clip.right), std::min(r.bottom, clip.bottom)};
}

bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

using BlitRowFn = void (*)(uint16_t* out, const uint16_t* in, int32_t count, uint16_t key);

// The row loop of keyed blits on the chosen engine path.
BlitRowFn ChooseBlitRow() {
    if (!UseFastPath()) return BlitRowKeyedScalar;
#if defined(KESTREL_BUILD_AVX2)
    if (engine_choice.isa == VectorIsa::kAvx2) return BlitRowKeyedAvx2;
#endif
#if defined(KESTREL_HAVE_LANES16)
    return BlitRowKeyedLanes<U16x8>;
#else
    return BlitRowKeyedScalar;
#endif
}

}  // namespace

Surface* CreateOffscreenSurface(int32_t width, int32_t height, uint32_t /*memory_caps*/,
                                uint16_t color_key) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* surface = new Surface;
    surface->width = width;
    surface->height = height;
    surface->pitch = width * 2;
    surface->color_key = color_key;
    surface->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    surface->clip = Rect{0, 0, width, height};
    return surface;
}

void ReleaseSurface(Surface* surface) { delete surface; }

int FillSurface(Surface* surface, uint16_t color, const Rect* rect) {
    if (!surface) return 1;
    const Rect whole{0, 0, surface->width, surface->height};
    // The clip rectangle never reaches past the surface's own edges.
    const Rect area = Intersect(Intersect(rect ? *rect : whole, surface->clip), whole);
    if (IsEmpty(area)) return 1;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        uint16_t* row = &SurfacePixel(surface, area.left, y);
        std::fill(row, row + (area.right - area.left), color);
    }
    return 1;
}

int BlitSurfaceKeyed(Surface* dst, int32_t x, int32_t y, const Surface* src) {
    if (!dst || !src) return 0;
    const Rect whole{0, 0, dst->width, dst->height};
    // 64-bit sums: a destination position near the i32 limits must not wrap.
    const auto right = static_cast<int64_t>(x) + src->width;
    const auto bottom = static_cast<int64_t>(y) + src->height;
    const Rect placed{x, y, static_cast<int32_t>(std::min<int64_t>(right, INT32_MAX)),
                      static_cast<int32_t>(std::min<int64_t>(bottom, INT32_MAX))};
    const Rect area = Intersect(Intersect(placed, dst->clip), whole);
    if (IsEmpty(area)) return 1;  // wholly clipped away: nothing to draw, not a failure
    const uint16_t key = src->color_key;
    const size_t src_stride = static_cast<size_t>(src->pitch / 2);
    const BlitRowFn blit_row = ChooseBlitRow();
    for (int32_t dy = area.top; dy < area.bottom; ++dy) {
        const uint16_t* in = src->pixels.data() + static_cast<size_t>(dy - y) * src_stride +
                             static_cast<size_t>(area.left - x);
        blit_row(&SurfacePixel(dst, area.left, dy), in, area.right - area.left, key);
    }
    return 1;
}
