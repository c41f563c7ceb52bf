/*
 * Works out lit 16-bit colours for the drawable faces of a render list and maintains the light
 * table they are lit from. A light is set up in its slot, its position and direction are brought
 * into the space of the faces, and then the list pass adds up its terms on each face not yet lit.
 * The lighting reads just the transformed copies in the table, so these must be current and share
 * a space with the corners before the pass runs. Flat faces get one colour from their geometric
 * normal, Gouraud faces one per corner from the vertex normals. Results land in lit_color, leaving
 * the face's own colour as it was.
 */
#include "pipeline/lighting.h"

#include <cstring>

#include "display/display.h"
#include "display/rgb565.h"
#include "pipeline/light_model.h"
#include "pipeline/render_list.h"

namespace {

struct Channels {
    int r, g, b;
};

Channels LightChannels(uint32_t color) {
    return {LightChannel(color, 0), LightChannel(color, 1), LightChannel(color, 2)};
}

// 8-bit base channels of a 16-bit pixel: 0..248, 0..252, 0..248.
Channels BaseChannels(uint32_t color) {
    return {static_cast<int>(Rgb565Red(color)) * 8, static_cast<int>(Rgb565Green(color)) * 4,
            static_cast<int>(Rgb565Blue(color)) * 8};
}

// Running channel totals for one face or corner. Each diffuse term is truncated to a whole number
// as it is added, so the order of the lights can shift a result slightly.
struct Sum {
    int r = 0, g = 0, b = 0;

