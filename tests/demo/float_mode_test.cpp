#include "demo/float_mode.h"

#include <cstring>

#include <gtest/gtest.h>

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

#endif

}  // namespace
