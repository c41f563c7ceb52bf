// Buffers with guard bands, faces and textures for the rasterizer tests.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/engine_paths.h"
#include "assets/bitmap_image.h"
#include "core/engine_path.h"
#include "display/display.h"
#include "pipeline/poly_face.h"
#include "raster/alpha_tables.h"
#include "raster/dispatch.h"
#include "raster/raster_context.h"
#include "raster/render_context.h"
#include "raster/zbuffer.h"

namespace raster_test {

// The alpha tables of the test program, built once.
inline const AlphaTables& TestAlphaTables() {
    static const AlphaTables* const tables = [] {
        auto* built = new AlphaTables;
        BuildAlphaTableSet(built);
        return built;
    }();
    return *tables;
}

// A frame buffer and a 32-bit depth buffer of width x height inside a guard
// band of kGuard pixels / entries on every side, holding marker values that
// no rasterizer may change. Its clip rectangle is the visible area unless set.
class Canvas {
public:
    static constexpr int kGuard = 8;
    static constexpr uint16_t kGuardPixel = 0xDEAD;
    static constexpr uint32_t kGuardDepth = 0xDEADBEEF;

    Canvas(int width, int height, uint16_t background = 0, uint32_t depth = 0)
        : width_(width),
          height_(height),
          stride_(width + 2 * kGuard),
          pixels_(static_cast<size_t>(stride_) * (height + 2 * kGuard), kGuardPixel),
          depth_(pixels_.size(), kGuardDepth),
          clip_{0, 0, width, height} {
        Fill(background, depth);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Fill(uint16_t background, uint32_t depth) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                at(x, y) = background;
                z(x, y) = depth;
            }
        }
    }
    void FillDepth(uint32_t depth) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) z(x, y) = depth;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    uint16_t* video() { return &pixels_[Offset(0, 0)]; }
    int32_t pitch() const { return stride_ * 2; }
    uint32_t* zbuffer() { return &depth_[Offset(0, 0)]; }
    int32_t zpitch() const { return stride_ * 4; }
    uint16_t& at(int x, int y) { return pixels_[Offset(x, y)]; }
    uint16_t at(int x, int y) const { return pixels_[Offset(x, y)]; }
    uint32_t& z(int x, int y) { return depth_[Offset(x, y)]; }
    uint32_t z(int x, int y) const { return depth_[Offset(x, y)]; }

    const ClipRect& clip() const { return clip_; }
    void set_clip(const ClipRect& clip) { clip_ = clip; }

    // A render context over the canvas, drawing with the kernels of the
    // process-wide engine choice.
    RenderContext Context(RenderList* list = nullptr, uint32_t attr = 0) {
        return RenderContext{
            attr, list, video(), pitch(), zbuffer(),          zpitch(),
            -1,   0,    1000,    clip_,   &TestAlphaTables(), RasterKernelsFor(engine_choice)};
    }
    // The rasterizers' context over the canvas, drawing with kernels.
    RasterContext Raster(const RasterKernels* kernels) {
        return RasterContext{video(), pitch(), zbuffer(), zpitch(), clip_, &TestAlphaTables(),
                             kernels};
    }

    // True when every guard pixel and entry still holds its marker.
    bool GuardsIntact() const {
        for (int y = -kGuard; y < height_ + kGuard; ++y) {
            for (int x = -kGuard; x < width_ + kGuard; ++x) {
                if (x >= 0 && x < width_ && y >= 0 && y < height_) continue;
                if (pixels_[Offset(x, y)] != kGuardPixel || depth_[Offset(x, y)] != kGuardDepth)
                    return false;
            }
        }
        return true;
    }

    // Pixels that differ from value, as a mask of width x height.
    std::vector<bool> Changed(uint16_t value) const {
        std::vector<bool> mask(static_cast<size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x)
                mask[static_cast<size_t>(y) * width_ + x] = at(x, y) != value;
        }
        return mask;
    }

    bool SameAs(const Canvas& other) const {
        return pixels_ == other.pixels_ && depth_ == other.depth_;
    }

    // Every pixel and entry, guard bands included, to draw again from.
    struct Contents {
        std::vector<uint16_t> pixels;
        std::vector<uint32_t> depth;
    };
    Contents Save() const { return Contents{pixels_, depth_}; }
    void Restore(const Contents& contents) {
        pixels_ = contents.pixels;
        depth_ = contents.depth;
    }
    bool Holds(const Contents& contents) const {
        return pixels_ == contents.pixels && depth_ == contents.depth;
    }

