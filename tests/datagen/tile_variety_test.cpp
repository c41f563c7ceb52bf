// The generator's check that no two ground tiles look alike from above:
// quiet on the world it writes, loud on the island as it was before the
// fields, where one bare tile repeated over the whole island.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "placement.h"
#include "props.h"
#include "tile_variety.h"

namespace {

using namespace datagen;

TEST(GroundTilesDifferAtAGlanceTest, EveryTwoTilesOfTheWorldDiffer) {
    const std::vector<PropModel> models = BuildPropModels();
    const std::vector<Placement> placements = BuildPlacements(models);
    for (const std::string& p : CheckTilesLookApart(models, placements)) ADD_FAILURE() << p;
}

TEST(GroundTilesDifferAtAGlanceTest, BareRepeatedTilesAreReported) {
    const std::vector<PropModel> models = BuildPropModels();
    std::vector<Placement> placements = BuildPlacements(models);
    // Without the fields, most tiles are the one bare tile.
    std::erase_if(placements, [&](const Placement& p) {
        const PropModel* m = PropOf(models, p);
        return m && m->draped;
    });
    const std::vector<std::string> problems = CheckTilesLookApart(models, placements);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("look alike from above"), std::string::npos)
        << problems.front();
    EXPECT_LT(MostAlikeTiles(models, placements).differ, 0.01);
}

}  // namespace
