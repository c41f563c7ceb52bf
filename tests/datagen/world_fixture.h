// The generated world written once per test program into a temporary data
// directory, which the engine's loaders then read through data_dir.
#pragma once

#include <unistd.h>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "assets/bitmap.h"
#include "assets/object.h"
#include "core/data_path.h"
#include "math/math3d.h"
#include "world_data.h"

inline bool& WorldDirCreatedFlag() {
    static bool created = false;
    return created;
}
inline bool WorldDirCreated() { return WorldDirCreatedFlag(); }

inline const std::string& WorldDir() {
    static const std::string dir = [] {
        std::string d = testing::TempDir() + "kestrel-world-" + std::to_string(getpid());
        const bool ok = datagen::MakeDataDirectories(d) && datagen::WriteWorldData(d);
        if (!ok) ADD_FAILURE() << "writing the world data failed";
        WorldDirCreatedFlag() = true;
        return d;
    }();
    return dir;
}

class WorldTest : public testing::Test {
protected:
    void SetUp() override {
        BuildTrigTables();
        data_dir = WorldDir();
        num_materials = 0;
    }
    void TearDown() override { data_dir = "./data"; }

    static std::string ModelPath(const std::string& file) { return WorldDir() + "/3d/" + file; }
};

// Frees a loaded model with its texture, which the engine itself keeps for
// the whole run (the tests load without mip chains).
inline void ReleaseObject(Object3D* o) {
    if (o->texture && !(o->attr & OBJECT_ATTR_MIPMAP)) {
        auto* t = static_cast<BitmapImage*>(o->texture);
        std::free(t->buffer);
        std::free(t);
        o->texture = nullptr;
    }
    DestroyObject(o);
}

// World position of a loaded object's vertex.
inline Vector4 WorldPosition(const Object3D& o, int i) {
    const Vector4& p = o.local_vertices[i].position;
    return {p.x + o.position.x, p.y + o.position.y, p.z + o.position.z, 1.0f};
}

inline Vector4 Sub(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 1.0f}; }
inline double Dot3(Vector4 a, Vector4 b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
           static_cast<double>(a.z) * b.z;
}
inline Vector4 Cross3(Vector4 a, Vector4 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 1.0f};
}

// Face normal as back-face removal computes it, from world positions.
inline Vector4 FaceNormal(const Object3D& o, int f, Vector4* p0) {
    const Poly& poly = o.polys[f];
    const Vector4 a = WorldPosition(o, poly.vertex_index[0]);
    const Vector4 b = WorldPosition(o, poly.vertex_index[1]);
    const Vector4 c = WorldPosition(o, poly.vertex_index[2]);
    *p0 = a;
    return Cross3(Sub(b, a), Sub(c, a));
}
