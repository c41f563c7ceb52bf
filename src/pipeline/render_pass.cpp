#include "pipeline/render_pass.h"

#include "assets/object.h"
#include "display/display.h"
#include "pipeline/camera.h"
#include "pipeline/clip.h"
#include "pipeline/lighting.h"
#include "pipeline/render_list.h"

namespace {

constexpr float kIntensityScale = 128.0f;
constexpr float kChannelScale = 1.0f / 32768.0f;
constexpr float kChannelMax = 255.0f;

static_assert(kMaxPreparedLights >= MAX_LIGHTS);

int PrepareLights(const Light* table, int32_t count, PreparedLight* out) {
    int n = 0;
    for (int32_t i = 0; i < count && n < kMaxPreparedLights; ++i) {
        const Light& light = table[i];
        if (light.state == 0) continue;
        PreparedLight& p = out[n++];
        const uint32_t kinds[] = {LIGHT_ATTR_AMBIENT, LIGHT_ATTR_DIRECTIONAL, LIGHT_ATTR_POINT,
                                  LIGHT_ATTR_DIRECTIONAL_ATTENUATED, LIGHT_ATTR_SPOT};
        p.kind = 0;
        for (uint32_t kind : kinds) {
            if (light.attr & kind) {
                p.kind = kind;
                break;
            }
        }
        p.r = static_cast<float>((light.diffuse_color >> 24) & 0xFF);
        p.g = static_cast<float>((light.diffuse_color >> 16) & 0xFF);
        p.b = static_cast<float>((light.diffuse_color >> 8) & 0xFF);
        p.ambient_r = static_cast<int32_t>((light.ambient_color >> 24) & 0xFF);
        p.ambient_g = static_cast<int32_t>((light.ambient_color >> 16) & 0xFF);
        p.ambient_b = static_cast<int32_t>((light.ambient_color >> 8) & 0xFF);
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
    return (d * light.kq + light.kl) * d + light.kc;
}

float SpotFalloff(const PreparedLight& light, float s) {
    float result = s;
    for (int32_t i = 1; i < light.spot_exponent; ++i) result *= s;
    return result;
}

// Whole-unit light distance, at least 1 (a light on the vertex counts as one unit away).
float LightDistance(const Vector4& w) {
    const float d = FastDistance3D(w.x, w.y, w.z);
    return d < 1.0f ? 1.0f : d;
}

// Channel sums kept as whole numbers in floats: a term adds
// (light channel x base channel) x I / 32768 and truncates, saturating at 255.
struct FloatSum {
    float r = 0.0f, g = 0.0f, b = 0.0f;

    static float Add(float sum, float light_times_base, float intensity) {
        const float value = sum + light_times_base * intensity * kChannelScale;
        if (!(value < kChannelMax)) return kChannelMax;
        if (value <= 0.0f) return 0.0f;
        return static_cast<float>(static_cast<int32_t>(value));
    }
    void AddLight(const float lk[3], float intensity) {
        r = Add(r, lk[0], intensity);
        g = Add(g, lk[1], intensity);
        b = Add(b, lk[2], intensity);
    }
    void AddAmbient(const int32_t ambient[3]) {
        r += static_cast<float>(ambient[0]);
        g += static_cast<float>(ambient[1]);
        b += static_cast<float>(ambient[2]);
    }
    uint32_t Pack() const {
        auto channel = [](float c) { return static_cast<int32_t>(c < kChannelMax ? c : kChannelMax); };
        const int32_t cr = channel(r), cg = channel(g), cb = channel(b);
        if (PackRgb == PackRgb565) {  // the display's usual format, without the call
            return static_cast<uint32_t>((cr >> 3) << 11 | (cg >> 2) << 5 | (cb >> 3));
        }
        return PackRgb(cr, cg, cb);
    }
};

// Per face and light: light channel x base channel (exact in floats) and the
// integer ambient term.
struct FaceLightTerms {
    float lk[3];
    int32_t ambient[3];
};

void MakeTerms(const PreparedLight& light, uint32_t color, FaceLightTerms* t) {
    const int32_t kr = static_cast<int32_t>((color >> 11) & 31) * 8;
    const int32_t kg = static_cast<int32_t>((color >> 5) & 63) * 4;
    const int32_t kb = static_cast<int32_t>(color & 31) * 8;
    t->lk[0] = light.r * static_cast<float>(kr);
    t->lk[1] = light.g * static_cast<float>(kg);
    t->lk[2] = light.b * static_cast<float>(kb);
    t->ambient[0] = (light.ambient_r * kr) >> 8;
    t->ambient[1] = (light.ambient_g * kg) >> 8;
    t->ambient[2] = (light.ambient_b * kb) >> 8;
}

void LightFlatFast(PolyFace* face, const Vector4 world[3], const PreparedLight* lights, int n) {
    const Vector4& c0 = world[0];
    const float nl = face->normal_length;
    Vector4 e1, e2, normal;
    VectorBuild(&c0, &world[1], &e1);
    VectorBuild(&c0, &world[2], &e2);
    VectorCross(&e1, &e2, &normal);

    FloatSum sum;
    for (int li = 0; li < n; ++li) {
        const PreparedLight& light = lights[li];
        FaceLightTerms t;
        MakeTerms(light, face->color, &t);
        switch (light.kind) {
            case LIGHT_ATTR_AMBIENT: sum.AddAmbient(t.ambient); break;
            case LIGHT_ATTR_DIRECTIONAL: {
                const float dp = VectorDot(&normal, &light.direction);
                if (dp > 0.0f) sum.AddLight(t.lk, kIntensityScale * dp / nl);
                break;
            }
            case LIGHT_ATTR_POINT: {
                Vector4 l;
                VectorBuild(&c0, &light.position, &l);
                const float dist = LightDistance(l);
                const float dp = VectorDot(&normal, &l);
                if (dp > 0.0f) {
                    sum.AddLight(t.lk, kIntensityScale * dp / (Attenuation(light, dist) * dist * nl));
                }
                break;
            }
            case LIGHT_ATTR_DIRECTIONAL_ATTENUATED: {
                Vector4 l;
                VectorBuild(&c0, &light.position, &l);
                const float dist = LightDistance(l);
                const float dp = VectorDot(&normal, &light.direction);
                if (dp > 0.0f) sum.AddLight(t.lk, kIntensityScale * dp / (Attenuation(light, dist) * nl));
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
                    sum.AddLight(t.lk, kIntensityScale * SpotFalloff(light, s) * dp /
                                           (Attenuation(light, dist) * nl));
                }
                break;
            }
            default: break;
        }
    }
    face->lit_color[0] = sum.Pack();
}

void LightGouraudFast(PolyFace* face, const Vector4 world[3], const PreparedLight* lights, int n,
                      int corners) {
    const Vertex* v = face->vertices;
    FloatSum sums[3];
    for (int li = 0; li < n; ++li) {
        const PreparedLight& light = lights[li];
        FaceLightTerms t;
        MakeTerms(light, face->color, &t);
        switch (light.kind) {
            case LIGHT_ATTR_AMBIENT:
                for (int c = 0; c < corners; ++c) sums[c].AddAmbient(t.ambient);
                break;
            case LIGHT_ATTR_DIRECTIONAL:
                for (int c = 0; c < corners; ++c) {
                    const float dp = VectorDot(&v[c].normal, &light.direction);
                    if (dp > 0.0f) sums[c].AddLight(t.lk, kIntensityScale * dp);
                }
                break;
            case LIGHT_ATTR_POINT: {
                // One light vector, from corner 0, serves all three corners.
                Vector4 l;
                VectorBuild(&world[0], &light.position, &l);
                const float dist = LightDistance(l);
                const float atten = Attenuation(light, dist);
                for (int c = 0; c < corners; ++c) {
                    const float dp = VectorDot(&v[c].normal, &l);
                    if (dp > 0.0f) sums[c].AddLight(t.lk, kIntensityScale * dp / (atten * dist));
                }
                break;
            }
            case LIGHT_ATTR_DIRECTIONAL_ATTENUATED: {
                Vector4 l;
                VectorBuild(&world[0], &light.position, &l);
                const float dist = LightDistance(l);
                const float atten = Attenuation(light, dist);
                for (int c = 0; c < corners; ++c) {
                    const float dp = VectorDot(&v[c].normal, &light.direction);
                    if (dp > 0.0f) sums[c].AddLight(t.lk, kIntensityScale * dp / atten);
                }
                break;
            }
            case LIGHT_ATTR_SPOT:
                for (int c = 0; c < corners; ++c) {
                    const float dp = VectorDot(&v[c].normal, &light.direction);
                    if (!(dp > 0.0f)) continue;
                    Vector4 w;
                    VectorBuild(&light.position, &world[c], &w);
                    const float dist = LightDistance(w);
                    const float s = VectorDot(&w, &light.direction) / dist;
                    if (s > 0.0f) {
                        sums[c].AddLight(t.lk, kIntensityScale * SpotFalloff(light, s) * dp /
                                                   Attenuation(light, dist));
                    }
                }
                break;
            default: break;
        }
    }
    for (int c = 0; c < corners; ++c) face->lit_color[c] = sums[c].Pack();
}

void LightFaceFast(PolyFace* face, const Vector4 world[3], const PreparedLight* lights, int n,
                   bool first_corner_only) {
    face->state |= POLY_STATE_LIT;
    if (face->attr & POLY_ATTR_SHADE_FLAT) {
        LightFlatFast(face, world, lights, n);
    } else if (face->attr & POLY_ATTR_SHADE_GOURAUD) {
        LightGouraudFast(face, world, lights, n, first_corner_only ? 1 : 3);
    } else {
        face->lit_color[0] = face->color;  // alpha level included
    }
}

void ProjectToScreen(PolyFace* face, const RenderPass& pass) {
    for (Vertex& v : face->vertices) {
        const float inv_z = 1.0f / v.position.z;
        const float x = v.position.x * pass.view_distance * inv_z;
        const float y = v.position.y * pass.view_distance * pass.aspect_ratio * inv_z;
        v.position.x = (x + 1.0f) * pass.screen_a;
        v.position.y = pass.screen_b - pass.screen_b * y;
    }
}

// ClassifyCornersForClipping with all three tests, decided without branches
// for the faces that need no cut: each comparison is the one that function
// makes (a corner is "greater" first, "less" only when not greater), so a
// face it rejects is rejected here and one it keeps whole is kept. Faces
// with a corner in front of the near plane go to it for the cut.
ClipDecision ClassifyForPass(const Vector4* const c[3], const ClipLimits& limits, uint8_t flags) {
    if (flags != (CLIP_X | CLIP_Y | CLIP_Z)) return ClassifyCornersForClipping(c, limits, flags);
    bool all_gx = true, all_lx = true, all_gy = true, all_ly = true;
    bool all_gz = true, all_lz = true, any_near = false;
    for (int k = 0; k < 3; ++k) {
        const float t = limits.s * c[k]->z;
        const bool gx = c[k]->x > t;
        const bool gy = c[k]->y > t;
        const bool gz = c[k]->z > limits.far_z;
        const bool lz = !gz && c[k]->z < limits.near_z;
        all_gx &= gx;
        all_lx &= !gx && c[k]->x < -t;
        all_gy &= gy;
        all_ly &= !gy && c[k]->y < -t;
        all_gz &= gz;
        all_lz &= lz;
        any_near |= lz;
    }
    if (all_gx | all_lx | all_gy | all_ly | all_gz | all_lz) return {ClipAction::kReject, 0};
    if (!any_near) return {ClipAction::kKeep, 0};
    return ClassifyCornersForClipping(c, limits, flags);
}

// Camera-space positions of the current object's vertices, each transformed
// once for all the faces that share it.
constexpr int32_t kMaxObjectVertices = 16384;
Vector4 camera_positions[kMaxObjectVertices];

// Second triangles of the frame's near-plane splits, in the order of their
// faces, held back until every face is in: the stages append them after all
// inserted faces. As many as the list has room for faces.
PolyFace pending_splits[MAX_RENDERLIST_POLYS];

}  // namespace

