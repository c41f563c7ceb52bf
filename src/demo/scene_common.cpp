#include "demo/scene_common.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/load_report.h"
#include "core/data_path.h"
#include "core/engine_path.h"
#include "core/frame_clock.h"
#include "core/settings.h"
#include "core/stage_timers.h"
#include "demo/blur.h"
#include "demo/demo_state.h"
#include "display/display.h"
#include "pipeline/clip.h"
#include "pipeline/object_transform.h"
#include "pipeline/render_pass.h"
#include "raster/render_context.h"
#include "raster/tiled_draw.h"
#include "raster/wireframe.h"

namespace {

constexpr uint32_t kCullAll = CULL_X | CULL_Y | CULL_Z;
constexpr uint8_t kClipAll = CLIP_X | CLIP_Y | CLIP_Z;
constexpr float kTileSize = 1000.0f;
constexpr float kTileCentre = 500.0f;

// Inverse 1/z depth, mip levels by depth, blending, affine texturing.
constexpr uint32_t kSceneRenderAttr =
    RENDER_ATTR_INV_ZBUFFER | RENDER_ATTR_MIPMAP | RENDER_ATTR_ALPHA | RENDER_ATTR_TEX_AFFINE;
constexpr int32_t kTextureDistance = 1000;

// The inside box (all bounds exclusive).
constexpr float kInsideHalfWidth = 3500.0f;
constexpr float kInsideBottom = -100.0f;
constexpr float kInsideTop = 3500.0f;

// The fast path lights and transforms faces as they are inserted and runs the
// rest of the list's stages as one pass; a sort between clipping and
// projection keeps the stages apart.
bool UseRenderPass() { return UseFastPath() && debug_options.sort_polys != 1; }

RenderPass demo_pass;
RenderPassScratch demo_pass_scratch;
bool demo_pass_begun = false;
int32_t demo_pass_frame = 0;

// On more than one thread the objects are transformed and lit on all of them,
// handed over as the scenes insert them and done before the list is finished.
RenderPassBatch demo_pass_batch;
std::vector<PassWorkerScratch> demo_pass_workers;
std::vector<PolyFace> demo_batch_faces, demo_batch_splits;

bool UseInsertionThreads() {
    return demo_threads.threads > 1 &&
           demo_pass_workers.size() >= static_cast<size_t>(demo_threads.threads);
}

// The pass of this frame, begun at the first insertion: by then the camera has
// moved and the lights have their places and colours.
RenderPass* DemoRenderPass() {
    if (!demo_pass_begun || demo_pass_frame != frame_clock.frame_counter) {
        RenderPassOptions options;
        options.remove_backfaces = debug_options.backface_removal == 1;
        if (debug_options.lighting == 1) {
            // The lights are given in world space; the copy mode takes them as they are.
            TransformLights(light_table, active_lights, &demo_camera.world_to_camera,
                            LIGHT_XFORM_COPY);
            options.lights = light_table;
            options.num_lights = active_lights;
        }
        // Points and wireframe read only the first lit colour of a face.
        options.first_corner_only = debug_options.draw_faces == 0 || debug_options.solid_mode == 0;
        options.clip_flags = kClipAll;
        BeginRenderPass(&demo_pass, &demo_camera, options, &demo_pass_scratch);
        // A new list holds none of the staged faces: the staging starts over,
        // even where the frame's first insertion is made at once.
        if (demo_render_list.num_polys == 0 && demo_pass_batch.count == 0) {
            demo_pass_batch.slots = 0;
        }
        demo_pass_begun = true;
        demo_pass_frame = frame_clock.frame_counter;
    }
    return &demo_pass;
}

bool UseInsertionBatch() { return UseRenderPass() && UseInsertionThreads(); }

// The fast path's insertion, on the pool's threads where there are several.
void InsertIntoPass(Object3D* object, uint32_t prepare) {
    if (UseInsertionThreads()) {
        BatchObjectIntoRenderPass(DemoRenderPass(), &demo_pass_batch, &demo_render_list, object,
                                  prepare);
    } else {
        InsertObjectIntoRenderPass(DemoRenderPass(), &demo_render_list, object, prepare);
    }
}

// A placed entry's turn made only once its insertion is: the entry shows the
// turn from the next frame on.
Object3D* demo_held_spin = nullptr;

void SpinPlacedEntry(Object3D* entry, float degrees) {
    Matrix4x4 spin;
    BuildRotationMatrixXYZ(0, degrees, 0, &spin);
    TransformObject(entry, &spin, TRANSFORM_LOCAL_ONLY, 1, 0);
}

// The insertions handed over so far made, then the turn held back for them.
void FlushInsertions() {
    if (demo_pass_batch.count > 0) {
        FlushRenderPassBatch(DemoRenderPass(), &demo_pass_batch, &demo_render_list);
    }
    if (demo_held_spin) {
        SpinPlacedEntry(demo_held_spin, -kPlacedSpin);
        demo_held_spin = nullptr;
    }
}

}  // namespace

