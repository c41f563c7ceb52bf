/*
 * Follows both camera tracks frame by frame and collects whatever is wrong with them as lines of
 * text. CheckFlight drives it: it turns each track into a flight with FollowTrack, compares scene
 * A's length and outside stretch with the timeline constants, then hands the flights to the view,
 * repeat, shell and path checks. Those that walk a path stop at their first finding, so one bad
 * stretch gives one line, while CheckFlight itself goes on and gathers findings from every group.
 * Nothing is kept between calls; the timeline constants must be kept in step with the tracks by
 * hand.
 */
#include "flight_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "scene_layout.h"
#include "scene_models.h"
#include "terrain.h"
#include "timeline.h"
#include "tracks.h"

namespace datagen {

namespace {

// Measured straight down from the camera to the ground under it, not along the nearest slope.
constexpr double kGroundClearance = 60.0;
// Added after a model's size is scaled, so it stays the same for large and small placements.
constexpr double kModelClearance = 40.0;
// Well beyond the near plane: a pane this far off never fills the view.
constexpr double kShellClearance = 400.0;
// Two views of one scene closer than this in place and direction look alike.
constexpr double kRepeatDistance = 400.0;
// Applied to heading and to pitch separately; roll is not compared.
constexpr double kRepeatTurn = 20.0;  // degrees

// Names a frame for a problem line. Coordinates are rounded to whole units, and snprintf cuts a
// text that would not fit the buffer instead of running past it.
std::string Where(const char* scene, size_t frame, Vec3 p) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s frame %zu at (%.0f, %.0f, %.0f)", scene, frame, p.x, p.y,
                  p.z);
    return buf;
}

// Tests each frame against the box, the ground, the far plane or the sky dome, and then the
// models, and returns at the first failure. With always_inside set, leaving the box is itself a
// failure; otherwise frames outside get tests of their own.
void CheckPath(const char* scene, const std::vector<Vec3>& path, bool always_inside,
               const std::vector<PropModel>& models, const std::vector<Placement>& placements,
               std::vector<std::string>* problems) {
    for (size_t f = 0; f < path.size(); ++f) {
        const Vec3 p = path[f];
        const bool inside = layout::InsideBox(p);
        if (always_inside && !inside) {
            problems->push_back(Where(scene, f, p) + ": outside the box");
            return;
        }
        // The ground drawn differs on the two sides of the wall, so a point counts as over ground
        // only if it lies on the grid of its own side.
        const int grid = inside ? layout::kInsideGrid : layout::kOutsideGrid;
        // A camera under the tiles would fail the height test at any depth, so below -300 it is
        // not asked. Outside the box, the rock test that follows still covers the space under the
        // island's middle.
        if (layout::OnGroundGrid(p.x, p.z, grid) && p.y > -300.0 &&
            p.y - terrain::HeightAt(p.x, p.z) < kGroundClearance) {
            problems->push_back(Where(scene, f, p) + ": too close to the ground");
            return;
        }
        if (!inside) {
            // The rock hangs below the tiles; keep well off it.
            if (std::hypot(p.x, p.z) < 4200.0 && p.y < 0.0) {
                problems->push_back(Where(scene, f, p) + ": inside the rock's reach");
                return;
            }
            // No point within 3700 of the origin can be farther from the camera than the camera's
            // own distance plus 3700, so this sum bounds the distance to the island's far side.
            if (Length(p) + 3700.0 > layout::kFarZ) {
                problems->push_back(Where(scene, f, p) + ": island beyond the far plane");
                return;
            }
        } else if (Length(p - layout::kSkyPosition) > layout::kSkyRadius - 600.0) {
            problems->push_back(Where(scene, f, p) + ": too near the sky dome");
            return;
        }
        for (const Placement& pl : placements) {
            const PropModel* m = PropOf(models, pl);
            // Fields lie on the ground: its clearance is theirs.
            if (!m || m->draped) continue;
            // A model is treated as an upright cylinder about its position, with the scale applied
            // before the clearance: radius 100 at scale 2 keeps the camera 240 away. There is no
            // lower limit, so passing underneath a model counts as running into it too.
            const double r = m->radius * pl.scale + kModelClearance;
            const double top = pl.position.y + m->height * pl.scale + kModelClearance;
            if (std::hypot(p.x - pl.position.x, p.z - pl.position.z) < r && p.y < top) {
                problems->push_back(Where(scene, f, p) + ": runs into " + pl.word);
                return;
            }
        }
    }
}

