// The fast path of the render-list stages. Faces are lit, taken to camera
// space, clipped and projected as they are inserted, while their object's
// vertices are in cache; back faces and faces the clipper rejects are never
// copied, and the second triangles of near-plane splits are appended at the
// end, where the stages put them. The drawable faces come out in the same order
// with the same positions, texture coordinates, lengths and the lit colours
// drawing reads, as InsertObjectIntoRenderList from the world vertices
// followed by RemoveBackfaces, TransformLights in copy mode, LightRenderList,
// WorldToCamera, ClipRenderList, CameraToPerspective and PerspectiveToScreen.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/thread_pool.h"
#include "math/math3d.h"
#include "pipeline/clip.h"
#include "pipeline/poly_face.h"

struct RenderList;
struct Camera;
struct Light;
struct Object3D;

struct RenderPassOptions {
    bool remove_backfaces = true;
    // null or a count of 0: no lighting. The lights' transformed position and
    // direction are used as they are (lighting in world space).
    const Light* lights = nullptr;
    int32_t num_lights = 0;
    // Gouraud faces: light corner 0 only. For views that read nothing but
    // lit_color[0] (points and wireframe); entries 1 and 2 keep what they held.
    bool first_corner_only = false;
    uint8_t clip_flags = 0;
};

// A light as the pass reads it, taken apart once a frame.
struct PreparedLight {
    uint32_t kind;                // the first LIGHT_ATTR_ bit the light has, 0 for none
    float diffuse[4];             // red, green, blue channels, 0
    int32_t ambient[3];           // red, green, blue channels
    Vector4 position, direction;  // transformed_position, transformed_direction
    float kc, kl, kq;
    int32_t spot_exponent;
};

inline constexpr int kMaxPreparedLights = 16;

// Up to four point lights side by side, one lane each: their positions and
// attenuation factors. Lanes past count hold a light at the origin with no
// attenuation beyond kc = 1, and their terms are never added.
struct PointLightLanes {
    float x[4], y[4], z[4];
    float kc[4], kl[4], kq[4];
    int32_t first;  // the lane 0 light's index among the prepared lights
    int32_t count;
};

inline constexpr int kMaxPointLightLanes = kMaxPreparedLights / 4;

inline constexpr int32_t kMaxObjectVertices = 16384;

// A Gouraud corner of the current object lit by the pass's leading per-vertex
// lights, kept per vertex and colour: faces around a vertex mostly share their
// colour, and then one corner's sums serve them all. An entry holds for the
// object whose stamp its key carries (stamp in the high half, the face
// colour's RGB565 bits in the low half).
struct CornerLight {
    uint32_t key;
    uint32_t packed;  // the sums packed, where they are all the lights
};

// One object's per-vertex work: its vertices, each transformed once for all
// the faces that share it (in camera space, their CornerCodes, and on the
// screen for faces drawn whole), and its Gouraud corners.
struct VertexScratch {
    Vector4 camera_positions[kMaxObjectVertices];
    uint32_t camera_codes[kMaxObjectVertices];
    Vector4 screen_positions[kMaxObjectVertices];
    CornerLight corner_lights[kMaxObjectVertices];
    // The corners' channel sums of the per-vertex lights (red, green, blue and
    // an idle lane), kept while lights beyond them are left to add.
    float corner_sums[kMaxObjectVertices][4];
    uint32_t corner_light_stamp;  // 1..0xFFFF once a pass has begun
    // The object whose corners are kept (while the per-vertex lights look at
    // a corner's normal only).
    const Object3D* corner_object;
};

// The storage a pass works in, owned by whoever runs the pass (about 11 MB);
// it may start as zeros, as static storage does.
struct RenderPassScratch {
    VertexScratch vertices;
    // Second triangles of the frame's near-plane splits, in the order of their
    // faces, held back until every face is in: the stages append them after
    // all inserted faces. As many as a list has room for faces.
    PolyFace pending_splits[MAX_RENDERLIST_POLYS];
};

// What one frame's pass needs, fixed once the camera and the lights are.
struct RenderPass {
    RenderPassScratch* scratch = nullptr;
    RenderPassOptions options;
    const Camera* camera = nullptr;
    PreparedLight lights[kMaxPreparedLights];
    int32_t num_lights = 0;
    int32_t num_per_vertex_lights = 0;  // the leading lights whose Gouraud terms are per vertex
    // The lights after the per-vertex ones in groups of four, where they are
    // all point lights; 0 groups otherwise.
    PointLightLanes point_lanes[kMaxPointLightLanes];
    int32_t num_point_lanes = 0;
    ClipLimits limits{};
    float view_distance = 0.0f, aspect_ratio = 0.0f;
    float screen_a = 0.0f, screen_b = 0.0f;  // half the viewport extents less half a pixel
    int32_t num_pending_splits = 0;
    // Whether the per-vertex lights look at a corner's normal only (ambient
    // and directional lights).
    bool corners_position_free = false;
};

