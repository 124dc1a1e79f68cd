#include "platform/input/Actions.h"

#include "platform/Input.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Actions {
namespace {

std::filesystem::path defaultsFile() {
    return std::filesystem::path(HAULAGE_SOURCE_DIR) / "data" / "input" / "bindings.txt";
}

InputBindings loadDefaults() {
    std::string error;
    if (auto b = InputBindings::readFile(defaultsFile(), error)) return *b;
    // The game's own data is broken: every device is dead until it is mended, and the log says why.
    Log::error("Input: " + error);
    return {};
}

struct State {
    std::optional<InputBindings> bindings;
    std::optional<std::filesystem::path> playerFile;
    std::array<float, kActionCount> value{}, screen{};
    std::array<bool, kActionCount> held{}, wasHeld{};
    float wheel = 0.0f;
    float tilt = 0.0f;
};

State& state() {
    static State s;
    return s;
}

InputBindings& table() {
    State& s = state();
    if (!s.bindings) s.bindings = loadDefaults();
    return *s.bindings;
}

float stretch(float v, float deadZone) {
    return v <= deadZone ? 0.0f : std::min((v - deadZone) / (1.0f - deadZone), 1.0f);
}

// A stick's half reads through a radial dead zone, so a pad resting slightly off centre on the
// other axis does not also steer.
float stickHalf(Gamepads::Axis a, bool plus) {
    using Gamepads::Axis;
    const bool x = a == Axis::LeftX || a == Axis::RightX;
    const bool left = a == Axis::LeftX || a == Axis::LeftY;
    const float ax = Gamepads::axis(left ? Axis::LeftX : Axis::RightX);
    const float ay = Gamepads::axis(left ? Axis::LeftY : Axis::RightY);
    const float radius = std::sqrt(ax * ax + ay * ay);
    if (radius <= kStickDeadZone) return 0.0f;
    const float scale = stretch(std::min(radius, 1.0f), kStickDeadZone) / radius;
    const float v = (x ? ax : ay) * scale;
    return std::max(plus ? v : -v, 0.0f);
}

float read(const Binding& b) {
    switch (b.kind) {
    case Binding::Kind::Key:
        return Input::key(b.key) ? 1.0f : 0.0f;
    case Binding::Kind::PadButton:
        return Gamepads::button(b.button) ? 1.0f : 0.0f;
    case Binding::Kind::PadAxisPlus:
    case Binding::Kind::PadAxisMinus:
        if (b.axis == Gamepads::Axis::LeftTrigger || b.axis == Gamepads::Axis::RightTrigger)
            return stretch(Gamepads::axis(b.axis), kTriggerDeadZone);
        return stickHalf(b.axis, b.kind == Binding::Kind::PadAxisPlus);
    }
    return 0.0f;
}

size_t at(Action a) {
    return static_cast<size_t>(a);
}

bool savePlayerFile(std::string& error) {
    const State& s = state();
    return !s.playerFile || table().writeFile(*s.playerFile, error);
}

} // namespace

void beginFrame(double dt) {
    State& s = state();
    const InputBindings& b = table();
    for (Action a : allActions()) {
        float v = s.screen[at(a)];
        for (const Binding& binding : b.of(a))
            v = std::max(v, read(binding));
        s.value[at(a)] = v;
        s.wasHeld[at(a)] = s.held[at(a)];
        s.held[at(a)] = v >= 0.5f;
    }
    const float target = s.value[at(Action::TiltRight)] - s.value[at(Action::TiltLeft)];
    const float step = kTiltRate * static_cast<float>(std::max(dt, 0.0));
    s.tilt += std::clamp(target - s.tilt, -step, step);
}

void reset() {
    State& s = state();
    s = State{};
}

float value(Action a) {
    return state().value[at(a)];
}
bool held(Action a) {
    return state().held[at(a)];
}
bool pressed(Action a) {
    return state().held[at(a)] && !state().wasHeld[at(a)];
}
bool released(Action a) {
    return !state().held[at(a)] && state().wasHeld[at(a)];
}

float steer() {
    return std::clamp(value(Action::SteerRight) - value(Action::SteerLeft), -1.0f, 1.0f);
}

float tilt() {
    return state().tilt;
}

void setScreenHold(Action a, float v) {
    state().screen[at(a)] = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

float wheel() {
    return state().wheel;
}

void setScreenWheel(float v) {
    state().wheel = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

const InputBindings& bindings() {
    return table();
}

bool usePlayerFile(const std::filesystem::path& file, std::string& error) {
    State& s = state();
    s.playerFile = file;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        s.bindings = loadDefaults();
        return true;
    }
    if (auto b = InputBindings::readFile(file, error)) {
        s.bindings = std::move(*b);
        return true;
    }
    // Keep the player's file for them to mend; a remap would overwrite it, so none is saved until
    // it reads again.
    s.playerFile.reset();
    s.bindings = loadDefaults();
    Log::error("Input: " + error + "; using the default bindings, and the file is left as it is");
    return false;
}

bool bind(Action a, const std::string& bindingText, std::string& error) {
    auto b = Binding::parse(bindingText, error);
    if (!b || !table().bind(a, *b, error)) return false;
    return savePlayerFile(error);
}

bool unbind(Action a, const std::string& bindingText, std::string& error) {
    auto b = Binding::parse(bindingText, error);
    if (!b) return false;
    if (!table().unbind(a, *b)) {
        error = std::string(actionName(a)) + " has no binding \"" + b->text() + "\"";
        return false;
    }
    return savePlayerFile(error);
}

bool restoreDefaults(std::string& error) {
    state().bindings = loadDefaults();
    return savePlayerFile(error);
}

} // namespace Actions
