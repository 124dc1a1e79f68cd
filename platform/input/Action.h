// What the player can do, whatever the device: the driving inputs, the panel's switches, the
// camera, the Back key, pause and the offer key. Bindings map keys, gamepad controls and on-screen
// controls onto these; the game asks for actions, never for a key.
#pragma once
#include <array>
#include <optional>
#include <string_view>

enum class Action {
    Throttle,
    Brake,
    SteerLeft,
    SteerRight,
    Handbrake,
    Horn,
    Headlights,
    IndicatorLeft,
    IndicatorRight,
    Hazard,
    Gear,
    Camera,
    Back,
    Pause,
    Offer,
    TiltLeft, // tilt steering emulated on a desktop: leaning the device left or right
    TiltRight,
};

inline constexpr int kActionCount = static_cast<int>(Action::TiltRight) + 1;

// Lower-case names with dashes ("steer-left"), as bindings files and scripts spell them.
std::string_view actionName(Action a);
std::optional<Action> actionNamed(std::string_view name);
// Every action, in declaration order.
const std::array<Action, kActionCount>& allActions();
