// DrawRenderList: walks a finished render list and hands each drawable face
// to the one rasterizer its depth mode, shading, mapping, blending and
// filtering select. The choice is made once per face from tables built at
// compile time; the dispatcher keeps no state.
#include <array>

#include "assets/bitmap_image.h"
#include "pipeline/poly_face.h"
#include "raster/dispatch.h"
#include "raster/fixed_point.h"
#include "raster/rasterizers.h"
#include "raster/triangle.h"

namespace {

using Id = RasterizerId;
using namespace raster;  // the policy vocabulary of the list

// The base instruction set's member, and the AVX2 one where the member has
// one; the same for their set-ups.
template <RasterPolicy P>
constexpr RasterizerCall BaseKernel() {
    return &DrawTriangle<P>;
}
template <RasterPolicy P>
constexpr TriangleSetUpCall BaseSetUp() {
    return &SetUpTriangle<P>;
}
#if defined(KESTREL_BUILD_AVX2)
template <RasterPolicy P>
constexpr RasterizerCall Avx2Kernel() {
    // The constexpr test discards the branch not taken, so the lane templates are instantiated
    // only for policies that have lane spans. The other members keep their base function, which
    // leaves no empty slot in the AVX2 table.
    if constexpr (P.HasLaneSpans()) {
        return &avx2::DrawLaneTriangle<P>;
    } else {
        return &DrawTriangle<P>;
    }
}
template <RasterPolicy P>
constexpr TriangleSetUpCall Avx2SetUp() {
    // This has to be the same test as in Avx2Kernel, so that a member's set-up and its draw
    // function come from the same walk.
    if constexpr (P.HasLaneSpans()) {
        return &avx2::SetUpLaneTriangle<P>;
    } else {
        return &SetUpTriangle<P>;
    }
}
#endif

// The list macro applies this to each member in turn, the trailing comma separating the entries.
// RasterizerId is expanded from the same list, so an id cast to int finds its own function in each
// of these tables.
#define KESTREL_BASE_KERNEL(name, shape, policy) BaseKernel<policy>(),
constexpr RasterizerCall kBaseKernels[kNumRasterizers] = {KESTREL_RASTERIZERS(KESTREL_BASE_KERNEL)};
#undef KESTREL_BASE_KERNEL
#define KESTREL_BASE_SET_UP(name, shape, policy) BaseSetUp<policy>(),
constexpr TriangleSetUpCall kBaseSetUps[kNumRasterizers] = {
    KESTREL_RASTERIZERS(KESTREL_BASE_SET_UP)};
#undef KESTREL_BASE_SET_UP

#if defined(__wasm_simd128__)
constexpr VectorIsa kBaseIsa = VectorIsa::kSimd128;
#elif defined(__x86_64__) || defined(__i386__)
constexpr VectorIsa kBaseIsa = VectorIsa::kSse2;
#else
constexpr VectorIsa kBaseIsa = VectorIsa::kNone;
#endif

// The scalar and the fast set point at the same two base tables and differ only in their path and
// isa tags. A difference between them can therefore come only from code that reads the tags.
constexpr RasterKernels kScalarKernels{EnginePath::kScalar, VectorIsa::kNone, kBaseKernels,
                                       kBaseSetUps};
constexpr RasterKernels kFastKernels{EnginePath::kFast, kBaseIsa, kBaseKernels, kBaseSetUps};

#if defined(KESTREL_BUILD_AVX2)
#define KESTREL_AVX2_KERNEL(name, shape, policy) Avx2Kernel<policy>(),
constexpr RasterizerCall kAvx2Kernels[kNumRasterizers] = {KESTREL_RASTERIZERS(KESTREL_AVX2_KERNEL)};
#undef KESTREL_AVX2_KERNEL
#define KESTREL_AVX2_SET_UP(name, shape, policy) Avx2SetUp<policy>(),
constexpr TriangleSetUpCall kAvx2SetUps[kNumRasterizers] = {
    KESTREL_RASTERIZERS(KESTREL_AVX2_SET_UP)};
#undef KESTREL_AVX2_SET_UP
constexpr RasterKernels kFastAvx2Kernels{EnginePath::kFast, VectorIsa::kAvx2, kAvx2Kernels,
                                         kAvx2SetUps};
#endif

// A member called by name draws with its context's kernel set.
template <Id id>
void CallThroughKernels(PolyFace* face, const RasterContext& context, uint32_t alpha) {
    // A context without a kernel set draws nothing, which makes the named functions harmless to
    // call before one is chosen.
    if (context.kernels != nullptr)
        context.kernels->draw[static_cast<int>(id)](face, context, alpha);
}

template <RasterPolicy P, Id id>
constexpr RasterizerEntry Entry(const char* name) {
    // The depth and blend flags are computed from the policy itself, so they cannot drift from
    // what the template was instantiated with.
    return RasterizerEntry{name, &CallThroughKernels<id>, P, P.HasDepth(), P.blend};
}

}  // namespace

