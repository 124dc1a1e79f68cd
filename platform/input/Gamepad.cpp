#include "platform/input/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace Gamepads {
namespace {

constexpr std::array<std::string_view, kButtonCount> kButtonNames{"a",
                                                                  "b",
                                                                  "x",
                                                                  "y",
                                                                  "back",
                                                                  "guide",
                                                                  "start",
                                                                  "leftstick",
                                                                  "rightstick",
                                                                  "leftshoulder",
                                                                  "rightshoulder",
                                                                  "dpup",
                                                                  "dpdown",
                                                                  "dpleft",
                                                                  "dpright"};
constexpr std::array<std::string_view, kAxisCount> kAxisNames{"leftx",  "lefty",       "rightx",
                                                              "righty", "lefttrigger", "righttrigger"};

struct Pad {
    bool connected = false;
    int id = 0;
    std::array<bool, kButtonCount> buttons{};
    std::array<float, kAxisCount> axes{};
};
std::array<Pad, kMaxPads> pads;

Pad* find(int id) {
    for (Pad& p : pads)
        if (p.connected && p.id == id) return &p;
    return nullptr;
}

} // namespace

std::string_view buttonName(Button b) {
    return kButtonNames[static_cast<size_t>(b)];
}
std::string_view axisName(Axis a) {
    return kAxisNames[static_cast<size_t>(a)];
}
std::optional<Button> buttonNamed(std::string_view name) {
    for (size_t i = 0; i < kButtonNames.size(); ++i)
        if (kButtonNames[i] == name) return static_cast<Button>(i);
    return std::nullopt;
}
std::optional<Axis> axisNamed(std::string_view name) {
    for (size_t i = 0; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return static_cast<Axis>(i);
    return std::nullopt;
}

bool connect(int id) {
    if (find(id)) return false;
    for (Pad& p : pads)
        if (!p.connected) {
            p = Pad{};
            p.connected = true;
            p.id = id;
            return true;
        }
    return false;
}

void disconnect(int id) {
    if (Pad* p = find(id)) *p = Pad{};
}

void setButton(int id, Button b, bool down) {
    if (Pad* p = find(id)) p->buttons[static_cast<size_t>(b)] = down;
}

void setAxis(int id, Axis a, float value) {
    if (!std::isfinite(value)) return;
    const bool trigger = a == Axis::LeftTrigger || a == Axis::RightTrigger;
    if (Pad* p = find(id)) p->axes[static_cast<size_t>(a)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void reset() {
    pads = {};
}

int connectedCount() {
    return static_cast<int>(
        std::count_if(pads.begin(), pads.end(), [](const Pad& p) { return p.connected; }));
}

bool button(Button b) {
    return std::any_of(pads.begin(), pads.end(),
                       [b](const Pad& p) { return p.connected && p.buttons[static_cast<size_t>(b)]; });
}

float axis(Axis a) {
    float v = 0.0f;
    for (const Pad& p : pads)
        if (p.connected && std::fabs(p.axes[static_cast<size_t>(a)]) > std::fabs(v))
            v = p.axes[static_cast<size_t>(a)];
    return v;
}

} // namespace Gamepads
