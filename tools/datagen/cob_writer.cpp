/*
 * Builds the whole model text in memory and opens the output only once it is complete, so a mesh
 * that fails a check leaves any older file untouched. One pass over the faces checks their indices
 * and numbers the materials they use; the face lines and the material chunks both rely on that
 * numbering. Positions and v values are turned into the loader's frame on the way out, and each
 * chunk is finished before its header, which states its length in bytes.
 */
#include "cob_writer.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace datagen {

namespace {

// Limits of the loader: vertex normals are tabled for 8192 vertices and face
// materials for 16384 faces.
constexpr size_t kMaxVertices = 8192;
constexpr size_t kMaxFaces = 16384;

// Rounding comes first so that the zero test sees what will be printed: -0.0000004 rounds to
// negative zero, which compares equal to 0.0 and is replaced by the positive one.
std::string Num(double v) {
    double r = std::round(v * 1e6) / 1e6;
    if (r == 0.0) r = 0.0;  // no "-0.000000"
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6f", r);
    return buf;
}

std::string Padded8(size_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08zu", v);
    return buf;
}

int Channel(int c) { return c < 0 ? 0 : (c > 255 ? 255 : c); }

// Plastic leaves the switch for the shared return, which also catches a value outside the enum, so
// the result is never null.
const char* ReflectanceName(Shade s) {
    switch (s) {
        case Shade::kConstant:
            return "constant";
        case Shade::kMatte:
            return "matte";
        case Shade::kPlastic:
            break;
    }
    return "plastic";
}

// Works from the inside out, since each header states the bytes after it: the shader block's size
// covers its own lines, the material's size also covers the shader block's header. The block takes
// id + 1, so callers must keep ids two apart.
std::string MaterialChunk(const Material& m, int number, int id, int parent) {
    std::string body;
    body += "mat# " + std::to_string(number) + "\n";
    body += "shader: phong  facet: auto32\n";
    body += "rgb " + Num(Channel(m.r) / 255.0) + "," + Num(Channel(m.g) / 255.0) + "," +
            Num(Channel(m.b) / 255.0) + "\n";
    body += "alpha 1  ka 0.1  ks 0.1  exp 0  ior 1\n";
    std::string shaders;
    shaders += "Shader class: color\n";
    if (m.texture.empty()) {
        shaders += "Shader name: \"plain color\" (plain)\n";
        shaders += "Number of parameters: 1\n";
        shaders += "colour: color (" + std::to_string(Channel(m.r)) + ", " +
                   std::to_string(Channel(m.g)) + ", " + std::to_string(Channel(m.b)) + ")\n";
    } else {
        shaders += "Shader name: \"texture map\" (texture map)\n";
        shaders += "Number of parameters: 5\n";
        shaders += "file name: string \"./data/texture/" + m.texture + "\"\n";
        shaders += "S repeat: float 1\n";
        shaders += "T repeat: float 1\n";
        shaders += "S offset: float 0\n";
        shaders += "T offset: float 0\n";
    }
    shaders += "Shader class: transparency\n";
    // Zero is still a filter, with the colour (0, 0, 0); only a negative value means none.
    if (m.filter < 0) {
        shaders += "Shader name: \"none\" (none)\n";
        shaders += "Number of parameters: 0\n";
    } else {
        const std::string g = std::to_string(Channel(m.filter));
        shaders += "Shader name: \"filter\" (filter)\n";
        shaders += "Number of parameters: 1\n";
        shaders += "colour: color (" + g + ", " + g + ", " + g + ")\n";
    }
    shaders += "Shader class: reflectance\n";
    shaders += std::string("Shader name: \"") + ReflectanceName(m.shade) + "\" (" +
               ReflectanceName(m.shade) + ")\n";
    shaders += "Number of parameters: 2\n";
    shaders += "ambient factor: float 0.1\n";
    shaders += "diffuse factor: float 0.9\n";
    shaders += "Shader class: displacement\n";
    shaders += "Shader name: \"none\" (none)\n";
    shaders += "Number of parameters: 0\n";
    const std::string shader_header = "ShBx V0.03 Id " + std::to_string(id + 1) + " Parent " +
                                      std::to_string(id) + " Size " + Padded8(shaders.size()) +
                                      "\n";
    body += shader_header + shaders;
    return "Mat1 V0.06 Id " + std::to_string(id) + " Parent " + std::to_string(parent) + " Size " +
           Padded8(body.size()) + "\n" + body;
}

}  // namespace

// Undoes what loading does to each axis, so no scale component may be zero. For a scene model with
// scale (1, 2, 5), world (10, 20, 30) is written as (6, -5, 20), and loading gives -(-5) * 2 = 10,
// 20 * 1 = 20 and 6 * 5 = 30 again.
Vec3 ToFileCoordinates(const LoadFrame& frame, Vec3 w) {
    const Vec3 s = frame.scale;
    if (frame.kind == LoadFrame::Kind::kSceneModel) return {w.z / s.z, -w.x / s.y, w.y / s.x};
    return {w.x / s.x, w.z / s.z, w.y / s.y};
}

