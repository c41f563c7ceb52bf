// DemoInit: every resource of the demo, built once before the first frame.
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "assets/cob_loader.h"
#include "assets/data_file.h"
#include "assets/load_report.h"
#include "core/data_path.h"
#include "core/engine_path.h"
#include "core/frame_clock.h"
#include "core/settings.h"
#include "demo/demo.h"
#include "demo/demo_random.h"
#include "demo/demo_state.h"
#include "demo/float_mode.h"
#include "demo/placement.h"
#include "demo/scene_common.h"
#include "demo/soundtrack.h"
#include "display/display.h"
#include "pipeline/object_transform.h"
#include "platform/platform.h"

namespace {

// Builds all the state the scenes draw from and, separately, checks the data folder for the files
// that takes. Two constant tables drive the work: the model table is walked to release, load and
// check the scene models, and the light table to fill the lights. DemoInit first releases what a
// former start left in the shared globals, then sets up display, camera, lights, buffers and
// threads, and only then loads models and fonts and starts the sound. A model that fails to load
// leaves an empty object behind and the start goes on, so later steps test IsObjectLoaded before
// they touch one.
constexpr uint32_t kSceneModelFlags = COB_FLAG_SWAP_XZ | COB_FLAG_LOCAL_AXES | COB_FLAG_TRANSFORM;
constexpr uint32_t kPlacedModelFlags =
    COB_FLAG_SWAP_YZ | COB_FLAG_INVERT_V | COB_FLAG_LOCAL_AXES | COB_FLAG_TRANSFORM;
// Added to both the mean and the maximum radius of the ground models once they are loaded, so
// their bounds reach 50 units beyond the geometry.
constexpr float kGroundRadiusWidening = 50.0f;
constexpr char kPlacementPath[] = "./data/scene1.po";

struct SceneModel {
    Object3D* object;
    const char* path;
    Vector4 scale;
    Vector4 position;
    bool ground;
};

// A row added here is loaded, released before the next start and looked for by DescribeMissingData
// without further code. The last field marks the models whose radii are widened.
const SceneModel kSceneModels[] = {
    {&sky_object, "./data/3d/sky-sphere-04.cob", {1000, 1000, 1000, 1}, {0, 2000, 0, 1}, false},
    {&sky_outside_object,
     "./data/3d/sky-sphere-04-alpha0.cob",
     {1000, 1000, 1000, 1},
     {0, 2000, 0, 1},
     false},
    {&sky_b_object,
     "./data/3d/sky-sphere-04-alpha-s2.cob",
     {1000, 1000, 1000, 1},
     {0, 2000, 0, 1},
     false},
    {&stay_object, "./data/3d/stay-01.cob", {1100, 1100, 1100, 1}, {0, -560, 0, 1}, false},
    {&ground_object, "./data/3d/ground-lowpoly-03.cob", {80, 125, 125, 1}, {0, 0, 0, 1}, true},
    {&ground_alpha_object,
     "./data/3d/ground-lowpoly-03-alpha.cob",
     {80, 125, 125, 1},
     {0, 0, 0, 1},
     true},
};

// The two flags decide whether InitLight gets a pointer to the vector or null, so a vector whose
// flag is false is ignored, whatever it holds.
struct LightSetup {
    uint32_t attr;
    uint32_t ambient, diffuse, specular;
    bool has_position, has_direction;
    Vector4 position, direction;
    float atten_const, atten_linear, atten_quad;
    float cone_inner, cone_outer, spot_power;
};

// One light a row, in the order of the light table.
// clang-format off
const LightSetup kLightSetups[] = {
    {LIGHT_ATTR_AMBIENT, 0x8C866B00, 0, 0, false, false, {}, {}, 0, 0, 0, 0, 0, 0},
    {LIGHT_ATTR_DIRECTIONAL, 0, 0xE7DBAD00, 0, false, true, {}, {1.0f, 0.8f, 1.0f, 1.0f}, 0, 0, 0, 0, 0, 0},
    {LIGHT_ATTR_POINT, 0, 0xFF800000, 0, true, false, {0, 1000, 0, 1}, {}, 0, 0.001f, 0, 0, 0, 1.0f},
    {LIGHT_ATTR_POINT, 0, 0x0000FF00, 0, true, false, {0, 1000, 0, 1}, {}, 0, 0.001f, 0, 0, 0, 1.0f},
    {LIGHT_ATTR_POINT, 0, 0xFF000000, 0, true, false, {0, 1000, 0, 1}, {}, 0, 0.001f, 0, 0, 0, 1.0f},
    {LIGHT_ATTR_POINT, 0, 0xFF000000, 0, true, false, {0, 1000, 0, 1}, {}, 0, 0.001f, 0, 0, 0, 1.0f},
};
// clang-format on

// What an earlier DemoInit of this process built (tests start the demo more than once).
void ReleaseDemoResources() {
    // Runs on the first start too, when nothing is loaded yet, and goes over the whole placed
    // array rather than the first placed_count entries.
    for (const SceneModel& model : kSceneModels) DestroyObject(model.object);
    for (Object3D& entry : placed_objects) DestroyObject(&entry);
    placed_count = 0;
    ReleaseSprite(&large_font);
    ReleaseSprite(&small_font);
    num_materials = 0;  // the models' materials start over with them
}

// A model that could not be read completely is left empty: nothing to draw.
void LoadModel(Object3D* object, const char* path, const Vector4& scale, const Vector4& position,
               uint32_t flags) {
    // Models are loaded unrotated; the callers turn them afterwards with RotateObject.
    const Vector4 no_rotation{0, 0, 0, 1};
    const std::string file = DataPath(path);
    if (!LoadCobObject(object, file.c_str(), &scale, &position, &no_rotation, flags, 0)) {
        DestroyObject(object);
    }
}

void LoadSceneModels() {
    for (const SceneModel& model : kSceneModels) {
        LoadModel(model.object, model.path, model.scale, model.position, kSceneModelFlags);
        // The load returns no result, so an emptied object is the only sign of failure; it is
        // neither turned nor widened, and the next row still loads.
        if (!IsObjectLoaded(model.object)) continue;
        RotateObject(model.object, 0, 0, 90, 0);
        if (model.ground) {
            model.object->mean_radius[0] += kGroundRadiusWidening;
            model.object->max_radius[0] += kGroundRadiusWidening;
        }
    }
}

void LoadPlacedObjects() {
    // Static to keep the full-size array off the stack. Each call overwrites it, and only the
    // first placed_count records are meaningful.
    static PlacementRecord records[MAX_PLACED_OBJECTS];
    const std::string file = DataPath(kPlacementPath);
    placed_count = LoadKeepingRefusal(
        [&] { return ReadPlacementRecords(file.c_str(), records, MAX_PLACED_OBJECTS); });
    if (last_load_refusal[0] != '\0') {
        std::fprintf(stderr, "%s: %s; no placed objects\n", file.c_str(), last_load_refusal);
    }
    for (int32_t i = 0; i < placed_count; ++i) {
        const PlacementRecord& record = records[i];
        Object3D* entry = &placed_objects[i];
        const std::string model = DataPath(record.path);
        // A missing model still takes its number: the scenes count entries from the end.
        if (const char* problem = DataFileProblem(model.c_str())) {
            std::fprintf(stderr, "%s: %s; placed entry %d left empty\n", model.c_str(), problem, i);
            // The entry stays as ReleaseDemoResources left it, and placed_count still includes it.
            continue;
        }
        // Passes the path as recorded, not the resolved one in model, because LoadModel applies
        // DataPath itself.
        LoadModel(entry, record.path, record.scale, record.position, kPlacedModelFlags);
        if (IsObjectLoaded(entry))
            RotateObject(entry, record.angles.x, record.angles.y, record.angles.z, 0);
    }
}

void SetUpLights() {
    // Clears the whole table first, as the loop fills only as many lights as there are rows. A
    // row's index is its light's index, so reordering rows renumbers the lights.
    ResetLights(light_table, MAX_LIGHTS);
    for (int i = 0; i < static_cast<int>(std::size(kLightSetups)); ++i) {
        const LightSetup& l = kLightSetups[i];
        InitLight(light_table, i, 1, l.attr, l.ambient, l.diffuse, l.specular,
                  l.has_position ? &l.position : nullptr, l.has_direction ? &l.direction : nullptr,
                  l.atten_const, l.atten_linear, l.atten_quad, l.cone_inner, l.cone_outer,
                  l.spot_power);
    }
}

// A data path without its "./data/" prefix, as the folder's listing shows it.
const char* InsideDataFolder(const char* path) {
    static constexpr char kPrefix[] = "./data/";
    const std::string_view p(path);
    // sizeof counts the terminating zero, hence the - 1: the prefix is 7 characters, and
    // "./data/scene1.po" becomes "scene1.po". The result points into path and lives only as long
    // as it does.
    return p.substr(0, sizeof kPrefix - 1) == kPrefix ? path + sizeof kPrefix - 1 : path;
}

// Counts only together with free_size: a free-size picture 1440 lines high takes the larger
// textures, one of 1439 does not, and without free_size no height does.
constexpr int32_t kLargerTexturesHeight = 1440;
constexpr const char* kLargerTextureDir = "texture-large";

// Shared by the data check and DemoInit, so that the fonts looked for are the ones loaded later.
TextLayoutMode CurrentTextLayoutMode() {
    return TextLayoutModeFor(app_settings.fixed_text_layout, app_settings.free_size);
}

}  // namespace

