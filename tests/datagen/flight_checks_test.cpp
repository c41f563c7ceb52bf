// The generator's own check of the flight: quiet on the world it writes,
// loud when a model stands in the camera's way.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flight_checks.h"
#include "placement.h"
#include "props.h"
#include "terrain.h"
#include "tracks.h"

namespace {

using namespace datagen;

TEST(FlightCheckTest, GeneratedWorldPasses) {
    const std::vector<PropModel> models = BuildPropModels();
    const std::vector<std::string> problems = CheckFlight(models, BuildPlacements(models));
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST(FlightCheckTest, ModelsInTheCamerasWayAreReported) {
    const std::vector<PropModel> models = BuildPropModels();
    const std::vector<Vec3> path = SceneAPath();
    ASSERT_GT(path.size(), 400u);
    for (const size_t frame : {size_t{150}, size_t{400}}) {
        std::vector<Placement> placements = BuildPlacements(models);
        const Vec3 c = path[frame];
        // A tall pine right under the low-flying camera.
        placements.push_back({"./data/3d/pine-01.cob", {c.x, terrain::HeightAt(c.x, c.z), c.z}, 1.5, 0.0, false});
        const std::vector<std::string> problems = CheckFlight(models, placements);
        ASSERT_FALSE(problems.empty()) << "frame " << frame;
        EXPECT_NE(problems.front().find("runs into ./data/3d/pine-01.cob"), std::string::npos)
            << problems.front();
    }
}

}  // namespace
