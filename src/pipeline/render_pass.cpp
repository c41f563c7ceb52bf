#include "pipeline/render_pass.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "assets/object.h"
#include "display/display.h"
#include "math/lanes_f32.h"
#include "pipeline/camera.h"
#include "pipeline/clip.h"
#include "pipeline/light_model.h"
#include "pipeline/lighting.h"
#include "pipeline/object_transform.h"
#include "pipeline/render_list.h"

namespace {

constexpr float kChannelMax = kLightChannelMax;  // in the float lanes

static_assert(kMaxPreparedLights >= MAX_LIGHTS);

int PrepareLights(const Light* table, int32_t count, PreparedLight* out) {
    int n = 0;
    for (int32_t i = 0; i < count && n < kMaxPreparedLights; ++i) {
        const Light& light = table[i];
        if (light.state == 0) continue;
        PreparedLight& p = out[n++];
        p.kind = LightKindOf(light.attr);
        for (int c = 0; c < 3; ++c) {
            p.diffuse[c] = static_cast<float>(LightChannel(light.diffuse_color, c));
            p.ambient[c] = LightChannel(light.ambient_color, c);
        }
        p.diffuse[3] = 0.0f;
        p.position = light.transformed_position;
        p.direction = light.transformed_direction;
        p.kc = light.atten_const;
        p.kl = light.atten_linear;
        p.kq = light.atten_quad;
        p.spot_exponent = static_cast<int32_t>(light.spot_power);
    }
    return n;
}

float Attenuation(const PreparedLight& light, float d) {
    return LightAttenuation(light.kc, light.kl, light.kq, d);
}

// Channel sums (red, green, blue, and an idle lane) kept as whole numbers in
// float lanes: AddLightTerm and AmbientTerm of the lighting model, the three
// channels in one step.
struct ChannelSums {
    F32x4 v = F32x4::Splat(0.0f);

    void AddLight(F32x4 light_times_base, float intensity) {
        AddLight(light_times_base, F32x4::Splat(intensity));
    }
    // The intensity in every lane.
    void AddLight(F32x4 light_times_base, F32x4 intensity) {
        const F32x4 value = v + light_times_base * intensity * F32x4::Splat(kLightChannelScale);
        const F32x4 max = F32x4::Splat(kChannelMax);
        const F32x4 zero = F32x4::Splat(0.0f);
        // Not below 255 (NaN included): 255; at most 0: 0; else truncated.
        v = Select(Less(value, max), Select(LessEqual(value, zero), zero, Truncate(value)), max);
    }
    void AddAmbient(F32x4 ambient) { v = v + ambient; }
    uint32_t Pack() const {
        const F32x4 max = F32x4::Splat(kChannelMax);
        int32_t c[4];
        StoreTruncated(c, Select(Less(v, max), v, max));
        if (PackRgb == PackRgb565) {  // the display's usual format, without the call
            return static_cast<uint32_t>((c[0] >> 3) << 11 | (c[1] >> 2) << 5 | (c[2] >> 3));
        }
        return PackRgb(c[0], c[1], c[2]);
    }
};

// A face's base channels (0..248, 0..252, 0..248) and, per light, light
// channel x base channel (exact in floats) and the integer ambient term.
struct BaseChannels {
    int32_t k[3];
    F32x4 lanes;

    explicit BaseChannels(uint32_t color)
        : k{static_cast<int32_t>((color >> 11) & 31) * 8,
            static_cast<int32_t>((color >> 5) & 63) * 4, static_cast<int32_t>(color & 31) * 8},
          lanes(F32x4::Set(static_cast<float>(k[0]), static_cast<float>(k[1]),
                           static_cast<float>(k[2]), 0.0f)) {}

    F32x4 TimesLight(const PreparedLight& light) const {
        return F32x4::Load(light.diffuse) * lanes;
    }
    F32x4 Ambient(const PreparedLight& light) const {
        return F32x4::Set(static_cast<float>(AmbientTerm(light.ambient[0], k[0])),
                          static_cast<float>(AmbientTerm(light.ambient[1], k[1])),
                          static_cast<float>(AmbientTerm(light.ambient[2], k[2])), 0.0f);
    }
};

// The base channels of the face colour last asked for (its RGB565 bits):
// faces in a row mostly share their colour. One for each insertion.
struct BaseChannelCache {
    uint32_t color = 0;
    BaseChannels base{0};

