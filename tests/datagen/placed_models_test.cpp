// The placed models loaded as the start-up loads them (flags 0x708 and the
// placement's own rotation): the loaded geometry is the geometry built, the
// right way up, and the placement file stands each one on the ground.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/bitmap.h"
#include "assets/cob_loader.h"
#include "demo/placement.h"
#include "pipeline/object_transform.h"
#include "placement.h"
#include "props.h"
#include "terrain.h"
#include "world_fixture.h"

namespace {

using namespace datagen;

class PlacedModelTest : public WorldTest {
protected:
    // Releasing here also covers a test that stops at a failed ASSERT with a model still loaded.
    void TearDown() override {
        ReleaseObject(&object);
        WorldTest::TearDown();
    }
    // Scale and position are applied by the loader, and the placement's angles only afterwards by
    // RotateObject. A failed load returns before the rotation.
    bool Load(const std::string& path, Vector4 scale, Vector4 position, Vector4 angles) {
        const Vector4 rot{0, 0, 0, 1};
        if (LoadCobObject(&object, path.c_str(), &scale, &position, &rot, 0x708, 0) != 1)
            return false;
        RotateObject(&object, angles.x, angles.y, angles.z, 0);
        return true;
    }
    Object3D object{};
};

TEST_F(PlacedModelTest, LoadedModelsMatchTheBuiltGeometryFaceForFace) {
    for (const PropModel& m : BuildPropModels()) {
        SCOPED_TRACE(m.file);
        // Unit scale, no offset and no rotation leave the vertices directly comparable with the
        // built mesh.
        ASSERT_TRUE(Load(ModelPath(m.file), {1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}));
        ASSERT_EQ(object.num_polys, static_cast<int>(m.mesh.faces.size()));
        ASSERT_EQ(object.num_vertices, static_cast<int>(m.mesh.positions.size()));
        ASSERT_TRUE(object.attr & OBJECT_ATTR_TEXTURE);
        const BitmapImage* tex = static_cast<const BitmapImage*>(object.texture);
        // Loaded texture coordinates are in texels, so 1.0 maps to the last one: a width of 128
        // gives 127. The width serves for v too, because the textures are square.
        const float s = static_cast<float>(tex->width - 1);
        for (int v = 0; v < object.num_vertices; ++v) {
            const Vector4& p = object.local_vertices[v].position;
            const Vec3& q = m.mesh.positions[static_cast<size_t>(v)];
            ASSERT_NEAR(p.x, q.x, 1e-3);
            ASSERT_NEAR(p.y, q.y, 1e-3);  // up is up
            ASSERT_NEAR(p.z, q.z, 1e-3);
        }
        for (int f = 0; f < object.num_polys; ++f) {
            const Face& face = m.mesh.faces[static_cast<size_t>(f)];
            for (int k = 0; k < 3; ++k) {
                // Equal indices in equal order keep each face's front side where the builder put
                // it.
                ASSERT_EQ(object.polys[f].vertex_index[k], face.v[k]);  // winding kept
                const TexCoord& t = object.tex_coords[object.polys[f].tex_index[k]];
                const Vec2& uv = m.mesh.uvs[static_cast<size_t>(face.t[k])];
                ASSERT_NEAR(t.u, uv.u * s, 0.01);
                ASSERT_NEAR(t.v, uv.v * s, 0.01);  // image rows counted from the top
            }
        }
        // The one object and the global material count are reused for every model, so both are
        // cleared before the next load.
        ReleaseObject(&object);
        num_materials = 0;
    }
}

TEST_F(PlacedModelTest, PlacementFileHasCommentsAndTheRolesAtItsEnd) {
    const std::string po = WorldDir() + "/scene1.po";
    // The buffer is larger than the limit of 117 checked below, so too long a file is noticed and
    // not just cut off at the limit.
    std::vector<PlacementRecord> records(200);
    const int n =
        ReadPlacementRecords(po.c_str(), records.data(), static_cast<int>(records.size()));
    const std::vector<Placement> built = BuildPlacements(BuildPropModels());
    int comments = 0;
    for (const Placement& p : built) comments += p.comment ? 1 : 0;
    EXPECT_GE(comments, 1);
    // Placements marked as comments are not returned as records, so they are subtracted from the
    // number built.
    ASSERT_EQ(n, static_cast<int>(built.size()) - comments);
    // The checks below index back from the end and need at least three records.
    ASSERT_GE(n, 3);
    EXPECT_LT(n, 117);
    // The order of the last three matters as well as their presence: turbine, carousel, banner.
    EXPECT_NE(std::string(records[n - 3].path).find("turbine"), std::string::npos);
    EXPECT_NE(std::string(records[n - 2].path).find("carousel"), std::string::npos);
    EXPECT_NE(std::string(records[n - 1].path).find("banner"), std::string::npos);
}

TEST_F(PlacedModelTest, EveryPlacedObjectStandsOnTheGround) {
    const std::string po = WorldDir() + "/scene1.po";
    std::vector<PlacementRecord> records(200);
    const int n =
        ReadPlacementRecords(po.c_str(), records.data(), static_cast<int>(records.size()));
    ASSERT_GT(n, 0);
    for (int r = 0; r < n; ++r) {
        const PlacementRecord& rec = records[r];
        SCOPED_TRACE(rec.path);
        const std::string path = DataPath(rec.path);
        ASSERT_TRUE(Load(path, rec.scale, rec.position, rec.angles));
        // No part of the base hangs above the ground, and the object rises
        // out of it.
        double lowest_gap = 1e9, top = -1e9;
        for (int v = 0; v < object.num_vertices; ++v) {
            const Vector4 p = WorldPosition(object, v);
            // Heights are measured against the terrain below each vertex, not below the origin, so
            // sloping ground is taken into account.
            lowest_gap = std::min(lowest_gap, p.y - terrain::HeightAt(p.x, p.z));
            top = std::max(top, p.y - terrain::HeightAt(p.x, p.z));
        }
        // A smallest gap of zero or less means that at least one vertex touches the ground or lies
        // under it.
        EXPECT_LE(lowest_gap, 0.0);
        EXPECT_GT(top, 30.0);
        // The trunk, plinth or foot under the origin reaches into the ground.
        EXPECT_LE(rec.position.y, terrain::HeightAt(rec.position.x, rec.position.z) + 0.5);
        // Load runs again for the next record, so this model's storage and materials have to go
        // first.
        ReleaseObject(&object);
        num_materials = 0;
    }
}

}  // namespace