// The scalar path wins over whatever isa is requested, and an AVX2 request in a build without
// those kernels falls back to the base fast set. The processor is not queried here, so its support
// for AVX2 must be settled before the call. The result points to a constant with static lifetime
// and is never null.
const RasterKernels* RasterKernelsFor(EngineChoice choice) {
    if (choice.path == EnginePath::kScalar) return &kScalarKernels;
#if defined(KESTREL_BUILD_AVX2)
    if (choice.isa == VectorIsa::kAvx2) return &kFastAvx2Kernels;
#endif
    return &kFastKernels;
}

// Defines the public function of one member. The shape is pasted into the names of the parameter
// list and of the alpha argument, and the static_assert stops the build when the list gives a
// shape that does not fit the policy.
#define KESTREL_DEFINE_RASTERIZER(name, shape, policy)                             \
    static_assert(ShapeOf(policy) == EntryShape::k##shape, #name);                 \
    void name(KESTREL_RASTER_PARAMS_##shape) {                                     \
        CallThroughKernels<Id::name>(face, context, KESTREL_RASTER_ALPHA_##shape); \
    }
KESTREL_RASTERIZERS(KESTREL_DEFINE_RASTERIZER)
#undef KESTREL_DEFINE_RASTERIZER

#define KESTREL_RASTERIZER_ENTRY(name, shape, policy) Entry<policy, Id::name>(#name),
constexpr std::array<RasterizerEntry, kNumRasterizers> kRasterizers = {
    KESTREL_RASTERIZERS(KESTREL_RASTERIZER_ENTRY)};
#undef KESTREL_RASTERIZER_ENTRY

namespace {

enum class DepthSelect { kNone, kZ, kInvZ, kOverwrite };
// Unscoped on purpose of use as an index: the enumerators are the columns of kInvZTexturedTable,
// so their order and that table must change together.
enum Mapping { kAffine, kCorrect, kPiecewise, kHybridNear, kHybridFar, kNumMappings };

// The rows of the tables follow the order of FaceKind: two untextured kinds first, then the three
// textured ones.
constexpr int kNumKinds = 5;
constexpr int kNumTextured = 3;

// Depth modes in which every mapping request draws alike: [face kind][blended].
constexpr Id kNoZTable[kNumKinds][2] = {
    {Id::DrawSolidTriangle, Id::DrawSolidTriangleAlpha},
    {Id::DrawGouraudTriangle, Id::DrawGouraudTriangleAlpha},
    {Id::DrawTexturedTriangle, Id::DrawTexturedTriangleKeyAlpha},
    {Id::DrawFlatTexturedTriangle, Id::DrawFlatTexturedTriangleAlpha},
    {Id::DrawGouraudTexturedTriangle, Id::DrawGouraudTexturedTriangleAlpha},
};
// Also serves the blended faces of the overwrite mode, which has no blended table of its own.
constexpr Id kZTable[kNumKinds][2] = {
    {Id::DrawSolidTriangleZ, Id::DrawSolidTriangleAlphaZ},
    {Id::DrawGouraudTriangleZ, Id::DrawGouraudTriangleAlphaZ},
    {Id::DrawTexturedTriangleKeyZ, Id::DrawTexturedTriangleKeyAlphaZ},
    {Id::DrawFlatTexturedTriangleZ, Id::DrawFlatTexturedTriangleAlphaZ},
    {Id::DrawGouraudTexturedTriangleZ, Id::DrawGouraudTexturedTriangleAlphaZ},
};
// The overwrite mode's opaque faces: [face kind][affine request, any other].
constexpr Id kOverwriteOpaqueTable[kNumKinds][2] = {
    {Id::DrawSolidTriangleZ, Id::DrawSolidTriangleZ},
    {Id::DrawGouraudTriangleZWrite, Id::DrawGouraudTriangleZWrite},
    {Id::DrawTexturedTriangleKeyZWrite, Id::DrawTexturedTriangleZ},
    {Id::DrawFlatTexturedTriangleKeyZWrite, Id::DrawFlatTexturedTriangleZ},
    {Id::DrawGouraudTexturedTriangleZ, Id::DrawGouraudTexturedTriangleZ},
};
// Indexed by the face kind directly, which works because kOneColour is 0 and kGouraud is 1;
// textured kinds must not reach it.
constexpr Id kInvZUntexturedTable[2][2] = {
    {Id::DrawSolidTriangleInvZ, Id::DrawSolidTriangleAlphaInvZ},
    {Id::DrawGouraudTriangleInvZ, Id::DrawGouraudTriangleAlphaInvZ},
};
// [textured kind][blended][mapping]
constexpr Id kInvZTexturedTable[kNumTextured][2][kNumMappings] = {
    {{Id::DrawTexturedTriangleInvZ, Id::DrawTexturedTriangleCorrectInvZ,
      Id::DrawTexturedTrianglePiecewiseInvZ, Id::DrawTexturedTrianglePiecewiseInvZ,
      Id::DrawTexturedTriangleInvZ},
     {Id::DrawTexturedTriangleAlphaInvZ, Id::DrawTexturedTriangleCorrectAlphaInvZ,
      Id::DrawTexturedTrianglePiecewiseAlphaInvZ, Id::DrawTexturedTrianglePiecewiseAlphaInvZ,
      Id::DrawTexturedTriangleAlphaInvZ}},
    {{Id::DrawFlatTexturedTriangleInvZ, Id::DrawFlatTexturedTriangleCorrectInvZ,
      Id::DrawFlatTexturedTrianglePiecewiseInvZ, Id::DrawFlatTexturedTrianglePiecewiseInvZ,
      Id::DrawFlatTexturedTriangleInvZ},
     {Id::DrawFlatTexturedTriangleAlphaInvZ, Id::DrawFlatTexturedTriangleCorrectAlphaInvZ,
      Id::DrawFlatTexturedTrianglePiecewiseAlphaInvZ,
      Id::DrawFlatTexturedTrianglePiecewiseAlphaInvZ, Id::DrawFlatTexturedTriangleAlphaInvZ}},
    // A far Gouraud-textured face under the hybrid request is drawn flat-lit.
    {{Id::DrawGouraudTexturedTriangleInvZ, Id::DrawGouraudTexturedTriangleInvZ,
      Id::DrawGouraudTexturedTriangleInvZ, Id::DrawGouraudTexturedTriangleInvZ,
      Id::DrawFlatTexturedTriangleInvZ},
     {Id::DrawGouraudTexturedTriangleAlphaInvZ, Id::DrawGouraudTexturedTriangleAlphaInvZ,
      Id::DrawGouraudTexturedTriangleAlphaInvZ, Id::DrawGouraudTexturedTriangleAlphaInvZ,
      Id::DrawGouraudTexturedTriangleAlphaInvZ}},
};

// The tests run in a fixed order, so when several depth bits are set the first one here wins. With
// none set the mode is left unwritten and the face is not drawn.
bool FindDepthMode(uint32_t attr, DepthSelect* mode) {
    if (attr & RENDER_ATTR_NO_ZBUFFER) {
        *mode = DepthSelect::kNone;
    } else if (attr & RENDER_ATTR_ZBUFFER) {
        *mode = DepthSelect::kZ;
    } else if (attr & RENDER_ATTR_INV_ZBUFFER) {
        *mode = DepthSelect::kInvZ;
    } else if (attr & RENDER_ATTR_ZBUFFER_OVERWRITE) {
        *mode = DepthSelect::kOverwrite;
    } else {
        return false;
    }
    return true;
}

// The first mapping request set; the hybrid one split by the face's depth.
bool FindMapping(const RenderContext& context, const PolyFace& face, Mapping* mapping) {
    const uint32_t attr = context.attr;
    if (attr & RENDER_ATTR_TEX_AFFINE) {
        *mapping = kAffine;
    } else if (attr & RENDER_ATTR_TEX_CORRECT) {
        *mapping = kCorrect;
    } else if (attr & RENDER_ATTR_TEX_PIECEWISE) {
        *mapping = kPiecewise;
    } else if (attr & RENDER_ATTR_TEX_HYBRID) {
        // The first vertex alone decides for the whole face, and the limit itself counts as near:
        // with a distance of 1000, z = 1000 is near and z = 1001 is far. The split shows only in
        // the inverse-z mode, since the other tables treat both halves alike.
        const bool distant =
            face.vertices[0].position.z > static_cast<float>(context.texture_distance);
        *mapping = distant ? kHybridFar : kHybridNear;
    } else {
        return false;
    }
    return true;
}

// The mip level for a face at depth z0: last x z0 / mip_distance, truncated,
// at most the 1-pixel level.
int MipLevel(int last, float z0, int32_t mip_distance) {
    // Guards the division below; a zero or negative distance means the full-size image.
    if (mip_distance <= 0) return 0;
    // For example, with last = 6 and mip_distance = 1000, a depth of 500 gives 3.0 and so level 3,
    // while a depth of 100 gives 0.6 and so level 0.
    const float level = static_cast<float>(last) * z0 / static_cast<float>(mip_distance);
    if (!(level >= 1.0f)) return 0;  // also a NaN depth
    // Compared as a float before the cast, because converting a float beyond the range of int is
    // undefined; an infinite depth ends here too.
    if (level >= static_cast<float>(last)) return last;
    return static_cast<int>(level);
}

}  // namespace

// Settles depth mode, alpha, face kind, mapping and texture in that order, then looks the member
// up in the table for the depth mode. A false return can come after some fields are written, so
// the selection is valid only when the result is true.
bool SelectRasterizer(const RenderContext& context, const PolyFace& face,
                      FaceSelection* selection) {
    if (!IsFaceDrawable(&face)) return false;
    DepthSelect depth;
    if (!FindDepthMode(context.attr, &depth)) return false;
    // An override of 0 or more replaces the face's own level; a negative one means there is none.
    // The level is stored for opaque faces as well, whose members do not take it.
    selection->alpha = context.alpha_override >= 0 ? static_cast<uint32_t>(context.alpha_override)
                                                   : face.color >> kPolyAlphaShift;
    // Blending needs the context's alpha attribute in every case. Given that, an override blends
    // even faces not marked transparent. The bool later serves as the 0 or 1 column of the tables.
    const bool blended = (context.attr & RENDER_ATTR_ALPHA) &&
                         ((face.attr & POLY_ATTR_TRANSPARENT) || context.alpha_override >= 0);
    selection->texture = nullptr;
    selection->mip_level = 0;

    if (!(face.attr & POLY_ATTR_TEXTURE)) {
        // Constant and flat shading share one kind, since both draw the face in a single colour.
        // An untextured face with no shading bit at all is rejected below.
        if (face.attr & (POLY_ATTR_SHADE_CONSTANT | POLY_ATTR_SHADE_FLAT)) {
            selection->kind = FaceKind::kOneColour;
        } else if (face.attr & POLY_ATTR_SHADE_GOURAUD) {
            selection->kind = FaceKind::kGouraud;
        } else {
            return false;
        }
    } else {
        if (face.attr & POLY_ATTR_SHADE_CONSTANT) {
            selection->kind = FaceKind::kTexturedConstant;
        } else if (face.attr & POLY_ATTR_SHADE_FLAT) {
            selection->kind = FaceKind::kTexturedFlat;
        } else {
            // Unlike the untextured case, this is the default: a textured face with neither the
            // constant nor the flat bit counts as Gouraud without its own bit being tested.
            selection->kind = FaceKind::kTexturedGouraud;
        }
    }
    const int kind = static_cast<int>(selection->kind);
    const bool textured = kind >= static_cast<int>(FaceKind::kTexturedConstant);

    // Untextured faces keep this value. It does not affect their choice, as both columns of the
    // overwrite table agree for them and the inverse-z mode uses a table without mappings.
    Mapping mapping = kAffine;
    if (textured) {
        // A textured face needs a mapping request in every depth mode, even in those whose tables
        // ignore which one it is.
        if (!FindMapping(context, face, &mapping)) return false;
        if (!(face.attr & POLY_ATTR_MIPMAP)) {
            selection->texture = static_cast<const BitmapImage*>(face.texture);
        } else {
            // With the mipmap attribute the face's texture pointer leads to an array of image
            // pointers, not to an image. The full-size image is entry 0.
            const auto* chain = static_cast<BitmapImage* const*>(face.texture);
            if (chain == nullptr || chain[0] == nullptr) return false;
            if (context.attr & RENDER_ATTR_MIPMAP) {
                // The largest level comes from the width of entry 0, and MipLevel can return it,
                // so the chain must hold images for levels 0 to last. Without the context's mipmap
                // attribute the level stays 0.
                const int last = TextureShift(chain[0]->width);
                selection->mip_level =
                    MipLevel(last, face.vertices[0].position.z, context.mip_distance);
            }
            selection->texture = chain[selection->mip_level];
        }
    }
    // The kind test is needed besides the mapping test, because untextured faces also carry
    // kAffine here. For a face that fails any condition the bilinear request has no effect.
    const bool bilinear = mapping == kAffine && (context.attr & RENDER_ATTR_BILINEAR) &&
                          selection->kind == FaceKind::kTexturedConstant && !blended;

    Id id = Id::DrawSolidTriangle;
    switch (depth) {
        case DepthSelect::kNone:
            id = bilinear ? Id::DrawTexturedTriangleBilinear : kNoZTable[kind][blended];
            break;
        case DepthSelect::kZ:
            id = bilinear ? Id::DrawTexturedTriangleBilinearZ : kZTable[kind][blended];
            break;
        case DepthSelect::kOverwrite:
            if (bilinear) {
                id = Id::DrawTexturedTriangleBilinearZ;
            } else if (blended) {
                id = kZTable[kind][1];
            } else {
                // Only a plain affine request takes the first column; correct, piecewise and both
                // hybrid cases share the second.
                id = kOverwriteOpaqueTable[kind][mapping == kAffine ? 0 : 1];
            }
            break;
        case DepthSelect::kInvZ:
            if (bilinear) {
                id = Id::DrawTexturedTriangleBilinearInvZ;
            } else if (!textured) {
                id = kInvZUntexturedTable[kind][blended];
            } else {
                // The table starts at the first textured kind: kTexturedFlat is 3, less 2 for
                // kTexturedConstant, which gives row 1.
                id = kInvZTexturedTable[kind - static_cast<int>(FaceKind::kTexturedConstant)]
                                       [blended][mapping];
            }
            break;
    }
    selection->rasterizer = id;
    return true;
}

RasterContext RasterContextOf(const RenderContext& context) {
    // The initialiser is positional, so these values must stay in the order of RasterContext's
    // fields.
    return RasterContext{context.video_buffer, context.video_pitch, context.zbuffer,
                         context.zpitch,       context.clip,        context.alpha_tables,
                         context.kernels};
}

void DrawRenderList(const RenderContext* context) {
    if (context == nullptr) return;
    DrawRenderListWith(*context, RasterContextOf(*context));
}

// Fields that the selected kind does not need keep the values of an earlier face. A rasterizer
// that starts to read another field therefore needs it copied here as well.
void CopyFaceForRasterizer(const PolyFace& face, const FaceSelection& selection, PolyFace* copy) {
    for (int i = 0; i < 3; ++i) {
        copy->vertices[i].position.x = face.vertices[i].position.x;
        copy->vertices[i].position.y = face.vertices[i].position.y;
        copy->vertices[i].position.z = face.vertices[i].position.z;
    }
    switch (selection.kind) {
        case FaceKind::kOneColour:
        case FaceKind::kTexturedFlat:
            copy->lit_color[0] = face.lit_color[0];
            break;
        case FaceKind::kGouraud:
        case FaceKind::kTexturedGouraud:
            // All three colours are copied even though a far Gouraud-textured face may be given to
            // a flat-lit member, which then finds its colour in entry 0.
            for (int i = 0; i < 3; ++i) copy->lit_color[i] = face.lit_color[i];
            break;
        case FaceKind::kTexturedConstant:
            break;
    }
    if (selection.kind >= FaceKind::kTexturedConstant) {
        // For a mipmapped face this replaces the chain with the one image chosen, so the
        // rasterizer never sees the array. The cast only fits the pointer to the non-const field.
        copy->texture = const_cast<BitmapImage*>(selection.texture);
        for (int i = 0; i < 3; ++i) {
            float u = face.vertices[i].u, v = face.vertices[i].v;
            // Each level halves the image, so its coordinates halve too: at level 2, u = 64
            // becomes 32 and then 16.
            for (int level = 0; level < selection.mip_level; ++level) {
                u *= 0.5f;
                v *= 0.5f;
            }
            copy->vertices[i].u = u;
            copy->vertices[i].v = v;
        }
    }
}

// The list and the attributes come from context, but the target buffers and kernels come from
// raster, so one list can be drawn into a target other than the context's own.
void DrawRenderListWith(const RenderContext& context, const RasterContext& raster) {
    if (context.render_list == nullptr || raster.video_buffer == nullptr ||
        raster.kernels == nullptr)
        return;
    const RenderList& list = *context.render_list;
    const RasterizerCall* const draw = raster.kernels->draw;
    PolyFace copy{};  // only the fields the chosen rasterizer reads are filled per face
    // Faces are drawn strictly in list order, which decides the picture wherever faces blend or no
    // depth buffer is used.
    for (int k = 0; k < list.num_polys; ++k) {
        const PolyFace* face = list.poly_ptrs[k];
        if (face == nullptr) continue;
        FaceSelection selection;
        if (!SelectRasterizer(context, *face, &selection)) continue;
        const RasterizerEntry& rasterizer = Rasterizer(selection.rasterizer);
        // Without a depth buffer only the members that need one are skipped; the rest of the list
        // is still drawn.
        if (rasterizer.depth && raster.zbuffer == nullptr) continue;
        CopyFaceForRasterizer(*face, selection, &copy);
        draw[static_cast<int>(selection.rasterizer)](&copy, raster, selection.alpha);
    }
}
