// kestrel-pinholes: plays scene A headless in this process and, on every
// frame the camera spends outside the island's box, draws the frame's faces
// again on white without the backdrop (the outside sky), so that whatever
// shows through the models is white. It lists the white specks closed in by
// drawn pixels (pinholes: one pixel alone), says which of them the rock
// surrounds, and finds for each of the rock's what leaves it uncovered, from
// the rock's faces, front and back, drawn one by one with the scenes'
// rasterizers: a face turned towards the camera (then something white hides
// the rock), a back face that snapping turned towards the camera, only back
// faces, or no face at all (a gap between faces).
//
//   kestrel-pinholes [-size=WxH] [-from=N] [-to=N] [-list] [-data=DIR]
//                    [-explain=FRAME:X:Y ...] [-dump=FRAME:PATH]
//
// Frames are numbered as -shot= numbers them (the first presented frame is
// 1). -list prints each frame's specks ("r": the rock's, "w": white in the
// frame itself too, "xN": N pixels) and the model polygon of each back face
// turned by snapping. -explain prints, for one pixel of one frame, every face
// of the rock near it: its polygon and vertex numbers in the model, whether
// it faces the camera, its corners on the screen before and after snapping,
// the signed areas and which pixels of the 3 x 3 block round the pixel it
// covers. -dump writes the frame without its backdrop as a PPM file, the
// specks in red (the rock's in magenta).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data_path.h"
#include "core/engine_path.h"
#include "core/frame_clock.h"
#include "core/settings.h"
#include "demo/demo.h"
#include "demo/demo_state.h"
#include "demo/scene_common.h"
#include "display/display.h"
#include "pipeline/camera.h"
#include "pipeline/clip.h"
#include "pipeline/object_transform.h"
#include "pipeline/render_list.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "raster/dispatch.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF;
// White components of at most this many pixels, closed in by drawn ones.
constexpr int kSpeckPixels = 8;

struct Probe {
    int frame, x, y;
};

struct Options {
    int32_t width = 640, height = 480;
    bool free_size = false;
    int from = 1, to = 1 << 30;
    bool list = false;
    std::vector<Probe> explain;
    int dump_frame = 0;
    std::string dump_path;
    std::string data;
};

bool ParseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        Probe p{};
        if (std::sscanf(arg, "-size=%dx%d", &o->width, &o->height) == 2) {
            o->free_size = true;
        } else if (std::sscanf(arg, "-from=%d", &o->from) == 1 ||
                   std::sscanf(arg, "-to=%d", &o->to) == 1) {
        } else if (std::strcmp(arg, "-list") == 0) {
            o->list = true;
        } else if (std::sscanf(arg, "-explain=%d:%d:%d", &p.frame, &p.x, &p.y) == 3) {
            o->explain.push_back(p);
        } else if (std::sscanf(arg, "-dump=%d:", &o->dump_frame) == 1 && std::strchr(arg, ':')) {
            o->dump_path = std::strchr(arg, ':') + 1;
        } else if (std::strncmp(arg, "-data=", 6) == 0) {
            o->data = arg + 6;
        } else {
            std::fprintf(stderr,
                         "usage: %s [-size=WxH] [-from=N] [-to=N] [-list] [-data=DIR] "
                         "[-explain=FRAME:X:Y ...]\nunknown or bad option: %s\n",
                         argv[0], arg);
            return false;
        }
    }
    if (o->data.empty()) {
        o->data = (std::filesystem::canonical("/proc/self/exe").parent_path() / "data").string();
    }
    return true;
}

// A white component of the frame, 8-connected.
struct Speck {
    int x, y;  // its first pixel in row order
    int pixels;
    std::vector<int32_t> members;  // y * width + x
    bool in_rock;
    bool white;  // white in the frame itself, not only without the backdrop
};

