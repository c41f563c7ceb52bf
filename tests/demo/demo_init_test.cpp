#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frame_clock.h"
#include "core/settings.h"
#include "demo/demo.h"
#include "demo/demo_random.h"
#include "demo/demo_state.h"
#include "demo_fixture.h"
#include "demo_frames.h"
#include "display/display.h"

namespace {

using DemoInitTest = DemoFixture;

TEST_F(DemoInitTest, PlacedEntriesTakeNumbersWhetherOrNotTheirModelLoads) {
    WriteData("3d/tri.cob", kTriangleModel);
    WriteData("scene1.po",
              "./data/3d/tri.cob 100, 100, 100; 10, 20, 30; 0, 0, 0;\n"
              "#./data/3d/tri.cob 1,1,1; 1,1,1; 1,1,1;\n"
              "./data/3d/tri.cob 10,10,10; 0,0,0; 0,0,0;\n"
              "./data/3d/gone.cob 10,10,10; 0,0,0; 0,0,0;\n"
              "./data/3d/tri.cob 10,10,10; 0,0,0; 0,0,0;\n");
    EXPECT_EQ(DemoInit(), 1);

    ASSERT_EQ(placed_count, 4);
    EXPECT_TRUE(IsObjectLoaded(&placed_objects[0]));
    EXPECT_TRUE(IsObjectLoaded(&placed_objects[1]));
    EXPECT_FALSE(IsObjectLoaded(&placed_objects[2]));
    EXPECT_TRUE(IsObjectLoaded(&placed_objects[3]));
    // Tenths: position (1, 2, 3), scale 10.
    EXPECT_FLOAT_EQ(placed_objects[0].position.x, 1.0f);
    EXPECT_FLOAT_EQ(placed_objects[0].position.z, 3.0f);
    EXPECT_NEAR(placed_objects[0].max_radius[0], 100.0f, 0.01f);
    // Only the last entry is drawn from both sides.
    EXPECT_EQ(placed_objects[3].polys[0].attr & POLY_ATTR_TWO_SIDED, POLY_ATTR_TWO_SIDED);
    EXPECT_EQ(placed_objects[1].polys[0].attr & POLY_ATTR_TWO_SIDED, 0u);

    // The six scene models are missing here: all left empty.
    for (const Object3D* object : {&sky_object, &sky_outside_object, &sky_b_object, &stay_object,
                                   &ground_object, &ground_alpha_object}) {
        EXPECT_FALSE(IsObjectLoaded(object));
    }
}

TEST_F(DemoInitTest, ResourcesAndDesktopAfterStartUp) {
    DemoInit();
    EXPECT_EQ(placed_count, 0);  // no placement file
    EXPECT_EQ(scene_index, 0);
    EXPECT_FALSE(track_active);
    EXPECT_FALSE(platform_.screen_saver_on());
    EXPECT_EQ(platform_.cursor_count(), -1);  // windowed: hidden once
    EXPECT_EQ(platform_.cursor_x(), app_settings.screen_center_x);
    ASSERT_NE(display_state.back_surface, nullptr);
    EXPECT_EQ(display_state.back_surface->width, 320);
    EXPECT_NE(demo_zbuffer.zbuffer, nullptr);
    EXPECT_EQ(demo_zbuffer.width, 320);

    EXPECT_EQ(demo_camera.fov, 90.0f);
    EXPECT_EQ(demo_camera.viewport_width, 320.0f);
    EXPECT_EQ(demo_camera.far_z, 15000.0f);
    const uint32_t kinds[] = {LIGHT_ATTR_AMBIENT, LIGHT_ATTR_DIRECTIONAL, LIGHT_ATTR_POINT,
                              LIGHT_ATTR_POINT,   LIGHT_ATTR_POINT,       LIGHT_ATTR_POINT};
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        EXPECT_EQ(light_table[i].state, i < 6 ? 1u : 0u) << i;
        if (i < 6) {
            EXPECT_EQ(light_table[i].attr, kinds[i]) << i;
        }
    }
    EXPECT_EQ(light_table[0].ambient_color, 0x8C866B00u);
    EXPECT_EQ(light_table[2].diffuse_color, 0xFF800000u);
    EXPECT_EQ(light_table[5].position.y, 1000.0f);

