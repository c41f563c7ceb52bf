// Houses, the turning wind turbine and carousel, and the banner.
#include <cmath>
#include <numbers>

#include "props.h"

namespace datagen {

namespace {

// Regions of house.bmp.
constexpr UvRect kWall{0.0, 0.0, 0.5, 0.5};
// Values run u0, v0, u1, v1. The gables put v1 at their base and v0 at the apex, so v grows
// downwards on a wall.
constexpr UvRect kRoof{0.5, 0.0, 1.0, 0.5};
constexpr UvRect kDoor{0.0, 0.5, 0.25, 1.0};
constexpr UvRect kWindow{0.25, 0.5, 0.5, 0.75};
constexpr UvRect kTimber{0.25, 0.75, 0.5, 1.0};
constexpr UvRect kStone{0.5, 0.5, 1.0, 1.0};

// Regions of carousel.bmp.
constexpr UvRect kCanopy{0.0, 0.0, 0.5, 0.5};
constexpr UvRect kGold{0.5, 0.0, 1.0, 0.25};
constexpr UvRect kHorse{0.5, 0.25, 1.0, 0.5};
constexpr UvRect kBoards{0.0, 0.5, 0.5, 1.0};
constexpr UvRect kRed{0.5, 0.5, 1.0, 1.0};

Material Textured(const char* file, Shade shade) {
    Material m;
    m.texture = file;
    m.shade = shade;
    return m;
}

}  // namespace

// Variant 0 is the shorter, taller house; any other value gives the long, low one. The house is
// centred on the origin with its door on the +z side, which the village placement relies on when
// it turns houses to the square.
Mesh BuildHouse(int variant) {
    Mesh m;
    const int mat = m.AddMaterial(Textured("house.bmp", Shade::kMatte));
    const double w = variant == 0 ? 130.0 : 180.0;  // along x
    const double d = variant == 0 ? 95.0 : 90.0;    // along z
    const double wall = variant == 0 ? 78.0 : 66.0;
    const double ridge = variant == 0 ? 58.0 : 48.0;
    const double floor = 8.0, overhang = 12.0;
    const double hx = 0.5 * w, hz = 0.5 * d;

    // The stone base reaches 40 units below the origin, so that on sloping ground the downhill
    // side does not show a gap.
    AddBox(m, {-hx - 5.0, -40.0, -hz - 5.0}, {hx + 5.0, floor, hz + 5.0}, mat, kStone);
    AddBox(m, {-hx, floor, -hz}, {hx, floor + wall, hz}, mat, kWall);

    // The eaves sit 6 below the top of the wall and the ridge above it: for variant 0 the wall
    // ends at 86, the eaves are at 80 and the ridge at 144.
    const double ye = floor + wall - 6.0, yr = floor + wall + ridge;
    const double X = hx + overhang, Z = hz + overhang;
    // A point within the house; the roof quads are turned to face away from it.
    const Vec3 inside{0.0, floor + 0.5 * wall, 0.0};
    AddQuadFacingAway(m, {-X, ye, Z}, {X, ye, Z}, {X, yr, 0.0}, {-X, yr, 0.0}, inside, mat, kRoof);
    AddQuadFacingAway(m, {X, ye, -Z}, {-X, ye, -Z}, {-X, yr, 0.0}, {X, yr, 0.0}, inside, mat,
                      kRoof);
    // Gable ends, in the wall planes.
    for (double sx : {-1.0, 1.0}) {
        const double x = sx * hx;
        const int a = m.AddVertex({x, floor + wall, hz});
        const int b = m.AddVertex({x, floor + wall, -hz});
        // The apex stops 4 below the ridge, which keeps the gable under the roof sheets.
        const int c = m.AddVertex({x, yr - 4.0, 0.0});
        const int ta = m.AddUv(kWall.u0, kWall.v1), tb = m.AddUv(kWall.u1, kWall.v1);
        const int tc = m.AddUv(kWall.U(0.5), kWall.v0);
        // The two ends need opposite vertex orders: a, b, c is counter-clockwise seen from +x, and
        // swapping a and b turns the other gable towards -x.
        if (sx > 0) {
            m.AddTriangle(a, b, c, ta, tb, tc, mat);
        } else {
            m.AddTriangle(b, a, c, tb, ta, tc, mat);
        }
    }
    // Chimney through the back slope.
    const double cx = variant == 0 ? 0.28 * w : -0.3 * w;
    // Starts at eaves height, hidden under the roof, and ends 14 above the ridge.
    AddBox(m, {cx - 9.0, ye, -0.45 * hz - 9.0}, {cx + 9.0, yr + 14.0, -0.45 * hz + 9.0}, mat,
           kStone);
    // Door and windows stand two units proud of the walls.
    AddBox(m, {-14.0, floor, hz}, {14.0, floor + 46.0, hz + 2.0}, mat, kDoor);
    const int windows = variant == 0 ? 1 : 2;
    for (int k = 1; k <= windows; ++k) {
        const double x = hx * (0.25 + 0.45 * k / windows);
        for (double sx : {-1.0, 1.0}) {
            AddBox(m, {sx * x - 11.0, floor + 30.0, hz}, {sx * x + 11.0, floor + 54.0, hz + 2.0},
                   mat, kWindow);
        }
        AddBox(m, {-x - 11.0, floor + 30.0, -hz - 2.0}, {-x + 11.0, floor + 54.0, -hz}, mat,
               kWindow);
    }
    AddBox(m, {hx, floor + 28.0, -10.0}, {hx + 2.0, floor + 52.0, 10.0}, mat, kWindow);
    // Corner posts.
    for (double sx : {-1.0, 1.0}) {
        for (double sz : {-1.0, 1.0}) {
            // Each post is centred on a corner and stands 4 units out from both walls, covering
            // the edge where they meet.
            AddBox(m, {sx * hx - 4.0, floor, sz * hz - 4.0},
                   {sx * hx + 4.0, floor + wall, sz * hz + 4.0}, mat, kTimber);
        }
    }
    return m;
}

Mesh BuildTurbine() {
    Mesh m;
    const int mat = m.AddMaterial(Textured("turbine.bmp", Shade::kPlastic));
    const UvRect metal{0.0, 0.0, 0.5, 1.0}, blade{0.5, 0.0, 1.0, 1.0};
    // The parts stack on one axis: the foot runs from -20 to 24, the mast from there to 324, and
    // the tip closes to a point at 340. A change to one height must be carried on to the next
    // part's base.
    AddFrustum(m, {0.0, -20.0, 0.0}, 34.0, 24.0, 44.0, 10, mat, metal, true);
    AddFrustum(m, {0.0, 24.0, 0.0}, 8.0, 5.5, 300.0, 8, mat, metal, false);
    AddFrustum(m, {0.0, 324.0, 0.0}, 9.0, 0.0, 16.0, 8, mat, metal, false);

    const double pi = std::numbers::pi;
    constexpr int kSteps = 12;
    for (int b = 0; b < 3; ++b) {
        const double a0 = 120.0 * b;
        // Gives a point on a blade that winds round the mast: t from 0 to 1 turns it by 110
        // degrees and lifts it from 100 to 300. The radius swells in the middle: for r = 62 it is
        // about 48 at both ends and 62 at t = 0.5. dy shifts the point straight up or down.
        auto at = [&](double t, double r, double dy) {
            const double a = (a0 + 110.0 * t) * pi / 180.0;
            const double rr = r * (0.78 + 0.22 * std::sin(pi * t));
            return Vec3{rr * std::sin(a), 100.0 + 200.0 * t + dy, rr * std::cos(a)};
        };
        for (int k = 0; k < kSteps; ++k) {
            const double t0 = static_cast<double>(k) / kSteps,
                         t1 = static_cast<double>(k + 1) / kSteps;
            // Each step takes its own slice of the blade texture, so the image runs once along the
            // blade.
            const UvRect band{blade.u0, blade.V(t0), blade.u1, blade.V(t1)};
            const Vec3 axis0{0.0, at(t0, 1.0, 0.0).y, 0.0};
            // Outer face, facing away from the mast; inner face, facing it.
            AddQuadFacingAway(m, at(t0, 62.0, -14.0), at(t1, 62.0, -14.0), at(t1, 62.0, 14.0),
                              at(t0, 62.0, 14.0), axis0, mat, band);
            // This point lies well outside the blade, so a quad facing away from it looks at the
            // mast. The inner face sits at 59 against 62 for the outer, which gives the blade its
            // thickness.
            const Vec3 far0 = at(t0, 200.0, 0.0);
            AddQuadFacingAway(m, at(t0, 59.0, -14.0), at(t1, 59.0, -14.0), at(t1, 59.0, 14.0),
                              at(t0, 59.0, 14.0), far0, mat, band);
        }
        // Struts from the mast to the blade ends.
        for (double t : {0.04, 0.96}) {
            // Radius 60 ends the strut between the inner and outer faces. The two struts lie level
            // at heights 108 and 292.
            const Vec3 p = at(t, 60.0, 0.0);
            AddBeam(m, {0.0, p.y, 0.0}, p, 5.0, mat, metal);
        }
    }
    return m;
}

Mesh BuildCarousel() {
    Mesh m;
    const int mat = m.AddMaterial(Textured("carousel.bmp", Shade::kPlastic));
    const double pi = std::numbers::pi;
    // Floor, centre pole, rim and canopy share the y axis: the floor's top at 14 carries the pole,
    // which ends at 126 where the rim stops and the canopy begins.
    AddFrustum(m, {0.0, -16.0, 0.0}, 100.0, 96.0, 30.0, 16, mat, kBoards, true);
    AddFrustum(m, {0.0, 14.0, 0.0}, 15.0, 12.0, 112.0, 8, mat, kGold, false);
    AddFrustum(m, {0.0, 112.0, 0.0}, 108.0, 108.0, 14.0, 16, mat, kRed, false);
    AddFrustum(m, {0.0, 126.0, 0.0}, 110.0, 0.0, 58.0, 16, mat, kCanopy, false);
    // Underside of the canopy, facing down.
    {
        const int c = m.AddVertex({0.0, 112.0, 0.0});
        const int tc = m.AddUv(kRed.U(0.5), kRed.V(0.5));
        for (int k = 0; k < 16; ++k) {
            const double a0 = 2.0 * pi * k / 16, a1 = 2.0 * pi * (k + 1) / 16;
            const int p = m.AddVertex({108.0 * std::sin(a0), 112.0, 108.0 * std::cos(a0)});
            const int q = m.AddVertex({108.0 * std::sin(a1), 112.0, 108.0 * std::cos(a1)});
            const int tp = m.AddUv(kRed.u0, kRed.v1), tq = m.AddUv(kRed.u1, kRed.v1);
            // The order centre, q, p makes the triangle face down; p before q would turn it up
            // into the canopy.
            m.AddTriangle(c, q, p, tc, tq, tp, mat);
        }
    }
    AddFrustum(m, {0.0, 184.0, 0.0}, 6.0, 0.0, 18.0, 6, mat, kGold, false);
    // Six horses on poles, facing along the direction of travel; they ride
    // at different heights.
    for (int k = 0; k < 6; ++k) {
        const double a = 60.0 * k + 30.0;
        // Gives offsets of 0, about 8.6 and about -8.7 for the first three horses, so neighbours
        // differ without any random draw.
        const double lift = 10.0 * std::sin(k * 2.1);
        // The pole leaves out the lift: it spans from the floor at 14 to the canopy's underside at
        // 112 whatever the height of its horse.
        AddFrustum(m, RotateY({0.0, 14.0, 70.0}, a), 2.5, 2.5, 98.0, 6, mat, kGold, false);
        // Places a horse-local point on the circle of radius 70 and turns it to the horse's angle.
        // Local x runs along the tangent, so body, neck and legs are laid out along the direction
        // of travel.
        auto p = [&](double x, double y, double z) { return RotateY({x, y + lift, 70.0 + z}, a); };
        AddBeam(m, p(-20.0, 58.0, 0.0), p(20.0, 58.0, 0.0), 14.0, mat, kHorse);
        AddBeam(m, p(16.0, 60.0, 0.0), p(27.0, 80.0, 0.0), 9.0, mat, kHorse);
        AddBeam(m, p(-15.0, 52.0, 0.0), p(-21.0, 34.0, 0.0), 6.0, mat, kHorse);
        AddBeam(m, p(15.0, 52.0, 0.0), p(22.0, 35.0, 0.0), 6.0, mat, kHorse);
    }
    return m;
}

Mesh BuildBanner() {
    Mesh m;
    const int pole = m.AddMaterial(Textured("banner.bmp", Shade::kPlastic));
    const UvRect wood{0.0, 0.9, 0.1, 1.0}, cloth{0.0, 0.0, 1.0, 0.875};
    AddFrustum(m, {0.0, -10.0, 0.0}, 5.0, 3.5, 250.0, 6, pole, wood, false);
    AddLumpySphere(m, {0.0, 243.0, 0.0}, 7.0, 1.0, 4, 6, 0.0, 1u, pole, wood);
    // The cloth: a waving sheet in the x-y plane, front towards +z.
    constexpr int kCols = 10, kRows = 5;
    const double length = 120.0, top = 236.0, height = 72.0;
    const double pi = std::numbers::pi;
    // Taken after the pole and ball are in the mesh, so the grid indices below start at the
    // cloth's first vertex and UV. Nothing else may be added until the grid is complete.
    const int first = static_cast<int>(m.positions.size());
    const int first_uv = static_cast<int>(m.uvs.size());
    for (int r = 0; r <= kRows; ++r) {
        for (int c = 0; c <= kCols; ++c) {
            const double s = static_cast<double>(c) / kCols, t = static_cast<double>(r) / kRows;
            const double x = 4.0 + length * s;
            // The factor s holds the edge at the pole still and lets the swing grow to at most 10
            // units at the free end.
            const double wave = 10.0 * s * std::sin(2.0 * pi * (1.3 * s + 0.15 * t));
            // The sag grows with the square of the distance and reaches 6 units at the free edge.
            m.AddVertex({x, top - height * t - 6.0 * s * s, wave});
            m.AddUv(cloth.U(s), cloth.V(t));
        }
    }
    // Rows are stored one after another with kCols + 1 = 11 entries, so v(1, 0) is first + 11. The
    // UV lookup uses the same layout.
    auto v = [&](int r, int c) { return first + r * (kCols + 1) + c; };
    auto t = [&](int r, int c) { return first_uv + r * (kCols + 1) + c; };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            // rows run down, columns along +x: (r+1, c), (r+1, c+1), (r, c+1)
            // is counter-clockwise seen from +z
            m.AddQuad(v(r + 1, c), v(r + 1, c + 1), v(r, c + 1), v(r, c), t(r + 1, c),
                      t(r + 1, c + 1), t(r, c + 1), t(r, c), pole);
        }
    }
    return m;
}

}  // namespace datagen