// The white components of at most kSpeckPixels pixels that do not touch the
// frame's edge.
std::vector<Speck> FindSpecks(const Surface& s, std::vector<int32_t>* stack,
                              std::vector<uint8_t>* seen) {
    const int w = s.width, h = s.height, row = s.pitch / 2;
    seen->assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    std::vector<Speck> specks;
    auto white = [&](int x, int y) {
        return s.pixels[static_cast<size_t>(y) * static_cast<size_t>(row) +
                        static_cast<size_t>(x)] == kWhite;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t at =
                static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            if ((*seen)[at] || !white(x, y)) continue;
            (*seen)[at] = 1;
            stack->assign(1, static_cast<int32_t>(at));
            std::vector<int32_t> members;
            int count = 0;
            bool edge = false;
            while (!stack->empty()) {
                const int32_t p = stack->back();
                stack->pop_back();
                ++count;
                if (count <= kSpeckPixels) members.push_back(p);
                const int px = p % w, py = p / w;
                if (px == 0 || py == 0 || px == w - 1 || py == h - 1) edge = true;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t n = static_cast<size_t>(ny) * static_cast<size_t>(w) +
                                         static_cast<size_t>(nx);
                        if ((*seen)[n] || !white(nx, ny)) continue;
                        (*seen)[n] = 1;
                        stack->push_back(static_cast<int32_t>(n));
                    }
                }
            }
            if (!edge && count <= kSpeckPixels)
                specks.push_back({x, y, count, members, false, false});
        }
    }
    return specks;
}

// Every face of the rock, front and back, as the pipeline takes a face to the
// screen, with the polygon of the model each one came from.
struct RockFaces {
    RenderList list;
    std::vector<int> poly_of;     // by list index
    std::vector<bool> back_face;  // by list index
};

void ProjectRock(RockFaces* r) {
    Object3D* rock = &stay_object;
    ModelToWorld(rock, TRANSFORM_LOCAL_TO_WORLD, 0);
    ResetRenderList(&r->list);
    r->poly_of.clear();
    r->back_face.clear();
    for (int k = 0; k < rock->num_polys; ++k) {
        Poly* poly = &rock->polys[k];
        if (!IsPolyInsertable(poly)) continue;
        Vertex* saved = poly->vertices;
        poly->vertices = rock->world_vertices;
        InsertPolyIntoRenderList(&r->list, poly);
        poly->vertices = saved;
        const PolyFace& f = r->list.poly_data[r->list.num_polys - 1];
        r->poly_of.push_back(k);
        r->back_face.push_back(IsBackFace(f.vertices[0].position, f.vertices[1].position,
                                          f.vertices[2].position, demo_camera.position));
    }
    WorldToCamera(&r->list, &demo_camera);
    ClipRenderList(&r->list, &demo_camera, CLIP_X | CLIP_Y | CLIP_Z);
    while (static_cast<int>(r->poly_of.size()) < r->list.num_polys) {
        r->poly_of.push_back(-1);  // split off at the near plane
        r->back_face.push_back(false);
    }
    CameraToPerspective(&r->list, &demo_camera);
    PerspectiveToScreen(&r->list, &demo_camera);
}

// Scratch buffers as large as the frame, for drawing faces on their own.
struct Scratch {
    Surface frame;                // the frame without its backdrop, on white
    std::vector<uint32_t> depth;  // the frame's depth
    std::vector<uint32_t> alone;  // depth of faces drawn on their own
    RenderList one;
};

// Draws the faces of `from` that `pick` selects (back faces too, when it
// picks them) with depth buffer `depth`, cleared first, into `pixels`: what
// they cover has a depth other than 0 afterwards.
template <typename Pick>
void DrawFaces(Scratch* s, std::vector<uint32_t>* depth, uint16_t* pixels, const RenderList& from,
               Pick pick) {
    std::fill(depth->begin(), depth->end(), 0u);
    s->one.num_polys = 0;
    for (int i = 0; i < from.num_polys; ++i) {
        const PolyFace* face = from.poly_ptrs[i];
        if (!face || !pick(i, *face) || !(face->state & POLY_STATE_ACTIVE) ||
            (face->state & POLY_STATE_CLIPPED)) {
            continue;
        }
        PolyFace* copy = &s->one.poly_data[s->one.num_polys];
        *copy = *face;
        copy->state &= ~POLY_STATE_BACKFACE;
        s->one.poly_ptrs[s->one.num_polys] = copy;
        ++s->one.num_polys;
    }
    RenderContext c = SceneRenderContext(&s->one, pixels, app_settings.screen_width * 2);
    c.zbuffer = depth->data();
    DrawRenderList(&c);
}