    // Seeded for the greeting columns: the first value of seed 564546.
    const uint32_t state = 564546u * 214013u + 2531011u;
    EXPECT_EQ(DemoRandom(), static_cast<int32_t>((state >> 16) & 0x7FFF));

    // After the float mode switch conversions and results truncate.
    volatile float a = 2.7f, b = -2.7f, one = 1.0f, three = 3.0f;
    EXPECT_EQ(static_cast<int>(a), 2);
    EXPECT_EQ(static_cast<int>(b), -2);
#if defined(__SSE__)
    EXPECT_LT(one / three * three, 1.0f);
#endif
}

// A 24-bit sheet of the whole grid, black but for one white pixel in the first
// glyph cell.
std::string OneGlyphSheet() {
    const int32_t width = 788, height = 689;  // rows of 2364 bytes: no padding
    auto put = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const uint32_t image = width * height * 3;
    std::string bmp = "BM";
    put(bmp, 54 + image, 4);
    put(bmp, 0, 4);
    put(bmp, 54, 4);
    put(bmp, 40, 4);
    put(bmp, width, 4);
    put(bmp, height, 4);
    put(bmp, 1, 2);
    put(bmp, 24, 2);
    put(bmp, 0, 4);
    put(bmp, image, 4);
    bmp.append(16, '\0');  // resolution and palette fields
    std::string pixels(image, '\0');
    const int32_t x = 10, y = 10;  // top-down; the file's rows run bottom-up
    pixels.replace((static_cast<size_t>(height - 1 - y) * width + x) * 3, 3, "\xFF\xFF\xFF");
    return bmp + pixels;
}

bool GlyphHasInk(const Sprite& font, int code) {
    const Surface* glyph = font.frames[code];
    if (!glyph) return false;
    for (uint16_t pixel : glyph->pixels) {
        if (pixel != 0) return true;
    }
    return false;
}

// The fonts come from the set the layout chose for the screen: at 320 x 240
// the smallest one, in the fixed layout the composed one.
TEST_F(DemoInitTest, FontsComeFromTheSetOfTheLayout) {
    std::filesystem::create_directories(data_dir + "/2d");
    WriteData("2d/font-48-x050.bmp", OneGlyphSheet());
    WriteData("2d/font-48-16px-x050.bmp", OneGlyphSheet());
    DemoInit();
    EXPECT_EQ(text_layout.fonts, &kFontSets[kNumFontSets - 1]);
    EXPECT_TRUE(GlyphHasInk(large_font, 0));
    EXPECT_TRUE(GlyphHasInk(small_font, 0));

    app_settings.fixed_text_layout = true;
    DemoInit();
    EXPECT_EQ(text_layout.fonts, &kFontSets[0]);
    EXPECT_FALSE(GlyphHasInk(large_font, 0));  // font-48.bmp is not there
}

TEST_F(DemoInitTest, FullScreenHidesTheCursorTwice) {
    app_settings.windowed = 0;
    DemoInit();
    EXPECT_EQ(platform_.cursor_count(), -2);
}

TEST_F(DemoInitTest, SoundOnlyWithoutNoSound) {
    DemoInit();  // -ns
    EXPECT_TRUE(platform_.calls.empty());
    EXPECT_TRUE(platform_.message_boxes().empty());

    app_settings.no_sound = false;
    platform_.device_works = false;
    DemoInit();
    EXPECT_EQ(platform_.calls, (std::vector<std::string>{"open 44100", "silent 44100",
                                                         "play " + data_ + "/sfx/soundtrack.mp3"}));
    ASSERT_EQ(platform_.message_boxes().size(), 1u);
    EXPECT_EQ(platform_.message_boxes()[0].text, "Couldn't initialize sound device...");
    StopSoundtrack();
}

