// Triangle meshes as the generator builds them: positions in the world frame
// the demo sees after loading (y up, same units), texture coordinates with v
// running down the image, and materials in the terms of the model format.
//
// A face is front-facing where (p1 - p0) x (p2 - p0) points towards the eye.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "image.h"

namespace datagen {

struct Vec3 {
    double x, y, z;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalized(Vec3 a) {
    const double l = Length(a);
    return l > 0 ? a * (1.0 / l) : a;
}
// Rotation about the y axis by `degrees`, counter-clockwise seen from above
// (+x towards -z).
Vec3 RotateY(Vec3 p, double degrees);

struct Vec2 {
    double u, v;
};

enum class Shade { kConstant, kMatte, kPlastic };

struct Material {
    int r = 255, g = 255, b = 255;  // base colour, 0..255
    std::string texture;            // file name under data/texture/, empty: plain colour
    Shade shade = Shade::kPlastic;
    int filter = -1;  // "filter" transparency grey level 0..255, or -1 for opaque
};

struct Face {
    int v[3];
    int t[3];
    int material;
};

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<Face> faces;
    std::vector<Material> materials;

    int AddVertex(Vec3 p);
    int AddUv(double u, double v);
    int AddMaterial(const Material& m);
    void AddTriangle(int a, int b, int c, int ta, int tb, int tc, int material);
    // A quad a-b-c-d in winding order, split along a-c.
    void AddQuad(int a, int b, int c, int d, int ta, int tb, int tc, int td, int material);
};

// A rectangle of the texture (u0, v0)-(u1, v1) that a primitive maps onto.
struct UvRect {
    double u0, v0, u1, v1;
    double U(double s) const { return u0 + (u1 - u0) * s; }
    double V(double t) const { return v0 + (v1 - v0) * t; }
};
inline constexpr UvRect kWholeTexture{0.0, 0.0, 1.0, 1.0};

// Primitives, all facing outwards, appended to the mesh.
// An axis-aligned box with its faces' texture rectangle `uv`.
void AddBox(Mesh& m, Vec3 lo, Vec3 hi, int material, UvRect uv);
// A vertical frustum around `base`: radius r0 at the bottom, r1 at height h.
// r1 = 0 makes a cone. Caps at the ends whose radius is not 0 when asked.
void AddFrustum(Mesh& m, Vec3 base, double r0, double r1, double h, int segments, int material,
                UvRect uv, bool caps, double twist_degrees = 0.0);
// A sphere of radius r around c, distorted by `lumpiness` (0: round) with 3D
// noise of the given seed; squash scales y. Texture u runs around, v downwards.
void AddLumpySphere(Mesh& m, Vec3 c, double r, double squash, int rings, int segments,
                    double lumpiness, unsigned seed, int material, UvRect uv);

// Bounds of all positions.
void MeshBounds(const Mesh& m, Vec3* lo, Vec3* hi);

// A quad a-b-c-d (in order around its edge) wound so that its normal points
// away from `inside`, with the texture rectangle's corners in the same order
// (a at (u0, v1), b at (u1, v1), c at (u1, v0), d at (u0, v0)).
void AddQuadFacingAway(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, int material,
                       UvRect uv);
// A beam of square cross-section `thickness` from a to b, closed at both ends.
void AddBeam(Mesh& m, Vec3 a, Vec3 b, double thickness, int material, UvRect uv);

// An upright band hanging from the vertices `tops`, in order, down to a foot
// vertex under every other top, the first and the last: `foot(k)` adds the
// one under tops[k]. Between two feet, a triangle from each foot up to its
// own half and one up to the top between them, so that every triangle faces
// the same way however steeply the tops rise and fall: left of the run seen
// from above (+x right, +z down). Returns the number of triangles.
template <typename FootAt>
int AddCurtain(Mesh& m, const std::vector<int>& tops, FootAt foot, int top_uv, int foot_uv,
               int material) {
    const int n = static_cast<int>(tops.size()) - 1;
    int made = 0;
    int f0 = foot(0);
    for (int k = 0; k < n; k += 2) {
        const int t0 = tops[static_cast<size_t>(k)], t1 = tops[static_cast<size_t>(k) + 1];
        if (k + 2 <= n) {
            const int t2 = tops[static_cast<size_t>(k) + 2], f2 = foot(k + 2);
            m.AddTriangle(t0, t1, f0, top_uv, top_uv, foot_uv, material);
            m.AddTriangle(t1, f2, f0, top_uv, foot_uv, foot_uv, material);
            m.AddTriangle(t1, t2, f2, top_uv, top_uv, foot_uv, material);
            f0 = f2;
            made += 3;
        } else {  // one step left
            const int f1 = foot(k + 1);
            m.AddTriangle(t0, t1, f1, top_uv, top_uv, foot_uv, material);
            m.AddTriangle(t0, f1, f0, top_uv, foot_uv, foot_uv, material);
            made += 2;
        }
    }
    return made;
}

}  // namespace datagen
