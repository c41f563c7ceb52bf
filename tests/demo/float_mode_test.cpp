#include "demo/float_mode.h"

#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "assets/load_report.h"
#include "assets/text_parser.h"
#include "demo/camera_track.h"
#include "demo/placement.h"
#include "test_files.h"

namespace {

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Keeps the test process's own mode whatever a test sets.
class FloatModeTest : public testing::Test {
protected:
    void SetUp() override { saved_ = GetFloatMode(); }
    void TearDown() override {
        SetFloatMode(saved_);
        float_mode_choice = FloatModeChoice::kTruncate;
    }
    uint32_t saved_ = 0;
};

#if defined(__SSE__)

TEST_F(FloatModeTest, DemoModeTruncatesAndFlushesDenormals) {
    volatile float one = 1.0f, three = 3.0f, tiny = 1e-30f;
    EXPECT_EQ(Bits(one / three), 0x3EAAAAABu);  // to nearest
    SetDemoFloatMode();
    EXPECT_EQ(Bits(one / three), 0x3EAAAAAAu);  // toward zero
    EXPECT_EQ(Bits(-one / three), 0xBEAAAAAAu);
    EXPECT_EQ(tiny * tiny, 0.0f);  // a denormal result flushes to zero
    volatile float a = 2.7f, b = -2.7f;
    EXPECT_EQ(static_cast<int>(a), 2);
    EXPECT_EQ(static_cast<int>(b), -2);
}

// The browser build's arithmetic: to nearest, denormals kept, even after the
// demo mode was on; conversions still truncate.
TEST_F(FloatModeTest, NearestChoiceKeepsTheDefaultRounding) {
    volatile float one = 1.0f, three = 3.0f, tiny = 1e-20f;
    SetDemoFloatMode();
    float_mode_choice = FloatModeChoice::kNearest;
    SetDemoFloatMode();
    EXPECT_EQ(Bits(one / three), 0x3EAAAAABu);
    EXPECT_GT(tiny * tiny, 0.0f);  // 1e-40 stays a denormal
    volatile float a = 2.7f, b = -2.7f;
    EXPECT_EQ(static_cast<int>(a), 2);
    EXPECT_EQ(static_cast<int>(b), -2);
}

TEST_F(FloatModeTest, DefaultModeScopeRestoresTheDemoMode) {
    volatile float one = 1.0f, three = 3.0f;
    SetDemoFloatMode();
    const uint32_t demo_mode = GetFloatMode();
    {
        DefaultFloatModeScope scope;
        EXPECT_EQ(Bits(one / three), 0x3EAAAAABu);
    }
    EXPECT_EQ(GetFloatMode(), demo_mode);
    EXPECT_EQ(Bits(one / three), 0x3EAAAAAAu);
}

// Rounding toward zero turns a number beyond the float range into the largest
// float, not an infinity: the readers must refuse it all the same, in the
// demo's mode as in the default one, and take the largest number below it.
TEST_F(FloatModeTest, ReadersRefuseNumbersBeyondTheFloatsInEitherMode) {
    const struct {
        const char* word;
        bool in_range;
    } cases[] = {
        {"1e39", false},
        {"-1e39", false},
        {"1e308", false},
        {"1e400", false},
        {"3.4028236e38", false},  // rounds to the largest float when rounding to
                                  // nearest
        {"3.4e38", true},
        {"718.63", true},
    };
    report_refusals_to_stderr = false;
    for (const FloatModeChoice choice : {FloatModeChoice::kTruncate, FloatModeChoice::kNearest}) {
        float_mode_choice = choice;
        SetDemoFloatMode();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.word) +
                         (choice == FloatModeChoice::kTruncate ? " truncating" : " to nearest"));
            EXPECT_EQ(IsInFloatRange(ParseFloat(c.word)), c.in_range);

            const std::string w = c.word;
            const std::string key = "0, 0, 0;\t1, 2, 3;\t0, 0, 0;\t90;\t0.02;\n";
            std::string track = key;
            track += "0, 0, 0;\t" + w + ", 2, 3;\t0, 0, 0;\t90;\t0.02;\n";
            track += key;
            TrackKey keys[MAX_TRACK_KEYS];
            ClearLoadRefusal();
            EXPECT_EQ(LoadCameraTrack(WriteScratchFile("n.trk", track).c_str(), keys),
                      c.in_range ? 3 : 0);
            EXPECT_EQ(last_load_refusal[0] == '\0', c.in_range) << last_load_refusal;

            PlacementRecord records[2];
            ClearLoadRefusal();
            const std::string placement = "./a.cob 1, 1, 1; " + w + ", 0, 0; 0, 0, 0;\n";
            EXPECT_EQ(ReadPlacementRecords(WriteScratchFile("n.po", placement).c_str(), records, 2),
                      c.in_range ? 1 : 0);
            EXPECT_EQ(last_load_refusal[0] == '\0', c.in_range) << last_load_refusal;
        }
    }
    report_refusals_to_stderr = true;
}

#endif

}  // namespace