// Distance from p to the triangle a, b, c.
double TriangleDistance(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // The normal is twice the triangle's area long, so area2 is that length squared. The edge
    // tests below use this same normal, which makes the result independent of the winding.
    const Vec3 n = Cross(b - a, c - a);
    const double area2 = Dot(n, n);
    if (area2 > 0.0) {
        // Inside the prism over the triangle: the distance to its plane.
        const bool inside = Dot(Cross(b - a, p - a), n) >= 0.0 &&
                            Dot(Cross(c - b, p - b), n) >= 0.0 &&
                            Dot(Cross(a - c, p - c), n) >= 0.0;
        if (inside) return std::fabs(Dot(p - a, n)) / std::sqrt(area2);
    }
    // The nearest point on an edge is the projection of p, clamped to the edge's ends. An edge of
    // no length takes t = 0 and gives the distance to its point, so triangles without area, which
    // skip the plane test, still get a proper distance.
    auto to_edge = [p](Vec3 e0, Vec3 e1) {
        const Vec3 d = e1 - e0;
        const double len2 = Dot(d, d);
        const double t = len2 > 0.0 ? std::clamp(Dot(p - e0, d) / len2, 0.0, 1.0) : 0.0;
        return Length(p - (e0 + d * t));
    };
    return std::min({to_edge(a, b), to_edge(b, c), to_edge(c, a)});
}

// Keys are equal when their formatted texts are, so a difference that the format does not write
// does not count.
bool SameKey(const TrackKeyText& a, const TrackKeyText& b) {
    return FormatTrackKey(a) == FormatTrackKey(b);
}

}  // namespace

// Every ray of the view's border must meet the ground on tiles drawn both
// inside and outside (on the level of the lowest and of the highest ground);
// then no sky, void or outer ring of tiles shows. The view is the tallest of
// the resolutions' (4:3).
bool ViewSeesOnlySharedGround(Vec3 eye, Vec3 angles, double fov) {
    const double rad = std::numbers::pi / 180.0;
    const double ca = std::cos(angles.x * rad), sa = std::sin(angles.x * rad);
    const double cb = std::cos(angles.y * rad), sb = std::sin(angles.y * rad);
    const double cc = std::cos(angles.z * rad), sc = std::sin(angles.z * rad);
    // The engine's world-to-camera rotation for the sequence z, y, x (row
    // vectors: camera = world x M).
    const double rz[3][3] = {{cc, -sc, 0}, {sc, cc, 0}, {0, 0, 1}};
    const double ry[3][3] = {{cb, 0, sb}, {0, 1, 0}, {-sb, 0, cb}};
    const double rx[3][3] = {{1, 0, 0}, {0, ca, -sa}, {0, sa, ca}};
    double zy[3][3] = {}, m[3][3] = {};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < 3; ++k) zy[r][c] += rz[r][k] * ry[k][c];
        }
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < 3; ++k) m[r][c] += zy[r][k] * rx[k][c];
        }
    }
    // The border is laid out with a half width of 1, and the fov value sets the depth it lies at.
    // A value of 90 gives depth 1 and 45 degrees to each side; 120 gives about 1.73 and 30
    // degrees, so a larger value means a narrower view.
    const double d = std::tan(fov * 0.5 * rad);
    constexpr int kPerEdge = 16;
    for (double level : {0.0, terrain::kMaxHeight}) {
        for (int k = 0; k < 4 * kPerEdge; ++k) {
            // u runs from -1 up to 0.875 in steps of 0.125 and never reaches 1, because the next
            // edge starts at that corner. The 64 rays thus go once round the border and meet each
            // corner once.
            const double u = static_cast<double>(k % kPerEdge) / kPerEdge * 2.0 - 1.0;
            const int edge = k / kPerEdge;
            const double s = edge == 0 ? u : edge == 1 ? 1.0 : edge == 2 ? -u : -1.0;
            const double t = edge == 0 ? -1.0 : edge == 1 ? u : edge == 2 ? 1.0 : -u;
            const double cam[3] = {s, 0.75 * t, d};
            // M is a pure rotation, so its transpose undoes it: with camera = world x M for row
            // vectors, the world ray is M times the camera ray as a column.
            const Vec3 ray{m[0][0] * cam[0] + m[0][1] * cam[1] + m[0][2] * cam[2],
                           m[1][0] * cam[0] + m[1][1] * cam[1] + m[1][2] * cam[2],
                           m[2][0] * cam[0] + m[2][1] * cam[1] + m[2][2] * cam[2]};
            // A level or rising ray never comes down to the ground, and an eye at or below the
            // level has no ground beneath it. Returning here also keeps the division below from
            // meeting a zero.
            if (ray.y >= 0.0 || eye.y <= level) return false;
            const double along = (level - eye.y) / ray.y;
            if (!layout::OnGroundGrid(eye.x + ray.x * along, eye.z + ray.z * along,
                                      layout::kOutsideGrid)) {
                return false;
            }
        }
    }
    return true;
}

