/*
 * Checks the trigonometry tables, the integer distance estimate, the vector and matrix helpers and
 * the log table against values worked out by hand. The trigonometry tests share tables that the
 * fixture builds once; the later tests read none of them. Exact comparison is used where the order
 * of rounding is part of the contract, and a tolerance where only the mathematical value matters.
 * Several tests pass one object as both input and output, because callers may rely on that.
 */
#include "math/math3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TrigTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The tables are shared state, so each test only
    // reads them and the tests can run in any order.
    static void SetUpTestSuite() { BuildTrigTables(); }
};

TEST_F(TrigTest, TablesHoldDegreeValues) {
    EXPECT_FLOAT_EQ(sin_table[0], 0.0f);
    EXPECT_FLOAT_EQ(sin_table[90], 1.0f);
    EXPECT_FLOAT_EQ(cos_table[0], 1.0f);
    EXPECT_FLOAT_EQ(cos_table[180], -1.0f);
    // Index 360 is a real entry, needed as the upper neighbour when interpolating above 359. Its
    // angle in radians is a rounded float, not exactly a full turn, hence the tolerance.
    EXPECT_NEAR(sin_table[360], 0.0f, 1e-6f);
    EXPECT_NEAR(cos_table[360], 1.0f, 1e-6f);
    // Entries come from i x 0.017453292f radians, exactly.
    for (int i : {1, 37, 359}) {
        // The product is rounded to float before it is widened for the double sine. Keeping it in
        // double could change the last bit and fail the exact comparison.
        const float radians = static_cast<float>(i) * 0.017453292f;
        EXPECT_EQ(sin_table[i], static_cast<float>(std::sin(static_cast<double>(radians)))) << i;
        EXPECT_EQ(cos_table[i], static_cast<float>(std::cos(static_cast<double>(radians)))) << i;
    }
}

TEST_F(TrigTest, AnglesWrapIntoTheTable) {
    struct Case {
        float degrees;
        bool sine;
        float expected;
    } const cases[] = {
        {-90.0f, true, -1.0f}, {450.0f, false, 0.0f},         {720.0f, true, 0.0f},
        {-270.0f, true, 1.0f}, {-360.0f, false, 1.0f},        {3630.0f, true, 0.5f},
        {30.0f, true, 0.5f},   {-719.0f, false, 0.99984771f},
    };
    for (const Case& c : cases) {
        // Whole turns drop out in either direction: 3630 is ten turns plus 30, giving sine 0.5,
        // and -719 is two turns short of 1, giving the cosine of one degree.
        const float got = c.sine ? FastSin(c.degrees) : FastCos(c.degrees);
        EXPECT_NEAR(got, c.expected, 2e-5f) << c.degrees << (c.sine ? " sin" : " cos");
    }
}

TEST_F(TrigTest, InterpolatesBetweenNeighbouringEntries) {
    // Exact equality fixes the form low + (high - low) x fraction, here with index 359 and
    // fraction 0.5.
    EXPECT_EQ(FastSin(359.5f), sin_table[359] + (sin_table[360] - sin_table[359]) * 0.5f);
    EXPECT_EQ(FastCos(10.25f), cos_table[10] + (cos_table[11] - cos_table[10]) * 0.25f);
    EXPECT_EQ(FastSin(45.0f), sin_table[45]);
}

TEST_F(TrigTest, TinyNegativeAngleReadsEntry360) {
    // -1e-6 + 360 rounds to exactly 360.0f; the result is the last entry, not a read past it.
    ASSERT_EQ(std::fmod(-1e-6f, 360.0f) + 360.0f, 360.0f);
    EXPECT_EQ(FastSin(-1e-6f), sin_table[360]);
    EXPECT_EQ(FastCos(-1e-6f), cos_table[360]);
}

TEST(FastDistanceTest, IntegerApproximation) {
    struct Case {
        float x, y, z, expected;
    } const cases[] = {
        {3.0f, 4.0f, 0.0f, 5.0f},    // (4096 + 11 x 96) >> 10
        {0.5f, 0.0f, 0.0f, 0.0f},    // below one whole unit
        {-3.0f, 0.0f, -4.0f, 5.0f},  // signs do not matter, nor order
        {0.0f, 0.0f, 0.0f, 0.0f},
        {10.0f, 10.0f, 10.0f, 15.0f},  // (10240 + 11 x 320 + 2560) >> 10 = 15.94
        {1.0f, 1.0f, 1.0f, 1.0f},      // 1024 + 11 x 32 + 256 = 1632
        {100.0f, 0.0f, 0.0f, 100.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FastDistance3D(c.x, c.y, c.z), c.expected) << c.x << "," << c.y << "," << c.z;
        const Vector4 v{c.x, c.y, c.z, 1.0f};
        // The w of 1 must not count: the all-zero row expects length 0.
        EXPECT_EQ(VectorLengthFast(&v), c.expected);
    }
}

