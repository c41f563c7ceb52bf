// A triangle set up once and drawn later in pieces: the record a member's
// set-up writes (snapped, sorted corners turned into edges with their steps,
// the rows and columns it covers, the per-face constants of its pixel loop)
// and the walk that draws the part of it inside any clip rectangle within the
// one it was set up for, with the pixels and depth entries the member draws
// in one call.
#pragma once

#include <cstddef>
#include <cstdint>

struct PolyFace;
struct RasterContext;
struct TriangleRecord;

// Draws the rows and columns of the record inside tile.clip, which lies
// within the clip rectangle the record was set up for; tile has the buffers,
// tables and kernel set of that set-up.
using TriangleWalkCall = void (*)(const TriangleRecord& record, const RasterContext& tile);

inline constexpr size_t kTriangleRecordAlign = 32;

// The part every record shares; the walk's edges follow it.
struct alignas(kTriangleRecordAlign) TriangleRecord {
    TriangleWalkCall walk;
    int32_t first_row, last_row;        // the rows drawn, within the set-up's clip
    int32_t min_x, max_x;               // the snapped corners' columns (spans lie between them)
    int32_t top_y, mid_y;               // the top and middle corners' rows: where the edges start
    const uint16_t* texels;             // textured members: the texture, 2^shift texels a row
    int32_t max_col, max_row;           // its last column and row
    uint16_t size;                      // bytes from this record to the next one
    uint16_t colour;                    // one-colour members
    uint8_t light_r, light_g, light_b;  // flat lighting: 5, 6, 5 bits
    uint8_t blend_level;                // blended members: 0..7
    uint8_t shift;
    bool flat;        // flat top or bottom: a left and a right edge from top_y
    bool short_left;  // otherwise: the short side is the left one
};
static_assert(sizeof(TriangleRecord) == 64);

// Room for records, filled from next on; full once a record did not fit
// (what did not fit is not written).
struct TriangleRecords {
    std::byte* next;
    std::byte* end;
    bool full;
};

// A member's set-up: appends the records of face (none when it draws
// nothing, more than one when a face reaching far off screen is cut into
// parts) for drawing into context's buffers within context.clip.
using TriangleSetUpCall = void (*)(PolyFace* face, const RasterContext& context, uint32_t alpha,
                                   TriangleRecords* out);
