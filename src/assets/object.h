// Records of a loaded 3D model: objects, vertices, triangles, texture
// coordinates and the loader's materials.
#pragma once

#include <cstdint>

#include "assets/poly_records.h"
#include "math/math3d.h"

struct TexCoord {
    float u, v;  // texels of the object's texture
};

struct Poly {
    uint32_t state;
    uint32_t attr;
    uint32_t color;         // RGB565 in bits 0-15, alpha level in bits 24-31
    uint32_t lit_color[3];  // written only on render-list copies
    void* texture;          // BitmapImage*, or BitmapImage** (mip chain) with POLY_ATTR_MIPMAP
    Vertex* vertices;
    TexCoord* tex_coords;
    int32_t vertex_index[3];
    int32_t tex_index[3];
    float normal_length;
};

inline constexpr uint32_t OBJECT_STATE_ACTIVE = 0x1;
inline constexpr uint32_t OBJECT_STATE_VISIBLE = 0x2;
inline constexpr uint32_t OBJECT_STATE_CULLED = 0x4;

inline constexpr uint32_t OBJECT_ATTR_SINGLE_FRAME = 0x1;
inline constexpr uint32_t OBJECT_ATTR_TEXTURE = 0x4;
inline constexpr uint32_t OBJECT_ATTR_MIPMAP = 0x8;

struct Object3D {
    uint32_t state;
    uint32_t attr;
    float* mean_radius;  // one entry per frame
    float* max_radius;   // one entry per frame
    Vector4 position;
    Vector4 axis_x, axis_y, axis_z;
    int32_t num_vertices;
    int32_t num_frames;
    int32_t total_vertices;
    int32_t current_frame;
    Vertex* local_vertices;
    Vertex* world_vertices;
    Vertex* all_local_vertices;
    Vertex* all_world_vertices;
    TexCoord* tex_coords;
    void* texture;           // BitmapImage*, or BitmapImage** with OBJECT_ATTR_MIPMAP
    int32_t num_tex_coords;  // capacity of tex_coords (3 x polygons); beside num_polys, no padding
    int32_t num_polys;
    Poly* polys;
};

inline constexpr uint32_t MATERIAL_ATTR_TRANSPARENT = 0x2;
inline constexpr uint32_t MATERIAL_ATTR_SHADE_CONSTANT = 0x20;
inline constexpr uint32_t MATERIAL_ATTR_SHADE_FLAT = 0x40;
inline constexpr uint32_t MATERIAL_ATTR_SHADE_GOURAUD = 0x80;
inline constexpr uint32_t MATERIAL_ATTR_SHADE_PHONG = 0x100;
inline constexpr uint32_t MATERIAL_ATTR_TEXTURE = 0x200;

inline constexpr int MAX_MATERIALS = 256;
inline constexpr int kMaxTextureFileName = 80;

struct Material {
    uint32_t attr;
    uint8_t alpha_level;
    uint8_t r, g, b;
    char texture_file[kMaxTextureFileName];
};

// Process-wide material table; every loaded model appends its materials.
extern Material materials[MAX_MATERIALS];
extern uint32_t num_materials;

// The vertex-normal computation keeps one polygon count per vertex index.
inline constexpr int kMaxNormalVertices = 8192;

int InitObject(Object3D* object, int num_vertices, int num_polys, int num_frames,
               int destroy_first);
int DestroyObject(Object3D* object);
float ComputeObjectRadius(Object3D* object);
int ComputePolyNormalLengths(Object3D* object);
int ComputeVertexNormals(Object3D* object);
int SetObjectPolyColor(Object3D* object, uint16_t color);
int SetObjectPolyAttr(Object3D* object, uint32_t bits);
