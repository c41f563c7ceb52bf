// The per-frame work both scenes share: the camera step, the tiled ground,
// the placed objects, the pipeline over the render list and its drawing.
#pragma once

#include <cstdint>

#include "demo/camera_track.h"
#include "raster/render_context.h"

struct Object3D;
struct Vector4;

inline constexpr float kTurnPerFrame = -0.02f;  // degrees about y: sky domes and stay
inline constexpr float kPlacedSpin = 0.2f;      // degrees about y: the last placed entries
inline constexpr int32_t kLastTrackKeyOfScene = 31;
inline constexpr char kSceneATrack[] = "./data/cam/scene1.trk";
inline constexpr char kSceneBTrack[] = "./data/cam/scene2.trk";

// FillSurface of the whole back surface, shared out among the pool's threads.
void FillBackSurface(uint16_t color);
// Scene A's inside box around the island: strictly within +-3500 in x and z
// and -100 to 3500 in y.
bool IsCameraInsideSceneA(const Vector4& position);
// Loads a track (path under ./data/), reporting a file that gives no usable track.
int LoadSceneTrack(const char* path, TrackKey* keys);
// The camera for this frame: along the track while one is active, else from
// its angles or its target. Returns the track key in use, -1 without a track.
int MoveSceneCamera(const CameraTrack& track);
// ModelToWorld from the local vertices, then the object's faces into the render list.
void InsertObjectIntoWorld(Object3D* object);
// ResetObject, then InsertObjectIntoWorld. moved_only: the object is the one
// inserted last, moved since then and nothing else.
void ResetAndInsertObject(Object3D* object, bool moved_only = false);
// The ground model once per tile of a grid x grid block of 1000-unit tiles
// around the origin, corners left out.
void InsertGroundTiles(Object3D* ground, int32_t grid);
// Every placed entry that survives culling; the second-last and third-last
// ones spin in opposite directions.
void InsertPlacedObjects();
// Turns an object by kTurnPerFrame and inserts it without culling.
void InsertTurningObject(Object3D* object);
// The storage the insertions need on the pool's threads, made once the pool
// has its threads (nothing on one thread); kept for as many threads as it
// was last made for.
void SetUpInsertionThreads();
// Back faces, lighting, camera space, clipping, optional sort, projection.
void RunRenderPipeline();
// How the scenes draw a list of faces: the 1/z depth buffer, mip levels,
// blending, affine texturing.
RenderContext SceneRenderContext(RenderList* list, uint16_t* pixels, int32_t pitch);
// The render list into the locked buffer, by the debug switches. Points are
// drawn only when allowed.
void DrawSceneRenderList(bool points_allowed);
// The rest of a frame once the scene's objects are in the render list: the
// list pipeline (timed with the transform stage), then the back buffer locked,
// the list drawn into it, the blur when switched on, and the buffer unlocked.
void DrawSceneFrame(bool points_allowed);