void SetUpInsertionThreads() {
    const auto threads = static_cast<size_t>(demo_threads.threads);
    if (threads <= 1) return;
    if (demo_pass_workers.size() < threads) {
        // Zeros, as a scratch may start.
        demo_pass_workers = std::vector<PassWorkerScratch>(threads);
    }
    demo_batch_faces.resize(MAX_RENDERLIST_POLYS);
    demo_batch_splits.resize(MAX_RENDERLIST_POLYS);
    demo_pass_batch.pool = &demo_threads;
    demo_pass_batch.workers = demo_pass_workers.data();
    demo_pass_batch.faces = demo_batch_faces.data();
    demo_pass_batch.splits = demo_batch_splits.data();
    demo_pass_batch.count = 0;
    demo_pass_batch.slots = 0;
}

void InsertObjectIntoWorld(Object3D* object) {
    if (UseRenderPass()) {
        InsertIntoPass(object, PASS_MODEL_TO_WORLD);
    } else {
        ModelToWorld(object, TRANSFORM_LOCAL_TO_WORLD, 0);
        InsertObjectIntoRenderList(&demo_render_list, object, 0);
    }
}

void ResetAndInsertObject(Object3D* object, bool moved_only) {
    if (UseRenderPass()) {
        // The object's part of ResetObject; the pass resets the polygons as it reads them.
        object->state &= ~OBJECT_STATE_CULLED;
        InsertIntoPass(
            object, PASS_MODEL_TO_WORLD | PASS_RESET_POLYS | (moved_only ? PASS_SAME_NORMALS : 0u));
    } else {
        ResetObject(object);
        InsertObjectIntoWorld(object);
    }
}

void FillBackSurface(uint16_t color) {
    Surface* surface = display_state.back_surface;
    if (!surface || demo_threads.threads <= 1) {
        FillSurface(surface, color, nullptr);
        return;
    }
    // Bands of rows, taken from a counter by the pool's threads: together
    // they cover the surface as one fill of the whole does.
    constexpr int32_t kBandRows = 32;
    const int32_t bands = (surface->height + kBandRows - 1) / kBandRows;
    std::atomic<int32_t> next{0};
    auto fill = [&](int32_t /*worker*/) {
        for (int32_t b = next.fetch_add(1); b < bands; b = next.fetch_add(1)) {
            const Rect band{0, b * kBandRows, surface->width,
                            std::min((b + 1) * kBandRows, surface->height)};
            FillSurface(surface, color, &band);
        }
    };
    RunOnPool(&demo_threads, fill);
}

bool IsCameraInsideSceneA(const Vector4& p) {
    return -kInsideHalfWidth < p.x && p.x < kInsideHalfWidth && kInsideBottom < p.y &&
           p.y < kInsideTop && -kInsideHalfWidth < p.z && p.z < kInsideHalfWidth;
}

int LoadSceneTrack(const char* path, TrackKey* keys) {
    const std::string file = DataPath(path);
    const int count = LoadKeepingRefusal([&] { return LoadCameraTrack(file.c_str(), keys); });
    if (last_load_refusal[0] != '\0') {
        std::fprintf(stderr, "%s: %s; the camera stays where it is\n", file.c_str(),
                     last_load_refusal);
    } else if (count < 3) {
        std::fprintf(stderr, "%s: %d keys, fewer than three; the camera stays where it is\n",
                     file.c_str(), count);
    }
    return count;
}

int MoveSceneCamera(const CameraTrack& track) {
    if (track_active) {
        const int key = FollowCameraTrack(&demo_camera, track.keys, track.num_keys);
        BuildCameraMatrixEuler(&demo_camera, CAM_ROT_SEQ_ZYX);
        return key;
    }
    if (debug_options.free_camera_mode == -1) {
        BuildCameraMatrixEuler(&demo_camera, CAM_ROT_SEQ_ZYX);
    } else {
        BuildCameraMatrixUVN(&demo_camera, UVN_MODE_SIMPLE);
    }
    return -1;
}

void InsertGroundTiles(Object3D* ground, int32_t grid) {
    if (!IsObjectLoaded(ground)) return;
    const int32_t h = grid / 2;
    for (int32_t i = -h; i <= h - 1; ++i) {
        for (int32_t j = -h; j <= h - 1; ++j) {
            const bool edge_i = i == -h || i == h - 1;
            const bool edge_j = j == -h || j == h - 1;
            if (edge_i && edge_j) continue;
            ground->position.x = kTileSize * static_cast<float>(i) + kTileCentre;
            ground->position.z = kTileSize * static_cast<float>(j) + kTileCentre;
            // The reset comes after the cull, so a tile culled before does not
            // keep the next one out of the list.
            // Tiles differ in their place only: the pass lights each corner once.
            if (CullObject(ground, &demo_camera, kCullAll) == 0) ResetAndInsertObject(ground, true);
        }
    }
}

