// A table case's readable description as the name gtest shows for it (letters, digits and
// underscores only), so a failing case is found by what it is about rather than by its index.
#pragma once
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

inline std::string caseName(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool negative = c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (negative)
            out += "minus";
        else if (std::isalnum(c))
            out += static_cast<char>(c);
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out.empty() ? "case" : out;
}

// For INSTANTIATE_TEST_SUITE_P over a table whose cases carry a `name`.
struct ByCaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.name);
    }
};
