/*
 * Loads a model from a text COB file into an Object3D, together with its materials and its one
 * texture. LoadCobObject prepares the object and a CobLoad, and LoadCob then walks the file
 * forward once: axes, transform, vertices, texture vertices, faces, materials. Materials come
 * after the faces that use them, so each face's material number waits in the CobLoad until the
 * polygons can be given colour and shading. New materials are written behind the num_materials
 * entries already in the shared table, and count as added once the faces are set up. A fault in
 * the model refuses the whole load with one reported line, while a texture that cannot be loaded
 * just leaves the model untextured.
 */
#include "assets/cob_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "assets/bitmap.h"
#include "assets/data_file.h"
#include "assets/load_report.h"
#include "assets/text_parser.h"
#include "core/data_path.h"
#include "display/display.h"

namespace {

constexpr uint32_t kReadOptions = PARSER_SKIP_BLANK | PARSER_TRIM;
// Brightness factor BuildMipChain applies to each level. Being close to 1, it often vanishes in
// rounding: a flat red of 20 becomes 20.2 + 0.5 and is cut back to 20.
constexpr float kMipGamma = 1.01f;

constexpr uint32_t kShadeBits = MATERIAL_ATTR_SHADE_CONSTANT | MATERIAL_ATTR_SHADE_FLAT |
                                MATERIAL_ATTR_SHADE_GOURAUD | MATERIAL_ATTR_SHADE_PHONG;

// One load: the parser on the file and what the faces need from the materials.
struct CobLoad {
    TextParser parser;
    const char* path = nullptr;
    Object3D* object = nullptr;
    uint32_t flags = 0;
    char original[kParserLineSize] = {};  // the current line before character replacement
    bool material_used[MAX_MATERIALS] = {};
    // Holds the file's material numbers by face. The table entry is num_materials plus this
    // number, which is right just until LoadCob raises num_materials.
    uint8_t face_material[kMaxCobFaces] = {};
    // The count given in the file; object->num_tex_coords is the room allocated and may be larger.
    int32_t num_tex_vertices = 0;
    bool texture_tried = false;  // the first texture-mapped material was met
    int32_t nonfinite_line = 0;  // first line whose matched numbers were not finite, 0 if none
    long file_size = 0;          // bytes
};

// Returns 0, which also serves as false, so int and bool functions alike can end with "return
// Refuse(...)". The parser is reset here, so nothing may be read from the file afterwards. Longer
// reasons are cut to the buffer.
__attribute__((format(printf, 2, 3))) int Refuse(CobLoad& load, const char* format, ...) {
    char reason[kLoadRefusalSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(reason, sizeof reason, format, args);
    va_end(args);
    ReportLoadRefusal(load.path, "%s", reason);
    load.parser.Reset();
    return 0;
}

// Reads the next line, replacing the characters of set (if any) by blanks.
bool NextLine(CobLoad& load, const char* set) {
    char* line = load.parser.ReadLine(kReadOptions);
    if (!line) return false;
    // Copied before the replacement, because ReadMaterial needs the quotes to find where a file
    // name with blanks begins and ends.
    std::memcpy(load.original, line, sizeof load.original);
    if (set) ReplaceChars(line, line, set, ' ', 1);
    return true;
}

// A match leaves its numbers and words in the parser, where the next successful match overwrites
// them. Callers therefore copy a count such as p.ints[0] to a local before they read on.
bool Match(CobLoad& load, const char* pattern) {
    TextParser& p = load.parser;
    if (MatchPattern(&p, p.line, pattern) == 0) return false;
    // A number beyond the float range ("1e39") reads as an infinity; such a
    // file is refused once it has been read (see CheckFinite).
    for (int32_t k = 0; k < p.num_floats && load.nonfinite_line == 0; ++k) {
        if (!IsInFloatRange(p.floats[k])) load.nonfinite_line = p.num_lines;
    }
    return true;
}

// Reads lines until one matches; false at the end of the file.
bool SkipTo(CobLoad& load, const char* pattern, const char* set = nullptr) {
    // Lines that do not match are consumed and lost, so sections are found in file order alone.
    // One that stands too early is passed over, and the search for it runs to the end of the file.
    while (NextLine(load, set)) {
        if (Match(load, pattern)) return true;
    }
    return false;
}

// One more line matched without looking at the result: when it does not match,
// the values of the last successful match stay.
bool NextLineMatch(CobLoad& load, const char* pattern) {
    if (!NextLine(load, nullptr)) return false;
    Match(load, pattern);
    return true;
}

// The header line of the format carries a version "Vdd.dd" followed by 'A'
// for text or 'B' for binary data.
bool IsBinaryHeader(const char* line) {
    const char* v = std::strchr(line, ' ');
    if (!v) return false;
    while (*v == ' ') ++v;
    // In "V00.01B" the dot is character 3 and the letter character 6. The length test comes first
    // so that v[6] lies inside the string.
    return v[0] == 'V' && std::strlen(v) >= 7 && v[3] == '.' && v[6] == 'B';
}

// Reports a texture that was not loaded, naming the model and the texture file.
void RefuseTexture(const CobLoad& load, const char* texture_file, const std::string& path,
                   const char* reason) {
    ReportLoadRefusal(load.path, "texture \"%s\" not loaded from %s: %s; model left untextured",
                      texture_file, path.c_str(), reason);
}

// Returns nothing because the load goes on either way; failure shows as object->texture staying
// null. On success the object owns the texture, and ReleaseModelTexture frees it.
void LoadTexture(CobLoad& load, const char* texture_file) {
    Object3D* object = load.object;
    char name[kMaxTextureFileName];
    // Directories stored in the model are dropped, so "maps\wall.bmp" is looked for as wall.bmp in
    // the texture directory. A path that ends in a separator leaves an empty name.
    if (!ExtractFileName(texture_file, name) || !name[0]) {
        ReportLoadRefusal(load.path,
                          "texture file name \"%s\" names no file; model left untextured",
                          texture_file);
        return;
    }
    const std::string path = DataPath((std::string(kTextureDir) + name).c_str());
    // The image loader's own refusal goes into this model's one line.
    if (!LoadKeepingRefusal([&] { return LoadBmpFile(&bmp_file, path.c_str()); })) {
        const std::string reason = last_load_refusal;
        RefuseTexture(load, texture_file, path, reason.c_str());
        return;
    }
    // 8-bit textures reach the rasterizers as 16-bit texels, through their palette.
    if (bmp_file.info_header.bit_count == 8 && !ExpandBmpPalette(&bmp_file)) {
        RefuseTexture(load, texture_file, path, "out of memory converting its palette");
        UnloadBmpFile(&bmp_file);
        return;
    }
    // Zeroed, so the cleanup below can free the buffer pointer even if no pixels were allocated.
    auto* texture = static_cast<BitmapImage*>(std::calloc(1, sizeof(BitmapImage)));
    if (!texture ||
        !CreateBitmap(texture, 0, 0, bmp_file.info_header.width, bmp_file.info_header.height, 16) ||
        !CopyBmpToBitmap16(texture, &bmp_file, 0, 0, 1)) {
        if (texture) std::free(texture->buffer);
        std::free(texture);
        RefuseTexture(load, texture_file, path, "out of memory");
        UnloadBmpFile(&bmp_file);
        return;
    }
    // The bitmap has its own copy by now, and the staging record is shared by the whole process,
    // so its pixels are released at once.
    UnloadBmpFile(&bmp_file);
    object->texture = texture;
    object->attr |= OBJECT_ATTR_TEXTURE;
}

// The shader name on the current line ("Shader name: x"), after the quotes were
// replaced: strings entry 2.
const char* ShaderName(const CobLoad& load) { return load.parser.strings[2]; }

// Reads one material block in fixed order: number, colour, alpha line, then the colour,
// transparency and reflectance shaders. The entry lies beyond num_materials, so a load refused
// halfway leaves it uncounted.
int ReadMaterial(CobLoad& load) {
    TextParser& p = load.parser;
    if (!SkipTo(load, "['mat#'] [i]"))
        return Refuse(load, "file ends before a material (\"mat#\")");
    const int32_t m = p.ints[0];
    // Checked here although LoadCob has checked the numbers used by faces, because the number in
    // the block itself may be a different one. The sum is 64-bit so that a huge number cannot
    // wrap.
    if (m < 0 || static_cast<int64_t>(num_materials) + m >= MAX_MATERIALS) {
        return Refuse(load, "material number %d does not fit the material table (%u of %d in use)",
                      m, num_materials, MAX_MATERIALS);
    }
    Material& e = materials[num_materials + static_cast<uint32_t>(m)];
    // Clears what a refused load may have left in this entry. It also makes "no texture, no
    // transparency, empty file name" the state that the branches below start from.
    std::memset(&e, 0, sizeof e);

    if (!SkipTo(load, "['rgb'] [f] [f] [f]", ",")) {
        return Refuse(load, "file ends before material %d's \"rgb\" line", m);
    }
    uint8_t* channel[3] = {&e.r, &e.g, &e.b};
    for (int c = 0; c < 3; ++c) {
        // Limits to 0..1, then scales and rounds: 0.5 gives 127.5 + 0.5 = 128. The limits keep the
        // result inside a byte.
        int32_t value =
            static_cast<int32_t>(std::min(std::max(p.floats[c], 0.0f), 1.0f) * 255.0f + 0.5f);
        *channel[c] = static_cast<uint8_t>(value);
    }
    // The line must be there, but its numbers are not used; transparency comes from the
    // transparency shader further down.
    if (!SkipTo(load, "['alpha'] [f] ['ka'] [f] ['ks'] [f] ['exp'] [f]")) {
        return Refuse(load, "file ends before material %d's \"alpha\" line", m);
    }

    if (!SkipTo(load, "['Shader'] ['class:'] ['color']")) {
        return Refuse(load, "file ends before material %d's colour shader", m);
    }
    // Passes over lines until a shader name is "plain color" or "texture map". Other shader names
    // are skipped like any other line, so a file with neither ends in a refusal.
    for (;;) {
        if (!NextLine(load, "\""))
            return Refuse(load, "file ends inside material %d's colour shader", m);
        if (Match(load, "['Shader'] ['name:'] ['plain'] ['color']")) break;
        if (!Match(load, "['Shader'] ['name:'] ['texture'] ['map']")) continue;
        e.attr |= MATERIAL_ATTR_TEXTURE;
        if (!SkipTo(load, "['file'] ['name:'] ['string']", "\"")) {
            return Refuse(load, "file ends before material %d's texture file name", m);
        }
        // The model's one texture is the first texture-mapped material's: when
        // that one cannot be loaded the model stays untextured, and the files
        // of later materials are recorded, never loaded.
        const bool first = !load.texture_tried;
        load.texture_tried = true;
        // The path is what stood between the quotes.
        const char* open = std::strchr(load.original, '"');
        const char* close = open ? std::strchr(open + 1, '"') : nullptr;
        // For "wall.bmp" in quotes the closing quote stands 9 characters after the opening one,
        // which gives a length of 8. The test below is >= because the terminator needs a place as
        // well.
        const size_t length = close ? static_cast<size_t>(close - open - 1) : 0;
        if (!close || length >= sizeof e.texture_file) {
            if (first) {
                ReportLoadRefusal(
                    load.path,
                    close ? "texture file name longer than %d characters; model left untextured"
                          : "texture file name without its quotes; model left untextured",
                    kMaxTextureFileName - 1);
            }
        } else {
            std::memcpy(e.texture_file, open + 1, length);
            e.texture_file[length] = '\0';
            if (first) LoadTexture(load, e.texture_file);
        }
        break;
    }

    if (!SkipTo(load, "['Shader'] ['class:'] ['transparency']")) {
        return Refuse(load, "file ends before material %d's transparency shader", m);
    }
    if (!SkipTo(load, "['Shader'] ['name:'] [s>0]", "\"")) {
        return Refuse(load, "file ends before material %d's transparency shader name", m);
    }
    // A name other than "none" or "filter" falls through both branches and leaves the material
    // opaque, as the cleared entry was.
    if (std::strcmp(ShaderName(load), "none") == 0) {
        e.attr &= ~MATERIAL_ATTR_TRANSPARENT;
        e.alpha_level = 0;
    } else if (std::strcmp(ShaderName(load), "filter") == 0) {
        e.attr |= MATERIAL_ATTR_TRANSPARENT;
        if (!SkipTo(load, "['colour'] ['color'] [i] [i] [i]", ":(,)")) {
            return Refuse(load, "file ends before material %d's filter colour", m);
        }
        // The largest channel sets the level, so hue is ignored: a filter colour of 100, 40, 0
        // gives 2.745 + 0.5, cut to level 3.
        const int32_t top = std::max(p.ints[0], std::max(p.ints[1], p.ints[2]));
        // 0.02745098 is 7/255: the brightest channel gives the level 0..7.
        const int32_t level = static_cast<int32_t>(static_cast<float>(top) * 0.02745098f + 0.5f);
        // The file's integers are not range-checked, so the level is limited before it is narrowed
        // to a byte.
        e.alpha_level = static_cast<uint8_t>(std::min(std::max(level, 0), 7));
    }

    if (!SkipTo(load, "['Shader'] ['class:'] ['reflectance']")) {
        return Refuse(load, "file ends before material %d's reflectance shader", m);
    }
    if (!SkipTo(load, "['Shader'] ['name:'] [s>0]", "\"")) {
        return Refuse(load, "file ends before material %d's reflectance shader name", m);
    }
    const char* shade = ShaderName(load);
    // Flat is also the result for shader names not listed here.
    uint32_t mode = MATERIAL_ATTR_SHADE_FLAT;
    if (std::strcmp(shade, "constant") == 0) {
        mode = MATERIAL_ATTR_SHADE_CONSTANT;
    } else if (std::strcmp(shade, "matte") == 0) {
        mode = MATERIAL_ATTR_SHADE_FLAT;
    } else if (std::strcmp(shade, "plastic") == 0) {
        mode = MATERIAL_ATTR_SHADE_GOURAUD;
    } else if (std::strcmp(shade, "phong") == 0) {
        mode = MATERIAL_ATTR_SHADE_PHONG;
    }
    // The four shading bits are cleared together first, so that the material ends up with one
    // mode.
    e.attr = (e.attr & ~kShadeBits) | mode;
    return 1;
}

// Every number that reaches the engine must lie inside the float range:
// numbers read as infinities, and coordinates that scaling or the file's
// matrices carry beyond the range (to an infinity, or to the largest float when
// rounding toward zero), refuse the file.
bool CheckFinite(CobLoad& load) {
    // Has to run after the normals and lengths are computed, since it tests those results along
    // with the positions. Non-finite input is looked at first because its line number tells more
    // than the vertex it ended up in.
    const Object3D* o = load.object;
    if (load.nonfinite_line != 0) {
        return Refuse(load, "line %d: number outside the float range", load.nonfinite_line);
    }
    for (int32_t i = 0; i < o->num_vertices; ++i) {
        const Vertex& v = o->local_vertices[i];
        if (!IsInFloatRange(v.position.x) || !IsInFloatRange(v.position.y) ||
            !IsInFloatRange(v.position.z) || !IsInFloatRange(v.normal.x) ||
            !IsInFloatRange(v.normal.y) || !IsInFloatRange(v.normal.z)) {
            return Refuse(load,
                          "vertex %d lies outside the float range once transformed and scaled", i);
        }
    }
    if (!IsInFloatRange(o->mean_radius[0]) || !IsInFloatRange(o->max_radius[0])) {
        return Refuse(load, "model radius outside the float range");
    }
    for (int32_t i = 0; i < o->num_polys; ++i) {
        if (!IsInFloatRange(o->polys[i].normal_length)) {
            return Refuse(load, "face %d is too large for float arithmetic", i);
        }
    }
    for (int32_t i = 0; i < load.num_tex_vertices; ++i) {
        if (!IsInFloatRange(o->tex_coords[i].u) || !IsInFloatRange(o->tex_coords[i].v)) {
            return Refuse(load, "texture vertex %d lies outside the float range once scaled", i);
        }
    }
    return true;
}

// Texture indices are read through only on faces of texture-mapped materials;
// the other faces keep theirs as written, whatever they are.
bool CheckTextureIndices(CobLoad& load) {
    const Object3D* o = load.object;
    for (int32_t i = 0; i < o->num_polys; ++i) {
        // Needs the materials to have been read and num_materials not yet raised. It goes by the
        // material's attribute, so a wrong index is refused even if the bitmap itself could not be
        // loaded.
        if (!(materials[num_materials + load.face_material[i]].attr & MATERIAL_ATTR_TEXTURE))
            continue;
        for (int32_t index : o->polys[i].tex_index) {
            if (index < 0 || index >= load.num_tex_vertices) {
                return Refuse(load,
                              "face %d: texture vertex index %d outside the %d texture vertices", i,
                              index, load.num_tex_vertices);
            }
        }
    }
    return true;
}

void TransformVertex(const CobLoad& load, const Matrix4x4& axes, const Matrix4x4& transform,
                     const Vector4* scale, Vector4* p) {
    const uint32_t flags = load.flags;
    // The order is part of the meaning of the flags. With INVERT_Z and SWAP_YZ, (1, 2, 3) becomes
    // (1, 2, -3) and then (1, -3, 2); swapping first would give (1, 3, -2).
    if (flags & COB_FLAG_LOCAL_AXES) VectorTransform(p, &axes, p);
    if (flags & COB_FLAG_TRANSFORM) VectorTransform(p, &transform, p);
    if (flags & COB_FLAG_INVERT_X) p->x = -p->x;
    if (flags & COB_FLAG_INVERT_Y) p->y = -p->y;
    if (flags & COB_FLAG_INVERT_Z) p->z = -p->z;
    if (flags & COB_FLAG_SWAP_YZ) std::swap(p->y, p->z);
    if (flags & COB_FLAG_SWAP_XZ) std::swap(p->x, p->z);
    if (flags & COB_FLAG_SWAP_XY) std::swap(p->x, p->y);
    // Applied last, so the factors belong to the axes after swapping: with SWAP_YZ, scale->y
    // stretches what was the file's z.
    if (scale) {
        p->x *= scale->x;
        p->y *= scale->y;
        p->z *= scale->z;
    }
}

int ReadFaces(CobLoad& load) {
    TextParser& p = load.parser;
    Object3D* object = load.object;
    if (!SkipTo(load, "['Faces'] [i]")) return Refuse(load, "file ends before \"Faces\"");
    const int32_t count = p.ints[0];
    // Until here num_polys is the room InitObject was asked for, three faces per vertex. The limit
    // kMaxCobFaces protects the face_material table, which has a fixed size.
    if (count < 0 || count > kMaxCobFaces || count > object->num_polys) {
        return Refuse(load, "face count %d outside 0 to %d (at most %d faces, 3 per vertex)", count,
                      std::min(kMaxCobFaces, object->num_polys), kMaxCobFaces);
    }
    // From now on num_polys is the real count, which the later loops over the faces run to.
    object->num_polys = count;
    for (int32_t f = 0; f < count; ++f) {
        if (!SkipTo(load, "['Face'] ['verts'] [i] ['flags'] [i] ['mat'] [i]")) {
            return Refuse(load, "file ends after %d of %d faces", f, count);
        }
        const int32_t corners = p.ints[0];
        const int32_t mat = p.ints[2];
        if (corners != 3)
            return Refuse(load, "face %d has %d vertices; only triangles load", f, corners);
        // Keeps the number inside material_used. Whether it also fits behind the materials already
        // loaded is checked in LoadCob once the faces are read.
        if (mat < 0 || mat >= MAX_MATERIALS) {
            return Refuse(load, "face %d uses material number %d outside 0 to %d", f, mat,
                          MAX_MATERIALS - 1);
        }
        load.face_material[f] = static_cast<uint8_t>(mat);
        load.material_used[mat] = true;

        // Turning the punctuation into blanks makes "<0,5> <1,6> <2,7>" six plain integers, with
        // vertex indices at even places and texture indices at odd ones.
        if (!NextLine(load, ",<>")) return Refuse(load, "file ends inside face %d", f);
        if (!Match(load, "[i] [i] [i] [i] [i] [i]")) {
            return Refuse(load, "face %d: corner line does not hold three <vertex,texture> pairs",
                          f);
        }
        const int32_t* v = p.ints;
        for (int c = 0; c < 3; ++c) {
            // Checked now because the radius, normal and length code reads through these indices.
            // Texture indices wait for CheckTextureIndices, as the materials that decide whether
            // they matter come later.
            if (v[2 * c] < 0 || v[2 * c] >= object->num_vertices) {
                return Refuse(load, "face %d: vertex index %d outside 0 to %d", f, v[2 * c],
                              object->num_vertices - 1);
            }
        }
        Poly& poly = object->polys[f];
        const bool reverse = (load.flags & COB_FLAG_INVERT_WINDING) != 0;
        for (int c = 0; c < 3; ++c) {
            // Reversing turns the corners around with their texture indices still attached: the
            // line above is stored as vertices 2, 1, 0 with texture vertices 7, 6, 5.
            const int k = reverse ? 2 - c : c;
            poly.vertex_index[c] = v[2 * k];
            poly.tex_index[c] = v[2 * k + 1];
        }
        // Each polygon points into the object's own arrays, so these must stay where they are for
        // as long as the polygons are in use.
        poly.vertices = object->local_vertices;
        poly.tex_coords = object->tex_coords;
        poly.state = POLY_STATE_ACTIVE;
    }
    return 1;
}

int LoadCob(CobLoad& load, const Vector4* scale, int32_t mipmap) {
    TextParser& p = load.parser;
    Object3D* object = load.object;
    // This and the failed open report directly instead of through Refuse, as the parser has no
    // open file to give up yet.
    if (const char* problem = DataFileProblem(load.path)) {
        ReportLoadRefusal(load.path, "%s", problem);
        return 0;
    }
    if (!p.Open(load.path)) {
        ReportLoadRefusal(load.path, "%s", kCannotOpenFile);
        return 0;
    }
    // The size is needed for the vertex count check below. The position must be back at the start
    // before the first line is read.
    if (std::fseek(p.file, 0, SEEK_END) != 0 || (load.file_size = std::ftell(p.file)) < 0 ||
        std::fseek(p.file, 0, SEEK_SET) != 0) {
        return Refuse(load, "cannot read file");
    }
    if (!NextLine(load, nullptr)) return Refuse(load, "empty file");
    if (IsBinaryHeader(p.line))
        return Refuse(load, "binary model file; only the text format loads");
    // The first line has already been taken for the header test, so it is tried for "Name" before
    // moving on; SkipTo alone would miss it there.
    if (!Match(load, "['Name'] [s>0]") && !SkipTo(load, "['Name'] [s>0]")) {
        return Refuse(load, "file ends before \"Name\"");
    }

    Matrix4x4 axes = kIdentityMatrix;
    Matrix4x4 transform = kIdentityMatrix;
    if (!SkipTo(load, "['center'] [f] [f] [f]")) return Refuse(load, "file ends before \"center\"");
    // Stored at once, because the axis lines matched next put their own numbers into p.floats. The
    // axes fill rows 0 to 2 and leave this row alone.
    axes.at(3, 0) = -p.floats[0];
    axes.at(3, 1) = -p.floats[1];
    axes.at(3, 2) = -p.floats[2];
    const char* axis_patterns[3] = {"['x'] ['axis'] [f] [f] [f]", "['y'] ['axis'] [f] [f] [f]",
                                    "['z'] ['axis'] [f] [f] [f]"};
    for (int a = 0; a < 3; ++a) {
        if (!NextLineMatch(load, axis_patterns[a]))
            return Refuse(load, "file ends inside the axes");
        for (int r = 0; r < 3; ++r) axes.at(r, a) = p.floats[r];
    }
    if (!SkipTo(load, "['Transform']")) return Refuse(load, "file ends before \"Transform\"");
    for (int c = 0; c < 3; ++c) {
        // A file row becomes a matrix column; its fourth number (translation) is not used.
        if (!NextLineMatch(load, "[f] [f] [f]"))
            return Refuse(load, "file ends inside \"Transform\"");
        for (int r = 0; r < 3; ++r) transform.at(r, c) = p.floats[r];
    }

    if (!SkipTo(load, "['World'] ['Vertices'] [i]"))
        return Refuse(load, "file ends before \"World Vertices\"");
    const int32_t n = p.ints[0];
    if (n < 0 || n > kMaxCobVertices) {
        return Refuse(load, "vertex count %d outside 0 to %d", n, kMaxCobVertices);
    }
    // Each vertex takes a line of at least five characters ("0 0 0"): a count
    // the file cannot hold is refused before the storage for it is taken.
    if (n > load.file_size / 5) {
        return Refuse(load, "vertex count %d is more than a file of %ld bytes can hold", n,
                      load.file_size);
    }
    object->num_vertices = n;
    // The face count is not known yet, so room is taken for three faces per vertex, and ReadFaces
    // refuses a file with more.
    if (!InitObject(object, n, 3 * n, 1, 0))
        return Refuse(load, "out of memory for %d vertices", n);
    for (int32_t i = 0; i < n; ++i) {
        if (!SkipTo(load, "[f] [f] [f]"))
            return Refuse(load, "file ends after %d of %d vertices", i, n);
        Vertex& vertex = object->local_vertices[i];
        // The fourth component is 1 so that the translation in row 3 of the axes matrix takes
        // effect.
        vertex.position = {p.floats[0], p.floats[1], p.floats[2], 1.0f};
        TransformVertex(load, axes, transform, scale, &vertex.position);
        vertex.attr |= VERTEX_ATTR_POINT;
    }
    // Uses the final positions, after transform and scale. An overflow here is caught later by
    // CheckFinite.
    ComputeObjectRadius(object);

    if (!SkipTo(load, "['Texture'] ['Vertices'] [i]"))
        return Refuse(load, "file ends before \"Texture Vertices\"");
    const int32_t t = p.ints[0];
    if (t < 0 || t > object->num_tex_coords) {
        return Refuse(load, "texture vertex count %d outside 0 to %d (9 per vertex)", t,
                      object->num_tex_coords);
    }
    load.num_tex_vertices = t;
    for (int32_t i = 0; i < t; ++i) {
        if (!SkipTo(load, "[f] [f]"))
            return Refuse(load, "file ends after %d of %d texture vertices", i, t);
        // Kept as the file has them for now; the scale to texels depends on the texture, which is
        // loaded with the materials further down.
        object->tex_coords[i] = {p.floats[0], p.floats[1]};
    }

    if (!ReadFaces(load)) return 0;

    uint32_t distinct = 0;
    for (int m = 0; m < MAX_MATERIALS; ++m) {
        if (!load.material_used[m]) continue;
        ++distinct;
        // Tested for each number in use before material blocks are read, so the table lookups by
        // face below stay inside the table.
        if (num_materials + static_cast<uint32_t>(m) >= MAX_MATERIALS) {
            return Refuse(load,
                          "material number %d does not fit the material table (%u of %d in use)", m,
                          num_materials, MAX_MATERIALS);
        }
    }
    for (uint32_t k = 0; k < distinct; ++k) {
        if (!ReadMaterial(load)) return 0;
    }
    if (!CheckTextureIndices(load)) return 0;

    bool mipmapped = false;
    // A chain that cannot be built is no reason to refuse: the model keeps its single bitmap and
    // is drawn without mip levels.
    if (mipmap != 0 && object->texture) {
        BitmapImage** chain = nullptr;
        if (BuildMipChain(static_cast<BitmapImage*>(object->texture), &chain, kMipGamma) > 0) {
            // The pointer now means an array of levels instead of one bitmap. OBJECT_ATTR_MIPMAP
            // is what tells ReleaseModelTexture which of the two it holds, so both have to change
            // together.
            object->texture = chain;
            object->attr |= OBJECT_ATTR_MIPMAP;
            mipmapped = true;
        }
    }

    for (int32_t i = 0; i < object->num_polys; ++i) {
        Poly& poly = object->polys[i];
        const Material& e = materials[num_materials + load.face_material[i]];
        const bool textured = (e.attr & MATERIAL_ATTR_TEXTURE) != 0;
        if (display_state.display_bpp == 16) {
            poly.attr |= POLY_ATTR_RGB16;
            // Decided by the material and not by a loaded bitmap, so a face whose texture was
            // refused comes out white.
            poly.color = textured ? PackRgb(255, 255, 255) : PackRgb(e.r, e.g, e.b);
        }
        bool normals = false;
        const bool flat = (e.attr & MATERIAL_ATTR_SHADE_FLAT) != 0;  // ahead of Gouraud and Phong
        if (e.attr & MATERIAL_ATTR_SHADE_CONSTANT) {
            poly.attr |= POLY_ATTR_SHADE_CONSTANT;
        } else if (!flat && (e.attr & MATERIAL_ATTR_SHADE_GOURAUD)) {
            poly.attr |= POLY_ATTR_SHADE_GOURAUD;
            normals = true;
            for (int32_t index : poly.vertex_index) {
                // A refusal at this point needs no undoing in the material table, since
                // num_materials is raised after this loop.
                if (index >= kMaxNormalVertices) {
                    return Refuse(
                        load,
                        "smooth-shaded face %d uses vertex %d; vertex normals cover the first %d",
                        i, index, kMaxNormalVertices);
                }
            }
        } else if (!flat && (e.attr & MATERIAL_ATTR_SHADE_PHONG)) {
            poly.attr |= POLY_ATTR_SHADE_PHONG;
            normals = true;
        } else {
            poly.attr |= POLY_ATTR_SHADE_FLAT;  // when asked for, and by default
        }
        if (normals) {
            // Marks gather on shared vertices: one smooth face is enough to mark a vertex that
            // flat faces use as well.
            for (int32_t index : poly.vertex_index)
                object->local_vertices[index].attr |= VERTEX_ATTR_NORMAL;
        }
        // Both are required: the material may ask for a texture that was not loaded, and the other
        // materials of a textured model stay plain.
        if (textured && object->texture) {
            poly.attr |= POLY_ATTR_TEXTURE;
            poly.texture = object->texture;
            if (mipmapped) poly.attr |= POLY_ATTR_MIPMAP;
            for (int32_t index : poly.vertex_index)
                object->local_vertices[index].attr |= VERTEX_ATTR_TEXCOORD;
        }
        if (e.attr & MATERIAL_ATTR_TRANSPARENT) {
            // Added on top of the packed colour, which works as long as the bits from
            // kPolyAlphaShift up are still zero. The colour must therefore be set first, and the
            // level added once.
            poly.color += static_cast<uint32_t>(e.alpha_level) << kPolyAlphaShift;
            poly.attr |= POLY_ATTR_TRANSPARENT;
        }
    }
    // The new materials count from here on, and face_material can no longer be resolved through
    // num_materials. A refusal after this line has to take the number back.
    num_materials += distinct;

    if (object->texture) {
        const BitmapImage* level0 = mipmapped ? static_cast<BitmapImage**>(object->texture)[0]
                                              : static_cast<const BitmapImage*>(object->texture);
        // Both axes scale by the width: textures are square.
        const float s = static_cast<float>(level0->width - 1);
        // With a 64-pixel texture s is 63, so v = 0.25 becomes 15.75, or 47.25 with INVERT_V.
        // Swapping comes last, so the invert flags refer to the file's own u and v. Without a
        // texture the coordinates keep the file's units.
        for (int32_t i = 0; i < t; ++i) {
            TexCoord& tc = object->tex_coords[i];
            tc.u = tc.u * s;
            tc.v = tc.v * s;
            if (load.flags & COB_FLAG_INVERT_U) tc.u = s - tc.u;
            if (load.flags & COB_FLAG_INVERT_V) tc.v = s - tc.v;
            if (load.flags & COB_FLAG_SWAP_UV) std::swap(tc.u, tc.v);
        }
    }

    // Both results go through CheckFinite below, so they have to be ready before it runs.
    ComputePolyNormalLengths(object);
    ComputeVertexNormals(object);
    if (!CheckFinite(load)) {
        num_materials -= distinct;  // a refused model adds no materials
        return 0;
    }
    p.Reset();
    return 1;
}

}  // namespace

int LoadCobObject(Object3D* object, const char* path, const Vector4* scale, const Vector4* position,
                  const Vector4* /*rotation: not used*/, uint32_t flags, int32_t mipmap) {
    if (!object) return 0;
    // Clears without freeing, so an object that still owns a texture must go through
    // ReleaseModelTexture first. The position is just stored in the object, whereas the scale is
    // worked into the vertices.
    std::memset(object, 0, sizeof *object);
    object->num_frames = 1;
    object->attr = OBJECT_ATTR_SINGLE_FRAME;
    object->state = OBJECT_STATE_ACTIVE | OBJECT_STATE_VISIBLE;
    object->current_frame = 0;
    object->position = position ? *position : Vector4{0.0f, 0.0f, 0.0f, 1.0f};
    if (!path || !path[0]) {
        ReportLoadRefusal(path, "no file name");
        return 0;
    }
    // The working tables are large; keep them off the stack.
    auto* load = new CobLoad;
    load->path = path;
    load->object = object;
    load->flags = flags;
    const int result = LoadCob(*load, scale, mipmap);
    delete load;
    // A refused model keeps what it had filled in, but not the texture: nothing
    // else would ever free it.
    if (!result) ReleaseModelTexture(object);
    return result;
}

void ReleaseModelTexture(Object3D* object) {
    if (!object || !object->texture) return;
    if (object->attr & OBJECT_ATTR_MIPMAP) {
        auto** chain = static_cast<BitmapImage**>(object->texture);
        // The chain does not store its length, so it is derived from the width just as
        // BuildMipChain does; the two must change together. It has to be read before level 0 is
        // freed.
        const int levels = floor_log2_table[chain[0]->width] + 1;
        for (int k = 0; k < levels; ++k) {
            std::free(chain[k]->buffer);
            std::free(chain[k]);
        }
        std::free(chain);
    } else {
        auto* texture = static_cast<BitmapImage*>(object->texture);
        std::free(texture->buffer);
        std::free(texture);
    }
    // Makes a second call return at once. The polygons keep their own copies of the texture
    // pointer, so they must not be drawn textured after this.
    object->texture = nullptr;
    object->attr &= ~(OBJECT_ATTR_TEXTURE | OBJECT_ATTR_MIPMAP);
}

char* ExtractFileName(const char* path, char* out) {
    if (!path || !path[0] || !out) return nullptr;
    // Starts at the terminator and walks back to the last separator of either kind. Without one
    // the whole path is the name; after a trailing one the name is empty, yet the return value is
    // not null.
    const char* start = path + std::strlen(path);
    while (start > path && start[-1] != '\\' && start[-1] != '/') --start;
    // Copies the terminator too, and tolerates out overlapping path. The caller must provide room
    // for the whole name, as no length is passed.
    std::memmove(out, start, std::strlen(start) + 1);
    return out;
}