    const BaseChannels& Of(uint32_t face_color) {
        const uint32_t rgb = face_color & 0xFFFF;
        if (rgb != color) {
            base = BaseChannels(rgb);
            color = rgb;
        }
        return base;
    }
};

void LightFlatFast(PolyFace* face, const Vector4 world[3], const PreparedLight* lights, int n,
                   BaseChannelCache* bases) {
    const Vector4& c0 = world[0];
    const float nl = face->normal_length;
    Vector4 e1, e2, normal;
    VectorBuild(&c0, &world[1], &e1);
    VectorBuild(&c0, &world[2], &e2);
    VectorCross(&e1, &e2, &normal);

    const BaseChannels& base = bases->Of(face->color);
    ChannelSums sum;
    for (int li = 0; li < n; ++li) {
        const PreparedLight& light = lights[li];
        if (light.kind == LIGHT_ATTR_AMBIENT) {
            sum.AddAmbient(base.Ambient(light));
            continue;
        }
        const F32x4 lk = base.TimesLight(light);
        switch (light.kind) {
            case LIGHT_ATTR_DIRECTIONAL: {
                const float dp = VectorDot(&normal, &light.direction);
                if (dp > 0.0f) sum.AddLight(lk, LightIntensity(dp, nl));
                break;
            }
            case LIGHT_ATTR_POINT: {
                Vector4 l;
                VectorBuild(&c0, &light.position, &l);
                const float dist = LightDistance(l);
                const float dp = VectorDot(&normal, &l);
                if (dp > 0.0f) {
                    sum.AddLight(lk, LightIntensity(dp, Attenuation(light, dist) * dist * nl));
                }
                break;
            }
            case LIGHT_ATTR_DIRECTIONAL_ATTENUATED: {
                Vector4 l;
                VectorBuild(&c0, &light.position, &l);
                const float dist = LightDistance(l);
                const float dp = VectorDot(&normal, &light.direction);
                if (dp > 0.0f) sum.AddLight(lk, LightIntensity(dp, Attenuation(light, dist) * nl));
                break;
            }
            case LIGHT_ATTR_SPOT: {
                const float dp = VectorDot(&normal, &light.direction);
                if (!(dp > 0.0f)) break;
                Vector4 w;
                VectorBuild(&light.position, &c0, &w);
                const float dist = LightDistance(w);
                const float s = VectorDot(&w, &light.direction) / dist;
                if (s > 0.0f) {
                    sum.AddLight(lk, SpotIntensity(SpotFalloff(s, light.spot_exponent), dp,
                                                   Attenuation(light, dist) * nl));
                }
                break;
            }
            default:
                break;
        }
    }
    face->lit_color[0] = sum.Pack();
}

// Whether a light's term at a Gouraud corner depends on nothing but that
// corner's own vertex (its normal and position) and the face's colour. Point
// and attenuated directional lights measure from corner 0 of the face instead.
bool IsPerVertexLight(uint32_t kind) {
    return kind != LIGHT_ATTR_POINT && kind != LIGHT_ATTR_DIRECTIONAL_ATTENUATED;
}

// Adds one IsPerVertexLight light's term at a Gouraud corner to its sums.
void AddPerVertexLight(ChannelSums* sum, const BaseChannels& base, const Vertex& corner,
                       const PreparedLight& light) {
    switch (light.kind) {
        case LIGHT_ATTR_AMBIENT:
            sum->AddAmbient(base.Ambient(light));
            break;
        case LIGHT_ATTR_DIRECTIONAL: {
            const float dp = VectorDot(&corner.normal, &light.direction);
            if (dp > 0.0f) sum->AddLight(base.TimesLight(light), UnitLightIntensity(dp));
            break;
        }
        case LIGHT_ATTR_SPOT: {
            const float dp = VectorDot(&corner.normal, &light.direction);
            if (!(dp > 0.0f)) break;
            Vector4 w;
            VectorBuild(&light.position, &corner.position, &w);
            const float dist = LightDistance(w);
            const float s = VectorDot(&w, &light.direction) / dist;
            if (s > 0.0f) {
                sum->AddLight(base.TimesLight(light),
                              SpotIntensity(SpotFalloff(s, light.spot_exponent), dp,
                                            Attenuation(light, dist)));
            }
            break;
        }
        default:
            break;
    }
}

// The sums of lights [0, n) at one Gouraud corner, for lights whose terms
// depend on the corner's own vertex only (IsPerVertexLight).
ChannelSums LightCornerPerVertex(const BaseChannels& base, const Vertex& corner,
                                 const PreparedLight* lights, int n) {
    ChannelSums sum;
    for (int li = 0; li < n; ++li) AddPerVertexLight(&sum, base, corner, lights[li]);
    return sum;
}

// A new object: every corner entry made before goes stale.
void StartCornerLights(VertexScratch* scratch) {
    if (++scratch->corner_light_stamp > 0xFFFF) {
        for (CornerLight& entry : scratch->corner_lights) entry.key = 0;
        scratch->corner_light_stamp = 1;
    }
}

struct GouraudLights {
    VertexScratch* scratch;  // the corner entries
    BaseChannelCache* bases;
    const PreparedLight* lights;
    int n;
    int per_vertex;                      // lights [0, per_vertex) are IsPerVertexLight
    const PointLightLanes* point_lanes;  // lights [per_vertex, n) where there are any
    int num_point_lanes;
};

// A group of point lights' terms at a Gouraud face's corners (world space:
// corner 0's position p0, the corners' normals in v), each lane the scalar
// form's work for its light: the light vector from corner 0, its
// distance and attenuation, a dot product and a division per corner. The
// terms go into the sums light by light, in the lights' order.
template <int kCorners>
void AddPointLightLanes(ChannelSums* sums, const BaseChannels& base, const Vector4& p0,
                        const Vertex* v, const PreparedLight* lights,
                        const PointLightLanes& group) {
    const F32x4 lx = F32x4::Load(group.x) - F32x4::Splat(p0.x);
    const F32x4 ly = F32x4::Load(group.y) - F32x4::Splat(p0.y);
    const F32x4 lz = F32x4::Load(group.z) - F32x4::Splat(p0.z);
    F32x4 dist;
    if (!FastDistance3DLanes(lx, ly, lz, &dist)) {
        float x[4], y[4], z[4], d[4];
        Store(x, lx);
        Store(y, ly);
        Store(z, lz);
        for (int j = 0; j < 4; ++j) d[j] = FastDistance3D(x[j], y[j], z[j]);
        dist = F32x4::Load(d);
    }
    const F32x4 one = F32x4::Splat(1.0f);
    dist = Select(Less(dist, one), one, dist);
    const F32x4 atten =
        (dist * F32x4::Load(group.kq) + F32x4::Load(group.kl)) * dist + F32x4::Load(group.kc);
    const F32x4 atten_dist = atten * dist;
    const F32x4 zero = F32x4::Splat(0.0f);
    const uint32_t lanes = (1u << group.count) - 1;
    F32x4 intensity[kCorners];
    uint32_t lit[kCorners];
    uint32_t any = 0;
    for (int c = 0; c < kCorners; ++c) {
        const Vector4& n = v[c].normal;
        const F32x4 dp = F32x4::Splat(n.x) * lx + F32x4::Splat(n.y) * ly + F32x4::Splat(n.z) * lz;
        lit[c] = MaskBits(Less(zero, dp)) & lanes;
        any |= lit[c];
        intensity[c] = F32x4::Splat(kLightIntensityScale) * dp / atten_dist;
    }
    if (!any) return;
    ChannelSums s[kCorners];
    for (int c = 0; c < kCorners; ++c) s[c] = sums[c];
    // Light by light, the corners side by side.
    const auto add = [&](auto lane) {
        constexpr int j = decltype(lane)::value;
        if (!(any >> j & 1)) return;
        const F32x4 lk = base.TimesLight(lights[group.first + j]);
        for (int c = 0; c < kCorners; ++c) {
            if (lit[c] >> j & 1) s[c].AddLight(lk, Broadcast<j>(intensity[c]));
        }
    };
    add(std::integral_constant<int, 0>{});
    add(std::integral_constant<int, 1>{});
    add(std::integral_constant<int, 2>{});
    add(std::integral_constant<int, 3>{});
    for (int c = 0; c < kCorners; ++c) sums[c] = s[c];
}

// A Gouraud face whose lights are all IsPerVertexLight, its corners kept per
// vertex: each corner is the entry of its vertex and colour, lit on a miss.
void LightGouraudCached(PolyFace* face, const Vertex* const world[3], const int32_t* index,
                        const GouraudLights& set, int corners) {
    const uint32_t key = set.scratch->corner_light_stamp << 16 | (face->color & 0xFFFF);
    for (int c = 0; c < corners; ++c) {
        CornerLight& entry = set.scratch->corner_lights[index[c]];
        if (entry.key != key) {
            entry.key = key;
            entry.packed = LightCornerPerVertex(set.bases->Of(face->color), *world[c], set.lights,
                                                set.per_vertex)
                               .Pack();
        }
        face->lit_color[c] = entry.packed;
    }
}

void LightGouraudFast(PolyFace* face, const Vertex* const world[3], const int32_t* index,
                      const GouraudLights& set, int corners) {
    const bool all_per_vertex = set.per_vertex == set.n;
    if (index && all_per_vertex) {
        LightGouraudCached(face, world, index, set, corners);
        return;
    }
    const Vertex* v = face->vertices;
    const BaseChannels& base = set.bases->Of(face->color);
    ChannelSums sums[3];
    const uint32_t key = set.scratch->corner_light_stamp << 16 | (face->color & 0xFFFF);
    for (int c = 0; c < corners; ++c) {
        if (!index) {
            sums[c] = LightCornerPerVertex(base, *world[c], set.lights, set.per_vertex);
            continue;
        }
        const int32_t i = index[c];
        CornerLight& entry = set.scratch->corner_lights[i];
        if (entry.key != key) {
            entry.key = key;
            const ChannelSums sum =
                LightCornerPerVertex(base, *world[c], set.lights, set.per_vertex);
            if (all_per_vertex) {
                entry.packed = sum.Pack();
            } else {
                Store(set.scratch->corner_sums[i], sum.v);
            }
        }
        if (all_per_vertex) {
            face->lit_color[c] = entry.packed;
        } else {
            sums[c].v = F32x4::Load(set.scratch->corner_sums[i]);
        }
    }
    if (set.num_point_lanes > 0) {
        for (int g = 0; g < set.num_point_lanes; ++g) {
            if (corners == 3) {
                AddPointLightLanes<3>(sums, base, world[0]->position, v, set.lights,
                                      set.point_lanes[g]);
            } else {
                AddPointLightLanes<1>(sums, base, world[0]->position, v, set.lights,
                                      set.point_lanes[g]);
            }
        }
        for (int c = 0; c < corners; ++c) face->lit_color[c] = sums[c].Pack();
        return;
    }
    for (int li = set.per_vertex; li < set.n; ++li) {
        const PreparedLight& light = set.lights[li];
        if (IsPerVertexLight(light.kind)) {
            for (int c = 0; c < corners; ++c) AddPerVertexLight(&sums[c], base, *world[c], light);
            continue;
        }
        // Point and attenuated directional lights: one light vector, from
        // corner 0, serves all three corners.
        const F32x4 lk = base.TimesLight(light);
        Vector4 l;
        VectorBuild(&world[0]->position, &light.position, &l);
        const float dist = LightDistance(l);
        const float atten = Attenuation(light, dist);
        const bool point = light.kind == LIGHT_ATTR_POINT;
        for (int c = 0; c < corners; ++c) {
            const float dp = VectorDot(&v[c].normal, point ? &l : &light.direction);
            if (!(dp > 0.0f)) continue;
            sums[c].AddLight(lk,
                             point ? LightIntensity(dp, atten * dist) : LightIntensity(dp, atten));
        }
    }
    for (int c = 0; c < corners; ++c) face->lit_color[c] = sums[c].Pack();
}

// index: the corners' vertex indices into the current object, or null where
// the corners are not to be kept per vertex.
void LightFaceFast(PolyFace* face, const Vertex* const world[3], const int32_t* index,
                   const RenderPass& pass, VertexScratch* scratch, BaseChannelCache* bases) {
    face->state |= POLY_STATE_LIT;
    if (face->attr & POLY_ATTR_SHADE_FLAT) {
        const Vector4 corners[3] = {world[0]->position, world[1]->position, world[2]->position};
        LightFlatFast(face, corners, pass.lights, pass.num_lights, bases);
    } else if (face->attr & POLY_ATTR_SHADE_GOURAUD) {
        const GouraudLights set{scratch,
                                bases,
                                pass.lights,
                                pass.num_lights,
                                pass.num_per_vertex_lights,
                                pass.point_lanes,
                                pass.num_point_lanes};
        LightGouraudFast(face, world, index, set, pass.options.first_corner_only ? 1 : 3);
    } else {
        face->lit_color[0] = face->color;  // alpha level included
    }
}

// A camera-space point on the screen: x and y in pixels, z and w kept.
Vector4 ScreenPoint(const Vector4& p, const RenderPass& pass) {
    const float inv_z = 1.0f / p.z;
    const float x = p.x * pass.view_distance * inv_z;
    const float y = p.y * pass.view_distance * pass.aspect_ratio * inv_z;
    return {(x + 1.0f) * pass.screen_a, pass.screen_b - pass.screen_b * y, p.z, p.w};
}

void ProjectToScreen(PolyFace* face, const RenderPass& pass) {
    for (Vertex& v : face->vertices) v.position = ScreenPoint(v.position, pass);
}

// Where a camera-space corner lies against each plane pair, as bits: greater
// than x, y, z allow (right, top, far) in bits 0, 1, 2, less (left, bottom,
// near) in bits 4, 5, 6, each comparison the one ClassifyCornersForClipping
// makes (a corner counts as less only when it is not greater).
constexpr uint32_t kLessZ = 0x40;

static_assert(sizeof(Vector4) == 4 * sizeof(float), "a Vector4 loads as four lanes");

uint32_t CornerCodes(const Vector4& p, const ClipLimits& limits) {
    constexpr float kInfinity = __builtin_huge_valf();  // w: never outside
    const float t = limits.s * p.z;
    const F32x4 point = F32x4::Load(&p.x);
    const uint32_t greater = MaskBits(Less(F32x4::Set(t, t, limits.far_z, kInfinity), point));
    const uint32_t less = MaskBits(Less(point, F32x4::Set(-t, -t, limits.near_z, -kInfinity)));
    return greater | (less & ~greater) << 4;
}

// VectorTransform in one vector step: each lane sums its four products in the
// same order.
void TransformPoint(const Vector4& p, const Matrix4x4& m, Vector4* out) {
    const F32x4 r =
        F32x4::Splat(p.x) * F32x4::Load(&m.m[0]) + F32x4::Splat(p.y) * F32x4::Load(&m.m[4]) +
        F32x4::Splat(p.z) * F32x4::Load(&m.m[8]) + F32x4::Splat(p.w) * F32x4::Load(&m.m[12]);
    Store(&out->x, r);
}

// IsBackFace in vector steps: the same differences, cross-product terms and
// dot-product sum, lane by lane.
bool IsBackFaceLanes(const Vector4& p0, const Vector4& p1, const Vector4& p2, F32x4 eye) {
    const F32x4 a = F32x4::Load(&p0.x);
    const F32x4 e1 = F32x4::Load(&p1.x) - a;
    const F32x4 e2 = F32x4::Load(&p2.x) - a;
    // The cross product turned one place back (z, x, y), then put straight.
    const F32x4 normal = TurnXyz(e1 * TurnXyz(e2) - TurnXyz(e1) * e2);
    return SumXyz(normal * (eye - a)) <= 0.0f;
}

// ClassifyCornersForClipping with all three tests from the corners' codes: a
// face with every corner beyond one plane is rejected, one with no corner in
// front of the near plane is kept whole, and only the rest need the full test.
ClipDecision ClassifyFromCodes(const Vector4* const c[3], const uint32_t codes[3],
                               const ClipLimits& limits) {
    if (codes[0] & codes[1] & codes[2]) return {ClipAction::kReject, 0};
    if (!((codes[0] | codes[1] | codes[2]) & kLessZ)) return {ClipAction::kKeep, 0};
    return ClassifyCornersForClipping(c, limits, CLIP_X | CLIP_Y | CLIP_Z);
}

// A polygon and its face copy begin alike, up to and including the texture:
// CopyPolyRecord's fields but the normal length copy in one piece.
constexpr size_t kFaceHeaderSize = offsetof(PolyFace, texture) + sizeof(PolyFace::texture);
static_assert(offsetof(Poly, state) == offsetof(PolyFace, state) &&
                  offsetof(Poly, attr) == offsetof(PolyFace, attr) &&
                  offsetof(Poly, color) == offsetof(PolyFace, color) &&
                  offsetof(Poly, lit_color) == offsetof(PolyFace, lit_color) &&
                  offsetof(Poly, texture) == offsetof(PolyFace, texture) &&
                  sizeof(Poly::lit_color) == sizeof(PolyFace::lit_color) &&
                  sizeof(Poly::texture) == sizeof(PolyFace::texture),
              "a polygon's first fields are its face copy's");
static_assert(offsetof(PolyFace, state) == 0 &&
                  offsetof(PolyFace, attr) == offsetof(PolyFace, state) + 4 &&
                  offsetof(PolyFace, color) == offsetof(PolyFace, attr) + 4 &&
                  offsetof(PolyFace, lit_color) == offsetof(PolyFace, color) + 4 &&
                  offsetof(PolyFace, texture) ==
                      offsetof(PolyFace, lit_color) + sizeof(PolyFace::lit_color),
              "the face copy's first fields leave no gaps");

bool IsObjectDrawable(const Object3D* object) {
    const uint32_t wanted = OBJECT_STATE_ACTIVE | OBJECT_STATE_VISIBLE;
    return (object->state & wanted) == wanted && !(object->state & OBJECT_STATE_CULLED);
}

}  // namespace

