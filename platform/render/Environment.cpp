/*
 * Registers the scene's light and fog fields with a check on each, and works out sun direction and
 * fog density from them. Each check sees a single value, so the order of the two fog distances is
 * tested later, in onStart, which logs a bad order and carries on. fogAmount therefore has to cope
 * with that order itself.
 */
#include "platform/render/Environment.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/render/ColourChecks.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

REGISTER_COMPONENT(Environment);

namespace {
void notNegative(const float& v) {
    // Negated so that NaN is refused as well; zero passes here but not in positive().
    if (!(v >= 0.0f)) throw DataError("cannot be negative (it is " + std::to_string(v) + ")");
}
void positive(const float& v) {
    if (!(v > 0.0f)) throw DataError("must be more than 0 (it is " + std::to_string(v) + ")");
}
} // namespace

void Environment::describe(ComponentType<Environment>& t) {
    t.checkedField<checkRgb>("skyColour", &Environment::skyColour)
        .checkedField<checkRgb>("ambientColour", &Environment::ambientColour)
        .checkedField<checkRgb>("sunColour", &Environment::sunColour)
        .checkedField<notNegative>("sunIntensity", &Environment::sunIntensity)
        .checkedField<checkRgb>("fogColour", &Environment::fogColour)
        .checkedField<notNegative>("fogStart", &Environment::fogStart)
        .checkedField<positive>("fogEnd", &Environment::fogEnd)
        .checkedField<positive>("shadowDistance", &Environment::shadowDistance);
}

glm::vec3 Environment::sunDirection() const {
    return glm::normalize(object().forward());
}

float Environment::fogAmount(float distance) const {
    // Without a range to blend over, the fog becomes a hard step at fogEnd, which also keeps the
    // division below from meeting zero.
    if (fogEnd <= fogStart) return distance >= fogEnd ? 1.0f : 0.0f;
    // With fogStart 250 and fogEnd 1200, a distance of 725 gives 475 / 950 = 0.5.
    return std::clamp((distance - fogStart) / (fogEnd - fogStart), 0.0f, 1.0f);
}

void Environment::onStart() {
    // The fields are checked one by one; their order can only be seen together.
    if (fogEnd <= fogStart)
        Log::error("Environment on '" + object().path() + "': fogEnd (" + std::to_string(fogEnd) +
                   ") should lie beyond fogStart (" + std::to_string(fogStart) + "); the fog starts thick");
}
