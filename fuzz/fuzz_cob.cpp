// Model files through the text parser and the model loader: any input either
// loads into an object whose every index is in range and every number finite,
// or is refused with a reason, leaving the material table as it was. The same
// input also drives the parser's line reader and, when its first line is a
// pattern, the matcher on every following line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "assets/bitmap.h"
#include "assets/cob_loader.h"
#include "assets/load_report.h"
#include "assets/object.h"
#include "assets/text_parser.h"
#include "float_modes.h"
#include "in_memory_file.h"
#include "math/math3d.h"

namespace {

using fuzz::Check;

bool Finite(const Vector4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

bool TextureSound(const BitmapImage* t) {
    return t && t->buffer && t->bpp == 16 && t->width > 0 && t->height > 0 &&
           t->num_bytes == 2 * t->width * t->height;
}

void CheckObject(const Object3D& o) {
    Check(o.num_vertices >= 0 && o.num_polys >= 0, "negative counts");
    Check(o.num_polys <= 3 * o.num_vertices, "more faces than the storage holds");
    Check(o.num_vertices == 0 || (o.local_vertices && o.world_vertices), "vertex storage missing");
    Check(o.num_polys == 0 || o.polys, "face storage missing");
    Check(std::isfinite(o.mean_radius[0]) && std::isfinite(o.max_radius[0]), "radius not finite");
    Check(Finite(o.position), "position not finite");
    for (int32_t i = 0; i < o.num_vertices; ++i) {
        const Vertex& v = o.local_vertices[i];
        Check(Finite(v.position) && Finite(v.normal), "vertex not finite");
    }
    for (int32_t i = 0; i < o.num_tex_coords; ++i) {
        Check(std::isfinite(o.tex_coords[i].u) && std::isfinite(o.tex_coords[i].v),
              "texture coordinate not finite");
    }
    const bool mip = (o.attr & OBJECT_ATTR_MIPMAP) != 0;
    if (o.texture) {
        Check((o.attr & OBJECT_ATTR_TEXTURE) != 0, "texture without its bit");
        const BitmapImage* level0 = mip ? static_cast<BitmapImage**>(o.texture)[0]
                                        : static_cast<const BitmapImage*>(o.texture);
        Check(TextureSound(level0), "texture record unsound");
    }
    for (int32_t i = 0; i < o.num_polys; ++i) {
        const Poly& p = o.polys[i];
        Check(p.state == POLY_STATE_ACTIVE, "face not active");
        Check(p.vertices == o.local_vertices && p.tex_coords == o.tex_coords,
              "face storage pointers");
        for (int c = 0; c < 3; ++c) {
            Check(p.vertex_index[c] >= 0 && p.vertex_index[c] < o.num_vertices,
                  "vertex index out of range");
            // Texture coordinates are read only for textured faces.
            if (p.attr & POLY_ATTR_TEXTURE) {
                Check(p.tex_index[c] >= 0 && p.tex_index[c] < o.num_tex_coords,
                      "texture index out of range");
            }
        }
        Check(std::isfinite(p.normal_length), "normal length not finite");
        Check((p.color >> kPolyAlphaShift) <= 7, "alpha level above 7");
        if (p.attr & POLY_ATTR_TEXTURE)
            Check(p.texture == o.texture, "face texture is not the object's");
        if (p.attr & POLY_ATTR_MIPMAP) Check(mip, "mipmapped face on an object without a chain");
    }
}

// The loader hands textures and chains to the object for the program's
// lifetime; here each execution takes them back.
void FreeObject(Object3D* o) {
    ReleaseModelTexture(o);
    DestroyObject(o);
    UnloadBmpFile(&bmp_file);
}

// Every line through the reader with the given options; lines stay within
// their buffer and their recorded length.
void ReadAllLines(const char* path, uint32_t options) {
    TextParser parser;
    Check(parser.Open(path) == 1, "parser cannot open the input");
    while (const char* line = parser.ReadLine(options)) {
        Check(line == parser.line, "line outside the parser");
        Check(parser.length >= 0 && parser.length < kParserLineSize &&
                  static_cast<size_t>(parser.length) == std::strlen(parser.line),
              "line length");
    }
}

// First line a pattern: match it against each following line.
void MatchLines(const uint8_t* data, size_t size) {
    static char text[kParserLineSize * 2];
    const uint8_t* end = data + size;
    const uint8_t* nl = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
    if (!nl || static_cast<size_t>(nl - data) >= kParserLineSize) return;
    char pattern[kParserLineSize];
    std::memcpy(pattern, data, static_cast<size_t>(nl - data));
    pattern[nl - data] = '\0';
    TextParser parser;
    for (const uint8_t* p = nl + 1; p < end;) {
        const uint8_t* e =
            static_cast<const uint8_t*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!e) e = end;
        const size_t n = static_cast<size_t>(e - p) < sizeof text - 1 ? static_cast<size_t>(e - p)
                                                                      : sizeof text - 1;
        std::memcpy(text, p, n);
        text[n] = '\0';
        ReplaceChars(text, text, ",<>", ' ', 1);
        if (MatchPattern(&parser, text, pattern)) {
            Check(parser.num_strings >= 0 && parser.num_strings <= kParserMaxResults &&
                      parser.num_floats >= 0 && parser.num_floats <= kParserMaxResults &&
                      parser.num_ints >= 0 && parser.num_ints <= kParserMaxResults,
                  "result counts out of range");
            for (int k = 0; k < parser.num_strings; ++k) {
                Check(std::memchr(parser.strings[k], '\0', kParserStringSize) != nullptr,
                      "matched word not terminated");
            }
        }
        p = e + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    report_refusals_to_stderr = false;
    BuildTrigTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetInput(data, size);
    const char* path = fuzz::kInputPath;

    // The start-up's two flag sets, all flags and none; the size picks one.
    static constexpr uint32_t kFlagSets[4] = {0x610, 0x708, 0xFFF, 0x000};
    const uint32_t flags = kFlagSets[size % 4];
    const int32_t mipmap = static_cast<int32_t>((size / 4) % 2);

    num_materials = static_cast<uint32_t>((size / 8) % 3);  // a table already partly used
    const uint32_t materials_before = num_materials;
    ClearLoadRefusal();
    static Object3D object;
    const Vector4 scale{1000.0f, 1000.0f, 1000.0f, 1.0f};
    const Vector4 position{0.0f, 2000.0f, 0.0f, 1.0f};
    const Vector4 rotation{0.0f, 0.0f, 0.0f, 1.0f};
    // The demo's float mode for every other input: there numbers beyond the
    // float range become the largest float rather than infinities.
    const fuzz::FloatModeOfInput mode(data, size);
    const int loaded = LoadCobObject(&object, path, &scale, &position, &rotation, flags, mipmap);
    if (loaded == 1) {
        CheckObject(object);
        Check(num_materials >= materials_before && num_materials <= MAX_MATERIALS,
              "material count out of range");
    } else {
        Check(loaded == 0, "result neither 1 nor 0");
        Check(last_load_refusal[0] != '\0', "refusal without a reason");
        Check(num_materials == materials_before, "refused load changed the material table");
    }
    FreeObject(&object);

    // One input in four also goes through the line reader alone, with the
    // options the loader never uses.
    if (size % 4 == 3) {
        const uint32_t options = static_cast<uint32_t>(size / 4) &
                                 (PARSER_SKIP_BLANK | PARSER_TRIM | PARSER_STRIP_COMMENTS);
        ReadAllLines(path, options);
    }
    if (size > 0 && data[0] == '[') MatchLines(data, size);
    return 0;
}