std::string DescribeMissingData() {
    // With an error code the filesystem calls report failure instead of throwing; a folder that
    // cannot be examined then counts as not being one.
    std::error_code ec;
    if (!std::filesystem::is_directory(data_dir, ec)) {
        const bool exists = std::filesystem::exists(data_dir, ec);
        return "The data folder " + data_dir + (exists ? " is not a folder" : " does not exist") +
               "; give -data=DIR with the demo's generated data";
    }
    std::vector<const char*> needed;
    for (const SceneModel& model : kSceneModels) needed.push_back(model.path);
    // The layout itself is a temporary that ends with this statement; the reference is good only
    // because fonts points to a FontSet stored outside it.
    const FontSet& fonts = *ComputeTextLayout(app_settings.screen_width, app_settings.screen_height,
                                              CurrentTextLayoutMode())
                                .fonts;
    // Models named inside the placement file are not on this list; LoadPlacedObjects reports those
    // one by one when it loads them.
    needed.insert(needed.end(),
                  {kPlacementPath, fonts.large_path, fonts.small_path, kSceneATrack, kSceneBTrack});
    if (!app_settings.no_sound) needed.push_back(kSoundtrackPath);

    constexpr int kNamed = 3;
    std::string named;
    int missing = 0;
    for (const char* path : needed) {
        const char* problem = DataFileProblem(DataPath(path).c_str());
        if (!problem) continue;
        // Keeps counting after the third name without adding to the text: with five files lacking,
        // three are named and " and 2 more" follows.
        if (++missing > kNamed) continue;
        if (missing > 1) named += ", ";
        named += InsideDataFolder(path);
        // Compares addresses, not text, so it relies on DataFileProblem returning this very
        // constant. A file that simply cannot be opened is named without a reason; other problems
        // are given in brackets.
        if (problem != kCannotOpenFile) named += std::string(" (") + problem + ")";
    }
    if (missing == 0) return "";
    if (missing > kNamed) named += " and " + std::to_string(missing - kNamed) + " more";
    return "The data folder " + data_dir + " lacks files the demo needs: " + named;
}

