// The six scene models loaded as the start-up loads them (flags 0x610, then a
// quarter turn about z): triangles only, textured, and facing the way each
// scene needs to see them.
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "assets/cob_loader.h"
#include "pipeline/object_transform.h"
#include "scene_layout.h"
#include "scene_models.h"
#include "terrain.h"
#include "timeline.h"
#include "world_fixture.h"

namespace {

using namespace datagen;

class SceneModelTest : public WorldTest {
protected:
    void Load(const SceneModel& m) {
        const Vector4 scale{static_cast<float>(m.frame.scale.x),
                            static_cast<float>(m.frame.scale.y),
                            static_cast<float>(m.frame.scale.z), 1.0f};
        const Vector4 pos{static_cast<float>(m.position.x), static_cast<float>(m.position.y),
                          static_cast<float>(m.position.z), 1.0f};
        const Vector4 rot{0, 0, 0, 1};
        ASSERT_EQ(LoadCobObject(&object, ModelPath(m.file).c_str(), &scale, &pos, &rot, 0x610, 0),
                  1)
            << m.file;
        RotateObject(&object, 0.0f, 0.0f, 90.0f, 0);
    }
    void TearDown() override {
        ReleaseObject(&object);
        WorldTest::TearDown();
    }
    Object3D object{};
};

// Eyes spread over the box in which scene A shows the sky dome, and over the
// path of scene B (which always shows its dome).
std::vector<Vector4> EyesInsideBox() {
    std::vector<Vector4> eyes;
    for (float x : {-3499.0f, 0.0f, 3499.0f}) {
        for (float y : {-99.0f, 300.0f, 3499.0f}) {
            for (float z : {-3499.0f, 0.0f, 3499.0f}) eyes.push_back({x, y, z, 1.0f});
        }
    }
    return eyes;
}

TEST_F(SceneModelTest, EveryModelLoadsAsTexturedTrianglesWithItsShading) {
    struct Expect {
        const char* file;
        uint32_t shade;
        int alpha;       // -1: opaque
        int plain_from;  // faces from this one on are plain, lit flat; -1: none
    };
    const int ground_faces = 2 * terrain::kCells * terrain::kCells;  // then the soil bands
    const Expect table[] = {
        {"sky-sphere-04.cob", POLY_ATTR_SHADE_CONSTANT, -1, -1},
        {"sky-sphere-04-alpha0.cob", POLY_ATTR_SHADE_CONSTANT, 2, -1},
        {"sky-sphere-04-alpha-s2.cob", POLY_ATTR_SHADE_CONSTANT, -1, -1},
        {"stay-01.cob", POLY_ATTR_SHADE_FLAT, -1, -1},
        {"ground-lowpoly-03.cob", POLY_ATTR_SHADE_GOURAUD, -1, ground_faces},
        {"ground-lowpoly-03-alpha.cob", POLY_ATTR_SHADE_GOURAUD, 5, -1},
    };
    const std::vector<SceneModel> models = BuildSceneModels();
    ASSERT_EQ(models.size(), std::size(table));
    for (size_t k = 0; k < models.size(); ++k) {
        SCOPED_TRACE(models[k].file);
        ASSERT_EQ(models[k].file, table[k].file);
        Load(models[k]);
        EXPECT_EQ(object.num_polys, static_cast<int>(models[k].mesh.faces.size()));
        EXPECT_TRUE(object.attr & OBJECT_ATTR_TEXTURE);
        for (int f = 0; f < object.num_polys; ++f) {
            const Poly& p = object.polys[f];
            if (table[k].plain_from >= 0 && f >= table[k].plain_from) {
                ASSERT_FALSE(p.attr & POLY_ATTR_TEXTURE) << "face " << f;
                ASSERT_TRUE(p.attr & POLY_ATTR_SHADE_FLAT) << "face " << f;
                continue;
            }
            ASSERT_TRUE(p.attr & POLY_ATTR_TEXTURE);
            ASSERT_TRUE(p.attr & table[k].shade);
            if (table[k].alpha < 0) {
                ASSERT_FALSE(p.attr & POLY_ATTR_TRANSPARENT);
            } else {
                ASSERT_TRUE(p.attr & POLY_ATTR_TRANSPARENT);
                ASSERT_EQ(static_cast<int>(p.color >> kPolyAlphaShift), table[k].alpha);
            }
        }
        ReleaseObject(&object);
        num_materials = 0;
    }
}

TEST_F(SceneModelTest, InsideDomesAreSeenFromEveryPointOfTheBoxWithinTheFarPlane) {
    for (const char* file : {"sky-sphere-04.cob", "sky-sphere-04-alpha-s2.cob"}) {
        SCOPED_TRACE(file);
        for (const SceneModel& m : BuildSceneModels()) {
            if (m.file == file) Load(m);
        }
        ASSERT_GT(object.num_polys, 0);
        for (const Vector4& eye : EyesInsideBox()) {
            for (int f = 0; f < object.num_polys; ++f) {
                Vector4 p0;
                const Vector4 n = FaceNormal(object, f, &p0);
                ASSERT_GT(Dot3(n, Sub(eye, p0)), 0.0) << "face " << f << " turned away";
            }
            for (int v = 0; v < object.num_vertices; ++v) {
                const Vector4 d = Sub(WorldPosition(object, v), eye);
                ASSERT_LT(std::sqrt(Dot3(d, d)), layout::kFarZ - 1000.0);
            }
        }
        ReleaseObject(&object);
        num_materials = 0;
    }
}

TEST_F(SceneModelTest, ShellAndRockFaceOutwards) {
    // Seen from far outside, a face in front of the model's centre shows
    // its front, and one behind it its back.
    const std::vector<SceneModel> models = BuildSceneModels();
    for (const SceneModel& m : models) {
        if (m.file != "sky-sphere-04-alpha0.cob" && m.file != "stay-01.cob") continue;
        SCOPED_TRACE(m.file);
        Load(m);
        double volume = 0.0;  // positive for a closed surface facing outwards
        for (int f = 0; f < object.num_polys; ++f) {
            const Poly& p = object.polys[f];
            const Vector4 a = WorldPosition(object, p.vertex_index[0]);
            const Vector4 b = WorldPosition(object, p.vertex_index[1]);
            const Vector4 c = WorldPosition(object, p.vertex_index[2]);
            volume += Dot3(a, Cross3(b, c)) / 6.0;
        }
        EXPECT_GT(volume, 0.0);
        ReleaseObject(&object);
        num_materials = 0;
    }
}

// Scene A turns the rock by -0.02 degrees on every frame outside the box,
// the tiles not at all: from the flight's first frame outside to its last,
// all of the rock above the foot of the tiles' soil band stays under the
// tiles and under their ground, so that it never shows beside the band.
TEST_F(SceneModelTest, RockStaysBehindTheTilesSoilBandWhileItTurns) {
    for (const SceneModel& m : BuildSceneModels()) {
        if (m.file == "stay-01.cob") Load(m);
    }
    ASSERT_GT(object.num_vertices, 0);
    const int outside = timeline::kSceneAOutsideEnd - timeline::kSceneAOutsideStart;
    int turned = 0;
    for (const int frames : {1, outside / 2, outside}) {
        SCOPED_TRACE("after " + std::to_string(frames) + " frames outside");
        RotateObject(&object, 0.0f, -0.02f * static_cast<float>(frames - turned), 0.0f, 0);
        turned = frames;
        double bottom = 1e9;
        int near_ground = 0;
        for (int v = 0; v < object.num_vertices; ++v) {
            const Vector4 p = WorldPosition(object, v);
            bottom = std::min(bottom, static_cast<double>(p.y));
            if (p.y < layout::kSoilBandBottom) continue;
            EXPECT_TRUE(layout::OnGroundGrid(p.x, p.z, layout::kOutsideGrid)) << "vertex " << v;
            const double ground = terrain::HeightAt(p.x, p.z);
            EXPECT_LE(p.y, ground) << "vertex " << v;
            if (p.y > -10.0) ++near_ground;
        }
        EXPECT_LT(bottom, -3000.0);
        // Its rim runs just under the ground all round, behind the band: a
        // vertex towards each lattice vertex of the outer edge, 24 tile
        // edges of 12.
        EXPECT_GE(near_ground, 24 * terrain::kCells);
    }
}

// Seen at a grazing angle, the rock's lumpy flank folds: a face turned away
// lies between two turned towards the eye, and once its corners are snapped
// to whole pixels it can cover pixels that neither it (removed as a back
// face) nor they draw. A core inside the rock, facing outwards and closed but
// for its top under the rock's top face, is what such a pixel shows instead
// of the white behind: the rays through it go on into the rock. The rock's
// own faces come first, so that they hide the core wherever they cover it.
TEST_F(SceneModelTest, RockHasACoreInsideItDrawnAfterIt) {
    Mesh rock;
    for (const SceneModel& m : BuildSceneModels()) {
        if (m.file == "stay-01.cob") rock = m.mesh;
    }
    ASSERT_FALSE(rock.faces.empty());
    // The two shells, as the faces that reach each other through shared vertices.
    std::vector<int> shell_of(rock.positions.size(), -1);
    int shells = 0;
    for (size_t start = 0; start < rock.faces.size(); ++start) {
        if (shell_of[static_cast<size_t>(rock.faces[start].v[0])] >= 0) continue;
        std::vector<int> stack = {rock.faces[start].v[0]};
        shell_of[static_cast<size_t>(stack[0])] = shells;
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            for (const Face& f : rock.faces) {
                if (f.v[0] != v && f.v[1] != v && f.v[2] != v) continue;
                for (const int w : f.v) {
                    if (shell_of[static_cast<size_t>(w)] < 0) {
                        shell_of[static_cast<size_t>(w)] = shells;
                        stack.push_back(w);
                    }
                }
            }
        }
        ++shells;
    }
    ASSERT_EQ(shells, 2) << "the rock and its core";
    std::vector<Face> outer, core;
    for (const Face& f : rock.faces) {
        const bool in_core = shell_of[static_cast<size_t>(f.v[0])] == 1;
        if (!in_core) {
            EXPECT_TRUE(core.empty()) << "a face of the rock after the core's";
        }
        (in_core ? core : outer).push_back(f);
    }
    auto at = [&](int v) { return rock.positions[static_cast<size_t>(v)]; };
    double top = -1e9, rock_top = -1e9;
    for (const Face& f : core) {
        for (const int v : f.v) top = std::max(top, at(v).y);
    }
    for (const Face& f : outer) {
        for (const int v : f.v) rock_top = std::max(rock_top, at(v).y);
    }
    EXPECT_LT(top, rock_top);
    // Closed but for its top: every edge is walked once each way, except
    // along the open ring at its top level.
    std::set<std::pair<int, int>> edges;
    for (const Face& f : core) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(edges.insert({f.v[k], f.v[(k + 1) % 3]}).second) << "an edge used twice";
        }
    }
    int open = 0;
    for (const auto& [a, b] : edges) {
        if (edges.count({b, a})) continue;
        ++open;
        EXPECT_EQ(at(a).y, top) << "an open edge below the core's top";
        EXPECT_EQ(at(b).y, top) << "an open edge below the core's top";
    }
    EXPECT_GT(open, 0);
    // Facing outwards: the volume it encloses with its level top, measured
    // from a point of that level (the missing cap adds nothing from there).
    const Vec3 apex{0.0, top, 0.0};
    double volume = 0.0;
    for (const Face& f : core) {
        volume += Dot(at(f.v[0]) - apex, Cross(at(f.v[1]) - apex, at(f.v[2]) - apex)) / 6.0;
    }
    EXPECT_GT(volume, 0.0);
    // Inside: a ray from each corner of the core crosses the rock an odd
    // number of times (a ray that sinks a little, clear of the soil band
    // above the top face; it may leave one arm of the outline and enter the
    // next).
    const Vec3 ray = Normalized({0.6, -0.013, 0.8});
    for (size_t v = 0; v < rock.positions.size(); ++v) {
        if (shell_of[v] != 1) continue;
        const Vec3 o = rock.positions[v];
        int crossings = 0;
        for (const Face& f : outer) {
            const Vec3 a = rock.positions[static_cast<size_t>(f.v[0])];
            const Vec3 e1 = rock.positions[static_cast<size_t>(f.v[1])] - a;
            const Vec3 e2 = rock.positions[static_cast<size_t>(f.v[2])] - a;
            const Vec3 p = Cross(ray, e2);
            const double det = Dot(e1, p);
            if (std::fabs(det) < 1e-12) continue;
            const Vec3 s = o - a;
            const double u = Dot(s, p) / det;
            const Vec3 q = Cross(s, e1);
            const double w = Dot(ray, q) / det;
            if (u >= 0.0 && w >= 0.0 && u + w <= 1.0 && Dot(e2, q) / det > 0.0) ++crossings;
        }
        EXPECT_EQ(crossings % 2, 1)
            << "core vertex " << v << " at " << o.x << ", " << o.y << ", " << o.z;
    }
}

