#include "placement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "rng.h"
#include "scene_layout.h"
#include "terrain.h"
#include "tracks.h"

namespace datagen {

namespace {

constexpr double kPi = std::numbers::pi;
const std::string kModelDir = "./data/3d/";

// The village's square, with the carousel in its middle and the houses round
// it.
constexpr Vec3 kSquare{-1300.0, 0.0, 1000.0};
constexpr double kVillageRadius = 600.0;
// The ponds, each in a hollow of its own tile and at most kPondCells cells.
struct Pond {
    const char* file;
    double x, z;
};
constexpr Pond kPonds[] = {{"pond-01.cob", -542.0, -1542.0}, {"pond-02.cob", 1875.0, 625.0}};
constexpr int kPondCells = 60;
// The farm, a house alone in the fields.
constexpr Vec3 kFarm{2200.0, 0.0, -300.0};
constexpr double kFarmSpread = 250.0;

struct Planner {
    const std::vector<PropModel>& models;
    std::vector<Vec3> path;  // where the camera flies low enough to meet a model
    std::vector<Placement> out;
    std::vector<Placement> last;  // the three entries with roles, written at the end
    // The fixed seed makes repeated runs draw the same layout.
    Rng rng{20261218u};

    // Ground level under an object: its lowest point over the footprint, so
    // that no part of the base hangs in the air.
    static double Base(double x, double z, double footprint) {
        return terrain::MinHeightAround(x, z, footprint) - 2.0;
    }

    bool Fits(const std::string& file, double x, double z, double scale) const {
        const PropModel* m = FindProp(models, file);
        const double r = m->radius * scale;
        // On the ground that is drawn both inside and outside the box.
        for (int k = 0; k < 8; ++k) {
            const double a = 2.0 * kPi * k / 8;
            if (!layout::OnGroundGrid(x + (r + 60.0) * std::cos(a), z + (r + 60.0) * std::sin(a),
                                      layout::kOutsideGrid)) {
                return false;
            }
        }
        std::vector<const Placement*> others;
        for (const Placement& p : out) others.push_back(&p);
        for (const Placement& p : last) others.push_back(&p);
        for (const Placement* q : others) {
            const Placement& p = *q;
            if (p.comment) continue;
            const PropModel* o = FindProp(models, p.word.substr(kModelDir.size()));
            if (o->draped) continue;  // objects may stand in the fields
            const double other = o->radius * p.scale;
            if (std::hypot(p.position.x - x, p.position.z - z) < 0.9 * (r + other) + 25.0)
                return false;
        }
        // Out of the camera's way, with room to spare.
        const double top = Base(x, z, r) + m->height * scale;
        for (const Vec3& c : path) {
            if (std::hypot(c.x - x, c.z - z) < r + 110.0 && c.y < top + 110.0) return false;
        }
        return true;
    }

    // The footprint is given at scale 1 and grows with the model, so a larger tree is seated on
    // the lowest ground of a larger circle.
    Placement Make(const std::string& file, double x, double z, double scale, double yaw,
                   double footprint) const {
        return {kModelDir + file, {x, Base(x, z, footprint * scale), z}, scale, yaw, false};
    }
    void Put(const std::string& file, double x, double z, double scale, double yaw,
             double footprint) {
        out.push_back(Make(file, x, z, scale, yaw, footprint));
    }

    void Comment(const std::string& word) { out.push_back({word, {0, 0, 0}, 0.0, 0.0, true}); }