void BeginRenderPass(RenderPass* pass, const Camera* camera, const RenderPassOptions& options,
                     RenderPassScratch* scratch) {
    pass->scratch = scratch;
    pass->options = options;
    pass->camera = camera;
    pass->num_lights =
        options.lights ? PrepareLights(options.lights, options.num_lights, pass->lights) : 0;
    if (!options.lights || options.num_lights <= 0) pass->options.lights = nullptr;
    pass->num_per_vertex_lights = 0;
    while (pass->num_per_vertex_lights < pass->num_lights &&
           IsPerVertexLight(pass->lights[pass->num_per_vertex_lights].kind)) {
        ++pass->num_per_vertex_lights;
    }
    pass->num_point_lanes = 0;
    bool all_point = true;
    for (int i = pass->num_per_vertex_lights; i < pass->num_lights; ++i) {
        if (pass->lights[i].kind != LIGHT_ATTR_POINT) all_point = false;
    }
    for (int first = pass->num_per_vertex_lights; all_point && first < pass->num_lights;
         first += 4) {
        PointLightLanes& group = pass->point_lanes[pass->num_point_lanes++];
        group.first = first;
        group.count = pass->num_lights - first < 4 ? pass->num_lights - first : 4;
        for (int j = 0; j < 4; ++j) {
            const bool used = j < group.count;
            const PreparedLight& light = pass->lights[used ? first + j : first];
            group.x[j] = used ? light.position.x : 0.0f;
            group.y[j] = used ? light.position.y : 0.0f;
            group.z[j] = used ? light.position.z : 0.0f;
            group.kc[j] = used ? light.kc : 1.0f;
            group.kl[j] = used ? light.kl : 0.0f;
            group.kq[j] = used ? light.kq : 0.0f;
        }
    }
    pass->corners_position_free = true;
    for (int i = 0; i < pass->num_per_vertex_lights; ++i) {
        const uint32_t kind = pass->lights[i].kind;
        if (kind == LIGHT_ATTR_SPOT) pass->corners_position_free = false;
    }
    scratch->vertices.corner_object = nullptr;
    pass->limits = MakeClipLimits(camera);
    pass->view_distance = camera->view_distance;
    pass->aspect_ratio = camera->aspect_ratio;
    pass->screen_a = 0.5f * camera->viewport_width - 0.5f;
    pass->screen_b = 0.5f * camera->viewport_height - 0.5f;
    pass->num_pending_splits = 0;
}