void InsertPlacedObjects() {
    for (int32_t k = 0; k < placed_count; ++k) {
        Object3D* entry = &placed_objects[k];
        if (!IsObjectLoaded(entry)) continue;
        if (CullObject(entry, &demo_camera, kCullAll) != 0) continue;
        // The reset (of states only) comes after the spins here, as they touch vertices only.
        if (k == placed_count - 2) {
            // Both spins happen only while the second-last entry is in view; the
            // third-last one was inserted already and shows its turn next frame.
            // Its insertion may still wait in the batch: then the turn waits for
            // it (nothing else reads that entry this frame).
            SpinPlacedEntry(entry, kPlacedSpin);
            if (k >= 1 && IsObjectLoaded(&placed_objects[k - 1])) {
                if (UseInsertionBatch()) {
                    demo_held_spin = &placed_objects[k - 1];
                } else {
                    SpinPlacedEntry(&placed_objects[k - 1], -kPlacedSpin);
                }
            }
        }
        ResetAndInsertObject(entry);
    }
}

void InsertTurningObject(Object3D* object) {
    if (!IsObjectLoaded(object)) return;
    RotateObject(object, 0, kTurnPerFrame, 0, 0);
    ResetAndInsertObject(object);  // the turn touches vertices and axes only
}

void RunRenderPipeline() {
    RenderList* list = &demo_render_list;
    if (UseRenderPass()) {
        FlushInsertions();
        FinishRenderPass(DemoRenderPass(), list);
        demo_pass_begun = false;
        return;
    }
    if (debug_options.backface_removal == 1) RemoveBackfaces(list, &demo_camera);
    if (debug_options.lighting == 1) {
        // The lights are given in world space; the copy mode takes them as they are.
        TransformLights(light_table, active_lights, &demo_camera.world_to_camera, LIGHT_XFORM_COPY);
        LightRenderList(list, &demo_camera, light_table, active_lights);
    }
    WorldToCamera(list, &demo_camera);
    ClipRenderList(list, &demo_camera, kClipAll);
    if (debug_options.sort_polys == 1) SortRenderList(list, SORT_AVG_Z);
    CameraToPerspective(list, &demo_camera);
    PerspectiveToScreen(list, &demo_camera);
}

RenderContext SceneRenderContext(RenderList* list, uint16_t* pixels, int32_t pitch) {
    RenderContext context{};
    context.attr = kSceneRenderAttr;
    context.render_list = list;
    context.video_buffer = pixels;
    context.video_pitch = pitch;
    context.zbuffer = reinterpret_cast<uint32_t*>(demo_zbuffer.zbuffer);
    context.zpitch = app_settings.screen_width * 4;
    context.alpha_override = -1;
    context.mip_distance = 0;
    context.texture_distance = kTextureDistance;
    context.clip = clip_rect;
    context.alpha_tables = &alpha_tables;
    context.kernels = RasterKernelsFor(engine_choice);
    return context;
}

void DrawSceneRenderList(bool points_allowed) {
    uint16_t* pixels = frame_buffer.pixels;
    const int32_t pitch = frame_buffer.pitch;
    if (!pixels) return;  // the lock failed: nothing to draw into
    const RenderContext context = SceneRenderContext(&demo_render_list, pixels, pitch);
    if (debug_options.draw_faces == 0) {
        if (points_allowed) DrawRenderListPoints(&demo_render_list, RasterContextOf(context));
    } else if (debug_options.solid_mode == 0) {
        DrawRenderListWireframe(&demo_render_list, RasterContextOf(context));
    } else if (debug_options.solid_mode == 1) {
        if (!demo_zbuffer.zbuffer) return;
        if (UseFastPath() && TilesPay(demo_tiles, demo_threads.threads)) {
            // Each tile clears its own depth entries before it draws.
            DrawRenderListTiled(&context, &demo_tiles, &demo_threads, true);
        } else {
            ClearZBuffer(&demo_zbuffer, 0);
            DrawRenderList(&context);
        }
    }
}

void DrawSceneFrame(bool points_allowed) {
    {
        const StageMark mark(RenderStage::kTransformLighting);
        RunRenderPipeline();
    }
    LockBackBuffer();
    {
        const StageMark mark(RenderStage::kRasterization);
        DrawSceneRenderList(points_allowed);
    }
    if (debug_options.blur == 1) {
        const StageMark mark(RenderStage::kBlur);
        BlurFrame();
    }
    UnlockBackBuffer();
}