void BeginRenderPass(RenderPass* pass, const Camera* camera, const RenderPassOptions& options) {
    pass->options = options;
    pass->camera = camera;
    pass->num_lights = options.lights ? PrepareLights(options.lights, options.num_lights,
                                                      pass->lights)
                                      : 0;
    if (!options.lights || options.num_lights <= 0) pass->options.lights = nullptr;
    pass->limits = MakeClipLimits(camera);
    pass->view_distance = camera->view_distance;
    pass->aspect_ratio = camera->aspect_ratio;
    pass->screen_a = 0.5f * camera->viewport_width - 0.5f;
    pass->screen_b = 0.5f * camera->viewport_height - 0.5f;
    pass->num_pending_splits = 0;
}

int InsertObjectIntoRenderPass(RenderPass* pass, RenderList* list, Object3D* object) {
    const uint32_t wanted = OBJECT_STATE_ACTIVE | OBJECT_STATE_VISIBLE;
    if ((object->state & wanted) != wanted || (object->state & OBJECT_STATE_CULLED)) return 0;

    const Camera* camera = pass->camera;
    const Vertex* world = object->world_vertices;
    const bool per_vertex = object->num_vertices <= kMaxObjectVertices;
    if (per_vertex) {
        for (int32_t i = 0; i < object->num_vertices; ++i) {
            VectorTransform(&world[i].position, &camera->world_to_camera, &camera_positions[i]);
        }
    }
    const bool lighting = pass->options.lights != nullptr;
    for (int32_t i = 0; i < object->num_polys; ++i) {
        Poly* poly = &object->polys[i];
        if (!IsPolyInsertable(poly)) continue;
        // A full list refuses a face it would have marked as it refuses any other.
        if (IsRenderListFull(list)) return 0;
        const int32_t* index = poly->vertex_index;
        if (pass->options.remove_backfaces && !(poly->attr & POLY_ATTR_TWO_SIDED) &&
            IsBackFace(world[index[0]].position, world[index[1]].position,
                       world[index[2]].position, camera->position)) {
            ++list->num_skipped;
            continue;
        }
        Vector4 corner_storage[3];
        const Vector4* corners[3];
        for (int c = 0; c < 3; ++c) {
            if (per_vertex) {
                corners[c] = &camera_positions[index[c]];
            } else {
                VectorTransform(&world[index[c]].position, &camera->world_to_camera,
                                &corner_storage[c]);
                corners[c] = &corner_storage[c];
            }
        }
        const ClipDecision decision = ClassifyForPass(corners, pass->limits, pass->options.clip_flags);
        if (decision.action == ClipAction::kReject) {
            ++list->num_skipped;
            continue;
        }

        // The copy InsertPolyIntoRenderList makes, the corners already in camera space.
        PolyFace* face = &list->poly_data[list->num_polys];
        list->poly_ptrs[list->num_polys] = face;
        ++list->num_polys;
        face->state = poly->state;
        face->attr = poly->attr;
        face->color = poly->color;
        for (int k = 0; k < 3; ++k) face->lit_color[k] = poly->lit_color[k];
        face->texture = poly->texture;
        face->normal_length = poly->normal_length;
        for (int k = 0; k < 3; ++k) {
            const Vertex& from = world[index[k]];
            Vertex& to = face->vertices[k];
            to.position = *corners[k];
            to.normal = from.normal;
            to.u = from.u;
            to.v = from.v;
            to.attr = from.attr;
        }
        if (poly->attr & POLY_ATTR_TEXTURE) {
            for (int k = 0; k < 3; ++k) {
                const TexCoord& tc = poly->tex_coords[poly->tex_index[k]];
                face->vertices[k].u = tc.u;
                face->vertices[k].v = tc.v;
            }
        }
        if (lighting && !(face->state & POLY_STATE_LIT)) {
            const Vector4 world_corners[3] = {world[index[0]].position, world[index[1]].position,
                                              world[index[2]].position};
            LightFaceFast(face, world_corners, pass->lights, pass->num_lights,
                          pass->options.first_corner_only);
        }
        if (ClipFace(face, decision, pass->limits.near_z,
                     &pending_splits[pass->num_pending_splits])) {
            ++pass->num_pending_splits;
        }
        ProjectToScreen(face, *pass);
    }
    return 1;
}

void FinishRenderPass(const RenderPass* pass, RenderList* list) {
    for (int32_t k = 0; k < pass->num_pending_splits; ++k) {
        // A full list loses the second triangle; the shrunk first one still draws.
        if (InsertPolyFaceIntoRenderList(list, &pending_splits[k])) {
            ProjectToScreen(list->poly_ptrs[list->num_polys - 1], *pass);
        }
    }
}
