// The generator's own check of the flight: quiet on the world it writes,
// loud when a model stands in the camera's way.
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flight_checks.h"
#include "placement.h"
#include "props.h"
#include "scene_layout.h"
#include "scene_models.h"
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
        placements.push_back(
            {"./data/3d/pine-01.cob", {c.x, terrain::HeightAt(c.x, c.z), c.z}, 1.5, 0.0, false});
        const std::vector<std::string> problems = CheckFlight(models, placements);
        ASSERT_FALSE(problems.empty()) << "frame " << frame;
        EXPECT_NE(problems.front().find("runs into ./data/3d/pine-01.cob"), std::string::npos)
            << problems.front();
    }
}

// A crossing hides the change of sky and grid only when the view holds
// nothing but the tiles drawn on both sides of the wall.
TEST(FlightCheckTest, ViewAtACrossingMustHoldOnlyTheSharedGround) {
    const struct {
        Vec3 eye, angles;
        double fov;
        bool shared;
    } cases[] = {
        {{0, 3500, 0}, {90, 0, 0}, 120.0, true},   // straight down over the middle
        {{0, 3500, 0}, {90, 45, 0}, 120.0, true},  // turned: the view's corners stay on the tiles
        {{0, 3500, 0}, {90, 0, 0}, 100.0, false},  // wider: the corner tiles drawn only inside show
        {{2500, 3500, 0}, {90, 0, 0}, 120.0, false},   // over the edge: the outer ring shows
        {{0, 3500, 0}, {60, 0, 0}, 120.0, false},      // looking ahead: the void or the sky shows
        {{3500, 400, 0}, {10, -90, 0}, 100.0, false},  // through the side wall, the horizon in view
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ViewSeesOnlySharedGround(c.eye, c.angles, c.fov), c.shared)
            << "eye (" << c.eye.x << ", " << c.eye.y << ", " << c.eye.z << ") pitch " << c.angles.x
            << " heading " << c.angles.y << " fov " << c.fov;
    }
}

// The flight leaves the shell through open windows; a pane anywhere on its
// way outside the box is reported, wherever the shell has turned to by then.
TEST(FlightCheckTest, PanesOfTheShellOnTheWayAreReported) {
    const Mesh shell = BuildDome(DomeStyle::kShellOutside);
    const FollowResult flight = FollowTrack(SceneATrack(), 0, 31, 100000);
    EXPECT_TRUE(CheckShellPassage(shell, flight).empty());
    for (const int frame : {700, 1000, 1300}) {
        Mesh blocked = shell;
        // A small pane across the camera's position on that frame, in the
        // shell's unturned frame.
        const Vec3 at = RotateY(flight.positions[static_cast<size_t>(frame)] - layout::kSkyPosition,
                                -ShellTurnAt(frame));
        const int a = blocked.AddVertex(at + Vec3{-100.0, 0.0, -100.0});
        const int b = blocked.AddVertex(at + Vec3{100.0, 0.0, -100.0});
        const int c = blocked.AddVertex(at + Vec3{0.0, 0.0, 150.0});
        blocked.AddTriangle(a, b, c, 0, 0, 0, 0);
        const std::vector<std::string> problems = CheckShellPassage(blocked, flight);
        ASSERT_FALSE(problems.empty()) << "frame " << frame;
        EXPECT_NE(problems.front().find("glass shell"), std::string::npos) << problems.front();
    }
}

// Round a circle of 1000 frames: a second lap repeats the first; a camera
// that climbs as it goes round sees each place from a new height.
TEST(FlightCheckTest, FlightsThatComeBackToAViewAreReported) {
    for (const double climb : {0.0, 1.0}) {
        FollowResult flight;
        for (int f = 0; f < 2500; ++f) {
            const double a = 2.0 * std::numbers::pi * f / 1000.0;
            flight.positions.push_back(
                {2000.0 * std::cos(a), 300.0 + climb * f, 2000.0 * std::sin(a)});
            flight.angles.push_back({10.0, -360.0 * f / 1000.0, 0.0});
        }
        const std::vector<std::string> problems = CheckNoRepeats(flight);
        if (climb == 0.0) {
            ASSERT_FALSE(problems.empty());
            EXPECT_NE(problems.front().find("repeats frame 0"), std::string::npos)
                << problems.front();
        } else {
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
    }
}

}  // namespace
