#include "platform/Input.h"

#include "platform/Log.h"
#include "platform/input/Actions.h"
#include "platform/input/Gamepad.h"

#include <array>
#include <deque>
#include <map>
#include <set>

namespace {

// A queued change. A tap's release is kept apart from a plain release so that a hold given
// meanwhile can cancel it.
enum class Edge { Down, Up, TapUp };

// What one button (a key or the pointer's) does over frames.
struct ButtonState {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    bool holdWanted = false; // held by hold() or setPointer(), not by a tap
    std::deque<Edge> pending;

    // Applies a change if it changes anything; true if it did.
    bool apply(Edge e) {
        const bool target = e == Edge::Down || (e == Edge::TapUp && holdWanted);
        if (target == held) return false;
        held = target;
        (target ? wentDown : wentUp) = true;
        return true;
    }
    void beginFrame() {
        wentDown = wentUp = false;
        while (!pending.empty()) {
            const Edge e = pending.front();
            pending.pop_front();
            if (apply(e)) break;
        }
    }
};

struct PointerEvent {
    bool move; // a move, or else a change of the button
    Edge edge;
    glm::vec2 at;
};

struct PointerState {
    glm::vec2 position{0.0f, 0.0f};
    ButtonState button;
    // Moves and button changes share one queue so a click lands where it was aimed.
    std::deque<PointerEvent> pending;
};

struct InputState {
    std::map<std::string, ButtonState, std::less<>> keys;
    PointerState pointer;
    std::set<std::string, std::less<>> reportedUnknown;
};

InputState& state() {
    static InputState s;
    return s;
}

const std::map<std::string, std::string, std::less<>>& keyNames() {
    static const auto names = [] {
        std::map<std::string, std::string, std::less<>> m;
        for (char c = 'a'; c <= 'z'; ++c)
            m[std::string(1, c)] = std::string(1, c);
        for (char c = '0'; c <= '9'; ++c)
            m[std::string(1, c)] = std::string(1, c);
        for (int f = 1; f <= 12; ++f)
            m["f" + std::to_string(f)] = "f" + std::to_string(f);
        for (const char* n : {"up", "down", "left", "right", "escape", "space", "return", "tab", "shift",
                              "ctrl", "backspace"})
            m[n] = n;
        // The aliases include the window system's own names for the keys, lower-cased.
        const std::array<std::pair<const char*, const char*>, 9> aliases{{
            {"esc", "escape"},
            {"enter", "return"},
            {"spacebar", "space"},
            {"control", "ctrl"},
            {"left shift", "shift"},
            {"right shift", "shift"},
            {"left ctrl", "ctrl"},
            {"right ctrl", "ctrl"},
            {"back", "backspace"},
        }};
        for (const auto& [alias, name] : aliases)
            m[alias] = name;
        return m;
    }();
    return names;
}

// The state of a named key, or null (reported) if no key has that name.
ButtonState* keyState(std::string_view name, bool injecting) {
    const auto canonical = Input::canonicalKeyName(name);
    auto& s = state();
    if (!canonical) {
        // A typo in a script must be seen; a typo in a per-frame query must not flood the log.
        const bool first = s.reportedUnknown.emplace(name).second;
        if (injecting || first) Log::error("Input: there is no key called \"" + std::string(name) + "\"");
        return nullptr;
    }
    return &s.keys[*canonical];
}

void queuePointer(const PointerEvent& e) {
    state().pointer.pending.push_back(e);
}

} // namespace

std::optional<std::string> Input::canonicalKeyName(std::string_view name) {
    if (name.size() > 16) return std::nullopt;
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const auto& names = keyNames();
    const auto it = names.find(lower);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

void Input::beginFrame() {
    auto& s = state();
    for (auto& [name, key] : s.keys)
        key.beginFrame();

    auto& p = s.pointer;
    p.button.wentDown = p.button.wentUp = false;
    while (!p.pending.empty()) {
        const PointerEvent e = p.pending.front();
        p.pending.pop_front();
        if (e.move) {
            p.position = e.at;
        } else if (p.button.apply(e.edge)) {
            break;
        }
    }
}

void Input::reset() {
    auto& s = state();
    s.keys.clear();
    s.pointer = PointerState{};
    Gamepads::reset();
    Actions::reset();
}

bool Input::keyDown(std::string_view name) {
    const ButtonState* k = keyState(name, false);
    return k && k->wentDown;
}

bool Input::key(std::string_view name) {
    const ButtonState* k = keyState(name, false);
    return k && k->held;
}

bool Input::keyUp(std::string_view name) {
    const ButtonState* k = keyState(name, false);
    return k && k->wentUp;
}

void Input::press(std::string_view name) {
    if (ButtonState* k = keyState(name, true)) {
        k->pending.push_back(Edge::Down);
        k->pending.push_back(Edge::TapUp);
    }
}

void Input::hold(std::string_view name) {
    if (ButtonState* k = keyState(name, true)) {
        k->holdWanted = true;
        k->pending.push_back(Edge::Down);
    }
}

void Input::release(std::string_view name) {
    if (ButtonState* k = keyState(name, true)) {
        k->holdWanted = false;
        k->pending.push_back(Edge::Up);
    }
}

glm::vec2 Input::pointerPosition() {
    return state().pointer.position;
}

bool Input::pointerDown() {
    return state().pointer.button.wentDown;
}

bool Input::pointerHeld() {
    return state().pointer.button.held;
}

bool Input::pointerUp() {
    return state().pointer.button.wentUp;
}

void Input::clickAt(float x, float y) {
    queuePointer({true, Edge::Down, {x, y}});
    queuePointer({false, Edge::Down, {}});
    queuePointer({false, Edge::TapUp, {}});
}

void Input::setPointer(float x, float y, bool held) {
    state().pointer.button.holdWanted = held;
    queuePointer({true, Edge::Down, {x, y}});
    queuePointer({false, held ? Edge::Down : Edge::Up, {}});
}
