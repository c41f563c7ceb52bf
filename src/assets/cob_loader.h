// Loader of text-format .cob models: vertices, texture vertices, triangles,
// materials and the model's single texture.
#pragma once

#include <cstdint>

#include "assets/object.h"
#include "math/math3d.h"

inline constexpr uint32_t COB_FLAG_INVERT_X = 0x001;
inline constexpr uint32_t COB_FLAG_INVERT_Y = 0x002;
inline constexpr uint32_t COB_FLAG_INVERT_Z = 0x004;
inline constexpr uint32_t COB_FLAG_SWAP_YZ = 0x008;
inline constexpr uint32_t COB_FLAG_SWAP_XZ = 0x010;
inline constexpr uint32_t COB_FLAG_SWAP_XY = 0x020;
inline constexpr uint32_t COB_FLAG_INVERT_WINDING = 0x040;
inline constexpr uint32_t COB_FLAG_INVERT_U = 0x080;
inline constexpr uint32_t COB_FLAG_INVERT_V = 0x100;
inline constexpr uint32_t COB_FLAG_LOCAL_AXES = 0x200;
inline constexpr uint32_t COB_FLAG_TRANSFORM = 0x400;
inline constexpr uint32_t COB_FLAG_SWAP_UV = 0x800;

// Limits of one model file.
inline constexpr int kMaxCobFaces = 16384;
inline constexpr int kMaxCobVertices = 262144;

// Texture files named by models are read from here (through DataPath).
inline constexpr const char* kTextureDir = "./data/texture/";

// Fills object from the file at path; 1 when the model was read completely.
// A refused file is reported on standard error. The model's one texture is
// the first texture-mapped material's file; when that cannot be loaded the
// model is left untextured (every textured face white, without the texture
// bit), and later materials' files are never tried in its place. A refused
// model has no texture: one loaded before the refusal is freed again.
int LoadCobObject(Object3D* object, const char* path, const Vector4* scale, const Vector4* position,
                  const Vector4* rotation, uint32_t flags, int32_t mipmap);
// Frees a loaded model's texture, or its mip chain, and clears the texture
// bits; the engine keeps its models' textures for good, the tools do not.
void ReleaseModelTexture(Object3D* object);

// Copies the part of path after its last '\\' or '/' into out (room for the
// whole path); returns out, or null for a null or empty path.
char* ExtractFileName(const char* path, char* out);
