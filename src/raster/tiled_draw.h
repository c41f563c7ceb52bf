// Drawing a render list tile by tile, on every thread of a pool, with the
// pixels DrawRenderList draws.
//
// One pass over the list in order chooses each drawable face's rasterizer once
// and keeps the fields it reads in a small record, with the rectangle of tiles
// its corners' bounds touch. The faces are then binned: each tile gets the
// indices of its faces in list order. The threads take tiles from a shared
// counter; a tile draws its faces in order through the members' in-clip form
// with the tile as the clip rectangle, so each pixel sees the same faces in
// the same order with the same values (the edge walk and the spans start at
// the tile's first row and column by exact integer steps), and its colour and
// depth stay in cache while it is drawn.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "raster/dispatch.h"
#include "raster/render_context.h"

struct ThreadPool;

// What a tile needs to draw one face again: the fields of its face copy.
struct BinnedFace {
    float x[3], y[3], z[3], u[3], v[3];
    uint32_t lit_color[3];
    const BitmapImage* texture;
    uint32_t alpha;
    RasterizerId rasterizer;
};

// The tiles of one screen and the room to bin a frame, taken once at start-up.
struct TileGrid {
    int32_t width = 0, height = 0;            // pixels covered
    int32_t tile_width = 0, tile_height = 0;  // pixels a tile
    int32_t columns = 0, rows = 0;            // tiles
    std::vector<BinnedFace> faces;            // the frame's drawable faces in list order
    std::vector<uint16_t> face_tiles;  // per face: first column, first row, last column, last row
    std::vector<uint32_t> tile_start;  // per tile, its first entry; one more at the end
    std::vector<uint32_t> tile_fill;   // binning cursors
    std::vector<uint32_t> entries;     // face indices, tile after tile
    std::atomic<int32_t> next_tile{0};
};

// The tile size used when none is asked for; chosen by measurement on the
// demo's frames (kestrel -bench at each size).
inline constexpr int32_t kDefaultTileWidth = 128;
inline constexpr int32_t kDefaultTileHeight = 64;

// Sizes grid for a width x height screen in tiles of tile_width x tile_height.
void SetUpTileGrid(TileGrid* grid, int32_t width, int32_t height,
                   int32_t tile_width = kDefaultTileWidth,
                   int32_t tile_height = kDefaultTileHeight);

// DrawRenderList(context) in tiles on the threads of pool; the same pixels and
// depth entries. Draws with DrawRenderList itself when the grid does not cover
// the clip rectangle or a frame's bins do not fit.
void DrawRenderListTiled(const RenderContext* context, TileGrid* grid, ThreadPool* pool);