double ToFileV(const LoadFrame& frame, double image_v) {
    return frame.kind == LoadFrame::Kind::kPlacedModel ? 1.0 - image_v : image_v;
}

bool WriteCob(const std::string& path, const Mesh& mesh, const LoadFrame& frame) {
    auto fail = [&](const char* why) {
        std::fprintf(stderr, "kestrel-datagen: %s: %s\n", path.c_str(), why);
        return false;
    };
    if (mesh.positions.size() > kMaxVertices) return fail("too many vertices");
    // Faces and texture vertices are also tied to the vertex count: 100 vertices allow 300 faces
    // and 900 texture vertices, one for each corner of those faces.
    if (mesh.faces.size() > kMaxFaces || mesh.faces.size() > 3 * mesh.positions.size()) {
        return fail("too many faces");
    }
    if (mesh.uvs.size() > 9 * mesh.positions.size()) return fail("too many texture vertices");

    // Materials in use, renumbered 0.. in order of first use; the loader
    // expects exactly these, and at most one texture per model.
    std::map<int, int> number_of;
    std::vector<int> used;
    std::string texture;
    for (const Face& f : mesh.faces) {
        for (int k = 0; k < 3; ++k) {
            if (f.v[k] < 0 || f.v[k] >= static_cast<int>(mesh.positions.size()) || f.t[k] < 0 ||
                f.t[k] >= static_cast<int>(mesh.uvs.size())) {
                return fail("face index out of range");
            }
        }
        if (f.material < 0 || f.material >= static_cast<int>(mesh.materials.size())) {
            return fail("face material out of range");
        }
        // emplace leaves a known material alone and reports false. Faces with materials 4, 2, 4
        // give 4 the number 0 and 2 the number 1, and used becomes {4, 2}, the way back from file
        // number to mesh index.
        if (number_of.emplace(f.material, static_cast<int>(used.size())).second) {
            used.push_back(f.material);
            const std::string& t = mesh.materials[f.material].texture;
            if (!t.empty()) {
                if (!texture.empty() && texture != t) return fail("more than one texture");
                texture = t;
            }
        }
    }

    std::string poly;
    poly += "Name " + mesh.name + "\n";
    poly += "center 0 0 0\n";
    poly += "x axis 1 0 0\n";
    poly += "y axis 0 1 0\n";
    poly += "z axis 0 0 1\n";
    poly += "Transform\n1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n";
    poly += "World Vertices " + std::to_string(mesh.positions.size()) + "\n";
    for (const Vec3& p : mesh.positions) {
        const Vec3 f = ToFileCoordinates(frame, p);
        poly += Num(f.x) + " " + Num(f.y) + " " + Num(f.z) + "\n";
    }
    poly += "Texture Vertices " + std::to_string(mesh.uvs.size()) + "\n";
    for (const Vec2& t : mesh.uvs) poly += Num(t.u) + " " + Num(ToFileV(frame, t.v)) + "\n";
    poly += "Faces " + std::to_string(mesh.faces.size()) + "\n";
    for (const Face& f : mesh.faces) {
        poly += "Face verts 3 flags 0 mat " + std::to_string(number_of[f.material]) + "\n";
        for (int k = 0; k < 3; ++k) {
            // Appended piece by piece: g++ 12 at -O3 warns (-Wrestrict) about the
            // overlap check inlined into "<" + std::string.
            poly += '<';
            poly += std::to_string(f.v[k]);
            poly += ',';
            poly += std::to_string(f.t[k]);
            poly += k < 2 ? "> " : ">\n";
        }
    }

    constexpr int kPolyId = 1000;
    std::string out = "Caligari V00.01ALH             \n";
    out += "PolH V0.08 Id " + std::to_string(kPolyId) + " Parent 0 Size " + Padded8(poly.size()) +
           "\n" + poly;
    // Ids run 1010, 1012, 1014 and so on; the odd ones between go to the shader blocks.
    for (size_t n = 0; n < used.size(); ++n) {
        out += MaterialChunk(mesh.materials[used[n]], static_cast<int>(n),
                             kPolyId + 10 + 2 * static_cast<int>(n), kPolyId);
    }
    out += "END  V1.00 Id 0 Parent 0 Size        0\n";

    // Binary mode keeps each newline one byte, as the chunk sizes count it.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail("cannot write");
    const bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose comes first in the condition so that the file is closed even after a short write, and
    // it can report an error that buffering had hidden.
    return std::fclose(file) == 0 && ok ? true : fail("write failed");
}

}  // namespace datagen
