// Drawing a render list tile by tile, on every thread of a pool, with the
// pixels DrawRenderList draws.
//
// One pass over the list in order, shared out among the threads in parts,
// chooses each drawable face's rasterizer and sets the face up once: the
// member's set-up writes a triangle record (triangle_record.h) of its edges,
// rows and constants, and counts the tiles its rows and columns touch. The
// records are then binned: each tile gets the records it touches in list
// order. The threads take tiles from a shared counter; a tile walks its
// records in order within its own clip rectangle, each edge and span
// starting at the tile's first row and column by exact integer steps, so each
// pixel sees the same faces in the same order with the same values, and the
// tile's colour and depth stay in cache while it is drawn.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "raster/render_context.h"
#include "raster/triangle_record.h"

struct ThreadPool;

// Room for triangle records, taken in whole blocks.
struct alignas(kTriangleRecordAlign) TriangleRecordBlock {
    std::byte bytes[kTriangleRecordAlign];
};

// The tiles of one screen and the room to bin a frame, taken once at start-up.
// The list is set up and binned in parts, as many as threads, whichever
// thread takes each: a part writes its records into its own room and counts
// its records' tiles, then writes their places after those of the parts
// before it, so that each tile's entries stay in list order.
struct TileGrid {
    // Counters the threads take parts and tiles from, a cache line of their own.
    alignas(64) std::atomic<int32_t> next_tile{0};
    std::atomic<int32_t> next_part{0};
    int32_t width = 0, height = 0;            // pixels covered
    int32_t tile_width = 0, tile_height = 0;  // pixels a tile
    int32_t columns = 0, rows = 0;            // tiles
    int32_t parts = 1;                        // of this frame's list
    // The records, each part's from its first face's share of the room on
    // (block_count blocks in all, untouched until written).
    std::unique_ptr<TriangleRecordBlock[]> records;
    size_t block_count = 0;
    std::vector<uint32_t> part_ends;     // per part: where its records end (bytes into records)
    std::vector<uint8_t> part_full;      // per part: its records did not fit
    std::vector<uint32_t> part_cursors;  // [part][tile]: entry counts, then where each part writes
    std::vector<uint32_t> tile_start;    // per tile, its first entry; one more at the end
    std::vector<uint32_t> entries;       // records (bytes into records), tile after tile
    std::vector<int32_t> tile_order;     // the order the tiles are handed out in
};

// The tile size used when none is asked for, chosen by measurement on the
// demo's frames (kestrel_replay_bench, two tile sizes side by side, four and
// eight threads): full-width bands of 32 rows drew 3% (640x480), 5 to 8%
// (1280x800) and 16 to 19% (3840x2160) faster than tiles of 256 x 64, about
// as fast as bands of 64 rows, and faster than bands of 16 rows and tiles of
// 512 x 32, 256 x 32 and 128 x 64. A band's rows are whole, so no row of a
// face is set up twice; its colour and depth (720 KiB at 3840 wide) stay in
// a core's L2.
inline constexpr int32_t kDefaultTileWidth = 1 << 14;  // wider than any screen
inline constexpr int32_t kDefaultTileHeight = 32;

// Screens of at least this many pixels are drawn in tiles on one thread too:
// there the tiles' cache gains outweigh binning and the records
// (kestrel_replay_bench -tiles=1, the demo's lists in bands beside the whole
// list on one core: 0.85 times as fast at 640x480, 0.90 at 1280x800, 1.15 at
// 1920x1080, 1.13 to 1.17 at 2560x1440, 1.39 to 1.45 at 3840x2160).
inline constexpr int64_t kTilesOnOneThreadPixels = int64_t{1920} * 1080;

// Whether drawing the grid's screen in tiles pays on `threads` threads.
inline bool TilesPay(const TileGrid& grid, int32_t threads) {
    return threads > 1 || int64_t{grid.width} * grid.height >= kTilesOnOneThreadPixels;
}

// Sizes grid for a width x height screen in tiles of tile_width x tile_height.
void SetUpTileGrid(TileGrid* grid, int32_t width, int32_t height,
                   int32_t tile_width = kDefaultTileWidth,
                   int32_t tile_height = kDefaultTileHeight);

// DrawRenderList(context) in tiles on the threads of pool; the same pixels and
// depth entries. With clear_depth each tile first clears its depth entries to
// 0, as ClearZBuffer(zb, 0) before the drawing would (the depth buffer being
// the grid's width x height entries at zpitch). Draws with DrawRenderList
// itself when the grid does not cover the clip rectangle or a frame's records
// or bins do not fit.
void DrawRenderListTiled(const RenderContext* context, TileGrid* grid, ThreadPool* pool,
                         bool clear_depth);
