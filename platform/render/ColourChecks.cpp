/*
 * Tests the channels in order and throws at the first one outside 0 to 1. The range test is
 * negated so that NaN, which fails every comparison, is rejected too.
 */
#include "platform/render/ColourChecks.h"

#include "platform/TypeDesc.h"

#include <string>

namespace {
void checkChannels(const float* c, int n) {
    static const char* const names[] = {"red", "green", "blue", "alpha"};
    for (int i = 0; i < n; ++i)
        if (!(c[i] >= 0.0f && c[i] <= 1.0f))
            throw DataError(std::string("colour channels run from 0 to 1 (") + names[i] + " is " +
                            std::to_string(c[i]) + ")");
}
} // namespace

void checkRgba(const glm::vec4& colour) {
    checkChannels(&colour.x, 4);
}
void checkRgb(const glm::vec3& colour) {
    checkChannels(&colour.x, 3);
}
