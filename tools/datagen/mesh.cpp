/*
 * Builds triangle meshes by appending to growing arrays. The Add methods of Mesh return the index
 * of what they appended, and the primitives feed those indices into faces, so a primitive can be
 * added to a mesh that already holds others. Positions and texture coordinates are indexed
 * separately, which lets one position carry different coordinates on either side of a texture
 * seam. Winding decides which side of a face is its front, so the order of corners matters
 * throughout; the beam leaves that choice to a helper that compares the normal with an inside
 * point.
 */
#include "mesh.h"

#include <algorithm>
#include <numbers>

#include "noise.h"

namespace datagen {

Vec3 RotateY(Vec3 p, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

int Mesh::AddVertex(Vec3 p) {
    positions.push_back(p);
    return static_cast<int>(positions.size()) - 1;
}

int Mesh::AddUv(double u, double v) {
    // Coordinates outside 0..1 are pinned to the edge, so a texture cannot be repeated across a
    // face by running u or v past 1.
    uvs.push_back({std::clamp(u, 0.0, 1.0), std::clamp(v, 0.0, 1.0)});
    return static_cast<int>(uvs.size()) - 1;
}

int Mesh::AddMaterial(const Material& mat) {
    materials.push_back(mat);
    return static_cast<int>(materials.size()) - 1;
}

void Mesh::AddTriangle(int a, int b, int c, int ta, int tb, int tc, int material) {
    faces.push_back({{a, b, c}, {ta, tb, tc}, material});
}

void Mesh::AddQuad(int a, int b, int c, int d, int ta, int tb, int tc, int td, int material) {
    AddTriangle(a, b, c, ta, tb, tc, material);
    AddTriangle(a, c, d, ta, tc, td, material);
}

void AddBox(Mesh& m, Vec3 lo, Vec3 hi, int material, UvRect uv) {
    // Each side as a quad seen from outside, corners counter-clockwise.
    const Vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                       {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                       {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    static const int kSides[6][4] = {
        {1, 0, 3, 2},  // -z
        {4, 5, 6, 7},  // +z
        {0, 4, 7, 3},  // -x
        {5, 1, 2, 6},  // +x
        {3, 7, 6, 2},  // +y
        {0, 1, 5, 4},  // -y
    };
    for (const auto& s : kSides) {
        int v[4];
        // The sides share no vertices: a box appends 24 positions rather than 8, and no vertex
        // index links two sides across an edge.
        for (int k = 0; k < 4; ++k) v[k] = m.AddVertex(c[s[k]]);
        // bottom-left, bottom-right, top-right, top-left of the texture rectangle
        const int t0 = m.AddUv(uv.u0, uv.v1), t1 = m.AddUv(uv.u1, uv.v1);
        const int t2 = m.AddUv(uv.u1, uv.v0), t3 = m.AddUv(uv.u0, uv.v0);
        m.AddQuad(v[0], v[1], v[2], v[3], t0, t1, t2, t3, material);
    }
}

void AddFrustum(Mesh& m, Vec3 base, double r0, double r1, double h, int segments, int material,
                UvRect uv, bool caps, double twist_degrees) {
    std::vector<int> bottom, top, tb, tt;
    // Runs once past the last segment to add a closing texture column at s = 1, while the
    // positions wrap round to index 0. Without that column the last side would run its texture
    // backwards, from (segments - 1) / segments to 0.
    for (int i = 0; i <= segments; ++i) {
        const double a = 2.0 * std::numbers::pi * i / segments;
        // The twist turns only the top ring; bottom and top vertices are still joined by equal
        // index, so the sides lean.
        const double a1 = a + twist_degrees * std::numbers::pi / 180.0;
        if (i < segments) {
            bottom.push_back(m.AddVertex(base + Vec3{r0 * std::sin(a), 0.0, r0 * std::cos(a)}));
            top.push_back(m.AddVertex(base + Vec3{r1 * std::sin(a1), h, r1 * std::cos(a1)}));
        }
        const double s = static_cast<double>(i) / segments;
        tb.push_back(m.AddUv(uv.U(s), uv.v1));
        tt.push_back(m.AddUv(uv.U(s), uv.v0));
    }
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        // The angle grows from +z towards +x, so bottom(i), bottom(j), top(j)
        // runs counter-clockwise seen from outside.
        if (r1 > 0.0) {
            m.AddQuad(bottom[i], bottom[j], top[j], top[i], tb[i], tb[i + 1], tt[i + 1], tt[i],
                      material);
        } else {
            // A cone's top vertices all lie on the apex, so the second triangle of a quad would
            // have no area; one triangle per segment is enough.
            m.AddTriangle(bottom[i], bottom[j], top[i], tb[i], tb[i + 1], tt[i], material);
        }
    }
    if (caps) {
        const int tc = m.AddUv(uv.U(0.5), uv.V(0.5));
        if (r0 > 0.0) {
            const int c = m.AddVertex(base);
            for (int i = 0; i < segments; ++i) {
                const int j = (i + 1) % segments;
                // The rim runs backwards here, j before i, so that the bottom cap faces down; the
                // top cap keeps the order i, j. Both caps reuse the vertices of the side rings.
                m.AddTriangle(c, bottom[j], bottom[i], tc, tb[i + 1], tb[i], material);
            }
        }
        if (r1 > 0.0) {
            const int c = m.AddVertex(base + Vec3{0.0, h, 0.0});
            for (int i = 0; i < segments; ++i) {
                const int j = (i + 1) % segments;
                m.AddTriangle(c, top[i], top[j], tc, tt[i], tt[i + 1], material);
            }
        }
    }
}

void AddLumpySphere(Mesh& m, Vec3 c, double r, double squash, int rings, int segments,
                    double lumpiness, unsigned seed, int material, UvRect uv) {
    auto point = [&](double lat, double lon) {
        const Vec3 d{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
        // The noise is sampled on the unit direction, not the final position, so the same seed
        // gives the same lumps whatever the radius or centre.
        const double k = 1.0 + lumpiness * Fbm3(d.x * 1.7 + 11.0, d.y * 1.7 + 5.0, d.z * 1.7 + 3.0,
                                                3, 0.5, seed);
        return c + Vec3{d.x * r * k, d.y * r * k * squash, d.z * r * k};
    };
    const double pi = std::numbers::pi;
    const int north = m.AddVertex(point(pi / 2, 0.0));
    const int south = m.AddVertex(point(-pi / 2, 0.0));
    std::vector<int> ring_start;
    // Only the rings between the poles are made here, rings - 1 of them, so rings must be at least
    // 2. With rings = 4 and segments = 8 the sphere has 2 + 3 * 8 = 26 positions and 5 * 9 = 45
    // texture vertices.
    for (int i = 1; i < rings; ++i) {
        ring_start.push_back(static_cast<int>(m.positions.size()));
        const double lat = pi / 2 - pi * i / rings;
        for (int j = 0; j < segments; ++j) m.AddVertex(point(lat, 2.0 * pi * j / segments));
    }
    auto vid = [&](int ring, int j) { return ring_start[ring] + (j % segments); };
    // Texture vertices of ring r (0 = north pole row) and column j, the seam
    // column repeated at u = 1.
    const int uv_first = static_cast<int>(m.uvs.size());
    for (int ring = 0; ring <= rings; ++ring) {
        for (int j = 0; j <= segments; ++j) {
            m.AddUv(uv.U(static_cast<double>(j) / segments),
                    uv.V(static_cast<double>(ring) / rings));
        }
    }
    auto tid = [&](int ring, int j) { return uv_first + ring * (segments + 1) + j; };
    for (int j = 0; j < segments; ++j) {
        // Each pole is a single position but has a texture vertex per column, so every triangle of
        // the fan takes its own u there.
        m.AddTriangle(north, vid(0, j), vid(0, j + 1), tid(0, j), tid(1, j), tid(1, j + 1),
                      material);
        m.AddTriangle(south, vid(rings - 2, j + 1), vid(rings - 2, j), tid(rings, j),
                      tid(rings - 1, j + 1), tid(rings - 1, j), material);
    }
    // Position ring i is texture row i + 1, because row 0 belongs to the north pole. With rings =
    // 2 this loop does not run and the two fans meet at the one ring.
    for (int i = 0; i + 1 < rings - 1; ++i) {
        for (int j = 0; j < segments; ++j) {
            m.AddQuad(vid(i, j), vid(i + 1, j), vid(i + 1, j + 1), vid(i, j + 1), tid(i + 1, j),
                      tid(i + 2, j), tid(i + 2, j + 1), tid(i + 1, j + 1), material);
        }
    }
}

void MeshBounds(const Mesh& m, Vec3* lo, Vec3* hi) {
    *lo = {1e30, 1e30, 1e30};
    *hi = {-1e30, -1e30, -1e30};
    // A mesh without positions leaves lo at 1e30 and hi at -1e30, an inverted box that callers can
    // recognise by lo > hi.
    for (const Vec3& p : m.positions) {
        lo->x = std::min(lo->x, p.x);
        lo->y = std::min(lo->y, p.y);
        lo->z = std::min(lo->z, p.z);
        hi->x = std::max(hi->x, p.x);
        hi->y = std::max(hi->y, p.y);
        hi->z = std::max(hi->z, p.z);
    }
}

void AddQuadFacingAway(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, int material,
                       UvRect uv) {
    const Vec3 n = Cross(b - a, c - a);
    const Vec3 centre = (a + b + c + d) * 0.25;
    int v[4] = {m.AddVertex(a), m.AddVertex(b), m.AddVertex(c), m.AddVertex(d)};
    int t[4] = {m.AddUv(uv.u0, uv.v1), m.AddUv(uv.u1, uv.v1), m.AddUv(uv.u1, uv.v0),
                m.AddUv(uv.u0, uv.v0)};
    // Exchanging b and d reverses the winding but keeps the same outline and the same a-c split.
    // Their texture vertices move with them, so each corner keeps its part of the image.
    if (Dot(n, centre - inside) < 0.0) {
        std::swap(v[1], v[3]);
        std::swap(t[1], t[3]);
    }
    m.AddQuad(v[0], v[1], v[2], v[3], t[0], t[1], t[2], t[3], material);
}

void AddBeam(Mesh& m, Vec3 a, Vec3 b, double thickness, int material, UvRect uv) {
    const Vec3 dir = Normalized(b - a);
    // The helper must not be parallel to the beam: for a vertical beam the cross product with +y
    // would be zero and the cross-section would collapse to a point.
    const Vec3 helper = std::fabs(dir.y) < 0.9 ? Vec3{0.0, 1.0, 0.0} : Vec3{1.0, 0.0, 0.0};
    const Vec3 s = Normalized(Cross(dir, helper)) * (0.5 * thickness);
    const Vec3 t = Normalized(Cross(dir, s)) * (0.5 * thickness);
    const Vec3 centre = (a + b) * 0.5;
    // s and t are half a thickness long and perpendicular, so with thickness 2 the corners sit at
    // +-1 along each and the sides are 2 wide. The order goes around the square, as the quads
    // below need.
    const Vec3 ring[4] = {s + t, s * -1.0 + t, s * -1.0 - t, s - t};
    for (int k = 0; k < 4; ++k) {
        const Vec3 p = ring[k], q = ring[(k + 1) % 4];
        AddQuadFacingAway(m, a + p, a + q, b + q, b + p, centre, material, uv);
    }
    AddQuadFacingAway(m, a + ring[0], a + ring[1], a + ring[2], a + ring[3], centre, material, uv);
    AddQuadFacingAway(m, b + ring[0], b + ring[1], b + ring[2], b + ring[3], centre, material, uv);
}

}  // namespace datagen
