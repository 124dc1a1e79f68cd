#include "platform/input/Action.h"

namespace {
constexpr std::array<std::string_view, kActionCount> kNames{
    "throttle",   "brake",          "steer-left",      "steer-right", "handbrake", "horn",
    "headlights", "indicator-left", "indicator-right", "hazard",      "gear",      "camera",
    "back",       "pause",          "offer",           "tilt-left",   "tilt-right"};
} // namespace

std::string_view actionName(Action a) {
    return kNames[static_cast<size_t>(a)];
}

std::optional<Action> actionNamed(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Action>(i);
    return std::nullopt;
}

const std::array<Action, kActionCount>& allActions() {
    static const auto all = [] {
        std::array<Action, kActionCount> a{};
        for (int i = 0; i < kActionCount; ++i)
            a[static_cast<size_t>(i)] = static_cast<Action>(i);
        return a;
    }();
    return all;
}
