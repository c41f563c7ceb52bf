#include "raster/tiled_draw.h"

#include <algorithm>
#include <cmath>

#include "assets/bitmap_image.h"
#include "core/thread_pool.h"
#include "pipeline/poly_face.h"

namespace {

// Bins of one frame: up to this many tiles a face on average.
constexpr size_t kEntriesPerFace = 4;

// Tiles a face may touch, [first, last] on one axis: its corners' bounds
// widened by a pixel on each side (snapping moves a corner by less than one,
// and the inclusive member draws its last row and column), within 0..count-1.
struct TileSpan {
    int32_t first, last;
};

TileSpan TilesOf(const float* c, int32_t size, int32_t tile, int32_t count) {
    const float lo = std::min({c[0], c[1], c[2]}) - 1.0f;
    const float hi = std::max({c[0], c[1], c[2]}) + 1.0f;
    const auto pixel = [size](float value) {
        return static_cast<int32_t>(std::clamp(value, 0.0f, static_cast<float>(size - 1)));
    };
    if (hi < 0.0f || lo > static_cast<float>(size - 1)) return {1, 0};  // off the grid
    return {std::min(pixel(lo) / tile, count - 1), std::min(pixel(hi) / tile, count - 1)};
}

void PolyFaceOf(const BinnedFace& f, PolyFace* copy) {
    for (int i = 0; i < 3; ++i) {
        copy->vertices[i].position.x = f.x[i];
        copy->vertices[i].position.y = f.y[i];
        copy->vertices[i].position.z = f.z[i];
        copy->vertices[i].u = f.u[i];
        copy->vertices[i].v = f.v[i];
        copy->lit_color[i] = f.lit_color[i];
    }
    copy->texture = const_cast<BitmapImage*>(f.texture);
}

// The render-list indices of part `part` of `parts`.
struct ListRange {
    int32_t begin, end;
};

ListRange PartOf(int32_t num_polys, int32_t part, int32_t parts) {
    const auto at = [&](int32_t p) {
        return static_cast<int32_t>(static_cast<int64_t>(num_polys) * p / parts);
    };
    return {at(part), at(part + 1)};
}

constexpr uint16_t kNoTiles[4] = {1, 0, 0, 0};

// Selects and records every drawable face of the part and the tiles it
// touches, and counts the part's entries of each tile.
void CollectPart(const RenderContext& context, TileGrid* grid, int32_t part) {
    const RenderList& list = *context.render_list;
    const size_t tiles = static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows);
    uint32_t* counts = &grid->part_cursors[static_cast<size_t>(part) * tiles];
    std::fill_n(counts, tiles, 0u);
    const ListRange range = PartOf(list.num_polys, part, grid->parts);
    PolyFace copy{};
    for (int32_t k = range.begin; k < range.end; ++k) {
        uint16_t* span = &grid->face_tiles[4 * static_cast<size_t>(k)];
        std::copy_n(kNoTiles, 4, span);
        const PolyFace* face = list.poly_ptrs[k];
        if (face == nullptr) continue;
        FaceSelection selection;
        if (!SelectRasterizer(context, *face, &selection)) continue;
        if (Rasterizer(selection.rasterizer).depth && context.zbuffer == nullptr) continue;
        CopyFaceForRasterizer(*face, selection, &copy);
        BinnedFace& f = grid->faces[static_cast<size_t>(k)];
        for (int i = 0; i < 3; ++i) {
            f.x[i] = copy.vertices[i].position.x;
            f.y[i] = copy.vertices[i].position.y;
            f.z[i] = copy.vertices[i].position.z;
            f.u[i] = copy.vertices[i].u;
            f.v[i] = copy.vertices[i].v;
            f.lit_color[i] = copy.lit_color[i];
        }
        f.texture = static_cast<const BitmapImage*>(copy.texture);
        f.alpha = selection.alpha;
        f.rasterizer = selection.rasterizer;
        // A corner that is not a number draws nothing; neither does a face
        // wholly off the grid.
        bool finite = true;
        for (int i = 0; i < 3; ++i)
            finite = finite && std::isfinite(f.x[i]) && std::isfinite(f.y[i]);
        if (!finite) continue;
        const TileSpan cols = TilesOf(f.x, grid->width, grid->tile_width, grid->columns);
        const TileSpan rows = TilesOf(f.y, grid->height, grid->tile_height, grid->rows);
        if (cols.first > cols.last || rows.first > rows.last) continue;
        span[0] = static_cast<uint16_t>(cols.first);
        span[1] = static_cast<uint16_t>(rows.first);
        span[2] = static_cast<uint16_t>(cols.last);
        span[3] = static_cast<uint16_t>(rows.last);
        for (int32_t r = rows.first; r <= rows.last; ++r) {
            for (int32_t c = cols.first; c <= cols.last; ++c) counts[r * grid->columns + c] += 1;
        }
    }
}