uint32_t DepthAt(const std::vector<uint32_t>& depth, int x, int y) {
    if (x < 0 || y < 0 || x >= app_settings.screen_width || y >= app_settings.screen_height) {
        return 0;
    }
    return depth[static_cast<size_t>(y) * static_cast<size_t>(app_settings.screen_width) +
                 static_cast<size_t>(x)];
}

// Which pixels of the 3 x 3 block round (x, y) the face covers on its own,
// by the rasterizer the scenes use for it: bit 3 (dy + 1) + dx + 1.
int CoverageAround(Scratch* s, const PolyFace& face, int x, int y) {
    const int w = app_settings.screen_width, h = app_settings.screen_height;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (x + dx < 0 || y + dy < 0 || x + dx >= w || y + dy >= h) continue;
            s->alone[static_cast<size_t>(y + dy) * static_cast<size_t>(w) +
                     static_cast<size_t>(x + dx)] = 0;
        }
    }
    s->one.num_polys = 1;
    s->one.poly_data[0] = face;
    s->one.poly_data[0].state &= ~POLY_STATE_BACKFACE;
    s->one.poly_ptrs[0] = &s->one.poly_data[0];
    RenderContext c = SceneRenderContext(&s->one, s->frame.pixels.data(), w * 2);
    c.zbuffer = s->alone.data();
    DrawRenderList(&c);
    int mask = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (DepthAt(s->alone, x + dx, y + dy) != 0) mask |= 1 << (3 * (dy + 1) + dx + 1);
        }
    }
    return mask;
}
constexpr int kCentre = 1 << 4;

float Snap(float v) { return static_cast<float>(static_cast<int32_t>(v + 0.5f)); }

bool SnapsByTruncation(Scratch* s, const PolyFace& f) {
    FaceSelection selection{};
    const RenderContext c =
        SceneRenderContext(&s->one, s->frame.pixels.data(), app_settings.screen_width * 2);
    if (!SelectRasterizer(c, f, &selection)) return false;
    return Rasterizer(selection.rasterizer).policy.snap == raster::Snap::kTruncate;
}

// Twice the signed area of a triangle on the screen; faces turned towards
// the camera have positive areas (y runs down).
double Area2(const float x[3], const float y[3]) {
    return (static_cast<double>(x[1]) - x[0]) * (static_cast<double>(y[2]) - y[0]) -
           (static_cast<double>(x[2]) - x[0]) * (static_cast<double>(y[1]) - y[0]);
}

// A face's corners on the screen as given and as the rasterizer snaps them.
struct ScreenCorners {
    float x[3], y[3];
    float sx[3], sy[3];
    bool Near(int px, int py, float margin) const {
        const float lo_x = std::min({x[0], x[1], x[2]}), hi_x = std::max({x[0], x[1], x[2]});
        const float lo_y = std::min({y[0], y[1], y[2]}), hi_y = std::max({y[0], y[1], y[2]});
        return lo_x <= static_cast<float>(px) + margin && hi_x >= static_cast<float>(px) - margin &&
               lo_y <= static_cast<float>(py) + margin && hi_y >= static_cast<float>(py) - margin;
    }
};

ScreenCorners CornersOf(Scratch* s, const PolyFace& f) {
    ScreenCorners c{};
    const bool truncate = SnapsByTruncation(s, f);
    for (int k = 0; k < 3; ++k) {
        c.x[k] = f.vertices[k].position.x;
        c.y[k] = f.vertices[k].position.y;
        c.sx[k] = truncate ? static_cast<float>(static_cast<int32_t>(c.x[k])) : Snap(c.x[k]);
        c.sy[k] = truncate ? static_cast<float>(static_cast<int32_t>(c.y[k])) : Snap(c.y[k]);
    }
    return c;
}

// What leaves a pixel inside the rock's outline uncovered, found from the
// rock's faces that cover it, front and back.
enum class Cause : uint8_t {
    kFrontCovers,  // a face turned towards the camera covers it: hidden by something white
    kTurnedBack,   // only back faces, one of them turned to the front by snapping
    kBackOnly,     // only back faces, none turned
    kNoFace,       // no face at all: a gap between the faces
};
constexpr const char* kCauseNames[] = {"a front face covers it", "a back face turned by snapping",
                                       "back faces only", "no face"};