TEST_F(DemoInitTest, MissingDataNamesTheFolderAndItsFirstMissingFiles) {
    const std::string kFolder = "The data folder " + data_;
    app_settings.screen_width = 640;  // the composed font set
    app_settings.screen_height = 480;
    data_dir = data_ + "/nowhere";
    EXPECT_EQ(DescribeMissingData(), kFolder +
                                         "/nowhere does not exist; give -data=DIR with "
                                         "the demo's generated data");
    WriteData("a-file", "");
    data_dir = data_ + "/a-file";
    EXPECT_EQ(DescribeMissingData(), kFolder +
                                         "/a-file is not a folder; give -data=DIR with "
                                         "the demo's generated data");
    std::filesystem::remove(data_ + "/a-file");
    data_dir = data_;
    EXPECT_EQ(DescribeMissingData(),
              kFolder +
                  " lacks files the demo needs: 3d/sky-sphere-04.cob, "
                  "3d/sky-sphere-04-alpha0.cob, 3d/sky-sphere-04-alpha-s2.cob and 8 more");

    for (const char* name :
         {"3d/sky-sphere-04.cob", "3d/sky-sphere-04-alpha0.cob", "3d/sky-sphere-04-alpha-s2.cob",
          "3d/stay-01.cob", "3d/ground-lowpoly-03.cob", "3d/ground-lowpoly-03-alpha.cob",
          "scene1.po", "cam/scene1.trk"}) {
        WriteData(name, "");  // present is enough: damage is the loaders' to report
    }
    EXPECT_EQ(DescribeMissingData(), kFolder +
                                         " lacks files the demo needs: 2d/font-48.bmp, "
                                         "2d/font-48-16px.bmp, cam/scene2.trk");
    std::filesystem::create_directories(data_ + "/2d");
    std::filesystem::create_directories(data_ + "/sfx");
    for (const char* name : {"2d/font-48.bmp", "2d/font-48-16px.bmp", "cam/scene2.trk"}) {
        WriteData(name, "");
    }
    EXPECT_EQ(DescribeMissingData(), "");  // -ns: the soundtrack is not needed
    app_settings.no_sound = false;
    EXPECT_EQ(DescribeMissingData(), kFolder + " lacks files the demo needs: sfx/soundtrack.mp3");

    // Below 480 lines the texts use a smaller set; the fixed layout keeps the composed one.
    app_settings.screen_width = 320;
    app_settings.screen_height = 240;
    app_settings.no_sound = true;
    EXPECT_EQ(DescribeMissingData(), kFolder +
                                         " lacks files the demo needs: 2d/font-48-x050.bmp, "
                                         "2d/font-48-16px-x050.bmp");
    app_settings.fixed_text_layout = true;
    EXPECT_EQ(DescribeMissingData(), "");
}

TEST_F(DemoInitTest, DemoLengthIsCountedWithoutPlaying) {
    const struct {
        int keys;
        int32_t scene_a_frames;
    } cases[] = {
        {35, 65},  // two frames per key; key 32 is first used on frame 65
        {34, 0},   // the follower wraps back to key 0 before it passes 31
        {2, 0},    // too few keys to move at all
    };
    for (const auto& c : cases) {
        WriteData("cam/scene1.trk", StillTrack(c.keys, 0, 500, 0, 0.5f));
        track_key = 7;
        track_t = 0.25f;
        const DemoLength length = CountDemoFrames();
        EXPECT_EQ(length.scene_a_frames, c.scene_a_frames) << c.keys << " keys";
        EXPECT_EQ(length.scene_b_frames, kSceneBFrames) << c.keys << " keys";
        // The demo's own state is left as it was.
        EXPECT_EQ(track_key, 7);
        EXPECT_EQ(track_t, 0.25f);
        EXPECT_EQ(message_text_state.scroll_delay, 0);
        EXPECT_FALSE(scene_b_state.demo_over);
    }
}

}  // namespace