namespace {

// Where an insertion puts its faces: at the end of the list, or into a
// staging area with room for every polygon of the object.
struct ListOutput {
    RenderList* list;
    RenderPass* pass;  // its split triangles

    bool Full() const { return IsRenderListFull(list); }
    PolyFace* Append() { return AppendRenderListSlot(list); }
    void Skip() { ++list->num_skipped; }
    PolyFace* NextSplit() { return &pass->scratch->pending_splits[pass->num_pending_splits]; }
    void SplitMade() { ++pass->num_pending_splits; }
};

struct StagingOutput {
    PolyFace* faces;
    PolyFace* splits;
    int32_t num_faces = 0, num_skipped = 0, num_splits = 0;

    static bool Full() { return false; }
    PolyFace* Append() { return &faces[num_faces++]; }
    void Skip() { ++num_skipped; }
    PolyFace* NextSplit() { return &splits[num_splits]; }
    void SplitMade() { ++num_splits; }
};

// The insertion of a drawable object. world: where the world vertices are
// (the object's own, or storage of the caller's), made there from the model
// vertices moved by shift where to_world. reset: the polygons are reset as
// they are read.
template <class Output>
int InsertDrawableObject(const RenderPass& pass, VertexScratch* scratch, Object3D* object,
                         Vertex* world, const Vector4& shift, bool to_world, bool reset,
                         uint32_t prepare, Output* out) {
    const bool per_vertex = object->num_vertices <= kMaxObjectVertices;
    const auto reset_from = [&](int32_t first) {
        if (!reset) return;
        for (int32_t i = first; i < object->num_polys; ++i) ResetPoly(&object->polys[i]);
    };
    Vector4* const camera_positions = scratch->camera_positions;
    uint32_t* const camera_codes = scratch->camera_codes;
    Vector4* const screen_positions = scratch->screen_positions;
    const Camera* camera = pass.camera;
    const bool all_planes = pass.options.clip_flags == (CLIP_X | CLIP_Y | CLIP_Z);
    if (per_vertex) {
        const bool keep_corners = (prepare & PASS_SAME_NORMALS) && pass.corners_position_free &&
                                  scratch->corner_object == object;
        if (!keep_corners) StartCornerLights(scratch);
        scratch->corner_object = object;
        const Vertex* local = object->local_vertices;
        if (to_world && world != object->world_vertices) {
            // Elsewhere than the object's list: the rest as that list has it.
            const Vertex* const rest = object->world_vertices;
            for (int32_t i = 0; i < object->num_vertices; ++i) {
                world[i].u = rest[i].u;
                world[i].v = rest[i].v;
                world[i].attr = rest[i].attr;
            }
        }
        for (int32_t i = 0; i < object->num_vertices; ++i) {
            if (to_world) {  // ModelToWorld's sums, in its order
                Vertex& w = world[i];
                w.position.x = local[i].position.x + shift.x;
                w.position.y = local[i].position.y + shift.y;
                w.position.z = local[i].position.z + shift.z;
                w.position.w = 1.0f;
                w.normal = local[i].normal;
            }
            TransformPoint(world[i].position, camera->world_to_camera, &camera_positions[i]);
            camera_codes[i] = CornerCodes(camera_positions[i], pass.limits);
            screen_positions[i] = ScreenPoint(camera_positions[i], pass);
        }
    } else {
        scratch->corner_object = nullptr;
    }
    // The pass's settings in locals: stores into the faces could alias them.
    const bool lighting = pass.options.lights != nullptr;
    const bool remove_backfaces = pass.options.remove_backfaces;
    const ClipLimits limits = pass.limits;
    const uint8_t clip_flags = pass.options.clip_flags;
    // Gouraud faces whose corners are all entries of the per-vertex cache.
    const bool cached_gouraud = per_vertex && pass.num_per_vertex_lights == pass.num_lights;
    BaseChannelCache bases;
    const GouraudLights gouraud{scratch,
                                &bases,
                                pass.lights,
                                pass.num_lights,
                                pass.num_per_vertex_lights,
                                pass.point_lanes,
                                pass.num_point_lanes};
    const int gouraud_corners = pass.options.first_corner_only ? 1 : 3;
    const F32x4 eye = F32x4::Load(&camera->position.x);
    const int32_t num_polys = object->num_polys;
    Poly* const polys = object->polys;
    for (int32_t i = 0; i < num_polys; ++i) {
        Poly* poly = &polys[i];
        if (reset) ResetPoly(poly);
        if (!IsPolyInsertable(poly)) continue;
        // A full list refuses a face it would have marked as it refuses any other.
        if (out->Full()) {
            reset_from(i + 1);
            return 0;
        }
        const int32_t index[3] = {poly->vertex_index[0], poly->vertex_index[1],
                                  poly->vertex_index[2]};
        const Vertex* const from[3] = {&world[index[0]], &world[index[1]], &world[index[2]]};
        const uint32_t attr = poly->attr;
        if (remove_backfaces && !(attr & POLY_ATTR_TWO_SIDED) &&
            IsBackFaceLanes(from[0]->position, from[1]->position, from[2]->position, eye)) {
            out->Skip();
            continue;
        }
        Vector4 corner_storage[3];
        const Vector4* corners[3];
        uint32_t codes[3];
        for (int c = 0; c < 3; ++c) {
            if (per_vertex) {
                corners[c] = &camera_positions[index[c]];
                codes[c] = camera_codes[index[c]];
            } else {
                VectorTransform(&from[c]->position, &camera->world_to_camera, &corner_storage[c]);
                corners[c] = &corner_storage[c];
                codes[c] = CornerCodes(corner_storage[c], limits);
            }
        }
        const ClipDecision decision = all_planes
                                          ? ClassifyFromCodes(corners, codes, limits)
                                          : ClassifyCornersForClipping(corners, limits, clip_flags);
        if (decision.action == ClipAction::kReject) {
            out->Skip();
            continue;
        }

        // The copy InsertPolyIntoRenderList makes, the corners already in camera
        // space, or on the screen when the face is drawn whole.
        const bool whole = per_vertex && decision.action == ClipAction::kKeep;
        PolyFace* face = out->Append();
        std::memcpy(face, poly, kFaceHeaderSize);  // CopyPolyRecord's fields but the length
        face->normal_length = poly->normal_length;
        static_assert(offsetof(Vertex, attr) + sizeof(uint32_t) == sizeof(Vertex),
                      "a vertex ends with its attributes");
        for (int k = 0; k < 3; ++k) {
            Vertex& to = face->vertices[k];
            to.position = whole ? screen_positions[index[k]] : *corners[k];
            // The normal, texture coordinates and attributes in one copy.
            std::memcpy(&to.normal, &from[k]->normal, sizeof(Vertex) - offsetof(Vertex, normal));
        }
        CopyPolyTexCoords(face, poly);
        if (lighting && !(face->state & POLY_STATE_LIT)) {
            if (cached_gouraud && (attr & (POLY_ATTR_SHADE_FLAT | POLY_ATTR_SHADE_GOURAUD)) ==
                                      POLY_ATTR_SHADE_GOURAUD) {
                face->state |= POLY_STATE_LIT;
                LightGouraudCached(face, from, index, gouraud, gouraud_corners);
            } else {
                LightFaceFast(face, from, per_vertex ? index : nullptr, pass, scratch, &bases);
            }
        }
        if (whole) continue;
        if (ClipFace(face, decision, limits.near_z, out->NextSplit())) out->SplitMade();
        ProjectToScreen(face, pass);
    }
    return 1;
}

}  // namespace

