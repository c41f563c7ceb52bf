// Vectors, matrices, degree-based trig tables, fast distance and the floor-log2 table.
//
// Vectors are row vectors multiplied on the left of row-major matrices:
// p' = p x M, so in A x B the transform A acts first and translations sit in
// row 3 (elements 12, 13, 14). Angles are in degrees. Nothing here allocates.
#pragma once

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

void VectorBuild(const Vector4* from, const Vector4* to, Vector4* out);
void VectorAdd(const Vector4* a, const Vector4* b, Vector4* out);
float VectorDot(const Vector4* a, const Vector4* b);
void VectorCross(const Vector4* a, const Vector4* b, Vector4* out);
float VectorLength(const Vector4* a);
float VectorLengthFast(const Vector4* a);
float FastDistance3D(float x, float y, float z);
void VectorNormalize(Vector4* a);

void MatrixInit(Matrix4x4* m, float m00, float m01, float m02, float m03,
                float m10, float m11, float m12, float m13,
                float m20, float m21, float m22, float m23,
                float m30, float m31, float m32, float m33);
void MatrixMultiply(const Matrix4x4* a, const Matrix4x4* b, Matrix4x4* out);
void VectorTransform(const Vector4* v, const Matrix4x4* m, Vector4* out);