// Turns the parts' counts into the tiles' starts and each part's first entry
// in each tile. False when the entries do not fit.
bool PlaceParts(TileGrid* grid) {
    const size_t tiles = static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows);
    uint32_t total = 0;
    for (size_t t = 0; t < tiles; ++t) {
        grid->tile_start[t] = total;
        for (int32_t part = 0; part < grid->parts; ++part) {
            uint32_t& cursor = grid->part_cursors[static_cast<size_t>(part) * tiles + t];
            const uint32_t count = cursor;
            cursor = total;
            total += count;
        }
        if (total > grid->entries.size()) return false;
    }
    grid->tile_start[tiles] = total;
    return true;
}

// Writes the part's face indices into the tiles' entries, in list order.
void FillPart(const RenderContext& context, TileGrid* grid, int32_t part) {
    const size_t tiles = static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows);
    uint32_t* cursors = &grid->part_cursors[static_cast<size_t>(part) * tiles];
    const ListRange range = PartOf(context.render_list->num_polys, part, grid->parts);
    for (int32_t k = range.begin; k < range.end; ++k) {
        const uint16_t* span = &grid->face_tiles[4 * static_cast<size_t>(k)];
        for (int32_t r = span[1]; r <= span[3]; ++r) {
            for (int32_t c = span[0]; c <= span[2]; ++c) {
                grid->entries[cursors[r * grid->columns + c]++] = static_cast<uint32_t>(k);
            }
        }
    }
}

// Depth entries 0 over columns x0 to x1 and rows y0 to y1 (both exclusive).
void ClearDepthRect(const RenderContext& context, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (context.zbuffer == nullptr) return;
    const int32_t stride = context.zpitch / 4;
    for (int32_t y = y0; y < y1; ++y) {
        std::fill_n(context.zbuffer + static_cast<ptrdiff_t>(y) * stride + x0, x1 - x0, 0u);
    }
}

// Runs step(part) for each part of the grid's list, on the pool's threads.
template <class F>
void ForEachPart(ThreadPool* pool, TileGrid* grid, F step) {
    grid->next_part.store(0, std::memory_order_relaxed);
    auto run = [&](int32_t /*worker*/) {
        for (int32_t part = grid->next_part.fetch_add(1); part < grid->parts;
             part = grid->next_part.fetch_add(1)) {
            step(part);
        }
    };
    RunOnPool(pool, run);
}

void DrawTile(const RenderContext& context, const TileGrid& grid, bool clear_depth, int32_t tile) {
    const int32_t column = tile % grid.columns, row = tile / grid.columns;
    if (clear_depth) {
        const int32_t x0 = column * grid.tile_width;
        ClearDepthRect(context, x0, row * grid.tile_height,
                       std::min(grid.width, x0 + grid.tile_width),
                       std::min(grid.height, (row + 1) * grid.tile_height));
    }
    RasterContext raster = RasterContextOf(context);
    ClipRect& clip = raster.clip;
    clip.min_clip_x = std::max(context.clip.min_clip_x, column * grid.tile_width);
    clip.min_clip_y = std::max(context.clip.min_clip_y, row * grid.tile_height);
    clip.max_clip_x = std::min(context.clip.max_clip_x, (column + 1) * grid.tile_width);
    clip.max_clip_y = std::min(context.clip.max_clip_y, (row + 1) * grid.tile_height);
    if (clip.min_clip_x >= clip.max_clip_x || clip.min_clip_y >= clip.max_clip_y) return;
    const RasterizerCall* const draw = raster.kernels->draw;
    PolyFace copy{};
    const auto t = static_cast<size_t>(tile);
    for (uint32_t e = grid.tile_start[t]; e < grid.tile_start[t + 1]; ++e) {
        const BinnedFace& f = grid.faces[grid.entries[e]];
        PolyFaceOf(f, &copy);
        draw[static_cast<int>(f.rasterizer)](&copy, raster, f.alpha);
    }
}

}  // namespace

