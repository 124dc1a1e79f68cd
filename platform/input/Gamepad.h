// The gamepads the player has plugged in, as the frame sees them. The window's gamepad layer fills
// this from SDL's game controller events; tests and scripts can do the same headless. Controls use
// SDL's game controller names ("a", "leftshoulder", "lefttrigger", "leftx"), so a bindings file
// reads the same whatever pad is plugged in.
//
// Sticks read -1..1 (y down is positive, as SDL reports it), triggers 0..1; dead zones are the
// action layer's business. Unplugging a pad forgets everything it held, so nothing stays pressed.
// Game thread only.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace Gamepads {

enum class Button {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
enum class Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kButtonCount = static_cast<int>(Button::DpadRight) + 1;
inline constexpr int kAxisCount = static_cast<int>(Axis::RightTrigger) + 1;
// More pads than this are ignored; the first ones plugged in play.
inline constexpr int kMaxPads = 4;

std::string_view buttonName(Button b);
std::string_view axisName(Axis a);
std::optional<Button> buttonNamed(std::string_view name);
std::optional<Axis> axisNamed(std::string_view name);

// A pad is known by the id its device gave it (SDL's instance id). False when all slots are
// taken or the id is already plugged in.
bool connect(int id);
// Releases every button and centres every axis of the pad.
void disconnect(int id);
void setButton(int id, Button b, bool down);
void setAxis(int id, Axis a, float value);
// Forgets every pad.
void reset();

int connectedCount();
// Over every plugged-in pad: a button held on any, the axis value farthest from rest.
bool button(Button b);
float axis(Axis a);

} // namespace Gamepads
