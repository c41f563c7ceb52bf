/*
 * Trigonometry in degrees, vector length and 4x4 matrix products for the rest of the program,
 * backed by two kinds of table. The sine and cosine tables are filled at run time, so
 * BuildTrigTables has to run before FastSin or FastCos gives useful values. Both of those go
 * through one interpolating lookup. The floor-log2 table is built and checked by the compiler and
 * needs no start-up call.
 */
#include "math/math3d.h"

#include <cmath>

const Matrix4x4 kIdentityMatrix = {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                    1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};

// Entry d holds the value for d degrees, and the entries are zero until BuildTrigTables runs.
// Entry 360 repeats the full turn so that interpolation above 359 degrees has an upper neighbour.
float sin_table[kTrigTableSize];
float cos_table[kTrigTableSize];

namespace {

// Counts the halvings needed to reach 1: 5 goes to 2, then 1, giving 2. Zero skips the loop and
// gives 0, which matches table entry 0.
constexpr uint8_t FloorLog2(int i) {
    uint8_t r = 0;
    while (i > 1) {
        i >>= 1;
        ++r;
    }
    return r;
}

constexpr bool FloorLog2TableIsCorrect(const uint8_t* table) {
    for (int i = 0; i < kFloorLog2TableSize; ++i) {
        if (table[i] != FloorLog2(i)) return false;
    }
    return true;
}

// Linear interpolation in a 0..360 degree table; the angle wraps into [0, 360).
float TableLookup(const float* table, float degrees) {
    float r = std::fmod(degrees, 360.0f);  // keeps the sign of the angle
    if (r < 0.0f) r += 360.0f;
    // A tiny negative angle plus 360 rounds to exactly 360.0f: that is entry 360.
    if (r >= 360.0f) return table[360];
    if (r != r) return r;  // an infinite or NaN angle has no table entry
    // Here r lies in [0, 360), so i is at most 359 and i + 1 stays inside the table. For -89.5
    // degrees r is 270.5, and the result lies halfway between entries 270 and 271.
    const int i = static_cast<int>(r);
    return table[i] + (table[i + 1] - table[i]) * (r - static_cast<float>(i));
}

}  // namespace

// Each run of 2^k entries holds k; the static_assert below checks every entry.
#define KESTREL_L1(v) v
// Each macro doubles the one before it, so the number in its name is the count of copies it
// expands to.
#define KESTREL_L2(v) KESTREL_L1(v), KESTREL_L1(v)
#define KESTREL_L4(v) KESTREL_L2(v), KESTREL_L2(v)
#define KESTREL_L8(v) KESTREL_L4(v), KESTREL_L4(v)
#define KESTREL_L16(v) KESTREL_L8(v), KESTREL_L8(v)
#define KESTREL_L32(v) KESTREL_L16(v), KESTREL_L16(v)
#define KESTREL_L64(v) KESTREL_L32(v), KESTREL_L32(v)
#define KESTREL_L128(v) KESTREL_L64(v), KESTREL_L64(v)
#define KESTREL_L256(v) KESTREL_L128(v), KESTREL_L128(v)
#define KESTREL_L512(v) KESTREL_L256(v), KESTREL_L256(v)
#define KESTREL_L1024(v) KESTREL_L512(v), KESTREL_L512(v)
#define KESTREL_L2048(v) KESTREL_L1024(v), KESTREL_L1024(v)
#define KESTREL_L4096(v) KESTREL_L2048(v), KESTREL_L2048(v)

// Entries 0 and 1 are written out, then the runs start at 2, 4, 8 and so on: 2 + 2 + 4 + ... +
// 4096 = 8192 entries. The extern declaration in the header gives this constexpr array external
// linkage.
constexpr uint8_t floor_log2_table[kFloorLog2TableSize] = {0,
                                                           0,
                                                           KESTREL_L2(1),
                                                           KESTREL_L4(2),
                                                           KESTREL_L8(3),
                                                           KESTREL_L16(4),
                                                           KESTREL_L32(5),
                                                           KESTREL_L64(6),
                                                           KESTREL_L128(7),
                                                           KESTREL_L256(8),
                                                           KESTREL_L512(9),
                                                           KESTREL_L1024(10),
                                                           KESTREL_L2048(11),
                                                           KESTREL_L4096(12)};

#undef KESTREL_L1
#undef KESTREL_L2
#undef KESTREL_L4
#undef KESTREL_L8
#undef KESTREL_L16
#undef KESTREL_L32
#undef KESTREL_L64
#undef KESTREL_L128
#undef KESTREL_L256
#undef KESTREL_L512
#undef KESTREL_L1024
#undef KESTREL_L2048
#undef KESTREL_L4096

static_assert(FloorLog2TableIsCorrect(floor_log2_table));

void BuildTrigTables() {
    for (int i = 0; i < kTrigTableSize; ++i) {
        // The angle is rounded to single precision before the double-precision sine and cosine, so
        // the entry for 180 degrees is close to zero but not exactly zero.
        const float radians = static_cast<float>(i) * 0.017453292f;
        sin_table[i] = static_cast<float>(std::sin(static_cast<double>(radians)));
        cos_table[i] = static_cast<float>(std::cos(static_cast<double>(radians)));
    }
}

float FastSin(float degrees) { return TableLookup(sin_table, degrees); }
float FastCos(float degrees) { return TableLookup(cos_table, degrees); }

float VectorLength(const Vector4* a) { return std::sqrt(a->x * a->x + a->y * a->y + a->z * a->z); }

// Scales x, y and z to unit length and sets w to 1: (3, 0, 4) has length 5 and becomes (0.6, 0,
// 0.8). A vector shorter than the threshold is left untouched, w included, which avoids dividing
// by zero.
void VectorNormalize(Vector4* a) {
    const float length = VectorLength(a);
    if (length < 0.00001f) return;
    const float inv = 1.0f / length;
    a->x *= inv;
    a->y *= inv;
    a->z *= inv;
    a->w = 1.0f;
}

void MatrixInit(Matrix4x4* m, float m00, float m01, float m02, float m03, float m10, float m11,
                float m12, float m13, float m20, float m21, float m22, float m23, float m30,
                float m31, float m32, float m33) {
    m->m[0] = m00;
    m->m[1] = m01;
    m->m[2] = m02;
    m->m[3] = m03;
    m->m[4] = m10;
    m->m[5] = m11;
    m->m[6] = m12;
    m->m[7] = m13;
    m->m[8] = m20;
    m->m[9] = m21;
    m->m[10] = m22;
    m->m[11] = m23;
    m->m[12] = m30;
    m->m[13] = m31;
    m->m[14] = m32;
    m->m[15] = m33;
}

// The output must be a different matrix from a and b, because entries are written while both
// inputs are still being read.
void MatrixMultiply(const Matrix4x4* a, const Matrix4x4* b, Matrix4x4* out) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out->m[4 * r + c] = a->m[4 * r + 0] * b->m[c] + a->m[4 * r + 1] * b->m[4 + c] +
                                a->m[4 * r + 2] * b->m[8 + c] + a->m[4 * r + 3] * b->m[12 + c];
        }
    }
}