int InsertObjectIntoRenderPass(RenderPass* pass, RenderList* list, Object3D* object,
                               uint32_t prepare) {
    const bool per_vertex = object->num_vertices <= kMaxObjectVertices;
    // The world vertices come from the vertex step below where there is one.
    const bool to_world = (prepare & PASS_MODEL_TO_WORLD) && per_vertex;
    if ((prepare & PASS_MODEL_TO_WORLD) && !to_world) {
        ModelToWorld(object, TRANSFORM_LOCAL_TO_WORLD, 0);
    }
    const bool reset = (prepare & PASS_RESET_POLYS) != 0;
    if (!IsObjectDrawable(object)) {
        if (to_world) ModelToWorld(object, TRANSFORM_LOCAL_TO_WORLD, 0);
        if (reset) {
            for (int32_t i = 0; i < object->num_polys; ++i) ResetPoly(&object->polys[i]);
        }
        return 0;
    }
    ListOutput out{list, pass};
    return InsertDrawableObject(*pass, &pass->scratch->vertices, object, object->world_vertices,
                                object->position, to_world, reset, prepare, &out);
}

void FinishRenderPass(const RenderPass* pass, RenderList* list) {
    for (int32_t k = 0; k < pass->num_pending_splits; ++k) {
        // A full list loses the second triangle; the shrunk first one still draws.
        if (InsertPolyFaceIntoRenderList(list, &pass->scratch->pending_splits[k])) {
            ProjectToScreen(list->poly_ptrs[list->num_polys - 1], *pass);
        }
    }
}

