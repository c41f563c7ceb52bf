// Vectors, matrices, degree-based trig tables, fast distance and the floor-log2 table.
//
// Vectors are row vectors multiplied on the left of row-major matrices:
// p' = p x M, so in A x B the transform A acts first and translations sit in
// row 3 (elements 12, 13, 14). Angles are in degrees. Nothing here allocates.
#pragma once

#include <cmath>
#include <cstdint>

struct Vector4 {
    float x, y, z, w;
};

struct Matrix4x4 {
    float m[16];  // row r, column c at index 4r + c

    float& at(int r, int c) { return m[4 * r + c]; }
    float at(int r, int c) const { return m[4 * r + c]; }
};

extern const Matrix4x4 kIdentityMatrix;

inline constexpr int kTrigTableSize = 361;  // entries for 0..360 degrees inclusive
extern float sin_table[kTrigTableSize];
extern float cos_table[kTrigTableSize];

// floor(log2 i) for i >= 1, entry 0 = 0. Constant data.
inline constexpr int kFloorLog2TableSize = 8192;
extern const uint8_t floor_log2_table[kFloorLog2TableSize];

void BuildTrigTables();
float FastSin(float degrees);
float FastCos(float degrees);

// The vector helpers below are defined here so that every pass of the
// pipeline inlines them; each keeps its operations in the written order.
inline void VectorBuild(const Vector4* from, const Vector4* to, Vector4* out) {
    out->x = to->x - from->x;
    out->y = to->y - from->y;
    out->z = to->z - from->z;
    out->w = 1.0f;
}

inline void VectorAdd(const Vector4* a, const Vector4* b, Vector4* out) {
    out->x = a->x + b->x;
    out->y = a->y + b->y;
    out->z = a->z + b->z;
    out->w = 1.0f;
}

inline float VectorDot(const Vector4* a, const Vector4* b) {
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

inline void VectorCross(const Vector4* a, const Vector4* b, Vector4* out) {
    const float x = a->y * b->z - a->z * b->y;
    const float y = a->z * b->x - a->x * b->z;
    const float z = a->x * b->y - a->y * b->x;
    out->x = x;
    out->y = y;
    out->z = z;
    out->w = 1.0f;
}

float VectorLength(const Vector4* a);

// max + 11/32 mid + 1/4 min in 1/1024 units, floored to whole units.
inline float FastDistance3D(float x, float y, float z) {
    // In 64 bits: 32-bit units overflow from 2^21 units on, and large faces
    // (the ground tiles' edge products) reach that. Components beyond 2^52
    // units (and NaN) saturate there, so the sum below cannot overflow either.
    const auto units = [](float v) {
        const float scaled = std::fabs(v) * 1024.0f;
        return scaled < 0x1p62f ? static_cast<int64_t>(scaled) : int64_t{1} << 62;
    };
    int64_t a = units(x);
    int64_t b = units(y);
    int64_t c = units(z);
    int64_t t;
    if (a < b) {
        t = a;
        a = b;
        b = t;
    }
    if (b < c) {
        t = b;
        b = c;
        c = t;
    }
    if (a < b) {
        t = a;
        a = b;
        b = t;
    }
    const int64_t d = (a + 11 * (b >> 5) + (c >> 2)) >> 10;
    return static_cast<float>(d);
}

inline float VectorLengthFast(const Vector4* a) { return FastDistance3D(a->x, a->y, a->z); }
void VectorNormalize(Vector4* a);

void MatrixInit(Matrix4x4* m, float m00, float m01, float m02, float m03, float m10, float m11,
                float m12, float m13, float m20, float m21, float m22, float m23, float m30,
                float m31, float m32, float m33);
void MatrixMultiply(const Matrix4x4* a, const Matrix4x4* b, Matrix4x4* out);

inline void VectorTransform(const Vector4* v, const Matrix4x4* m, Vector4* out) {
    const float x = v->x, y = v->y, z = v->z, w = v->w;  // out may be v
    float r[4];
    for (int c = 0; c < 4; ++c) {
        r[c] = x * m->m[c] + y * m->m[4 + c] + z * m->m[8 + c] + w * m->m[12 + c];
    }
    out->x = r[0];
    out->y = r[1];
    out->z = r[2];
    out->w = r[3];
}
