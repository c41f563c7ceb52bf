#include "pipeline/clip.h"

#include "pipeline/camera.h"
#include "pipeline/render_list.h"

namespace {

int CodeAgainst(float value, float limit) {
    if (value > limit) return CLIP_CODE_GREATER;
    if (value < -limit) return CLIP_CODE_LESS;
    return CLIP_CODE_INSIDE;
}

bool AllSameOutside(const int codes[3]) {
    return (codes[0] == CLIP_CODE_GREATER && codes[1] == CLIP_CODE_GREATER &&
            codes[2] == CLIP_CODE_GREATER) ||
           (codes[0] == CLIP_CODE_LESS && codes[1] == CLIP_CODE_LESS && codes[2] == CLIP_CODE_LESS);
}

float FastNormalLength(const Vector4* p0, const Vector4* p1, const Vector4* p2) {
    Vector4 e1, e2, n;
    VectorBuild(p0, p1, &e1);
    VectorBuild(p0, p2, &e2);
    VectorCross(&e1, &e2, &n);
    return VectorLengthFast(&n);
}

// Point at parameter t from corner `from` towards corner `to`, on the near plane.
void CutTowards(const Vertex& from, const Vertex& to, float near_z, bool textured, Vertex* out) {
    const float dx = to.position.x - from.position.x;
    const float dy = to.position.y - from.position.y;
    const float dz = to.position.z - from.position.z;
    const float t = (near_z - from.position.z) / dz;
    out->position.x = from.position.x + t * dx;
    out->position.y = from.position.y + t * dy;
    out->position.z = near_z;
    if (textured) {
        out->u = from.u + t * (to.u - from.u);
        out->v = from.v + t * (to.v - from.v);
    }
}

// One corner i in front: both other corners slide along their edges from i
// onto the near plane.
void CutOneInside(PolyFace* face, int i, float near_z) {
    const int j = (i + 1) % 3;
    const int k = (i + 2) % 3;
    const bool textured = (face->attr & POLY_ATTR_TEXTURE) != 0;
    const Vertex pi = face->vertices[i];
    const Vertex pj = face->vertices[j];
    const Vertex pk = face->vertices[k];
    CutTowards(pi, pj, near_z, textured, &face->vertices[j]);
    CutTowards(pi, pk, near_z, textured, &face->vertices[k]);
    face->normal_length = FastNormalLength(&face->vertices[i].position, &face->vertices[j].position,
                                           &face->vertices[k].position);
}

// Corner o behind the near plane: the face becomes (Q1, a, b) and the second
// triangle (Q2, Q1, b) of the same winding goes to *out.
void SplitTwoInside(PolyFace* face, int o, float near_z, PolyFace* out) {
    const int a = (o + 1) % 3;
    const int b = (o + 2) % 3;
    const bool textured = (face->attr & POLY_ATTR_TEXTURE) != 0;
    PolyFace& second = *out;
    second = *face;

    const Vertex po = face->vertices[o];
    Vertex q1 = po, q2 = po;
    CutTowards(po, face->vertices[a], near_z, textured, &q1);
    CutTowards(po, face->vertices[b], near_z, textured, &q2);

    auto take_point = [textured](Vertex* corner, const Vertex& q) {
        corner->position.x = q.position.x;
        corner->position.y = q.position.y;
        corner->position.z = q.position.z;
        if (textured) {
            corner->u = q.u;
            corner->v = q.v;
        }
    };
    take_point(&face->vertices[o], q1);
    take_point(&second.vertices[o], q2);
    take_point(&second.vertices[a], q1);

    face->normal_length = FastNormalLength(&face->vertices[o].position, &face->vertices[a].position,
                                           &face->vertices[b].position);
    second.normal_length = FastNormalLength(
        &second.vertices[o].position, &second.vertices[a].position, &second.vertices[b].position);
}

}  // namespace

