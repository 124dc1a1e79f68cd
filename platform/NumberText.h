// How numbers become text on labels: the default number text, the whole-number "f0" format for
// seconds, and the rounding that readouts use when they drop a fraction.
#pragma once
#include <string>

class NumberText {
public:
    // The default text of a number: a whole value has no decimal point ("17", "-3"), a fraction is
    // the shortest text that reads back as the same value at the number's own precision ("0.1" for
    // 0.1f, not "0.100000001"). Magnitudes from 1e-5 up to (not including) 1e15 never use an
    // exponent; smaller or larger ones may ("1e+20"). Zero of either sign is "0"; NaN and the
    // infinities are "NaN", "Infinity" and "-Infinity".
    static std::string of(float v);
    static std::string of(double v);
    static std::string of(int v);

    // The "f0" format: rounded to a whole number, halves away from zero (59.4 -> "59",
    // 59.5 -> "60", 0.5 -> "1"), with no decimal point; a result of zero is "0", never "-0".
    static std::string fixed0(double v);

    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever the floating-point
    // rounding mode is set to.
    static double roundHalfEven(double v);
    // As roundHalfEven, clamped to the int range; NaN gives 0.
    static int roundToInt(double v);
};