std::vector<std::string> CheckShellPassage(const Mesh& shell, const FollowResult& flight) {
    std::vector<std::string> problems;
    for (size_t f = 0; f < flight.positions.size(); ++f) {
        const Vec3 p = flight.positions[f];
        if (layout::InsideBox(p)) continue;  // the shell is drawn only outside
        // The frame number decides how far the shell is turned, so the flight must begin at scene
        // A's frame 0.
        const Mesh turned = TurnedShell(shell, static_cast<int>(f));
        // The shell's vertices are relative to the sky's position, so the camera is moved into
        // that frame before measuring.
        const Vec3 eye = p - layout::kSkyPosition;
        for (const Face& face : turned.faces) {
            auto at = [&](int k) { return turned.positions[static_cast<size_t>(face.v[k])]; };
            if (TriangleDistance(eye, at(0), at(1), at(2)) < kShellClearance) {
                problems.push_back(Where("scene A", f, p) + ": passes a pane of the glass shell");
                return problems;
            }
        }
    }
    return problems;
}

// Compares every second frame with every second frame at least ten seconds later. Every pair is
// visited, so the work grows with the square of the flight's length; the stride cuts it to about a
// quarter.
std::vector<std::string> CheckNoRepeats(const FollowResult& flight) {
    constexpr int kApart = 10 * timeline::kFramesPerSecond;
    constexpr int kStride = 2;
    std::vector<std::string> problems;
    const int n = static_cast<int>(flight.positions.size());
    for (int f = 0; f < n; f += kStride) {
        for (int g = f + kApart; g < n; g += kStride) {
            const size_t i = static_cast<size_t>(f), j = static_cast<size_t>(g);
            const double heading =
                std::fabs(std::remainder(flight.angles[i].y - flight.angles[j].y, 360.0));
            // Unlike the heading, which is wrapped so that 355 and 5 degrees are 10 apart, pitch
            // is compared as it stands.
            const double pitch = std::fabs(flight.angles[i].x - flight.angles[j].x);
            if (Length(flight.positions[i] - flight.positions[j]) < kRepeatDistance &&
                heading < kRepeatTurn && pitch < kRepeatTurn) {
                problems.push_back("scene B frame " + std::to_string(g) + " repeats frame " +
                                   std::to_string(f));
                return problems;
            }
        }
    }
    return problems;
}