ClipLimits MakeClipLimits(const Camera* camera) {
    return {camera->viewplane_width * 0.5f / camera->view_distance, camera->near_z, camera->far_z};
}

ClipDecision ClassifyFaceForClipping(const PolyFace* face, const ClipLimits& limits,
                                     uint8_t flags) {
    const Vertex* v = face->vertices;
    const Vector4* corners[3] = {&v[0].position, &v[1].position, &v[2].position};
    return ClassifyCornersForClipping(corners, limits, flags);
}

ClipDecision ClassifyCornersForClipping(const Vector4* const corners[3], const ClipLimits& limits,
                                        uint8_t flags) {
    const float s = limits.s;
    int codes[3];
    if (flags & CLIP_X) {
        for (int c = 0; c < 3; ++c) codes[c] = CodeAgainst(corners[c]->x, s * corners[c]->z);
        if (AllSameOutside(codes)) return {ClipAction::kReject, 0};
    }
    if (flags & CLIP_Y) {
        // The vertical test uses the horizontal half-width as well.
        for (int c = 0; c < 3; ++c) codes[c] = CodeAgainst(corners[c]->y, s * corners[c]->z);
        if (AllSameOutside(codes)) return {ClipAction::kReject, 0};
    }
    if (!(flags & CLIP_Z)) return {ClipAction::kKeep, 0};

    int inside = 0;
    bool any_near = false;
    for (int c = 0; c < 3; ++c) {
        const float z = corners[c]->z;
        if (z > limits.far_z) {
            codes[c] = CLIP_CODE_GREATER;
        } else if (z < limits.near_z) {
            codes[c] = CLIP_CODE_LESS;
            any_near = true;
        } else {
            codes[c] = CLIP_CODE_INSIDE;
            ++inside;
        }
    }
    if (AllSameOutside(codes)) return {ClipAction::kReject, 0};
    if (!any_near) return {ClipAction::kKeep, 0};  // crossing only the far plane: drawn whole

    if (inside == 1) {
        int i = 0;
        while (codes[i] != CLIP_CODE_INSIDE) ++i;
        return {ClipAction::kCutOneInside, i};
    }
    if (inside == 2) {
        int o = 0;
        while (codes[o] != CLIP_CODE_LESS) ++o;
        return {ClipAction::kSplitTwoInside, o};
    }
    // Corners in front of the near plane and beyond the far plane with none in
    // between: nothing to cut against, and the perspective divide would see
    // zero or negative depths and throw the corners across the screen. Such a
    // face spans the whole depth range right at the eye; dropping it loses at
    // most a sliver.
    return {ClipAction::kReject, 0};
}

bool ClipFace(PolyFace* face, ClipDecision decision, float near_z, PolyFace* second) {
    switch (decision.action) {
        case ClipAction::kReject:
            face->state |= POLY_STATE_CLIPPED;
            return false;
        case ClipAction::kCutOneInside:
            CutOneInside(face, decision.corner, near_z);
            return false;
        case ClipAction::kSplitTwoInside:
            SplitTwoInside(face, decision.corner, near_z, second);
            return true;
        case ClipAction::kKeep:
            return false;
    }
    return false;
}

void ApplyClipDecision(RenderList* list, PolyFace* face, ClipDecision decision, float near_z) {
    PolyFace second;
    // A full list loses the second triangle; the shrunk first one still draws.
    if (ClipFace(face, decision, near_z, &second)) InsertPolyFaceIntoRenderList(list, &second);
}

void ClipRenderList(RenderList* list, const Camera* camera, uint8_t flags) {
    const ClipLimits limits = MakeClipLimits(camera);
    const int32_t count = list->num_polys;  // split-off faces are not revisited
    for (int32_t n = 0; n < count; ++n) {
        PolyFace* face = list->poly_ptrs[n];
        if (!face || !IsFaceDrawable(face)) continue;
        ApplyClipDecision(list, face, ClassifyFaceForClipping(face, limits, flags), limits.near_z);
    }
}