namespace {

// The batch's insertions on one thread, taken one by one from the batch's
// counter.
struct BatchRun {
    RenderPass* pass;
    RenderPassBatch* batch;
    RenderList* list;
};

// An insertion's faces into the list and its split triangles behind those
// of the insertions before it.
void JoinInsertion(const BatchRun& run, const BatchedInsertion& insertion) {
    RenderList* const list = run.list;
    PolyFace* const faces = &run.batch->faces[insertion.first_slot];
    for (int32_t i = 0; i < insertion.num_faces; ++i) {
        list->poly_ptrs[list->num_polys++] = &faces[i];
    }
    list->num_skipped += insertion.num_skipped;
    const PolyFace* const splits = &run.batch->splits[insertion.first_slot];
    RenderPass* const pass = run.pass;
    for (int32_t i = 0; i < insertion.num_splits; ++i) {
        pass->scratch->pending_splits[pass->num_pending_splits++] = splits[i];
    }
}

void RunBatchInsertions(void* data, int32_t worker) {
    const BatchRun& run = *static_cast<BatchRun*>(data);
    RenderPassBatch* const batch = run.batch;
    PassWorkerScratch* const own = &batch->workers[worker];
    for (int32_t k = batch->next.fetch_add(1); k < batch->count; k = batch->next.fetch_add(1)) {
        BatchedInsertion& insertion = batch->insertions[batch->order[k]];
        Object3D* object = insertion.object;
        Vertex* world = insertion.writes_object ? object->world_vertices : own->world_vertices;
        StagingOutput out{&batch->faces[insertion.first_slot],
                          &batch->splits[insertion.first_slot]};
        InsertDrawableObject(*run.pass, &own->vertices, object, world, insertion.position, true,
                             insertion.resets_polys, insertion.prepare, &out);
        insertion.num_faces = out.num_faces;
        insertion.num_skipped = out.num_skipped;
        insertion.num_splits = out.num_splits;
        insertion.made.store(true, std::memory_order_release);
    }
    if (worker != 0) return;
    // Nothing is left to take: the calling thread joins the insertions to the
    // list in their order while the other threads finish their last ones.
    for (int32_t k = 0; k < batch->count; ++k) {
        const BatchedInsertion& insertion = batch->insertions[k];
        for (int32_t spins = 0; !insertion.made.load(std::memory_order_acquire); ++spins) {
            if (spins < kPoolSpinRounds) {
                SpinPause();
            } else {
                std::this_thread::yield();  // its thread is not running
            }
        }
        JoinInsertion(run, insertion);
    }
}

}  // namespace