TEST_F(SceneModelTest, GroundTileSpansOneThousandUnitsWithHeightsUpAndSeamlessEdges) {
    for (const SceneModel& m : BuildSceneModels()) {
        if (m.file == "ground-lowpoly-03.cob") Load(m);
    }
    // The ground's own lattice first, then the soil bands of its four sides.
    const int lattice = (terrain::kCells + 1) * (terrain::kCells + 1);
    const int ground_faces = 2 * terrain::kCells * terrain::kCells;
    ASSERT_GT(object.num_vertices, lattice);
    ASSERT_GT(object.num_polys, ground_faces);
    float lo_x = 1e9f, hi_x = -1e9f, lo_z = 1e9f, hi_z = -1e9f, lo_y = 1e9f, hi_y = -1e9f;
    for (int v = 0; v < lattice; ++v) {
        const Vector4& p = object.local_vertices[v].position;
        lo_x = std::min(lo_x, p.x), hi_x = std::max(hi_x, p.x);
        lo_y = std::min(lo_y, p.y), hi_y = std::max(hi_y, p.y);
        lo_z = std::min(lo_z, p.z), hi_z = std::max(hi_z, p.z);
    }
    EXPECT_NEAR(lo_x, -500.0f, 0.01f);
    EXPECT_NEAR(hi_x, 500.0f, 0.01f);
    EXPECT_NEAR(lo_z, -500.0f, 0.01f);
    EXPECT_NEAR(hi_z, 500.0f, 0.01f);
    EXPECT_NEAR(lo_y, 0.0f, 0.01f);
    EXPECT_NEAR(hi_y, static_cast<float>(terrain::kMaxHeight), 0.05f);

    // Every face of the ground is seen from above, every face of a band from
    // the side, outside the tile.
    for (int f = 0; f < object.num_polys; ++f) {
        Vector4 p0;
        const Vector4 n = FaceNormal(object, f, &p0);
        if (f < ground_faces) {
            EXPECT_GT(n.y, 0.0f) << "face " << f;
        } else {
            EXPECT_GE(n.y, 0.0f) << "face " << f;  // upright, or leaning out at its foot
            const Vertex* corners = object.polys[f].vertices;
            const int* index = object.polys[f].vertex_index;
            const float mx = (corners[index[0]].position.x + corners[index[1]].position.x +
                              corners[index[2]].position.x) /
                             3.0f;
            const float mz = (corners[index[0]].position.z + corners[index[1]].position.z +
                              corners[index[2]].position.z) /
                             3.0f;
            EXPECT_GT(n.x * mx + n.z * mz, 0.0f) << "face " << f;
        }
    }
    // The bands hang from under the tile's edge, just inside it, down to
    // their foot on it.
    for (int v = lattice; v < object.num_vertices; ++v) {
        const Vector4& p = object.local_vertices[v].position;
        const float from_edge = 500.0f - std::max(std::fabs(p.x), std::fabs(p.z));
        EXPECT_GE(from_edge, -0.01f) << "vertex " << v;
        EXPECT_LT(from_edge, 50.0f) << "vertex " << v;
        EXPECT_LT(p.y, terrain::HeightAt(p.x + 500.0, p.z + 500.0)) << "vertex " << v;
        EXPECT_GE(p.y, static_cast<float>(layout::kSoilBandBottom) - 0.01f) << "vertex " << v;
    }
    // Heights follow the terrain, and the vertices on opposite edges match
    // in height and in the normal the lighting uses.
    const float edge = 0.01f;
    int pairs = 0;
    for (int a = 0; a < lattice; ++a) {
        const Vertex& va = object.local_vertices[a];
        // the tile centred at (500, 0, 500) has its corner on the lattice origin
        EXPECT_NEAR(va.position.y, terrain::HeightAt(va.position.x + 500.0, va.position.z + 500.0),
                    0.05);
        for (int b = 0; b < lattice; ++b) {
            const Vertex& vb = object.local_vertices[b];
            const bool across_x = std::fabs(va.position.x + 500.0f) < edge &&
                                  std::fabs(vb.position.x - 500.0f) < edge &&
                                  std::fabs(va.position.z - vb.position.z) < edge;
            const bool across_z = std::fabs(va.position.z + 500.0f) < edge &&
                                  std::fabs(vb.position.z - 500.0f) < edge &&
                                  std::fabs(va.position.x - vb.position.x) < edge;
            if (!across_x && !across_z) continue;
            ++pairs;
            EXPECT_NEAR(va.position.y, vb.position.y, 0.01f);
            EXPECT_GT(Dot3(va.normal, vb.normal), 0.99999) << "seam at vertex " << a;
        }
    }
    EXPECT_EQ(pairs, 2 * (terrain::kCells + 1));
}

}  // namespace