// The split triangles and the per-vertex work wait in scratch, which the pass
// uses until the next BeginRenderPass with it: one pass at a time per scratch.
void BeginRenderPass(RenderPass* pass, const Camera* camera, const RenderPassOptions& options,
                     RenderPassScratch* scratch);
// What the insertion does to the object first, as it reads the vertices and polygons.
inline constexpr uint32_t PASS_MODEL_TO_WORLD = 0x1;  // ModelToWorld(TRANSFORM_LOCAL_TO_WORLD)
inline constexpr uint32_t PASS_RESET_POLYS = 0x2;     // ResetObject's work on the polygons
// The caller's word that the object is the one the pass took last, with the
// same world vertex normals, face colours and corners (only its position has
// moved): Gouraud corners lit then by lights that look at normals only serve again.
inline constexpr uint32_t PASS_SAME_NORMALS = 0x4;

// Appends the object's drawable faces from its world vertices, finished for
// drawing; returns what InsertObjectIntoRenderList returns. With prepare bits,
// the object's world vertices and polygons come out as the named steps leave
// them before the insertion, and the faces are the ones the insertion makes
// from there.
int InsertObjectIntoRenderPass(RenderPass* pass, RenderList* list, Object3D* object,
                               uint32_t prepare = 0);
// Appends the second triangles of the splits, in screen space.
void FinishRenderPass(const RenderPass* pass, RenderList* list);

// Insertions handed over together and done on a pool's threads, one object
// per thread at a time (the largest first), each into storage of its own; the
// faces then join the list in the order the objects were handed in, so that the list (faces,
// counts, splits) is the one the insertions one after another make. Between
// a hand-over and the next FlushRenderPassBatch, nothing may change what the
// insertion reads of the object but its position and state (which are taken
// at the hand-over): not its vertices, polygons or normals. The list's
// entries then point into the batch's staging, which holds them until the
// list is emptied. Every insertion of a batch belongs to one pass.
inline constexpr int32_t kMaxBatchedInsertions = 1024;

struct BatchedInsertion {
    Object3D* object;
    Vector4 position;    // the object's position at the hand-over
    uint32_t prepare;    // PASS_ bits
    bool writes_object;  // its last one: the world vertices go into the object
    bool reads_reset;    // the polygons it reads are reset (by it or before it)
    bool resets_polys;   // it resets them itself as it reads them (the object's only one)
    int32_t run_start;   // the first of the insertions of this object just before it
    int32_t first_slot;  // its faces' and splits' first place in the staging
    int32_t num_faces, num_skipped, num_splits;
    std::atomic<bool> made;  // the counts above are final
};

// A thread's storage for the batch's insertions.
struct PassWorkerScratch {
    VertexScratch vertices;
    Vertex world_vertices[kMaxObjectVertices];  // of an object inserted again later on
};

struct RenderPassBatch {
    ThreadPool* pool = nullptr;
    PassWorkerScratch* workers = nullptr;  // one for each thread of the pool
    // Where the insertions put their faces and split triangles, each from
    // its first_slot on; MAX_RENDERLIST_POLYS records each.
    PolyFace* faces = nullptr;
    PolyFace* splits = nullptr;
    BatchedInsertion insertions[kMaxBatchedInsertions];
    int32_t count = 0;
    // The order the threads take the insertions in: the largest objects
    // first, so that none is left to one thread at the end of a flush.
    int32_t order[kMaxBatchedInsertions];
    // Staging records taken (the polygons of the insertions), since the list
    // was last found empty with no insertion waiting.
    int32_t slots = 0;
    std::atomic<int32_t> next{0};
};

// InsertObjectIntoRenderPass, done at the next flush. Insertions the batch
// cannot take (an object's vertices past kMaxObjectVertices, no
// PASS_MODEL_TO_WORLD, an object not to be drawn, too little room) flush the
// batch and are made at once.
void BatchObjectIntoRenderPass(RenderPass* pass, RenderPassBatch* batch, RenderList* list,
                               Object3D* object, uint32_t prepare);
// Makes the batch's insertions, then empties it.
void FlushRenderPassBatch(RenderPass* pass, RenderPassBatch* batch, RenderList* list);
