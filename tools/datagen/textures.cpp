#include "textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "bmp_writer.h"
#include "fields.h"
#include "noise.h"
#include "rng.h"

namespace datagen {

namespace {

constexpr double kPi = std::numbers::pi;

// `at` is in the units of the t passed to Ramp; the skies use latitude in degrees.
struct Stop {
    double at;
    Rgb colour;
};

// Piecewise-linear colour ramp over stops sorted by `at`.
template <size_t N>
Rgb Ramp(const Stop (&stops)[N], double t) {
    if (t <= stops[0].at) return stops[0].colour;
    for (size_t k = 1; k < N; ++k) {
        if (t <= stops[k].at) {
            // Getting here means t is above the previous stop, so the divisor is positive even if
            // two stops share a position. In SkyDawn, latitude 3 lies between the stops at -6 and
            // 12 and gives f = 9 / 18 = 0.5.
            const double f = (t - stops[k - 1].at) / (stops[k].at - stops[k - 1].at);
            return Mix(stops[k - 1].colour, stops[k].colour, SmoothStep(0.0, 1.0, f));
        }
    }
    return stops[N - 1].colour;
}

// Signed distance on a circle of circumference 1.
double WrapDelta(double a, double b) {
    // The result lies in [-0.5, 0.5). For a = 0.95 and b = 0.05 the sum is 2.4, fmod leaves 0.4
    // and the result is -0.1, the short way round. The 1.5 is the half-turn shift plus a whole
    // turn that keeps the argument of fmod from going negative, which holds while a - b is at
    // least -1.5.
    double d = std::fmod(a - b + 1.5, 1.0) - 0.5;
    return d;
}

// Keeps the low 24 bits and divides by their largest value, so both 0 and 1 can occur. The same x,
// y and seed give the same number, which lets painters use it as a repeatable random draw.
double Hash01(int x, int y, uint32_t seed) {
    return static_cast<double>(HashLattice(x, y, 3, seed) & 0xFFFFFF) / 16777215.0;
}

// --- ground -----------------------------------------------------------------

// Pastures and meadows in greens only, in small cells: one tile is repeated
// over the whole island, so nothing on it may stand out at the tile's own
// size, or the grid shows from above. The coloured fields that do stand out
// lie on the tiles as placed patches, each tile with its own.
Rgb GroundDawn(double u, double v) {
    const double n = Fbm2(u, v, 4, 6, 0.55, 101u);
    Rgb c = Mix(Rgb{66, 104, 44}, Rgb{128, 156, 66}, 0.5 + 0.5 * n);
    const CellSample cell = Cellular2(u, v, 9, 202u);
    const uint32_t kind = HashLattice(cell.cell, 0, 0, 303u) % 8;
    const double tint = Hash01(cell.cell, 1, 707u);
    const double fine = Fbm2(u, v, 32, 3, 0.5, 404u);
    if (kind < 3) {  // dark pasture
        c = Mix(Rgb{52, 92, 42}, Rgb{80, 118, 52}, 0.5 + 0.4 * n + 0.2 * fine);
    } else {  // meadows, each its own green, some with flowers
        c = Mix(c, Mix(Rgb{84, 120, 48}, Rgb{114, 142, 58}, tint), 0.6);
        if (kind == 7 &&
            Hash01(static_cast<int>(u * 512), static_cast<int>(v * 512), 505u) > 0.985) {
            c = Hash01(static_cast<int>(u * 512), static_cast<int>(v * 512), 506u) > 0.5
                    ? Rgb{238, 226, 120}
                    : Rgb{236, 150, 170};
        }
    }
    // Hedges along the field borders.
    const double hedge = 1.0 - SmoothStep(0.02, 0.05, (cell.d2 - cell.d1) * 6.0 / 9.0);
    c = Mix(c, Mix(Rgb{34, 64, 32}, Rgb{60, 92, 44}, 0.5 + 0.5 * fine), 0.8 * hedge);
    return c * (0.92 + 0.12 * Fbm2(u, v, 8, 3, 0.5, 606u));
}

// Small cells in the dusk's blues, edged in pale light, a third of them
// ringed in glowing pink: the glow marks no line that runs through the tiles,
// so that the repeated tile draws no grid.
Rgb GroundDusk(double u, double v) {
    const double n = Fbm2(u, v, 4, 5, 0.55, 111u);
    Rgb c = Mix(Rgb{92, 100, 148}, Rgb{146, 152, 198}, 0.5 + 0.5 * n);
    const CellSample cell = Cellular2(u, v, 6, 212u);
    const double edge = cell.d2 - cell.d1;
    c = Mix(c, Rgb{210, 236, 255}, 1.0 - SmoothStep(0.01, 0.045, edge));
    if (HashLattice(cell.cell, 0, 0, 313u) % 3 == 0) {
        c = Mix(c, Rgb{255, 170, 220}, 1.0 - SmoothStep(0.05, 0.09, edge));
    }
    // A faint lattice of dots, like lights seen through fog.
    const double gu = std::fabs(WrapDelta(u * 16, std::round(u * 16)));
    const double gv = std::fabs(WrapDelta(v * 16, std::round(v * 16)));
    if (gu * gu + gv * gv < 0.012) c = Mix(c, Rgb{255, 244, 210}, 0.7);
    return c;
}

// --- fields -------------------------------------------------------------------

// A field fenced by a hedge along the image's edges, its rows running along u;
// the hedge also hides where the field's edge is lit a little differently
// from the ground next to it.
Rgb Field(double u, double v, Rgb a, Rgb b, double rows, uint32_t seed) {
    const double n = Fbm2(u, v, 4, 4, 0.55, seed);
    const double fine = Fbm2(u, v, 16, 3, 0.5, seed + 1);
    const double r = std::sin(2 * kPi * rows * v + 0.6 * n);
    Rgb c = Mix(a, b, 0.5 + 0.35 * r + 0.15 * fine) * (0.94 + 0.1 * n);
    const double edge = std::min({u, 1.0 - u, v, 1.0 - v});
    const double hedge = 1.0 - SmoothStep(0.035, 0.06, edge + 0.02 * fine);
    return Mix(c, Mix(Rgb{34, 64, 32}, Rgb{58, 90, 42}, 0.5 + 0.5 * fine), hedge);
}

// The four kinds of field in the quarters of one image, in the order of
// FieldKind: wheat, furrows, lavender, young crops.
Rgb Fields(double u, double v) {
    const int kind = (u < 0.5 ? 0 : 1) + (v < 0.5 ? 0 : 2);
    const double fu = 2.0 * u - (u < 0.5 ? 0.0 : 1.0), fv = 2.0 * v - (v < 0.5 ? 0.0 : 1.0);
    switch (kind) {
        case 0:
            return Field(fu, fv, Rgb{176, 156, 80}, Rgb{140, 124, 62}, 22.0, 1801u);
        case 1:
            return Field(fu, fv, Rgb{118, 96, 64}, Rgb{84, 70, 46}, 18.0, 1811u);
        case 2:
            return Field(fu, fv, Rgb{150, 112, 176}, Rgb{98, 104, 74}, 14.0, 1821u);
        default:
            return Field(fu, fv, Rgb{150, 172, 76}, Rgb{110, 142, 58}, 16.0, 1831u);
    }
}

// --- skies ------------------------------------------------------------------

// Direction on the dome of texture position (u, v): longitude 0 at +z.
void DomeAngles(double u, double v, double* lat_deg, double* lon_rad) {
    *lat_deg = 90.0 - 180.0 * v;
    *lon_rad = 2 * kPi * u;
}

// Takes latitudes in degrees but longitudes in radians, as DomeAngles delivers them, and returns
// degrees. It uses the spherical law of cosines: two points on the equator a quarter turn apart
// give c = 0 and so 90.
double AngleBetween(double lat1, double lon1, double lat2, double lon2) {
    const double a1 = lat1 * kPi / 180, a2 = lat2 * kPi / 180;
    const double c =
        std::sin(a1) * std::sin(a2) + std::cos(a1) * std::cos(a2) * std::cos(lon1 - lon2);
    // Rounding can push c slightly past 1 for nearly equal directions, where acos would return
    // NaN; the clamp prevents that.
    return std::acos(std::fmax(-1.0, std::fmin(1.0, c))) * 180.0 / kPi;
}

Rgb SkyDawn(double u, double v) {
    double lat, lon;
    DomeAngles(u, v, &lat, &lon);
    static const Stop kStops[] = {
        {-90, {92, 88, 148}},   {-60, {136, 126, 174}}, {-28, {210, 168, 176}},
        {-15, {255, 206, 152}}, {-6, {240, 170, 150}},  {12, {160, 146, 192}},
        {45, {74, 98, 170}},    {90, {36, 50, 118}},
    };
    Rgb c = Ramp(kStops, lat);
    // The rising sun, low in the north-east of the dome.
    const double d = AngleBetween(lat, lon, -9.0, 0.25 * kPi);
    // The glow is added, not mixed, so it brightens the ramp beneath it. Its strength is 0.55 at
    // the sun and about 0.20 at 22 degrees away.
    c = c + Rgb{255, 190, 120} * (0.55 * std::exp(-d / 22.0));
    c = Mix(c, Rgb{255, 250, 228}, 1.0 - SmoothStep(2.5, 4.0, d));
    // Streaks of cloud between the horizon glow and the high sky.
    const double band = SmoothStep(-16.0, -6.0, lat) * (1.0 - SmoothStep(30.0, 55.0, lat));
    // Scaling v by 3 squeezes the noise vertically, which draws the clouds out along the horizon.
    const double f = Fbm2(u, v * 3.0, 6, 5, 0.55, 707u);
    const double cloud = SmoothStep(0.05, 0.45, f) * band;
    // Clouds near the sun take the warm colour; at 60 degrees away its share has dropped to about
    // 0.37 and lilac dominates.
    const Rgb lit = Mix(Rgb{150, 128, 170}, Rgb{255, 204, 196}, std::exp(-d / 60.0));
    return Mix(c, lit, 0.8 * cloud);
}

Rgb SkyDusk(double u, double v) {
    double lat, lon;
    DomeAngles(u, v, &lat, &lon);
    static const Stop kStops[] = {
        {-90, {26, 18, 54}},  {-40, {70, 34, 90}}, {-15, {250, 118, 84}}, {-8, {196, 74, 118}},
        {10, {120, 50, 120}}, {35, {52, 32, 96}},  {90, {14, 12, 44}},
    };
    Rgb c = Ramp(kStops, lat);
    // Dark streaks of cloud in the glow.
    const double f = Fbm2(u, v * 3.0, 6, 5, 0.55, 808u);
    const double band = SmoothStep(-18.0, -10.0, lat) * (1.0 - SmoothStep(5.0, 20.0, lat));
    // The clouds go on before the stars, so a star in the overlap from latitude 8 to 20 is drawn
    // over them.
    c = Mix(c, Rgb{58, 26, 66}, 0.75 * SmoothStep(0.1, 0.5, f) * band);
    // Stars in the high sky.
    const int px = static_cast<int>(u * 512), py = static_cast<int>(v * 512);
    // About one position in 285 passes. A second draw with its own seed sets the brightness, so a
    // star's blend ranges from half to full and does not follow from how narrowly it passed.
    if (lat > 8.0 && Hash01(px, py, 909u) > 0.9965) {
        const double b = Hash01(px, py, 910u);
        c = Mix(c, Rgb{236, 232, 255}, 0.5 + 0.5 * b);
    }
    return c;
}

Rgb SkyShell(double u, double v) {
    const double f = Fbm2(u, v * 0.5, 6, 4, 0.5, 1001u);
    Rgb c = Mix(Rgb{170, 200, 246}, Rgb{236, 244, 255}, 0.5 + 0.5 * f);
    // A faint lattice of meridians and parallels on the veil.
    const double m = std::fabs(WrapDelta(u * 24, std::round(u * 24)));
    const double p = std::fabs(WrapDelta(v * 12, std::round(v * 12)));
    // One test for both directions tints a crossing once, so crossings look no stronger than the
    // lines.
    if (m < 0.03 || p < 0.03) c = Mix(c, Rgb{140, 176, 236}, 0.35);
    return c;
}

// --- rock -------------------------------------------------------------------

Rgb StayRock(double u, double v) {
    const double warp = Fbm2(u, v, 4, 4, 0.5, 1101u);
    // The 70 radians over v give about 11 layers, and the warp noise shifts their phase so that
    // they bend instead of lying level.
    const double strata = std::sin(v * 70.0 + warp * 7.0);
    const double n = Fbm2(u, v, 8, 5, 0.55, 1102u);
    Rgb c = Mix(Rgb{132, 112, 96}, Rgb{96, 84, 80}, 0.5 + 0.3 * strata + 0.3 * n);
    // Only the crests of the layers, above 0.6, pick up the pale highlight.
    c = Mix(c, Rgb{170, 150, 120}, 0.25 * SmoothStep(0.6, 0.9, strata));
    const CellSample cell = Cellular2(u, v, 10, 1103u);
    // Cell borders become cracks: the factor falls to 0.55 on the border itself and returns to 1
    // at a gap of 0.06.
    c = c * (1.0 - 0.45 * (1.0 - SmoothStep(0.0, 0.06, cell.d2 - cell.d1)));
    // Soil, roots and moss at the top.
    c = Mix(c, Mix(Rgb{88, 112, 56}, Rgb{110, 86, 60}, 0.5 + 0.5 * n),
            1.0 - SmoothStep(0.05, 0.12, v));
    return c;
}

// Still water under the dawn sky: slate blue with lilac light in long soft
// ripples.
Rgb Water(double u, double v) {
    const double n = Fbm2(u, v, 4, 4, 0.55, 1401u);
    // Nine and three whole cycles let the ripples repeat across the tile, and the noise in the
    // phase keeps them from being straight lines.
    const double ripple = std::sin(2 * kPi * (9 * u + 3 * v) + 4.0 * n);
    Rgb c = Mix(Rgb{58, 92, 132}, Rgb{96, 128, 168}, 0.5 + 0.5 * n);
    return Mix(c, Rgb{150, 140, 180}, 0.18 * SmoothStep(0.3, 1.0, ripple));
}

Rgb Stone(double u, double v) {
    const double n = Fbm2(u, v, 4, 5, 0.55, 1201u);
    Rgb c = Mix(Rgb{112, 110, 104}, Rgb{176, 172, 160}, 0.5 + 0.5 * n);
    const double lichen = SmoothStep(0.25, 0.5, Fbm2(u, v, 3, 3, 0.5, 1202u));
    c = Mix(c, Rgb{150, 160, 92}, 0.6 * lichen);
    // The 128 grid equals this texture's size in BuildTextures, so the darker specks, about 7
    // percent of positions, are a pixel wide.
    if (Hash01(static_cast<int>(u * 128), static_cast<int>(v * 128), 1203u) > 0.93) c = c * 0.8;
    return c;
}

// --- props --------------------------------------------------------------------

Rgb Tree(double u, double v) {
    // The texture is an atlas of three upright strips: bark below u = 0.25, needles up to 0.625
    // and leaves beyond. Multiplying u by 4 spreads the bark strip over the full noise range,
    // while the 0.25 on v stretches the noise into streaks.
    if (u < 0.25) {  // bark: vertical streaks
        const double s = Fbm2(u * 4.0, v * 0.25, 8, 4, 0.5, 1301u);
        return Mix(Rgb{72, 52, 38}, Rgb{128, 98, 70}, 0.5 + 0.6 * s);
    }
    const double n = Fbm2(u, v, 16, 4, 0.6, 1302u);
    if (u < 0.625) {  // needles, darker towards the inside of a cone
        const Rgb base = Mix(Rgb{30, 70, 44}, Rgb{64, 110, 62}, 0.5 + 0.5 * n);
        return base * (0.8 + 0.25 * (1.0 - v));
    }
    const double blot = Fbm2(u, v, 32, 3, 0.5, 1303u);
    Rgb c = Mix(Rgb{62, 110, 44}, Rgb{128, 170, 70}, 0.5 + 0.5 * n);
    return Mix(c, Rgb{176, 196, 96}, 0.5 * SmoothStep(0.3, 0.6, blot));
}

// An atlas whose panels are picked by the order of the tests, each relying on the returns before
// it. The top half holds plaster on the left and roof tiles on the right. Below are the door, then
// the window above a patch of timber, and stones on the right. Most panels rescale their area to a
// local x and y from 0 to 1, so moving a panel means changing both its test and its rescaling.
Rgb House(double u, double v) {
    const double n = Fbm2(u, v, 16, 4, 0.5, 1401u);
    if (v < 0.5 && u < 0.5) {  // plaster between timbers
        const double x = u / 0.5, y = v / 0.5;
        Rgb c = Mix(Rgb{226, 212, 184}, Rgb{200, 184, 156}, 0.5 + 0.5 * n);
        // The beams are a frame round the panel, a middle rail at y = 0.5 and a diagonal brace
        // where x and y nearly agree.
        const bool beam = x < 0.06 || x > 0.94 || y < 0.06 || y > 0.94 ||
                          std::fabs(y - 0.5) < 0.035 || std::fabs(x - y) < 0.04;
        return beam ? Mix(Rgb{84, 58, 40}, Rgb{110, 78, 52}, 0.5 + 0.5 * n) : c;
    }
    if (v < 0.5) {  // roof tiles in rows
        const double x = (u - 0.5) / 0.5, y = v / 0.5;
        const double row = y * 10.0;
        const double in_row = row - std::floor(row);
        // Odd rows shift by half a tile so that joints do not line up: y = 0.35 falls in row 3,
        // which is shifted.
        const double col = x * 12.0 + (static_cast<int>(row) % 2) * 0.5;
        const double edge = std::fabs(col - std::round(col));
        Rgb c = Mix(Rgb{170, 76, 52}, Rgb{120, 50, 38}, in_row);
        if (edge < 0.05) c = c * 0.7;
        return c * (0.9 + 0.2 * n);
    }
    if (u < 0.25) {  // door planks
        const double x = u / 0.25, y = (v - 0.5) / 0.5;
        Rgb c = Mix(Rgb{132, 88, 54}, Rgb{100, 66, 40}, 0.5 + 0.5 * std::sin(x * 2 * kPi * 5.0));
        if (x < 0.08 || x > 0.92 || y < 0.06) c = Rgb{70, 48, 34};
        // Comes after the plank and frame colours so that the knob covers them. The radius is in
        // local units, and the panel is twice as high as wide, so the knob is an upright oval in
        // the texture.
        if (std::hypot(x - 0.78, y - 0.55) < 0.05) c = Rgb{220, 190, 90};
        return c * (0.9 + 0.15 * n);
    }
    if (u < 0.5 && v < 0.75) {  // window: frame, panes catching the dawn
        const double x = (u - 0.25) / 0.25, y = (v - 0.5) / 0.25;
        if (x < 0.1 || x > 0.9 || y < 0.1 || y > 0.9 || std::fabs(x - 0.5) < 0.05 ||
            std::fabs(y - 0.5) < 0.05) {
            return Rgb{236, 232, 220};
        }
        return Mix(Rgb{250, 206, 140}, Rgb{96, 126, 170}, y);
    }
    if (u < 0.5) return Mix(Rgb{70, 48, 34}, Rgb{100, 70, 48}, 0.5 + 0.5 * n);  // timber
    // stones in mortar
    const CellSample cell = Cellular2((u - 0.5) * 2.0, (v - 0.5) * 2.0, 6, 1402u);
    const double shade = Hash01(cell.cell, 0, 1403u);
    Rgb c = Mix(Rgb{128, 124, 116}, Rgb{176, 168, 150}, shade) * (0.9 + 0.2 * n);
    // Mortar replaces the shaded stone colour entirely, so it stays one flat tone.
    if (cell.d2 - cell.d1 < 0.08) c = Rgb{92, 88, 82};
    return c;
}

// The left half is mottled grey metal; the right half is a pale gradient crossed by a red band
// between v = 0.45 and 0.55.
Rgb Turbine(double u, double v) {
    const double n = Fbm2(u, v, 8, 3, 0.5, 1501u);
    if (u < 0.5) return Mix(Rgb{178, 184, 192}, Rgb{220, 224, 230}, 0.5 + 0.5 * n);
    const double x = (u - 0.5) / 0.5;
    Rgb c = Mix(Rgb{226, 228, 234}, Rgb{246, 246, 250}, x);
    if (std::fabs(v - 0.5) < 0.05) c = Rgb{200, 60, 50};
    return c;
}

Rgb Carousel(double u, double v) {
    const double n = Fbm2(u, v, 16, 3, 0.5, 1601u);
    if (v < 0.5 && u < 0.5) {  // striped canopy
        const double x = u / 0.5;
        return std::sin(x * 2 * kPi * 8.0) > 0 ? Rgb{206, 44, 56} : Rgb{246, 232, 204};
    }
    // The canopy has already returned, so this gilded strip and the horses below it cover only the
    // right half.
    if (v < 0.25) return Mix(Rgb{190, 146, 46}, Rgb{250, 214, 100}, std::fabs(std::sin(u * 40.0)));
    if (v < 0.5) {  // dappled horses
        const CellSample s = Cellular2(u * 2.0, v * 4.0, 8, 1602u);
        return s.d1 < 0.28 ? Rgb{196, 192, 190} : Rgb{244, 240, 232};
    }
    if (u < 0.5) {  // boards
        const double x = u / 0.5;
        Rgb c = Mix(Rgb{170, 118, 74}, Rgb{132, 88, 54}, 0.5 + 0.5 * std::sin(x * 2 * kPi * 10.0));
        return c * (0.9 + 0.2 * n);
    }
    const double x = (u - 0.5) / 0.5, y = (v - 0.5) / 0.5;
    // Subtracting 0.5 puts the origin at the middle of each of the 8 by 8 squares, so the gold
    // dots have a radius of 0.2 of a square.
    const double gx = x * 8.0 - std::floor(x * 8.0) - 0.5, gy = y * 8.0 - std::floor(y * 8.0) - 0.5;
    return gx * gx + gy * gy < 0.04 ? Rgb{250, 214, 100} : Rgb{186, 40, 48};
}

// Counts the edges crossed by a ray going right from the point; an odd count means inside. The
// first test takes only edges with one end above y, which counts a shared corner once and skips
// level edges, so the division never meets a zero height.
bool InPolygon(double x, double y, const double (*p)[2], int n) {
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        if ((p[i][1] > y) != (p[j][1] > y) &&
            x < (p[j][0] - p[i][0]) * (y - p[i][1]) / (p[j][1] - p[i][1]) + p[i][0]) {
            in = !in;
        }
    }
    return in;
}

// The banner's emblem: a falcon seen from below, wings spread and swept
// back, head to the right. x, y in [0, 1], y down.
bool BirdShape(double x, double y) {
    const double dy = std::fabs(y - 0.5);
    // A point at y = 0.7 folds to 0.3, so the polygons need only the half with y up to 0.5. The
    // ellipses are centred on the axis and use y directly.
    const double yy = 0.5 - dy;  // fold onto the upper half: the bird is symmetric
    static const double kWing[][2] = {{0.40, 0.49}, {0.61, 0.49}, {0.55, 0.34}, {0.42, 0.16},
                                      {0.30, 0.06}, {0.37, 0.22}, {0.38, 0.36}};
    static const double kTail[][2] = {{0.36, 0.47}, {0.36, 0.5}, {0.17, 0.5}, {0.17, 0.41}};
    static const double kBeak[][2] = {{0.72, 0.47}, {0.79, 0.5}, {0.72, 0.5}};
    auto ellipse = [&](double cx, double cy, double rx, double ry) {
        const double ex = (x - cx) / rx, ey = (y - cy) / ry;
        return ex * ex + ey * ey < 1.0;
    };
    // The counts 7, 4 and 3 must match the point arrays above, because InPolygon receives bare
    // pointers.
    return ellipse(0.5, 0.5, 0.19, 0.055) || ellipse(0.69, 0.5, 0.05, 0.045) ||
           InPolygon(x, yy, kWing, 7) || InPolygon(x, yy, kTail, 4) || InPolygon(x, yy, kBeak, 3);
}

Rgb Banner(double u, double v) {
    // The bottom eighth is a separate wood patch; the cloth above it is rescaled so that its y
    // runs from 0 to 1.
    if (v >= 0.875)
        return Mix(Rgb{110, 80, 52}, Rgb{150, 112, 74}, Fbm2(u, v, 8, 2, 0.5, 1701u) + 0.5);
    const double x = u, y = v / 0.875;
    Rgb c = Mix(Rgb{24, 40, 112}, Rgb{40, 64, 150}, y);
    if (x < 0.04 || x > 0.96 || y < 0.06 || y > 0.94) return Rgb{232, 184, 72};
    if (BirdShape(x, y)) c = Mix(Rgb{240, 176, 64}, Rgb{250, 214, 120}, 1.0 - y);
    return c;
}

template <typename Painter>
Texture Paint(const char* file, int size, Painter paint) {
    Texture t{file, Image(size, size)};
    PaintImage(t.image, paint);
    return t;
}

// The ground and the skies, which the larger textures repeat at twice the size.
void AddGroundAndSkies(int size, std::vector<Texture>* t) {
    const struct {
        const char* file;
        Rgb (*paint)(double, double);
    } kTextures[] = {{"ground-dawn.bmp", GroundDawn},
                     {"ground-dusk.bmp", GroundDusk},
                     {"sky-dawn.bmp", SkyDawn},
                     {"sky-dusk.bmp", SkyDusk}};
    for (const auto& texture : kTextures) t->push_back(Paint(texture.file, size, texture.paint));
}

}  // namespace

std::vector<Texture> BuildTextures() {
    std::vector<Texture> t;
    AddGroundAndSkies(512, &t);
    t.push_back(Paint("sky-shell.bmp", 256, SkyShell));
    t.push_back(Paint("rock.bmp", 256, StayRock));
    t.push_back(Paint("stone.bmp", 128, Stone));
    t.push_back(Paint("water.bmp", 128, Water));
    t.push_back(Paint("tree.bmp", 256, Tree));
    t.push_back(Paint("house.bmp", 256, House));
    t.push_back(Paint("turbine.bmp", 128, Turbine));
    t.push_back(Paint("carousel.bmp", 256, Carousel));
    t.push_back(Paint("banner.bmp", 256, Banner));
    t.push_back(Paint(kFieldTexture, 256, Fields));
    return t;
}

std::vector<Texture> BuildLargerTextures() {
    std::vector<Texture> t;
    AddGroundAndSkies(1024, &t);
    return t;
}

bool WriteTextures(const std::string& data_dir, const std::vector<Texture>& textures,
                   const char* folder) {
    for (const Texture& t : textures) {
        if (!WriteBmp(data_dir + "/" + folder + "/" + t.file, t.image)) return false;
    }
    return true;
}

}  // namespace datagen