void SetUpTileGrid(TileGrid* grid, int32_t width, int32_t height, int32_t tile_width,
                   int32_t tile_height) {
    grid->width = std::max(width, 1);
    grid->height = std::max(height, 1);
    grid->tile_width = std::max(tile_width, 8);
    grid->tile_height = std::max(tile_height, 8);
    grid->columns = (grid->width + grid->tile_width - 1) / grid->tile_width;
    grid->rows = (grid->height + grid->tile_height - 1) / grid->tile_height;
    const auto tiles = static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows);
    grid->faces.resize(MAX_RENDERLIST_POLYS);
    grid->face_tiles.resize(4 * static_cast<size_t>(MAX_RENDERLIST_POLYS));
    grid->part_cursors.resize(static_cast<size_t>(kMaxPoolThreads) * tiles);
    grid->tile_start.resize(tiles + 1);
    grid->entries.resize(kEntriesPerFace * static_cast<size_t>(MAX_RENDERLIST_POLYS));
    grid->tile_order.resize(tiles);
}

void DrawRenderListTiled(const RenderContext* context, TileGrid* grid, ThreadPool* pool,
                         bool clear_depth) {
    if (context == nullptr || context->render_list == nullptr || context->video_buffer == nullptr ||
        context->kernels == nullptr)
        return;
    const ClipRect screen_clip = context->clip;
    const bool covered = grid->columns > 0 && screen_clip.min_clip_x >= 0 &&
                         screen_clip.min_clip_y >= 0 && screen_clip.max_clip_x <= grid->width &&
                         screen_clip.max_clip_y <= grid->height &&
                         context->render_list->num_polys <= MAX_RENDERLIST_POLYS;
    bool binned = false;
    if (covered) {
        // Bounded as part_cursors is sized.
        grid->parts = std::clamp(pool->threads, 1, kMaxPoolThreads);
        ForEachPart(pool, grid, [&](int32_t part) { CollectPart(*context, grid, part); });
        binned = PlaceParts(grid);
    }
    if (!binned) {
        if (clear_depth) ClearDepthRect(*context, 0, 0, grid->width, grid->height);
        DrawRenderList(context);
        return;
    }
    // The busiest tiles first, so that no long one is left for the end.
    const int32_t tiles = grid->columns * grid->rows;
    const auto count = [grid](int32_t t) {
        const auto i = static_cast<size_t>(t);
        return grid->tile_start[i + 1] - grid->tile_start[i];
    };
    for (int32_t t = 0; t < tiles; ++t) grid->tile_order[static_cast<size_t>(t)] = t;
    std::sort(grid->tile_order.begin(), grid->tile_order.end(), [&](int32_t a, int32_t b) {
        return count(a) > count(b) || (count(a) == count(b) && a < b);
    });
    grid->next_tile.store(0, std::memory_order_relaxed);
    ForEachPart(pool, grid, [&](int32_t part) { FillPart(*context, grid, part); });
    auto draw = [&](int32_t /*worker*/) {
        for (int32_t i = grid->next_tile.fetch_add(1, std::memory_order_relaxed); i < tiles;
             i = grid->next_tile.fetch_add(1, std::memory_order_relaxed)) {
            DrawTile(*context, *grid, clear_depth, grid->tile_order[static_cast<size_t>(i)]);
        }
    };
    RunOnPool(pool, draw);
}
