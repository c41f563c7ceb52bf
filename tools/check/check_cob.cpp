// Models: vertices, faces, the materials the faces use and the texture.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/bitmap.h"
#include "assets/cob_loader.h"
#include "assets/load_report.h"
#include "assets/object.h"
#include "file_kinds.h"
#include "math/math3d.h"

namespace {

const char* ShadeName(uint32_t attr) {
    if (attr & MATERIAL_ATTR_SHADE_CONSTANT) return "constant";
    if (attr & MATERIAL_ATTR_SHADE_FLAT) return "flat";
    if (attr & MATERIAL_ATTR_SHADE_GOURAUD) return "gouraud";
    if (attr & MATERIAL_ATTR_SHADE_PHONG) return "phong";
    return "flat";
}

// The engine keeps its models for good; the checker frees each one after looking.
void ReleaseModel(Object3D* object) {
    ReleaseModelTexture(object);
    DestroyObject(object);
}

}  // namespace

bool CheckCobFile(const std::string& path, const CheckOptions& /*options*/, std::string* summary) {
    // Each file is checked as the first model of a fresh material table.
    std::memset(materials, 0, sizeof materials);
    num_materials = 0;
    ClearLoadRefusal();

    Object3D object{};
    if (!LoadCobObject(&object, path.c_str(), nullptr, nullptr, nullptr, 0, 0)) {
        *summary = last_load_refusal;
        ReleaseModel(&object);
        return false;
    }
    // The refusal left behind by a successful model load is its texture's.
    const std::string texture_refusal = last_load_refusal;

    char text[256];
    std::snprintf(text, sizeof text, "%d vertices, %d faces, %u materials", object.num_vertices,
                  object.num_polys, num_materials);
    std::string out = text;
    // The table was empty: the entries the loader filled are the file's material
    // numbers, each with exactly one shade bit.
    const Material* texture_material = nullptr;
    std::string list;
    for (int32_t m = 0; m < MAX_MATERIALS; ++m) {
        if (materials[m].attr == 0) continue;
        const Material& e = materials[m];
        std::snprintf(text, sizeof text, "%s%d %s", list.empty() ? "" : ", ", m, ShadeName(e.attr));
        list += text;
        if (e.attr & MATERIAL_ATTR_TRANSPARENT) {
            std::snprintf(text, sizeof text, " alpha %u", static_cast<unsigned>(e.alpha_level));
            list += text;
        }
        if (e.attr & MATERIAL_ATTR_TEXTURE) {
            list += " textured";
            if (!texture_material) texture_material = &e;
        }
    }
    if (!list.empty()) out += " (" + list + ")";

    bool ok = true;
    if (object.texture) {
        const BitmapImage* t = (object.attr & OBJECT_ATTR_MIPMAP)
                                   ? static_cast<BitmapImage**>(object.texture)[0]
                                   : static_cast<const BitmapImage*>(object.texture);
        std::snprintf(text, sizeof text, ", texture %s %d x %d",
                      texture_material ? texture_material->texture_file : "?", t->width, t->height);
        out += text;
    } else if (texture_material) {
        out += ", " + texture_refusal;
        ok = false;
    } else {
        out += ", no texture";
    }
    *summary = out;
    ReleaseModel(&object);
    return ok;
}
