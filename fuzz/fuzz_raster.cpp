// The rasterizers on any face the pipeline can hand them: corners anywhere
// (billions of pixels off screen included), depths from the near plane out,
// any texture coordinates and colours. Every write must stay inside the clip
// rectangle (a band of marker pixels around it must survive), no step may
// overflow (UBSan), and the fast path must leave the pixels and depth entries
// of the scalar reference. Not a file loader: the bytes are the face itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "assets/bitmap_image.h"
#include "core/engine_path.h"
#include "display/display.h"
#include "in_memory_file.h"
#include "pipeline/poly_face.h"
#include "raster/alpha_tables.h"
#include "raster/dispatch.h"
#include "raster/raster_context.h"
#include "raster/render_context.h"
#include "raster/zbuffer.h"

namespace {

using fuzz::Check;

constexpr int kWidth = 64, kHeight = 48, kGuard = 4;
constexpr int kStride = kWidth + 2 * kGuard;
constexpr uint16_t kGuardPixel = 0xDEAD;
constexpr uint32_t kGuardDepth = 0xDEADBEEF;

std::vector<uint16_t> pixels(static_cast<size_t>(kStride) * (kHeight + 2 * kGuard));
std::vector<uint32_t> depths(pixels.size());

// Textures of the shapes the loader lets through: square, one texel, and
// non-square (refused by nothing, so they must be safe too).
struct Texture {
    std::vector<uint16_t> texels;
    BitmapImage image{};
    Texture(int w, int h) : texels(static_cast<size_t>(w) * h) {
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
        image = BitmapImage{1,
                            BITMAP_ATTR_LOADED,
                            0,
                            0,
                            w,
                            h,
                            w * h * 2,
                            16,
                            reinterpret_cast<uint8_t*>(texels.data())};
    }
};
Texture* textures[4];
AlphaTables* tables = nullptr;

size_t Offset(int x, int y) {
    return static_cast<size_t>(y + kGuard) * kStride + static_cast<size_t>(x + kGuard);
}

// Depth entries: all passing, all failing, or scattered between the two.
void ResetBuffers(uint32_t depth_mode) {
    std::fill(pixels.begin(), pixels.end(), kGuardPixel);
    std::fill(depths.begin(), depths.end(), kGuardDepth);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t scattered = static_cast<uint32_t>((x * 31 + y * 17) * 2654435761u);
            pixels[Offset(x, y)] = static_cast<uint16_t>(0x1234 + x * 97 + y);
            depths[Offset(x, y)] = depth_mode == 0 ? 0u : depth_mode == 1 ? 0xFFFFFFFFu : scattered;
        }
    }
}

bool GuardsIntact() {
    for (int y = -kGuard; y < kHeight + kGuard; ++y) {
        for (int x = -kGuard; x < kWidth + kGuard; ++x) {
            if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) continue;
            if (pixels[Offset(x, y)] != kGuardPixel || depths[Offset(x, y)] != kGuardDepth)
                return false;
        }
    }
    return true;
}

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Float(float* out) {
        if (pos_ + 4 > size_) return false;
        std::memcpy(out, data_ + pos_, 4);
        pos_ += 4;
        return std::isfinite(*out);
    }
    uint32_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint32_t Word() { return Byte() | (Byte() << 8); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tables = new AlphaTables;
    BuildAlphaTableSet(tables);
    textures[0] = new Texture(16, 16);
    textures[1] = new Texture(1, 1);
    textures[2] = new Texture(256, 256);
    textures[3] = new Texture(8, 32);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    const int id = static_cast<int>(in.Byte() % kNumRasterizers);
    const uint32_t alpha = in.Byte() % 8;
    Texture& texture = *textures[in.Byte() % 4];
    const uint32_t depth_mode = in.Byte() % 3;

    PolyFace face{};
    face.state = POLY_STATE_ACTIVE;
    face.color = in.Word();
    face.texture = &texture.image;
    for (int i = 0; i < 3; ++i) {
        Vertex& v = face.vertices[i];
        float z = 0;
        if (!in.Float(&v.position.x) || !in.Float(&v.position.y) || !in.Float(&z) ||
            !in.Float(&v.u) || !in.Float(&v.v)) {
            return -1;  // the pipeline hands on finite numbers only
        }
        // Faces are clipped at the near plane (z = 1) before they get here.
        v.position.z = 1.0f + std::fabs(z);
        if (!std::isfinite(v.position.z)) return -1;
        v.position.w = 1.0f;
        face.lit_color[i] = in.Word();
    }

    const auto context = [](EngineChoice choice) {
        return RasterContext{
            &pixels[Offset(0, 0)],           kStride * 2, &depths[Offset(0, 0)],   kStride * 4,
            ClipRect{0, 0, kWidth, kHeight}, tables,      RasterKernelsFor(choice)};
    };
    // The rasterizer writes the snapped corners back: each path gets the face
    // as read. The scalar reference first, then the fast path on every
    // instruction set this CPU has.
    PolyFace scalar_face = face;
    ResetBuffers(depth_mode);
    Rasterizer(static_cast<RasterizerId>(id))
        .call(&scalar_face, context({EnginePath::kScalar, VectorIsa::kNone}), alpha);
    Check(GuardsIntact(), "a rasterizer wrote outside the clip rectangle");
    static std::vector<uint16_t> scalar_pixels;
    static std::vector<uint32_t> scalar_depths;
    scalar_pixels = pixels;
    scalar_depths = depths;
    const VectorIsa best = DetectVectorIsa();
    for (const VectorIsa isa : {best, VectorIsa::kSse2}) {
        if (isa == VectorIsa::kSse2 && best != VectorIsa::kAvx2) break;
        PolyFace fast_face = face;
        ResetBuffers(depth_mode);
        Rasterizer(static_cast<RasterizerId>(id))
            .call(&fast_face, context({EnginePath::kFast, isa}), alpha);
        Check(GuardsIntact(), "a rasterizer wrote outside the clip rectangle");
        Check(pixels == scalar_pixels && depths == scalar_depths,
              "the fast path drew other pixels than the scalar reference");
    }
    return 0;
}