Cause Classify(Scratch* s, const RockFaces& rock, int x, int y, int* turned_poly = nullptr) {
    bool front = false, back = false, turned = false;
    for (int i = 0; i < rock.list.num_polys; ++i) {
        const PolyFace& f = rock.list.poly_data[i];
        if (f.state & POLY_STATE_CLIPPED) continue;
        const ScreenCorners c = CornersOf(s, f);
        if (!c.Near(x, y, 1.5f)) continue;
        if (!(CoverageAround(s, f, x, y) & kCentre)) continue;
        if (!rock.back_face[static_cast<size_t>(i)]) {
            front = true;
        } else {
            back = true;
            if (Area2(c.sx, c.sy) > 0.0 && Area2(c.x, c.y) <= 0.0) {
                turned = true;
                if (turned_poly) *turned_poly = rock.poly_of[static_cast<size_t>(i)];
            }
        }
    }
    if (front) return Cause::kFrontCovers;
    if (turned) return Cause::kTurnedBack;
    return back ? Cause::kBackOnly : Cause::kNoFace;
}

void Explain(const Probe& p, const RockFaces& rock, Scratch* s) {
    std::printf("frame %d, pixel (%d, %d): camera at (%.2f, %.2f, %.2f)\n", p.frame, p.x, p.y,
                static_cast<double>(demo_camera.position.x),
                static_cast<double>(demo_camera.position.y),
                static_cast<double>(demo_camera.position.z));
    const Object3D& model = stay_object;
    for (int i = 0; i < rock.list.num_polys; ++i) {
        const PolyFace& f = rock.list.poly_data[i];
        if (f.state & POLY_STATE_CLIPPED) continue;
        const ScreenCorners c = CornersOf(s, f);
        if (!c.Near(p.x, p.y, 2.5f)) continue;
        const int mask = CoverageAround(s, f, p.x, p.y);
        char block[12];
        int n = 0;
        for (int b = 0; b < 9; ++b) {
            block[n++] = (mask >> b) & 1 ? '#' : '.';
            if (b % 3 == 2) block[n++] = b < 8 ? '/' : '\0';
        }
        const int k = rock.poly_of[static_cast<size_t>(i)];
        const Poly* poly = k >= 0 ? &model.polys[k] : nullptr;
        std::printf("  poly %5d  verts %4d %4d %4d  %s  %s  area %+7.2f, snapped %+6.1f  3x3 %s\n",
                    k, poly ? poly->vertex_index[0] : -1, poly ? poly->vertex_index[1] : -1,
                    poly ? poly->vertex_index[2] : -1,
                    rock.back_face[static_cast<size_t>(i)] ? "back " : "front",
                    mask & kCentre ? "COVERS" : "      ", 0.5 * Area2(c.x, c.y),
                    0.5 * Area2(c.sx, c.sy), block);
        for (int j = 0; j < 3; ++j) {
            std::printf("      (%9.3f, %9.3f) -> (%4.0f, %4.0f)  z %8.2f\n",
                        static_cast<double>(c.x[j]), static_cast<double>(c.y[j]),
                        static_cast<double>(c.sx[j]), static_cast<double>(c.sy[j]),
                        static_cast<double>(f.vertices[j].position.z));
        }
    }
    std::printf("  %s\n", kCauseNames[static_cast<int>(Classify(s, rock, p.x, p.y))]);
}

// The frame without its backdrop as a binary PPM, the specks in red and
// the pixels round them that show the rock in blue.
void DumpFrame(const std::string& path, const Surface& frame, const std::vector<Speck>& specks) {
    std::vector<uint8_t> rgb(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) *
                             3);
    for (size_t i = 0; i < rgb.size() / 3; ++i) {
        const uint16_t c = frame.pixels[i];
        rgb[3 * i] = static_cast<uint8_t>((c >> 11) * 255 / 31);
        rgb[3 * i + 1] = static_cast<uint8_t>(((c >> 5) & 63) * 255 / 63);
        rgb[3 * i + 2] = static_cast<uint8_t>((c & 31) * 255 / 31);
    }
    for (const Speck& sp : specks) {
        for (const int32_t m : sp.members) {
            const size_t i = static_cast<size_t>(m);
            rgb[3 * i] = 255, rgb[3 * i + 1] = 0, rgb[3 * i + 2] = sp.in_rock ? 255 : 0;
        }
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    std::fprintf(out, "P6\n%d %d\n255\n", frame.width, frame.height);
    std::fwrite(rgb.data(), 1, rgb.size(), out);
    std::fclose(out);
}