    // Up to `count` objects scattered round a centre.
    void Scatter(const std::vector<std::string>& files, int count, double cx, double cz,
                 double spread, double s_lo, double s_hi, double footprint) {
        // Stops at the count or after 400 attempts, so a crowded area gets fewer objects instead
        // of an endless loop.
        int placed = 0;
        for (int attempt = 0; attempt < 400 && placed < count; ++attempt) {
            const double a = rng.Uniform(0.0, 2.0 * kPi);
            // The square root spreads points evenly by area; without it they would crowd the
            // centre. A draw of 0.25 lands at half the spread, the circle that holds a quarter of
            // the area.
            const double d = spread * std::sqrt(rng.Unit());
            const double x = cx + d * std::cos(a), z = cz + d * std::sin(a);
            const double scale = rng.Uniform(s_lo, s_hi);
            const std::string& file =
                files[static_cast<size_t>(rng.Below(static_cast<int>(files.size())))];
            // Drawn before the test, so a rejected attempt uses up its yaw like an accepted one.
            const double yaw = std::round(rng.Uniform(0.0, 360.0));
            if (!Fits(file, x, z, scale)) continue;
            Put(file, x, z, scale, yaw, footprint);
            ++placed;
        }
    }
};

// The highest ground over a rectangle, on a coarse grid of candidates, at
// least `room` away from where the camera flies low.
Vec3 Hilltop(double x0, double z0, double x1, double z1, const std::vector<Vec3>& path,
             double room) {
    Vec3 best{x0, -1e9, z0};
    // Whole steps of 25 units (an integer count, so that no sum of steps
    // drifts).
    const int nz = static_cast<int>((z1 - z0) / 25.0), nx = static_cast<int>((x1 - x0) / 25.0);
    for (int jz = 0; jz <= nz; ++jz) {
        for (int jx = 0; jx <= nx; ++jx) {
            const double x = x0 + 25.0 * jx, z = z0 + 25.0 * jz;
            bool clear = true;
            for (const Vec3& c : path)
                clear = clear && (c.y > 900.0 || std::hypot(c.x - x, c.z - z) > room);
            if (!clear) continue;
            const double h = terrain::MinHeightAround(x, z, 40.0);
            if (h > best.y) best = {x, h, z};
        }
    }
    return best;
}

}  // namespace

// Strips the folder that Make put before the file name, leaving the key FindProp expects.
const PropModel* PropOf(const std::vector<PropModel>& models, const Placement& p) {
    if (p.comment) return nullptr;
    return FindProp(models, p.word.substr(kModelDir.size()));
}

std::vector<Placement> BuildPlacements(const std::vector<PropModel>& models) {
    Planner plan{models, {}, {}, {}};
    // Camera positions below the tallest model on the highest ground (with
    // room), thinned to one every 20 units.
    for (const std::vector<Vec3>& scene : {SceneAPath(), SceneBPath()}) {
        for (const Vec3& p : scene) {
            if (p.y > 700.0) continue;
            if (!plan.path.empty() && Length(p - plan.path.back()) < 20.0) continue;
            plan.path.push_back(p);
        }
    }

    const Vec3 square = kSquare;
    const Vec3 hill = Hilltop(0.0, -2400.0, 2400.0, -300.0, plan.path, 450.0);
    plan.last.push_back(plan.Make("turbine-01.cob", hill.x, hill.z, 1.0, 0.0, 30.0));
    plan.last.push_back(plan.Make("carousel-01.cob", square.x, square.z, 1.0, 0.0, 100.0));
    plan.last.push_back(
        plan.Make("banner-01.cob", square.x + 190.0, square.z - 170.0, 1.0, -30.0, 6.0));

    plan.Comment("#scene1:placed-objects-in-tenths");
    plan.Comment("#ponds");
    for (const Pond& pond : kPonds) {
        const Vec3 at = FindProp(models, pond.file)->place;
        if (!plan.Fits(pond.file, at.x, at.z, 1.0)) continue;
        plan.out.push_back({kModelDir + pond.file, at, 1.0, 0.0, false});
    }
    plan.Comment("#woods");
    plan.Scatter({"pine-01.cob", "pine-02.cob"}, 9, 1900.0, 1500.0, 650.0, 0.85, 1.25, 20.0);
    plan.Scatter({"pine-01.cob", "pine-02.cob"}, 7, -2100.0, -1300.0, 600.0, 0.85, 1.2, 20.0);
    plan.Comment("#village");
    for (int k = 0; k < 5; ++k) {
        const double a = (72.0 * k + 20.0) * kPi / 180.0;
        for (int step = 0; step < 6; ++step) {
            const double d = 300.0 + 40.0 * step;
            const double x = square.x + d * std::sin(a), z = square.z + d * std::cos(a);
            const std::string file = k % 2 == 0 ? "house-01.cob" : "house-02.cob";
            if (!plan.Fits(file, x, z, 1.0)) continue;
            // Doors (local +z) face the square.
            const double yaw = std::atan2(square.x - x, square.z - z) * 180.0 / kPi;
            plan.Put(file, x, z, 1.0, std::round(yaw), 95.0);
            break;
        }
    }
    plan.Comment("#groves-and-farm");
    plan.Scatter({"broadleaf-01.cob", "broadleaf-02.cob"}, 4, 300.0, -300.0, 450.0, 0.9, 1.2, 20.0);
    plan.Scatter({"broadleaf-01.cob", "broadleaf-02.cob"}, 3, 700.0, 2100.0, 450.0, 0.9, 1.2, 20.0);
    plan.Scatter({"broadleaf-01.cob", "broadleaf-02.cob"}, 3, -1500.0, 300.0, 500.0, 0.9, 1.2,
                 20.0);
    plan.Scatter({"house-02.cob"}, 1, kFarm.x, kFarm.z, kFarmSpread, 1.0, 1.0, 95.0);
    plan.Comment("#lone-trees-in-the-fields");
    plan.Scatter({"broadleaf-01.cob", "broadleaf-02.cob", "pine-02.cob"}, 12, 0.0, 0.0, 2900.0, 0.8,
                 1.15, 20.0);
    plan.Comment("#rocks");
    plan.Scatter({"rock-01.cob", "rock-02.cob"}, 9, 0.0, 0.0, 2900.0, 0.8, 1.6, 25.0);

    plan.Comment("#fields");
    for (const PropModel& m : models) {
        if (m.draped) plan.out.push_back({kModelDir + m.file, m.place, 1.0, 0.0, false});
    }

    plan.Comment("#last-three:turbine-and-carousel-turn,banner-two-sided");
    for (const Placement& p : plan.last) plan.out.push_back(p);
    return plan.out;
}

std::vector<std::pair<std::string, PondPlan>> PlanPonds() {
    std::vector<std::pair<std::string, PondPlan>> ponds;
    for (const Pond& pond : kPonds)
        ponds.push_back({pond.file, PlanPond(pond.x, pond.z, kPondCells)});
    return ponds;
}

std::vector<KeepOut> LandmarkGround() {
    std::vector<KeepOut> k{{kSquare.x, kSquare.z, kVillageRadius},
                           {kFarm.x, kFarm.z, kFarmSpread + 120.0}};
    // Round each pond's cells, with a cell to spare.
    constexpr double cell = layout::kTileSize / terrain::kCells;
    for (const auto& [file, pond] : PlanPonds()) {
        double reach = 0.0;
        for (const auto& [i, j] : pond.cells) {
            reach = std::max(reach, std::hypot((i + 0.5) * cell - pond.origin.x,
                                               (j + 0.5) * cell - pond.origin.z));
        }
        k.push_back({pond.origin.x, pond.origin.z, reach + 1.5 * cell});
    }
    return k;
}

std::string FormatPlacement(const Placement& p) {
    char buf[512];
    // Scale and position are written times ten, yaw as plain degrees: scale 1 becomes 10.0 and x =
    // -1300 becomes -13000.0. Comment entries pass through here too, as a word followed by zeros.
    const double s = 10.0 * p.scale;
    std::snprintf(buf, sizeof buf, "%s\t%.1f, %.1f, %.1f;\t%.1f, %.1f, %.1f;\t%.1f, %.1f, %.1f;\n",
                  p.word.c_str(), s, s, s, 10.0 * p.position.x, 10.0 * p.position.y,
                  10.0 * p.position.z, 0.0, p.yaw, 0.0);
    return buf;
}

bool WritePlacement(const std::string& data_dir, const std::vector<Placement>& placements) {
    const std::string path = data_dir + "/scene1.po";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "kestrel-datagen: cannot write %s\n", path.c_str());
        return false;
    }
    for (const Placement& p : placements) std::fputs(FormatPlacement(p).c_str(), f);
    // Closing flushes what is still buffered, so a failure at that point also gives false.
    return std::fclose(f) == 0;
}

}  // namespace datagen
