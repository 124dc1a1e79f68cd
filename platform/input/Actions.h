// The actions as the frame sees them, gathered from every device through the bindings: keys,
// gamepads, the on-screen controls and scripts (whose key presses are keys like any other).
//
// Values are 0..1: a key or button is 0 or 1, a trigger or half a stick is analogue past its dead
// zone. An action is held at half way or more, and pressed in the frame it became held. Steering
// is the right value less the left one; the emulated tilt leans towards it gradually and comes
// back when let go, as a device does.
//
// The bindings are the game's defaults (data/input/bindings.txt) unless the player's own file was
// read with usePlayerFile. Game thread only.
#pragma once
#include "platform/input/Action.h"
#include "platform/input/InputBindings.h"

#include <filesystem>
#include <string>

namespace Actions {

// Dead zones: a stick must leave this radius of its centre, a trigger this much of its travel,
// before it counts; the rest of the travel is stretched over the full 0..1.
inline constexpr float kStickDeadZone = 0.2f;
inline constexpr float kTriggerDeadZone = 0.08f;
// How fast the emulated tilt leans, in full leans per second.
inline constexpr float kTiltRate = 2.5f;

// Called by the frame loop right after Input's, with the frame's unscaled time.
void beginFrame(double dt);
// Forgets the holds, edges and tilt, and goes back to the game's default bindings.
void reset();

float value(Action a);
bool held(Action a);
bool pressed(Action a);
bool released(Action a);
// -1 (left) .. 1 (right): the steering keys and stick, the emulated tilt, the dragged wheel.
float steer();
float tilt();
float wheel();

// On-screen controls hold an action while a finger or the mouse is on them; 0 lets go.
void setScreenHold(Action a, float value);
// The dragged on-screen steering wheel's turn, -1..1.
void setScreenWheel(float value);

// ---- bindings ----
const InputBindings& bindings();
// Reads the player's file (when it exists) in place of the defaults and remembers it for save.
// A file that cannot be read is left as it is: its error is logged with the line, the defaults
// stay, and the return is false with the reason in error.
bool usePlayerFile(const std::filesystem::path& file, std::string& error);
// Remapping: refused with the reason when another action holds the binding. Saved at once to
// the player's file when one is in use.
bool bind(Action a, const std::string& bindingText, std::string& error);
bool unbind(Action a, const std::string& bindingText, std::string& error);
// Back to the game's defaults (saved, too).
bool restoreDefaults(std::string& error);

} // namespace Actions
