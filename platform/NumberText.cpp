#include "platform/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>
#include <system_error>

namespace {

// Lays out the shortest round-trip digits without an exponent. std::chars_format::fixed alone is
// not enough: for large floats it prefers the exact value at equal length (9.99e14f would show as
// "998999997808640"), where a player should see the digits the value was written with.
template <class T> std::string plainText(T v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    if (res.ec != std::errc{}) return "NaN"; // the buffer fits any float or double; cannot happen

    // The scientific form is "-d.ddde+XX" or "de-XX": collect the digits and the exponent.
    const std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    const size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    int exp = 0;
    const char* expBegin = sci.data() + e + 1;
    if (*expBegin == '+') ++expBegin;
    std::from_chars(expBegin, sci.data() + sci.size(), exp);

    std::string out = v < 0 ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exp < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exp - 1), '0');
        out += digits;
    } else if (count <= exp + 1) {
        out += digits;
        out.append(static_cast<size_t>(exp + 1 - count), '0');
    } else {
        out.append(digits, 0, static_cast<size_t>(exp + 1));
        out += '.';
        out.append(digits, static_cast<size_t>(exp + 1));
    }
    return out;
}

template <class T> std::string shortestText(T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Catches -0 too: a label showing "-0" looks like a bug to a player.
    if (v == 0) return "0";

    // Outside the magnitudes a game shows, plain notation would run to dozens of digits, so the
    // library picks the shorter of plain and exponent form there.
    const T mag = std::fabs(v);
    if (mag >= T(1e-5) && mag < T(1e15)) return plainText(v);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    if (res.ec != std::errc{}) return "NaN";
    return std::string(buf, res.ptr);
}

} // namespace

std::string NumberText::of(float v) {
    return shortestText(v);
}

std::string NumberText::of(double v) {
    return shortestText(v);
}

std::string NumberText::of(int v) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// "f0" follows .NET number formatting as it has been since .NET Core 3.0: the exact binary value
// is rounded with halves away from zero. Halves that reach this function are exact (59.5 is
// representable), so std::round gives the same answer as rounding the decimal digits would.
std::string NumberText::fixed0(double v) {
    if (!std::isfinite(v)) return shortestText(v);
    const double whole = std::round(v);
    if (whole == 0) return "0";
    // A rounded double is a whole number, so precision 0 prints its exact digits with no point.
    char buf[320];
    const auto res = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed, 0);
    if (res.ec != std::errc{}) return "NaN";
    return std::string(buf, res.ptr);
}

// std::nearbyint would do this under the default rounding mode, but a library that changes the
// mode would silently change every readout; this form depends on nothing but the value.
double NumberText::roundHalfEven(double v) {
    // v - trunc(v) is exact for every finite double, so the tie test is exact too.
    if (std::fabs(v - std::trunc(v)) == 0.5) return 2.0 * std::round(v / 2.0);
    return std::round(v);
}

int NumberText::roundToInt(double v) {
    if (std::isnan(v)) return 0;
    const double r = roundHalfEven(v);
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(r);
}
