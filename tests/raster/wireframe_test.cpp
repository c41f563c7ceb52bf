// The wireframe and corner-point views of a render list.
#include "raster/wireframe.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "raster_test_support.h"

namespace {

using namespace raster_test;
using PixelSet = std::set<std::pair<int, int>>;
constexpr uint16_t kInk = 0xF81F;

PixelSet Written(const Canvas& canvas) {
    PixelSet set;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at(x, y) != 0) set.insert({x, y});
    }
    return set;
}

TEST(Wireframe, RenderListViewsDrawDrawableFacesInTheirLitColour) {
    auto list = std::make_unique<RenderList>();
    list->num_polys = 0;
    const auto add = [&](const PolyFace& face) {
        list->poly_data[list->num_polys] = face;
        list->poly_ptrs[list->num_polys] = &list->poly_data[list->num_polys];
        ++list->num_polys;
    };
    PolyFace face = MakeFace({{{639.7f, 10.2f, 1}, {3.9f, 2.5f, 1}, {-3, 12, 1}}});
    face.lit_color[0] = 0x5A5A0000u | kInk;
    add(face);
    face.state |= POLY_STATE_CLIPPED;
    face.lit_color[0] = 0x1111;
    face.vertices[1].position = Vector4{100, 5, 1, 1};
    add(face);

    // Points: 2 x 2 blocks; the corner at x 639.7 only has its x = 639 column,
    // the one at x -3 lies wholly left of the window.
    Canvas points(640, 16);
    DrawRenderListPoints(list.get(), points.Raster(nullptr));
    EXPECT_TRUE(points.GuardsIntact());
    EXPECT_EQ(Written(points), (PixelSet{{639, 10}, {639, 11}, {3, 2}, {3, 3}, {4, 2}, {4, 3}}));
    for (const auto& [x, y] : Written(points)) EXPECT_EQ(points.at(x, y), kInk);

    // Wireframe: truncated corners (639, 10), (3, 2), (-3, 12); both edges to
    // the off-screen corner end on the left edge, at rows 7 and 12.
    Canvas wire(640, 16);
    DrawRenderListWireframe(list.get(), wire.Raster(nullptr));
    EXPECT_TRUE(wire.GuardsIntact());
    const PixelSet drawn = Written(wire);
    for (const std::pair<int, int>& p : {std::pair{639, 10}, {3, 2}, {0, 7}, {0, 12}}) {
        EXPECT_TRUE(drawn.count(p)) << p.first << "," << p.second;
    }
    PixelSet left_column;
    for (const auto& [x, y] : drawn) {
        if (x == 0) left_column.insert({x, y});
    }
    EXPECT_EQ(left_column, (PixelSet{{0, 7}, {0, 12}}));
    EXPECT_FALSE(drawn.count({100, 5}));  // the clipped face's corner
    for (const auto& [x, y] : drawn) EXPECT_EQ(wire.at(x, y), kInk);
}

}  // namespace