std::vector<std::string> CheckFlight(const std::vector<PropModel>& models,
                                     const std::vector<Placement>& placements) {
    std::vector<std::string> problems;
    const std::vector<TrackKeyText> a = SceneATrack(), b = SceneBTrack();
    const int frames = SceneAFrameCount();
    if (a.size() < 35) problems.push_back("scene A track has fewer than 35 keys");
    if (frames < 35 * timeline::kFramesPerSecond || frames > 60 * timeline::kFramesPerSecond) {
        problems.push_back("scene A lasts " + std::to_string(frames) + " frames, not 35 to 60 s");
    }
    if (frames != timeline::kSceneAFrames) {
        problems.push_back("timeline::kSceneAFrames is " + std::to_string(timeline::kSceneAFrames) +
                           " but the scene A track gives " + std::to_string(frames));
    }
    const FollowResult follow_a = FollowTrack(a, 0, 31, 100000);
    const std::vector<Vec3>& path_a = follow_a.positions;
    // Both stay -1 if no frame is outside, and the checks below rely on that. last_out is the last
    // frame outside, while kSceneAOutsideEnd is the frame after it: outside from 100 to 199 needs
    // 100 and 200.
    int first_out = -1, last_out = -1;
    for (size_t f = 0; f < path_a.size(); ++f) {
        if (layout::InsideBox(path_a[f])) continue;
        if (first_out < 0) first_out = static_cast<int>(f);
        last_out = static_cast<int>(f);
    }
    if (first_out < 0) {
        problems.push_back("scene A never leaves the box");
    } else if (first_out != timeline::kSceneAOutsideStart ||
               last_out + 1 != timeline::kSceneAOutsideEnd) {
        problems.push_back("scene A is outside the box from frame " + std::to_string(first_out) +
                           " to " + std::to_string(last_out + 1) +
                           ", not as timeline::kSceneAOutsideStart and kSceneAOutsideEnd say");
    }
    // The camera leaves and comes back while the whole view is ground seen
    // on both sides of the wall, so that the change of sky and grid is hidden.
    for (const int f : {first_out - 1, first_out, last_out, last_out + 1}) {
        // Skips the test when the flight is never outside or starts there, since there is no frame
        // before the crossing. The second condition covers a flight that ends outside and so has
        // no frame after last_out.
        if (first_out < 1 || f >= static_cast<int>(path_a.size())) break;
        const size_t i = static_cast<size_t>(f);
        if (!ViewSeesOnlySharedGround(path_a[i], follow_a.angles[i], follow_a.fovs[i])) {
            problems.push_back(Where("scene A", i, path_a[i]) +
                               ": crosses the box's wall with more than the shared ground in view");
        }
    }
    // The start and end frames alone would not show a return in between. With first_out at -1 the
    // loop does not run.
    for (int f = first_out; f >= 0 && f <= last_out; ++f) {
        if (layout::InsideBox(path_a[static_cast<size_t>(f)])) {
            problems.push_back("scene A goes back into the box during its flight outside");
            break;
        }
    }
    // The empty test must come first, as front() and back() need at least one frame.
    if (path_a.empty() || !layout::InsideBox(path_a.front()) || !layout::InsideBox(path_a.back())) {
        problems.push_back("scene A must start and end inside the box");
    }
    // The follower leaves scene A at key 32 and goes on with scene B's keys.
    if (b.size() < 35) {
        problems.push_back("scene B track too short to go on from key 32");
    } else {
        for (int k = 32; k <= 34; ++k) {
            if (!SameKey(a[k], b[k]))
                problems.push_back("scene A and B differ at key " + std::to_string(k));
        }
    }
    // Scene B's course runs to the demo's end without the follower wrapping
    // round, and never flies a stretch again.
    // (The follower reaching its last segment counts as the end.)
    const FollowResult follow_b =
        FollowTrack(b, 32, static_cast<int>(b.size()) - 4, timeline::kSceneBFrames);
    if (follow_b.passed) problems.push_back("scene B's track ends before the scene does");
    for (const std::string& p : CheckNoRepeats(follow_b)) problems.push_back(p);
    for (const std::string& p : CheckShellPassage(BuildDome(DomeStyle::kShellOutside), follow_a))
        problems.push_back(p);
    // Scene A may leave the box and scene B may not, which is what the flag tells CheckPath.
    CheckPath("scene A", path_a, false, models, placements, &problems);
    CheckPath("scene B", SceneBPath(), true, models, placements, &problems);
    return problems;
}

}  // namespace datagen
