/*
 * Builds the props and their placements in memory, checks them against the flight and each other,
 * and starts writing files only when no check reports a problem.
 */
#include "world_data.h"

#include <cstdio>
#include <filesystem>

#include "flight_checks.h"
#include "placement.h"
#include "props.h"
#include "scene_models.h"
#include "textures.h"
#include "tile_variety.h"
#include "tracks.h"

namespace datagen {

bool MakeDataDirectories(const std::string& data_dir) {
    for (const char* sub : {"3d", "texture", "texture-large", "2d", "cam", "sfx"}) {
        std::error_code ec;
        // Makes missing parents too, data_dir included, and a directory that already exists is no
        // error, so a repeated run passes.
        std::filesystem::create_directories(std::filesystem::path(data_dir) / sub, ec);
        if (ec) {
            std::fprintf(stderr, "kestrel-datagen: cannot create %s/%s: %s\n", data_dir.c_str(),
                         sub, ec.message().c_str());
            return false;
        }
    }
    return true;
}

bool WriteWorldData(const std::string& data_dir) {
    const std::vector<PropModel> props = BuildPropModels();
    const std::vector<Placement> placements = BuildPlacements(props);
    std::vector<std::string> problems = CheckFlight(props, placements);
    // Added to the flight's problems before the verdict, so one run reports the findings of both
    // checks.
    for (const std::string& p : CheckTilesLookApart(props, placements)) problems.push_back(p);
    for (const std::string& p : problems) std::fprintf(stderr, "kestrel-datagen: %s\n", p.c_str());
    if (!problems.empty()) return false;
    // The first writer to fail stops the chain; nothing here removes what earlier ones wrote.
    return WriteSceneModels(data_dir) && WritePropModels(data_dir, props) &&
           WritePlacement(data_dir, placements) && WriteTextures(data_dir, BuildTextures()) &&
           WriteTextures(data_dir, BuildLargerTextures(), "texture-large") && WriteTracks(data_dir);
}

}  // namespace datagen