TEST(VectorTest, BasicOperations) {
    const Vector4 a{1.0f, 2.0f, 3.0f, 7.0f};
    const Vector4 b{4.0f, 6.0f, 8.0f, 9.0f};
    Vector4 out{};
    // The result runs from the first argument to the second, b - a, and w becomes 1 whatever the
    // inputs hold.
    VectorBuild(&a, &b, &out);
    EXPECT_EQ(out.x, 3.0f);
    EXPECT_EQ(out.y, 4.0f);
    EXPECT_EQ(out.z, 5.0f);
    EXPECT_EQ(out.w, 1.0f);
    VectorAdd(&a, &b, &out);
    EXPECT_EQ(out.x, 5.0f);
    EXPECT_EQ(out.y, 8.0f);
    EXPECT_EQ(out.z, 11.0f);
    EXPECT_EQ(out.w, 1.0f);
    // 4 + 12 + 24 = 40; including w would add another 63.
    EXPECT_EQ(VectorDot(&a, &b), 40.0f);
    VectorCross(&a, &b, &out);
    EXPECT_EQ(out.x, -2.0f);
    EXPECT_EQ(out.y, 4.0f);
    EXPECT_EQ(out.z, -2.0f);
    EXPECT_EQ(out.w, 1.0f);
    const Vector4 c{3.0f, 4.0f, 12.0f, 0.0f};
    EXPECT_EQ(VectorLength(&c), 13.0f);
}

TEST(VectorTest, CrossMayWriteIntoAnOperand) {
    Vector4 a{1.0f, 0.0f, 0.0f, 1.0f};
    const Vector4 b{0.0f, 1.0f, 0.0f, 1.0f};
    // The z result needs the old a.x. If x were stored straight into the output, z would come out
    // 0 instead of 1.
    VectorCross(&a, &b, &a);
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(a.y, 0.0f);
    EXPECT_EQ(a.z, 1.0f);
}

TEST(VectorTest, NormalizeLeavesTinyVectorsAlone) {
    Vector4 tiny{1e-6f, 0.0f, 0.0f, 5.0f};
    // Below some small length the function returns without a division, so even w keeps its 5. A
    // normal vector gets w = 1.
    VectorNormalize(&tiny);
    EXPECT_EQ(tiny.x, 1e-6f);
    EXPECT_EQ(tiny.w, 5.0f);
    Vector4 v{0.0f, 3.0f, 4.0f, 5.0f};
    VectorNormalize(&v);
    // Written as a product with the reciprocal, since dividing by 5 directly may round
    // differently.
    EXPECT_EQ(v.y, 3.0f * (1.0f / 5.0f));
    EXPECT_EQ(v.z, 4.0f * (1.0f / 5.0f));
    EXPECT_EQ(v.w, 1.0f);
}

TEST(MatrixTest, TransformAppliesTranslationOnlyToPoints) {
    Matrix4x4 m;
    MatrixInit(&m, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1);
    Vector4 p{1.0f, 2.0f, 3.0f, 1.0f};
    VectorTransform(&p, &m, &p);  // in place: input read before output written
    EXPECT_EQ(p.x, 11.0f);
    EXPECT_EQ(p.y, 22.0f);
    EXPECT_EQ(p.z, 33.0f);
    EXPECT_EQ(p.w, 1.0f);
    Vector4 d{1.0f, 2.0f, 3.0f, 0.0f};
    VectorTransform(&d, &m, &d);
    EXPECT_EQ(d.x, 1.0f);
    EXPECT_EQ(d.y, 2.0f);
    EXPECT_EQ(d.z, 3.0f);
    EXPECT_EQ(d.w, 0.0f);
}

TEST(MatrixTest, TransformInPlaceWithMixingMatrix) {
    // Rotation by 90 degrees about z (row vectors): x' = -y, y' = x. Every output
    // needs inputs that an early write would have clobbered.
    Matrix4x4 m;
    // An early write of x' = -2 would turn y' into -2 as well, instead of 1.
    MatrixInit(&m, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    Vector4 v{1.0f, 2.0f, 3.0f, 1.0f};
    VectorTransform(&v, &m, &v);
    EXPECT_EQ(v.x, -2.0f);
    EXPECT_EQ(v.y, 1.0f);
    EXPECT_EQ(v.z, 3.0f);
}

TEST(MatrixTest, MultiplyAppliesLeftOperandFirst) {
    Matrix4x4 scale, translate, both, back;
    MatrixInit(&scale, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1);
    MatrixInit(&translate, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1);
    // Scale first gives 1 x 2 + 5 = 7; the opposite order would give (1 + 5) x 2 = 12.
    MatrixMultiply(&scale, &translate, &both);
    const Vector4 p{1.0f, 1.0f, 1.0f, 1.0f};
    Vector4 out;
    VectorTransform(&p, &both, &out);
    EXPECT_EQ(out.x, 7.0f);
    EXPECT_EQ(out.y, 8.0f);
    EXPECT_EQ(out.z, 9.0f);
    MatrixMultiply(&kIdentityMatrix, &both, &back);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(back.m[i], both.m[i]) << i;
}

TEST(FloorLog2Test, Boundaries) {
    EXPECT_EQ(floor_log2_table[0], 0);
    EXPECT_EQ(floor_log2_table[1], 0);
    // Checks both sides of each power of two: at k = 12, entry 4095 holds 11 and entry 4096 holds
    // 12. Entry 0 is defined as 0 although zero has no logarithm.
    for (int k = 1; k <= 12; ++k) {
        const int p = 1 << k;
        EXPECT_EQ(floor_log2_table[p - 1], k - 1) << p;
        EXPECT_EQ(floor_log2_table[p], k) << p;
    }
    EXPECT_EQ(floor_log2_table[kFloorLog2TableSize - 1], 12);
}

}  // namespace
