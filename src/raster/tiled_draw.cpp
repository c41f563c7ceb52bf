#include "raster/tiled_draw.h"

#include <algorithm>
#include <cmath>

#include <new>

#include "core/thread_pool.h"
#include "pipeline/poly_face.h"
#include "raster/dispatch.h"
#include "raster/guard_band.h"

namespace {

// Bins of one frame: up to this many tiles a face on average.
constexpr size_t kEntriesPerFace = 4;

// Room for records a face: the largest record of any member (a Gouraud-lit
// textured member without lanes: three edges of six slots) fits. Each part
// also has room for one face cut into the most pieces at the guard band.
constexpr size_t kRecordBytesPerFace = 448;
constexpr size_t kPartSlackBytes = raster::kMaxGuardBandTriangles * kRecordBytesPerFace;

// Records fetched ahead while a tile walks its records, and the bytes
// fetched of each (a record of the walk in lanes).
constexpr uint32_t kRecordsAhead = 2;
constexpr size_t kRecordBytesFetched = 320;

// The tiles a record's rows and columns touch within clip: columns first to
// last, rows first to last; none when first > last.
struct TileRect {
    int32_t first_column, first_row, last_column, last_row;
};

TileRect TilesOf(const TriangleRecord& r, const TileGrid& grid, const ClipRect& clip) {
    const int32_t x0 = std::max(r.min_x, clip.min_clip_x);
    const int32_t x1 = std::min(r.max_x, clip.max_clip_x - 1);
    if (x0 > x1) return {1, 0, 0, 0};
    return {x0 / grid.tile_width, r.first_row / grid.tile_height, x1 / grid.tile_width,
            r.last_row / grid.tile_height};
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

// The part's room for records, in bytes into grid.records.
struct RecordRoom {
    size_t begin, end;
};

RecordRoom RoomOf(ListRange range, int32_t part) {
    const auto slack = static_cast<size_t>(part) * kPartSlackBytes;
    return {static_cast<size_t>(range.begin) * kRecordBytesPerFace + slack,
            static_cast<size_t>(range.end) * kRecordBytesPerFace + slack + kPartSlackBytes};
}

std::byte* RecordBytes(const TileGrid& grid) {
    return static_cast<std::byte*>(static_cast<void*>(grid.records.get()));
}

const TriangleRecord& RecordAt(const std::byte* records, size_t offset) {
    return *std::launder(reinterpret_cast<const TriangleRecord*>(records + offset));
}

// Calls f(offset, tiles) for each record of the part, in order.
template <class F>
void ForEachRecord(const TileGrid& grid, const ClipRect& clip, int32_t num_polys, int32_t part,
                   F f) {
    const std::byte* const records = RecordBytes(grid);
    const RecordRoom room = RoomOf(PartOf(num_polys, part, grid.parts), part);
    const size_t end = grid.part_ends[static_cast<size_t>(part)];
    for (size_t at = room.begin; at < end;) {
        const TriangleRecord& r = RecordAt(records, at);
        f(at, TilesOf(r, grid, clip));
        at += r.size;
    }
}

// Selects every drawable face of the part and sets it up, then counts the
// part's entries of each tile.
void CollectPart(const RenderContext& context, TileGrid* grid, int32_t part) {
    const RenderList& list = *context.render_list;
    const size_t tiles = static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows);
    const ListRange range = PartOf(list.num_polys, part, grid->parts);
    const RecordRoom room = RoomOf(range, part);
    std::byte* const records = RecordBytes(*grid);
    TriangleRecords out{records + room.begin, records + room.end, false};
    const RasterContext raster = RasterContextOf(context);
    const TriangleSetUpCall* const set_up = context.kernels->set_up;
    PolyFace copy{};
    for (int32_t k = range.begin; k < range.end && !out.full; ++k) {
        const PolyFace* face = list.poly_ptrs[k];
        if (face == nullptr) continue;
        FaceSelection selection;
        if (!SelectRasterizer(context, *face, &selection)) continue;
        if (Rasterizer(selection.rasterizer).depth && context.zbuffer == nullptr) continue;
        CopyFaceForRasterizer(*face, selection, &copy);
        set_up[static_cast<int>(selection.rasterizer)](&copy, raster, selection.alpha, &out);
    }
    grid->part_ends[static_cast<size_t>(part)] = static_cast<uint32_t>(out.next - records);
    grid->part_full[static_cast<size_t>(part)] = out.full ? 1 : 0;
    uint32_t* counts = &grid->part_cursors[static_cast<size_t>(part) * tiles];
    std::fill_n(counts, tiles, 0u);
    const int32_t columns = grid->columns;
    ForEachRecord(*grid, context.clip, list.num_polys, part, [&](size_t, const TileRect& t) {
        for (int32_t r = t.first_row; r <= t.last_row; ++r) {
            for (int32_t c = t.first_column; c <= t.last_column; ++c) counts[r * columns + c] += 1;
        }
    });
}

// Turns the parts' counts into the tiles' starts and each part's first entry
// in each tile. False when a part's records or the entries do not fit.
bool PlaceParts(TileGrid* grid) {
    for (int32_t part = 0; part < grid->parts; ++part) {
        if (grid->part_full[static_cast<size_t>(part)] != 0) return false;
    }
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

// Writes the places of the part's records into the tiles' entries, in list order.
void FillPart(const RenderContext& context, TileGrid* grid, int32_t part) {
    const size_t tiles = static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows);
    uint32_t* cursors = &grid->part_cursors[static_cast<size_t>(part) * tiles];
    const int32_t columns = grid->columns;
    uint32_t* const entries = grid->entries.data();
    ForEachRecord(*grid, context.clip, context.render_list->num_polys, part,
                  [&](size_t at, const TileRect& t) {
                      for (int32_t r = t.first_row; r <= t.last_row; ++r) {
                          for (int32_t c = t.first_column; c <= t.last_column; ++c) {
                              entries[cursors[r * columns + c]++] = static_cast<uint32_t>(at);
                          }
                      }
                  });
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
    const std::byte* const records = RecordBytes(grid);
    const auto t = static_cast<size_t>(tile);
    const uint32_t end = grid.tile_start[t + 1];
    for (uint32_t e = grid.tile_start[t]; e < end; ++e) {
        // The records lie apart in the room: fetch the one after next.
        if (e + kRecordsAhead < end) {
            const std::byte* ahead = records + grid.entries[e + kRecordsAhead];
            for (size_t line = 0; line < kRecordBytesFetched; line += 64) {
                __builtin_prefetch(ahead + line);
            }
        }
        const TriangleRecord& r = RecordAt(records, grid.entries[e]);
        r.walk(r, raster);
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
    grid->block_count = (static_cast<size_t>(MAX_RENDERLIST_POLYS) * kRecordBytesPerFace +
                         static_cast<size_t>(kMaxPoolThreads) * kPartSlackBytes) /
                        sizeof(TriangleRecordBlock);
    if (grid->records == nullptr) {
        // Left uninitialised, as make_unique_for_overwrite would (which the
        // browser's library lacks): records are written before they are read,
        // and untouched pages cost no memory.
        grid->records.reset(new TriangleRecordBlock[grid->block_count]);
    }
    grid->part_ends.resize(kMaxPoolThreads);
    grid->part_full.resize(kMaxPoolThreads);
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
    const bool covered =
        grid->columns > 0 && screen_clip.min_clip_x >= 0 && screen_clip.min_clip_y >= 0 &&
        screen_clip.max_clip_x <= grid->width && screen_clip.max_clip_y <= grid->height &&
        context->render_list->num_polys <= MAX_RENDERLIST_POLYS && grid->records != nullptr;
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