    void AddLight(const Channels& light, const Channels& base, float intensity) {
        r = AddLightTerm(r, light.r * base.r, intensity);
        g = AddLightTerm(g, light.g * base.g, intensity);
        b = AddLightTerm(b, light.b * base.b, intensity);
    }
    // Not clamped here, so a total may pass 255 until the next diffuse term or Pack pins it.
    void AddAmbient(const Channels& ambient, const Channels& base) {
        r += AmbientTerm(ambient.r, base.r);
        g += AmbientTerm(ambient.g, base.g);
        b += AmbientTerm(ambient.b, base.b);
    }
    // The upper clamp is for ambient light: two full-white ambient lights on a base of 248 give
    // 247 + 247 = 494, packed as 255. No lower clamp is needed, as no term leaves a channel
    // negative.
    uint32_t Pack() const {
        auto clamp = [](int c) { return c > kLightChannelMax ? kLightChannelMax : c; };
        return PackRgb(clamp(r), clamp(g), clamp(b));
    }
};

float Attenuation(const Light& light, float d) {
    return LightAttenuation(light.atten_const, light.atten_linear, light.atten_quad, d);
}

// The power is truncated to a whole exponent first: 2.7 gives s squared, and anything below 2
// gives s itself.
float Falloff(const Light& light, float s) {
    return SpotFalloff(s, static_cast<int32_t>(light.spot_power));
}

// Lights the whole face as seen from corner 0. normal_length must match the current corners,
// because it divides out the length of the cross product computed here; code that moves corners
// has to refresh it.
void LightFlat(PolyFace* face, const Light* table, int count) {
    const Channels base = BaseChannels(face->color);
    const Vector4& c0 = face->vertices[0].position;
    const float nl = face->normal_length;
    Vector4 n{};
    bool have_normal = false;
    // Built on first use and kept for the remaining lights, so a face under ambient light alone
    // skips the cross product.
    auto normal = [&]() -> const Vector4* {
        if (!have_normal) {
            Vector4 e1, e2;
            VectorBuild(&c0, &face->vertices[1].position, &e1);
            VectorBuild(&c0, &face->vertices[2].position, &e2);
            VectorCross(&e1, &e2, &n);
            have_normal = true;
        }
        return &n;
    };

    Sum sum;
    for (int li = 0; li < count; ++li) {
        const Light& light = table[li];
        if (light.state == 0) continue;
        const Vector4* p = &light.transformed_position;
        const Vector4* d = &light.transformed_direction;
        const Channels lc = LightChannels(light.diffuse_color);
        switch (LightKindOf(light.attr)) {
            case LIGHT_ATTR_AMBIENT:
                sum.AddAmbient(LightChannels(light.ambient_color), base);
                break;
            case LIGHT_ATTR_DIRECTIONAL: {
                const float dp = VectorDot(normal(), d);
                // dp / nl is the cosine for a unit direction. At cosine 1 the intensity is 128, so
                // a light channel of 255 on a base of 248 adds 255 x 248 x 128 / 32768, truncated
                // to 247.
                if (dp > 0.0f) sum.AddLight(lc, base, LightIntensity(dp, nl));
                break;
            }
            case LIGHT_ATTR_POINT: {
                Vector4 l;
                VectorBuild(&c0, p, &l);
                const float dist = LightDistance(l);
                const float dp = VectorDot(normal(), &l);
                if (dp > 0.0f) {
                    // The vector l is not normalised, so dist appears in the divisor once to make
                    // dp a cosine, besides its part in the attenuation.
                    sum.AddLight(lc, base,
                                 LightIntensity(dp, Attenuation(light, dist) * dist * nl));
                }
                break;
            }
            case LIGHT_ATTR_DIRECTIONAL_ATTENUATED: {
                Vector4 l;
                VectorBuild(&c0, p, &l);
                const float dist = LightDistance(l);
                const float dp = VectorDot(normal(), d);
                if (dp > 0.0f)
                    sum.AddLight(lc, base, LightIntensity(dp, Attenuation(light, dist) * nl));
                break;
            }
            case LIGHT_ATTR_SPOT: {
                const float dp = VectorDot(normal(), d);
                if (!(dp > 0.0f)) break;
                Vector4 w;
                VectorBuild(p, &c0, &w);
                const float dist = LightDistance(w);
                // Dividing by the distance turns s into the cosine of the angle off the light's
                // axis, as near as the fast distance allows. A corner exactly at the light gives s
                // = 0 and gets nothing.
                const float s = VectorDot(&w, d) / dist;
                if (s > 0.0f) {
                    sum.AddLight(
                        lc, base,
                        SpotIntensity(Falloff(light, s), dp, Attenuation(light, dist) * nl));
                }
                break;
            }
            default:
                break;
        }
    }
    face->lit_color[0] = sum.Pack();
}

// Keeps a separate total per corner. Vertex normals are taken as unit length: no divisor here
// corrects for them, so longer normals would brighten the face.
void LightGouraud(PolyFace* face, const Light* table, int count) {
    const Channels base = BaseChannels(face->color);
    const Vertex* v = face->vertices;
    Sum sums[3];
    for (int li = 0; li < count; ++li) {
        const Light& light = table[li];
        if (light.state == 0) continue;
        const Vector4* p = &light.transformed_position;
        const Vector4* d = &light.transformed_direction;
        const Channels lc = LightChannels(light.diffuse_color);
        const uint32_t kind = LightKindOf(light.attr);
        switch (kind) {
            case LIGHT_ATTR_AMBIENT: {
                const Channels ambient = LightChannels(light.ambient_color);
                for (Sum& s : sums) s.AddAmbient(ambient, base);
                break;
            }
            case LIGHT_ATTR_DIRECTIONAL:
                for (int c = 0; c < 3; ++c) {
                    const float dp = VectorDot(&v[c].normal, d);
                    if (dp > 0.0f) sums[c].AddLight(lc, base, UnitLightIntensity(dp));
                }
                break;
            case LIGHT_ATTR_POINT:
            case LIGHT_ATTR_DIRECTIONAL_ATTENUATED: {
                // One light vector, from corner 0, serves all three corners: a
                // point light shines along it, the other along its direction.
                const bool point = kind == LIGHT_ATTR_POINT;
                Vector4 l;
                VectorBuild(&v[0].position, p, &l);
                const float dist = LightDistance(l);
                const float atten = Attenuation(light, dist);
                // The point light's vector still carries its length, which dist cancels; the other
                // kind uses a direction that is already unit length. Taking a distance of exactly
                // 10 and attenuation 2, a normal along l gives dp = 10, divisor 20 and intensity
                // 64, half of the full 128.
                const float divisor = point ? atten * dist : atten;
                for (int c = 0; c < 3; ++c) {
                    const float dp = VectorDot(&v[c].normal, point ? &l : d);
                    if (dp > 0.0f) sums[c].AddLight(lc, base, LightIntensity(dp, divisor));
                }
                break;
            }
            case LIGHT_ATTR_SPOT:
                for (int c = 0; c < 3; ++c) {
                    const float dp = VectorDot(&v[c].normal, d);
                    if (!(dp > 0.0f)) continue;
                    Vector4 w;
                    // Unlike the kinds above, the vector is rebuilt for each corner, so distance
                    // and falloff vary across the face.
                    VectorBuild(p, &v[c].position, &w);
                    const float dist = LightDistance(w);
                    const float s = VectorDot(&w, d) / dist;
                    if (s > 0.0f) {
                        sums[c].AddLight(
                            lc, base,
                            SpotIntensity(Falloff(light, s), dp, Attenuation(light, dist)));
                    }
                }
                break;
            default:
                break;
        }
    }
    for (int c = 0; c < 3; ++c) face->lit_color[c] = sums[c].Pack();
}

}  // namespace

