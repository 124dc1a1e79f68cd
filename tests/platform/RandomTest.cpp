#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

namespace {

std::vector<int> draws(uint64_t seed, int count) {
    Random::seed(seed);
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Random::range(0, 1000000));
    return out;
}

TEST(Random, IntegerRangesStayInBoundsAndReachEveryValue) {
    struct Case {
        int min, maxExclusive;
        int lowest, highest; // what the draws must span exactly
    };
    const Case cases[] = {
        {0, 10, 0, 9}, {-5, 5, -5, 4}, {-10, -3, -10, -4}, {7, 8, 7, 7}, // a single value
        {5, 5, 5, 5},                                                    // empty: the minimum
        {9, 3, 9, 9},                                                    // reversed is empty too
        {0, 2, 0, 1},
    };
    Random::seed(1);
    for (const auto& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 5000; ++i)
            ++seen[Random::range(c.min, c.maxExclusive)];
        EXPECT_EQ(seen.begin()->first, c.lowest) << c.min << ".." << c.maxExclusive;
        EXPECT_EQ(seen.rbegin()->first, c.highest) << c.min << ".." << c.maxExclusive;
        EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1) << c.min << ".." << c.maxExclusive;
    }
}

TEST(Random, ExtremeIntegerRangesDoNotOverflow) {
    Random::seed(2);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random::range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

// A die must not favour a face: with a fixed seed the counts are fixed, so this cannot flake.
TEST(Random, IntegerDrawsAreEven) {
    Random::seed(3);
    int counts[6] = {};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[Random::range(0, 6)];
    for (int face = 0; face < 6; ++face) {
        EXPECT_GT(counts[face], kDraws / 6 * 95 / 100) << "face " << face;
        EXPECT_LT(counts[face], kDraws / 6 * 105 / 100) << "face " << face;
    }
}

TEST(Random, FloatRangesStayInBounds) {
    struct Case {
        float a, b, lowest, highest;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 1.0f}, {-2.0f, 3.0f, -2.0f, 3.0f},     {5.0f, 5.0f, 5.0f, 5.0f},
        {3.0f, 1.0f, 1.0f, 3.0f}, {-1e30f, 1e30f, -1e30f, 1e30f}, {0.1f, 0.2f, 0.1f, 0.2f},
    };
    Random::seed(4);
    for (const auto& c : cases) {
        float lo = c.highest, hi = c.lowest;
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::range(c.a, c.b);
            ASSERT_GE(v, c.lowest) << c.a << ".." << c.b;
            ASSERT_LE(v, c.highest) << c.a << ".." << c.b;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // The draws should cover the range, not sit in one corner of it.
        const float width = c.highest - c.lowest;
        EXPECT_LE(lo, c.lowest + width * 0.01f) << c.a << ".." << c.b;
        EXPECT_GE(hi, c.highest - width * 0.01f) << c.a << ".." << c.b;
    }
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, SeedFixesTheSequence) {
    EXPECT_EQ(draws(42, 200), draws(42, 200));
    EXPECT_NE(draws(42, 200), draws(43, 200));

    // Seeding again mid-run restarts the sequence, and floats follow the seed as well.
    Random::seed(9);
    const float first = Random::value();
    const int second = Random::range(0, 100);
    Random::seed(9);
    EXPECT_EQ(Random::value(), first);
    EXPECT_EQ(Random::range(0, 100), second);
}

// Recorded runs replay only if a seed keeps giving these numbers on every build and library.
TEST(Random, SequenceForASeedNeverChanges) {
    Random::seed(2024);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i)
        ints.push_back(Random::range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{61, 79, 26, 33, 0, 14, 93, 56}));
    // Unit draws are whole multiples of 2^-24; compare them as those whole numbers.
    std::vector<long> units;
    for (int i = 0; i < 4; ++i)
        units.push_back(static_cast<long>(Random::value() * 16777216.0f));
    EXPECT_EQ(units, (std::vector<long>{3916896, 8962900, 9514274, 10110971}));
}

} // namespace
