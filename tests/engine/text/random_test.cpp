/*
 * Pins the random generator: exact outputs for a seed, equal sequences for equal seeds, and the
 * edges of its ranges. A RandomStream carries its own state, while the Random functions share one
 * state that InitState resets, so tests reseed before they compare. Integer ranges leave out the
 * top and float ranges include both ends.
 */
#include "engine/text/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace engine;

namespace {

TEST(RandomTest, SameSeedSameNumbersOnEveryBuild) {
    // Frozen outputs: a change here breaks replays and seeded tests everywhere.
    RandomStream a(42);
    EXPECT_EQ(a.NextUInt(), 1758847351u);
    EXPECT_EQ(a.NextUInt(), 207635247u);
    EXPECT_EQ(a.NextUInt(), 1139348665u);
    RandomStream b(42);
    // The first three fit the outputs above taken as shares of 2^32: 1758847351 is 0.4095 of it,
    // times 100 gives 40; the next two, 0.048 and 0.265, give 4 and 26.
    const int expectedRange[] = {40, 4, 26, 25, 73, 40};
    for (int e : expectedRange) EXPECT_EQ(b.Range(0, 100), e);
    RandomStream c(42);
    EXPECT_FLOAT_EQ(c.Value(), 0.409513563f);
}

TEST(RandomTest, StreamsAreIndependentAndReseedable) {
    RandomStream a(7), b(7), other(8);
    std::vector<uint32_t> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextUInt();
        first.push_back(x);
        EXPECT_EQ(x, b.NextUInt());
        // Single draws may coincide by chance, so one difference in 100 is enough. The right side
        // of |= is evaluated on each turn, which keeps the streams in step.
        differs |= x != other.NextUInt();
    }
    EXPECT_TRUE(differs);
    a.InitState(7);
    for (uint32_t x : first) EXPECT_EQ(a.NextUInt(), x);
}

TEST(RandomTest, SharedGeneratorFollowsInitState) {
    Random::InitState(123);
    std::vector<int> ints;
    std::vector<float> floats;
    for (int i = 0; i < 20; ++i) {
        // Integer and float draws alternate, so the replay must make them in the same order.
        ints.push_back(Random::Range(0, 1000));
        floats.push_back(Random::Range(-1.0f, 1.0f));
    }
    Random::InitState(123);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Random::Range(0, 1000), ints[i]);
        EXPECT_EQ(Random::Range(-1.0f, 1.0f), floats[i]);
    }
    RandomStream same(123);
    // The loops have moved the shared state on, so it is reseeded before the comparison.
    Random::InitState(123);
    EXPECT_EQ(Random::Value(), same.Value());
}

TEST(RandomTest, IntegerRangeExcludesTheTop) {
    RandomStream r(1);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 30000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[v];
    }
    // The expected count is 10000 with a standard deviation of about 82, so 400 is a wide margin.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(r.Range(9, 10), 9);
        int n = r.Range(-3, 0);
        EXPECT_GE(n, -3);
        EXPECT_LE(n, -1);
        // This span doesn't fit in an int, so max - min must not be computed as one.
        int wide = r.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, UnitMappingReachesBothEnds) {
    EXPECT_EQ(RandomStream::UnitFromBits(0u), 0.0f);
    EXPECT_EQ(RandomStream::UnitFromBits(0xFFFFFFFFu), 1.0f);
    // 0x100 below the top must already be less than 1, and 0x100 above zero more than 0, so the
    // exact ends stay rare.
    EXPECT_LT(RandomStream::UnitFromBits(0xFFFFFEFFu), 1.0f);
    EXPECT_GT(RandomStream::UnitFromBits(0x100u), 0.0f);
    EXPECT_NEAR(RandomStream::UnitFromBits(0x80000000u), 0.5f, 1e-6f);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    // Seed 2 draws exactly 0 and exactly 1 within its first 7 million values.
    RandomStream r(2);
    bool sawMin = false, sawMax = false;
    const int n = 7000000;
    // Stops as soon as both ends have been seen.
    for (int i = 0; i < n && !(sawMin && sawMax); ++i) {
        float v = r.Range(2.0f, 5.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
        sawMin |= v == 2.0f;
        sawMax |= v == 5.0f;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);

    RandomStream s(3);
    double mean = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = s.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        mean += v;
        float rev = s.Range(5.0f, 2.0f);  // either order
        ASSERT_GE(rev, 2.0f);
        ASSERT_LE(rev, 5.0f);
    }
    EXPECT_NEAR(mean / 10000, 0.5, 0.02);
    EXPECT_EQ(s.Range(1.5f, 1.5f), 1.5f);
    // The span, 6.8e38, is larger than the largest float, so max - min in float would be infinite.
    float huge = s.Range(-3.4e38f, 3.4e38f);
    EXPECT_GE(huge, -3.4e38f);
    EXPECT_LE(huge, 3.4e38f);
}

}  // namespace