// Which model a face of the frame's list comes from, by its texture.
enum class Owner : uint8_t { kBackdrop, kRock, kOther };

std::vector<const void*> TexturesOf(const Object3D& object) {
    std::vector<const void*> textures;
    textures.reserve(static_cast<size_t>(object.num_polys));
    for (int k = 0; k < object.num_polys; ++k) textures.push_back(object.polys[k].texture);
    std::sort(textures.begin(), textures.end());
    textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
    return textures;
}

// True when most of the pixels round the speck show the rock: the frame's
// depth there is the rock's own.
bool RockAround(const Speck& sp, const Scratch& s, const std::vector<uint32_t>& rock_depth) {
    const int w = app_settings.screen_width;
    int ring = 0, rock = 0;
    for (const int32_t m : sp.members) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = m % w + dx, y = m / w + dy;
                if (std::find(sp.members.begin(), sp.members.end(), y * w + x) !=
                    sp.members.end()) {
                    continue;
                }
                ++ring;
                const uint32_t d = DepthAt(rock_depth, x, y);
                if (d != 0 && d == DepthAt(s.depth, x, y)) ++rock;
            }
        }
    }
    return 2 * rock >= ring;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) return 2;

    HeadlessPlatform platform;
    platform.SetEchoMessageBoxes(false);
    SetCurrentPlatform(&platform);
    data_dir = options.data;
    app_settings.screen_width = options.width;
    app_settings.screen_height = options.height;
    app_settings.free_size = options.free_size;
    app_settings.windowed = 1;
    app_settings.no_sound = true;
    engine_choice.threads = 1;
    ChooseEnginePath(false);
    if (DemoInit() != 1 || !IsObjectLoaded(&stay_object)) {
        std::fprintf(stderr, "start-up failed (data in %s?)\n", options.data.c_str());
        return 1;
    }
    const std::vector<const void*> backdrop = TexturesOf(sky_outside_object);
    const std::vector<const void*> rock_textures = TexturesOf(stay_object);

    static Scratch scratch;  // large: kept out of the stack
    static RockFaces rock;
    const size_t frame_pixels =
        static_cast<size_t>(options.width) * static_cast<size_t>(options.height);
    scratch.frame.width = options.width;
    scratch.frame.height = options.height;
    scratch.frame.pitch = options.width * 2;
    scratch.frame.pixels.assign(frame_pixels, 0);
    scratch.depth.assign(frame_pixels, 0);
    scratch.alone.assign(frame_pixels, 0);
    std::vector<uint32_t> rock_depth(frame_pixels, 0);
    std::vector<uint16_t> rock_pixels(frame_pixels, 0);
    std::vector<Owner> owner;
    std::vector<int32_t> stack;
    std::vector<uint8_t> seen;

    int outside_frames = 0, first_outside = 0, last_outside = 0;
    int64_t pinholes = 0, rock_pinholes = 0, specks = 0, rock_specks = 0;
    int frames_with_rock_pinholes = 0, worst = 0, worst_frame = 0;
    int64_t causes[std::size(kCauseNames)] = {};
    for (int frame = 1; frame <= options.to && scene_index == 0; ++frame) {
        RunSceneA();
        frame_clock.frame_counter += 1;
        const bool wanted = frame >= options.from && !scene_a_state.camera_inside;
        if (!wanted) continue;
        ++outside_frames;
        if (first_outside == 0) first_outside = frame;
        last_outside = frame;

        // The frame again without the backdrop, on white: whatever shows
        // through the models is white.
        const RenderList& list = demo_render_list;
        owner.assign(static_cast<size_t>(list.num_polys), Owner::kOther);
        for (int i = 0; i < list.num_polys; ++i) {
            const PolyFace* face = list.poly_ptrs[i];
            if (!face) continue;
            auto has = [face](const std::vector<const void*>& set) {
                return std::binary_search(set.begin(), set.end(),
                                          static_cast<const void*>(face->texture));
            };
            owner[static_cast<size_t>(i)] = has(backdrop)        ? Owner::kBackdrop
                                            : has(rock_textures) ? Owner::kRock
                                                                 : Owner::kOther;
        }
        std::fill(scratch.frame.pixels.begin(), scratch.frame.pixels.end(), kWhite);
        DrawFaces(&scratch, &scratch.depth, scratch.frame.pixels.data(), list,
                  [&](int i, const PolyFace& face) {
                      return IsFaceDrawable(&face) &&
                             owner[static_cast<size_t>(i)] != Owner::kBackdrop;
                  });
        std::vector<Speck> found = FindSpecks(scratch.frame, &stack, &seen);
        bool probed = false;
        for (const Probe& p : options.explain) probed = probed || p.frame == frame;
        probed = probed || frame == options.dump_frame;
        if (found.empty() && !probed) continue;

        DrawFaces(&scratch, &rock_depth, rock_pixels.data(), list,
                  [&](int i, const PolyFace& face) {
                      return IsFaceDrawable(&face) && owner[static_cast<size_t>(i)] == Owner::kRock;
                  });
        int frame_rock_pinholes = 0;
        bool projected = false;
        for (Speck& sp : found) {
            sp.in_rock = RockAround(sp, scratch, rock_depth);
            sp.white = SurfacePixel(display_state.back_surface, sp.x, sp.y) == kWhite;
            const bool pinhole = sp.pixels == 1;
            pinholes += pinhole ? 1 : 0;
            specks += 1;
            if (sp.in_rock) {
                rock_specks += 1;
                if (pinhole) ++frame_rock_pinholes;
                if (!projected) ProjectRock(&rock), projected = true;
                const int w = options.width;
                for (const int32_t m : sp.members) {
                    int poly = -1;
                    causes[static_cast<int>(Classify(&scratch, rock, m % w, m / w, &poly))] += 1;
                    if (options.list && poly >= 0) {
                        const Poly& q = stay_object.polys[poly];
                        std::printf("turned by snapping, frame %d: poly %d verts %d %d %d\n", frame,
                                    poly, q.vertex_index[0], q.vertex_index[1], q.vertex_index[2]);
                    }
                }
            }
        }
        rock_pinholes += frame_rock_pinholes;
        frames_with_rock_pinholes += frame_rock_pinholes > 0 ? 1 : 0;
        if (frame_rock_pinholes > worst) worst = frame_rock_pinholes, worst_frame = frame;
        if (options.list && !found.empty()) {
            std::printf("frame %d:", frame);
            for (const Speck& sp : found) {
                std::printf(" (%d,%d)%s%s", sp.x, sp.y, sp.in_rock ? "r" : "", sp.white ? "w" : "");
                if (sp.pixels > 1) std::printf("x%d", sp.pixels);
            }
            std::printf("\n");
        }
        if (frame == options.dump_frame) DumpFrame(options.dump_path, scratch.frame, found);
        if (probed && !projected) ProjectRock(&rock);
        for (const Probe& p : options.explain) {
            if (p.frame == frame) Explain(p, rock, &scratch);
        }
    }
    std::printf(
        "%dx%d: %d frames outside (%d to %d); white pinholes %lld, in the rock %lld "
        "(on %d frames, at most %d, on frame %d); white specks of up to %d pixels %lld, in the "
        "rock %lld\n",
        options.width, options.height, outside_frames, first_outside, last_outside,
        static_cast<long long>(pinholes), static_cast<long long>(rock_pinholes),
        frames_with_rock_pinholes, worst, worst_frame, kSpeckPixels, static_cast<long long>(specks),
        static_cast<long long>(rock_specks));
    std::printf("the rock's white pixels:");
    for (size_t c = 0; c < std::size(kCauseNames); ++c) {
        std::printf("%s %lld %s", c ? "," : "", static_cast<long long>(causes[c]), kCauseNames[c]);
    }
    std::printf("\n");
    return 0;
}