void BatchObjectIntoRenderPass(RenderPass* pass, RenderPassBatch* batch, RenderList* list,
                               Object3D* object, uint32_t prepare) {
    // The staging holds faces of the list until the list is emptied.
    if (batch->count == 0 && list->num_polys == 0) batch->slots = 0;
    const auto fits = [&] {
        const int32_t waiting =
            batch->count > 0 ? batch->slots - batch->insertions[0].first_slot : 0;
        return batch->count < kMaxBatchedInsertions &&
               batch->slots + object->num_polys <= MAX_RENDERLIST_POLYS &&
               list->num_polys + list->num_skipped + waiting + object->num_polys <=
                   MAX_RENDERLIST_POLYS;
    };
    if (object->num_vertices > kMaxObjectVertices || !(prepare & PASS_MODEL_TO_WORLD) ||
        !IsObjectDrawable(object)) {
        FlushRenderPassBatch(pass, batch, list);
        InsertObjectIntoRenderPass(pass, list, object, prepare);
        return;
    }
    // The object's insertion before this one in the batch, if any; runs of
    // insertions of one object are looked at once each.
    BatchedInsertion* previous = nullptr;
    for (int32_t k = batch->count - 1; k >= 0; k = batch->insertions[k].run_start - 1) {
        if (batch->insertions[k].object == object) {
            previous = &batch->insertions[k];
            break;
        }
    }
    const bool resets = (prepare & PASS_RESET_POLYS) != 0;
    // A reset would change polygons that an earlier insertion reads as they are.
    if (previous && resets && !previous->reads_reset) {
        FlushRenderPassBatch(pass, batch, list);
        previous = nullptr;
    }
    if (!fits()) {
        FlushRenderPassBatch(pass, batch, list);
        previous = nullptr;
        // A full list refuses faces, which the batch does not: those go one at a time.
        if (!fits()) {
            InsertObjectIntoRenderPass(pass, list, object, prepare);
            return;
        }
    }
    if (previous) {
        // This insertion leaves the object's world vertices, no longer the one before.
        previous->writes_object = false;
        // Two insertions must not read polygons that one of them resets: the
        // reset is made here, before both (resetting again changes nothing).
        if (previous->resets_polys) {
            for (int32_t i = 0; i < object->num_polys; ++i) ResetPoly(&object->polys[i]);
            previous->resets_polys = false;
        }
    }
    const bool same_run = previous && previous == &batch->insertions[batch->count - 1];
    const int32_t run_start = same_run ? previous->run_start : batch->count;
    BatchedInsertion& insertion = batch->insertions[batch->count++];
    insertion.run_start = run_start;
    insertion.object = object;
    insertion.position = object->position;
    insertion.prepare = prepare;
    insertion.writes_object = true;
    insertion.reads_reset = resets || (previous && previous->reads_reset);
    insertion.resets_polys = resets && !previous;
    insertion.first_slot = batch->slots;
    insertion.num_faces = insertion.num_skipped = insertion.num_splits = 0;
    insertion.made.store(false, std::memory_order_relaxed);
    batch->slots += object->num_polys;
}

void FlushRenderPassBatch(RenderPass* pass, RenderPassBatch* batch, RenderList* list) {
    if (batch->count == 0) return;
    // Corners are kept from one insertion of the batch to the next on a
    // thread only; the pass's own scratch keeps none past the batch.
    for (int32_t t = 0; t < batch->pool->threads; ++t) {
        batch->workers[t].vertices.corner_object = nullptr;
    }
    pass->scratch->vertices.corner_object = nullptr;
    // By polygon count, largest first; equal counts (the ground's tiles) keep
    // their order, so one thread takes tiles in a row and keeps their corners.
    // A few dozen insertions: a plain insertion sort, which allocates nothing.
    for (int32_t k = 0; k < batch->count; ++k) {
        const int32_t polys = batch->insertions[k].object->num_polys;
        int32_t j = k;
        for (; j > 0 && batch->insertions[batch->order[j - 1]].object->num_polys < polys; --j) {
            batch->order[j] = batch->order[j - 1];
        }
        batch->order[j] = k;
    }
    BatchRun run{pass, batch, list};
    batch->next.store(0);
    RunOnPool(batch->pool, RunBatchInsertions, &run);
    batch->count = 0;
}