int DemoInit() {
    Platform* platform = CurrentPlatform();
    // Has to precede the loads below, which fill the same objects, fonts and material table.
    ReleaseDemoResources();
    ResetDemoState();

    // The platform may be null; the screen saver and cursor calls are then skipped and the rest of
    // the start runs unchanged.
    if (platform) platform->EnableScreenSaver(false);
    InitDisplay(app_settings.screen_width, app_settings.screen_height, 16, app_settings.windowed);
    if (!app_settings.windowed && platform) platform->ShowCursor(false);
    // The same seed at every start, so a repeated DemoInit begins the same random sequence again.
    SeedDemoRandom(kDemoRandomSeed);
    BuildTrigTables();

    const Vector4 origin{0, 0, 0, 1};
    InitCamera(&demo_camera, 8, &origin, &origin, &origin, 1.0f, 15000.0f, 90.0f,
               static_cast<float>(app_settings.screen_width),
               static_cast<float>(app_settings.screen_height));
    // Any other size shows the 4:3 picture's full height, and more or less
    // at the sides; the resolution options keep the width of the view.
    if (app_settings.free_size) {
        KeepCameraViewHeight(
            &demo_camera, static_cast<float>(kComposedWidth) / static_cast<float>(kComposedHeight));
    }
    SetUpLights();
    CreateZBuffer(&demo_zbuffer, app_settings.screen_width, app_settings.screen_height,
                  ZBUFFER_ATTR_32BIT);
    BuildAlphaTableSet(&alpha_tables);
    SetDemoFloatMode();
    // A repeated start with an unchanged thread count keeps the running pool.
    if (demo_threads.threads != engine_choice.threads) {
        StartThreadPool(&demo_threads, engine_choice.threads);
    }
    SetUpInsertionThreads();
    SetUpTileGrid(&demo_tiles, app_settings.screen_width, app_settings.screen_height);

    // Large -size pictures magnify the skies' and the ground's texels into
    // blocks: those textures come from the generator's larger copies.
    larger_texture_dir =
        app_settings.free_size && app_settings.screen_height >= kLargerTexturesHeight
            ? kLargerTextureDir
            : "";
    // Must follow the choice of larger_texture_dir, which decides where these models' textures
    // come from.
    LoadSceneModels();
    LoadPlacedObjects();
    // The count is tested first, since with no placed objects the index would be -1. The last
    // entry is found by position, which is why entries that fail to load keep their slots.
    if (placed_count > 0 && IsObjectLoaded(&placed_objects[placed_count - 1])) {
        SetObjectPolyAttr(&placed_objects[placed_count - 1], POLY_ATTR_TWO_SIDED);
    }
    text_layout = ComputeTextLayout(app_settings.screen_width, app_settings.screen_height,
                                    CurrentTextLayoutMode());
    const FontSet& fonts = *text_layout.fonts;
    LoadFontCells(DataPath(fonts.large_path).c_str(), fonts.large_cell_width,
                  fonts.large_cell_height, &large_font);
    LoadFontCells(DataPath(fonts.small_path).c_str(), fonts.small_cell_width,
                  fonts.small_cell_height, &small_font);

    scene_index = 0;
    if (platform) {
        platform->WarpCursor(app_settings.screen_center_x, app_settings.screen_center_y);
        // Overrides the hiding done for full screen above: once loading is over, hide_cursor alone
        // decides, windowed or not.
        platform->ShowCursor(debug_options.hide_cursor == 0);
    }
    track_active = false;
    // Started last, so that the soundtrack does not run while models and fonts are still loading.
    if (!app_settings.no_sound) StartSoundtrack();
    // The only result: models that failed to load do not change it.
    return 1;
}