private:
    size_t Offset(int x, int y) const {
        return static_cast<size_t>(y + kGuard) * stride_ + static_cast<size_t>(x + kGuard);
    }

    int width_, height_, stride_;
    std::vector<uint16_t> pixels_;
    std::vector<uint32_t> depth_;
    ClipRect clip_;
};

struct CornerSpec {
    float x, y;
    float z = 10.0f;
    float u = 0.0f, v = 0.0f;
};

inline PolyFace MakeFace(const std::array<CornerSpec, 3>& corners,
                         std::array<uint32_t, 3> lit = {0xFFFF, 0xFFFF, 0xFFFF},
                         const BitmapImage* texture = nullptr) {
    PolyFace face{};
    face.state = POLY_STATE_ACTIVE;
    for (int i = 0; i < 3; ++i) {
        face.vertices[i].position = Vector4{corners[i].x, corners[i].y, corners[i].z, 1.0f};
        face.vertices[i].u = corners[i].u;
        face.vertices[i].v = corners[i].v;
        face.lit_color[i] = lit[i];
    }
    face.texture = const_cast<BitmapImage*>(texture);
    return face;
}

// A 16-bit texture of width x height texels owning its pixels.
struct TestTexture {
    std::vector<uint16_t> texels;
    BitmapImage image{};

    TestTexture(int width, int height, uint16_t value = 0)
        : texels(static_cast<size_t>(width) * height, value) {
        image.state = 1;
        image.attr = BITMAP_ATTR_LOADED;
        image.width = width;
        image.height = height;
        image.bpp = 16;
        image.num_bytes = width * height * 2;
        image.buffer = reinterpret_cast<uint8_t*>(texels.data());
    }
    TestTexture(const TestTexture&) = delete;
    TestTexture& operator=(const TestTexture&) = delete;

    uint16_t& at(int x, int y) { return texels[static_cast<size_t>(y) * image.width + x]; }
};

inline bool IsInvZ(const RasterizerEntry& entry) {
    return entry.policy.depth == raster::DepthMode::kInvZ;
}

// A depth-buffer value that lets every pixel of the member pass.
inline uint32_t EmptyDepth(const RasterizerEntry& entry) {
    return IsInvZ(entry) ? 0u : 0xFFFFFFFFu;
}

inline bool IsTextured(const RasterizerEntry& entry) { return entry.policy.Textured(); }

// The one member that draws its bottom row and the pixel at xe.
inline bool IsSolidZ(const RasterizerEntry& entry) {
    return entry.policy.coverage == raster::Coverage::kInclusive;
}

// Draws a copy of face with the rasterizer into canvas on the engine path and
// instruction set given, leaving the choice as it was.
inline void DrawOnPath(const RasterizerEntry& entry, PolyFace face, Canvas& canvas, uint32_t alpha,
                       EnginePath path, VectorIsa isa = VectorIsa::kNone) {
    entry.call(&face, canvas.Raster(RasterKernelsFor({path, isa})), alpha);
}

// Draws a copy of face with the rasterizer into canvas from the same contents
// on every engine path this build and CPU have (the scalar reference first):
// all must leave the same pixels and depth entries. The canvas keeps the
// scalar reference's picture.
inline void Draw(const RasterizerEntry& entry, PolyFace face, Canvas& canvas, uint32_t alpha = 7) {
    const Canvas::Contents before = canvas.Save();
    const std::vector<EngineChoice> paths = AvailableEnginePaths();
    std::vector<Canvas::Contents> drawn;
    for (const EngineChoice& path : paths) {
        canvas.Restore(before);
        DrawOnPath(entry, face, canvas, alpha, path.path, path.isa);
        drawn.push_back(canvas.Save());
    }
    for (size_t i = 1; i < paths.size(); ++i) {
        EXPECT_TRUE(drawn[i].pixels == drawn[0].pixels && drawn[i].depth == drawn[0].depth)
            << entry.name << " draws differently on the fast path (instruction set "
            << static_cast<int>(paths[i].isa) << ")";
    }
    canvas.Restore(drawn[0]);
}
inline void Draw(RasterizerId id, PolyFace face, Canvas& canvas, uint32_t alpha = 7) {
    Draw(Rasterizer(id), face, canvas, alpha);
}

// Builds the test program's alpha tables before a test reads them.
inline void EnsureAlphaTables() { (void)TestAlphaTables(); }

inline uint16_t Rgb(int r5, int g6, int b5) {
    return static_cast<uint16_t>((r5 << 11) | (g6 << 5) | b5);
}

}  // namespace raster_test
