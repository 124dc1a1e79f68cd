// Which keys and gamepad controls do which action. The defaults come from a data file; the
// player's remapping is saved whole to a file of its own and read back at the next start.
//
// A file has one line per action, "action = binding, binding, ...", '#' starting a comment:
//   throttle = key:w, key:up, pad:righttrigger
//   steer-left = key:a, key:left, pad:leftx-
// Bindings: "key:NAME" (an Input key name), "pad:BUTTON" (a game controller button), "pad:AXIS+"
// or "pad:AXIS-" (one half of a stick), "pad:lefttrigger" / "pad:righttrigger".
//
// No binding may do two actions: a second use is refused with a reason, in a file as on a remap.
#pragma once
#include "platform/input/Action.h"
#include "platform/input/Gamepad.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Binding {
    enum class Kind { Key, PadButton, PadAxisPlus, PadAxisMinus };
    Kind kind = Kind::Key;
    std::string key; // canonical Input key name, for Kind::Key
    Gamepads::Button button = Gamepads::Button::A;
    Gamepads::Axis axis = Gamepads::Axis::LeftX;

    // The text form, as the file spells it.
    std::string text() const;
    // A binding from its text form, or nothing with the reason in error.
    static std::optional<Binding> parse(std::string_view text, std::string& error);
    bool operator==(const Binding& o) const { return text() == o.text(); }
};

class InputBindings {
public:
    // The bindings of an action, in the order given.
    const std::vector<Binding>& of(Action a) const { return table_[static_cast<size_t>(a)]; }
    // The action a binding does, if any.
    std::optional<Action> actionOf(const Binding& b) const;

    // Adds a binding to an action. Refused (false, reason in error) when another action has it;
    // binding it again to its own action changes nothing and succeeds.
    bool bind(Action a, const Binding& b, std::string& error);
    // False when the action did not have that binding.
    bool unbind(Action a, const Binding& b);
    void clear(Action a) { table_[static_cast<size_t>(a)].clear(); }

    // Reads a whole table. On any bad line nothing is taken: the result is empty and error names
    // the file, the line and what is wrong with it.
    static std::optional<InputBindings> parse(std::string_view text, const std::string& fileName,
                                              std::string& error);
    static std::optional<InputBindings> readFile(const std::filesystem::path& file, std::string& error);
    std::string toText() const;
    // Written beside the file and moved over it, so a failed write never leaves half a file. False
    // with the reason in error.
    bool writeFile(const std::filesystem::path& file, std::string& error) const;

private:
    std::array<std::vector<Binding>, kActionCount> table_{};
};
