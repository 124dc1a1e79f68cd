/*
 * Pins down how numbers become text and how they are rounded. Float and double text is the
 * shortest that reads back as the same value, written without an exponent across the tested range;
 * a table fixes known values and a seeded sweep checks the property on many floats. Two rounding
 * rules live side by side and must not be mixed up: fixed0 sends halves away from zero, while
 * roundHalfEven and roundToInt send them to the even neighbour.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr float kFloatInf = std::numeric_limits<float>::infinity();
constexpr double kDoubleNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberText, FloatText) {
    struct Case {
        float value;
        const char* text;
    };
    // Floats need digits of their own: 0.1f widened to double would print as 0.10000000149011612.
    // Negative zero loses its sign, and 1e7 and 1e-5 are written out in full where printf's %g
    // would switch to an exponent.
    const Case cases[] = {
        {17.0f, "17"},
        {-3.0f, "-3"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {12.5f, "12.5"},
        {-12.5f, "-12.5"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {2.0f / 3.0f, "0.6666667"},
        {1e7f, "10000000"},
        {123456789.0f, "123456790"}, // the float is 123456792; its shortest digits are 12345679
        {9.99e14f, "999000000000000"},
        {16777217.0f, "16777216"}, // not representable: the text shows the value actually held
        {0.00012f, "0.00012"},
        {1e-5f, "0.00001"},
        {-0.00012f, "-0.00012"},
        {1500.25f, "1500.25"},
        {std::nanf(""), "NaN"},
        {kFloatInf, "Infinity"},
        {-kFloatInf, "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::of(c.value), c.text) << "for " << c.value;
}

TEST(NumberText, DoubleAndIntText) {
    struct DoubleCase {
        double value;
        const char* text;
    };
    const DoubleCase doubles[] = {
        {17.0, "17"},
        {0.1, "0.1"},
        {-0.0, "0"},
        {2.0 / 3.0, "0.6666666666666666"},
        {123456.789, "123456.789"},
        {999999999999999.9, "999999999999999.9"},
        {1e-5, "0.00001"},
        {kDoubleNaN, "NaN"},
    };
    for (const auto& c : doubles)
        EXPECT_EQ(NumberText::of(c.value), c.text) << "for " << c.value;

    EXPECT_EQ(NumberText::of(0), "0");
    EXPECT_EQ(NumberText::of(-42), "-42");
    EXPECT_EQ(NumberText::of(INT_MAX), "2147483647");
    // The magnitude of INT_MIN does not fit in an int, so code that negates first and prints
    // afterwards would overflow here.
    EXPECT_EQ(NumberText::of(INT_MIN), "-2147483648");
}

// Whatever the value, the text must read back as the same float, carry no exponent in the range a
// game shows, and never need more than the nine significant digits a float can ask for.
TEST(NumberText, FloatTextReadsBackExactly) {
    std::mt19937 gen(7);
    // Draws the exponent, not the value, so each power of ten gets an equal share. Drawn evenly up
    // to 1e15, about 99% of the values would lie above 1e13.
    std::uniform_real_distribution<float> logMagnitude(-5.0f, 15.0f);
    int checked = 0;
    while (checked < 20000) {
        float v = std::pow(10.0f, logMagnitude(gen));
        if (gen() & 1) v = -v;
        // Rounding in pow can land just outside the range. Such a value is skipped without being
        // counted, so 20000 values are really checked.
        if (std::fabs(v) < 1e-5f || std::fabs(v) >= 1e15f) continue;
        ++checked;
        const std::string text = NumberText::of(v);
        ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        // strtof rounds straight to float, which is the round trip being promised.
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
        int significant = 0;
        bool leading = true;
        for (char ch : text) {
            if (ch < '0' || ch > '9') continue;
            // Zeros before the first other digit only place the point: "0.00012" counts as two
            // digits.
            if (ch != '0') leading = false;
            if (!leading) ++significant;
        }
        // Trailing zeros of a large whole number are padding, not digits of the value.
        const size_t last = text.find_last_not_of("0");
        // In "123456790" the last non-zero digit is at index 7 of 9 characters, so one zero is
        // taken off and 8 digits remain.
        if (text.find('.') == std::string::npos && last != std::string::npos)
            significant -= static_cast<int>(text.size() - 1 - last);
        ASSERT_LE(significant, 9) << text;
    }
}

TEST(NumberText, Fixed0RoundsHalvesAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    // The sign goes when the result is zero, so -0.4 gives "0". 1e16 is far beyond an int, so the
    // text cannot be made by way of one.
    const Case cases[] = {
        {59.4, "59"},        {59.5, "60"},   {59.6, "60"},     {0.0, "0"},
        {0.5, "1"},          {2.5, "3"},     {-0.4, "0"},      {-0.0, "0"},
        {-2.5, "-3"},        {-59.4, "-59"}, {3600.0, "3600"}, {1e16, "10000000000000000"},
        {kDoubleNaN, "NaN"}, {59.4f, "59"}, // seconds are floats; the promotion must not change the answer
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::fixed0(c.value), c.text) << "for " << c.value;
}

TEST(NumberText, RoundingSendsHalvesToEven) {
    struct Case {
        double value;
        double rounded;
    };
    // 0.49999999999999994 is the largest double below one half. Adding 0.5 to it gives exactly
    // 1.0, so rounding by floor(x + 0.5) would answer 1.
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {0.5, 0},
        {1.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-3.5, -4},
        {1.4999, 1},
        {2.5000001, 3},
        {-2.5000001, -3},
        {7.0, 7},
        {0.49999999999999994, 0},
    };
    for (const auto& c : cases) {
        // Negative and positive zero compare equal, so -0.5 may round to either.
        EXPECT_EQ(NumberText::roundHalfEven(c.value), c.rounded) << "for " << c.value;
        EXPECT_EQ(NumberText::roundToInt(c.value), static_cast<int>(c.rounded)) << "for " << c.value;
    }
    // An odd whole number too large to carry a fraction stays as it is.
    EXPECT_EQ(NumberText::roundHalfEven(4503599627370497.0), 4503599627370497.0);
}

TEST(NumberText, RoundToIntClampsToTheIntRange) {
    struct Case {
        double value;
        int rounded;
    };
    // Converting an out-of-range double to int is undefined in C++, so the limits must apply
    // before the cast. NaN fails every comparison with a limit and needs its own answer, 0.
    const Case cases[] = {
        {1e12, INT_MAX},
        {-1e12, INT_MIN},
        {2147483647.4, INT_MAX},
        {-2147483648.4, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {-std::numeric_limits<double>::infinity(), INT_MIN},
        {kDoubleNaN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::roundToInt(c.value), c.rounded) << "for " << c.value;
}

} // namespace