// Zeroing sets state to 0, which the lighting loops skip. A count of zero or less leaves the table
// alone and still returns 1.
int ResetLights(Light* table, int count) {
    if (count > 0) std::memset(table, 0, sizeof(Light) * static_cast<size_t>(count));
    return 1;
}

int InitLight(Light* table, int index, uint32_t state, uint32_t attr, uint32_t ambient_color,
              uint32_t diffuse_color, uint32_t specular_color, const Vector4* position,
              const Vector4* direction, float atten_const, float atten_linear, float atten_quad,
              float cone_inner, float cone_outer, float spot_power) {
    // The bound is MAX_LIGHTS, not the size of the caller's table, so the table must have that
    // many slots.
    if (index < 0 || index >= MAX_LIGHTS) return 0;
    Light& light = table[index];
    light.state = state;
    light.id = index;
    light.attr = attr;
    light.ambient_color = ambient_color;
    light.diffuse_color = diffuse_color;
    light.specular_color = specular_color;
    // A null position or direction keeps what the slot held. Given ones also fill the transformed
    // copies, so the light can be used before any transform.
    if (position) {
        light.position = *position;
        light.transformed_position = *position;
    }
    if (direction) {
        light.direction = *direction;
        VectorNormalize(&light.direction);
        light.transformed_direction = light.direction;
    }
    light.atten_const = atten_const;
    light.atten_linear = atten_linear;
    light.atten_quad = atten_quad;
    light.cone_inner = cone_inner;
    light.cone_outer = cone_outer;
    light.spot_power = spot_power;
    return index;
}

// LIGHT_XFORM_LOCAL overwrites its own source, so repeated calls accumulate, and it leaves the
// transformed copies stale. LIGHT_XFORM_LOCAL_TO_TRANSFORMED starts from the untouched originals
// and can be repeated every frame. Copying ignores the matrix; the other modes do nothing when it
// is null.
void TransformLights(Light* table, int count, const Matrix4x4* matrix, int mode) {
    if (mode == LIGHT_XFORM_COPY) {
        for (int i = 0; i < count; ++i) {
            table[i].transformed_position = table[i].position;
            table[i].transformed_direction = table[i].direction;
        }
        return;
    }
    if (!matrix) return;
    // Directions turn but do not move.
    Matrix4x4 rotation = *matrix;
    // These entries hold the translation. Any scale stays in, and directions are not normalised
    // again, so a scaling matrix would change light intensities.
    rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0f;
    for (int i = 0; i < count; ++i) {
        Light& light = table[i];
        switch (mode) {
            case LIGHT_XFORM_LOCAL:
                VectorTransform(&light.position, matrix, &light.position);
                VectorTransform(&light.direction, &rotation, &light.direction);
                break;
            case LIGHT_XFORM_TRANSFORMED:
                VectorTransform(&light.transformed_position, matrix, &light.transformed_position);
                VectorTransform(&light.transformed_direction, &rotation,
                                &light.transformed_direction);
                break;
            case LIGHT_XFORM_LOCAL_TO_TRANSFORMED:
                VectorTransform(&light.position, matrix, &light.transformed_position);
                VectorTransform(&light.direction, &rotation, &light.transformed_direction);
                break;
            default:
                break;
        }
    }
}

int LightRenderList(RenderList* list, const Camera* /*camera*/, const Light* table, int count) {
    for (int32_t i = 0; i < list->num_polys; ++i) {
        PolyFace* face = list->poly_ptrs[i];
        if (!face || !IsFaceDrawable(face) || (face->state & POLY_STATE_LIT)) continue;
        // Marked so that a later call on the same list does not light the face again; the mark has
        // to be cleared for new lighting.
        face->state |= POLY_STATE_LIT;
        // Flat wins if both shading bits are set, and it fills just lit_color[0].
        if (face->attr & POLY_ATTR_SHADE_FLAT) {
            LightFlat(face, table, count);
        } else if (face->attr & POLY_ATTR_SHADE_GOURAUD) {
            LightGouraud(face, table, count);
        } else {
            face->lit_color[0] = face->color;  // alpha level included
        }
    }
    return 1;
}
