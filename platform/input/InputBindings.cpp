#include "platform/input/InputBindings.h"

#include "platform/Input.h"

#include <fstream>
#include <sstream>

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool isTrigger(Gamepads::Axis a) {
    return a == Gamepads::Axis::LeftTrigger || a == Gamepads::Axis::RightTrigger;
}

} // namespace

std::string Binding::text() const {
    switch (kind) {
    case Kind::Key:
        return "key:" + key;
    case Kind::PadButton:
        return "pad:" + std::string(Gamepads::buttonName(button));
    case Kind::PadAxisPlus:
        return "pad:" + std::string(Gamepads::axisName(axis)) + (isTrigger(axis) ? "" : "+");
    case Kind::PadAxisMinus:
        return "pad:" + std::string(Gamepads::axisName(axis)) + "-";
    }
    return {};
}

std::optional<Binding> Binding::parse(std::string_view text, std::string& error) {
    text = trim(text);
    Binding b;
    if (text.starts_with("key:")) {
        const auto name = Input::canonicalKeyName(text.substr(4));
        if (!name) {
            error = "there is no key called \"" + std::string(text.substr(4)) + "\"";
            return std::nullopt;
        }
        b.kind = Kind::Key;
        b.key = *name;
        return b;
    }
    if (text.starts_with("pad:")) {
        std::string_view control = text.substr(4);
        if (auto button = Gamepads::buttonNamed(control)) {
            b.kind = Kind::PadButton;
            b.button = *button;
            return b;
        }
        char sign = 0;
        if (!control.empty() && (control.back() == '+' || control.back() == '-')) {
            sign = control.back();
            control.remove_suffix(1);
        }
        if (auto axis = Gamepads::axisNamed(control)) {
            if (isTrigger(*axis) ? sign != 0 : sign == 0) {
                error = isTrigger(*axis)
                            ? "a trigger takes no + or -: \"" + std::string(text) + "\""
                            : "a stick needs + or - for the half it means: \"" + std::string(text) + "\"";
                return std::nullopt;
            }
            b.kind = sign == '-' ? Kind::PadAxisMinus : Kind::PadAxisPlus;
            b.axis = *axis;
            return b;
        }
        error = "there is no gamepad control called \"" + std::string(control) + "\"";
        return std::nullopt;
    }
    error = "a binding starts with key: or pad:, not \"" + std::string(text) + "\"";
    return std::nullopt;
}

std::optional<Action> InputBindings::actionOf(const Binding& b) const {
    for (Action a : allActions())
        for (const Binding& mine : of(a))
            if (mine == b) return a;
    return std::nullopt;
}

bool InputBindings::bind(Action a, const Binding& b, std::string& error) {
    if (auto owner = actionOf(b)) {
        if (*owner == a) return true;
        error =
            "\"" + b.text() + "\" already does " + std::string(actionName(*owner)) + "; free it there first";
        return false;
    }
    table_[static_cast<size_t>(a)].push_back(b);
    return true;
}

bool InputBindings::unbind(Action a, const Binding& b) {
    auto& list = table_[static_cast<size_t>(a)];
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == b) {
            list.erase(it);
            return true;
        }
    return false;
}

std::optional<InputBindings> InputBindings::parse(std::string_view text, const std::string& fileName,
                                                  std::string& error) {
    InputBindings out;
    std::array<bool, kActionCount> seen{};
    int lineNo = 0;
    std::istringstream in{std::string(text)};
    std::string raw;
    while (std::getline(in, raw)) {
        ++lineNo;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        std::string_view line = raw;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        const auto colon = line.find('=');
        if (colon == std::string_view::npos) return fail("expected \"action = binding, ...\"");
        const std::string_view name = trim(line.substr(0, colon));
        const auto action = actionNamed(name);
        if (!action) return fail("there is no action called \"" + std::string(name) + "\"");
        if (seen[static_cast<size_t>(*action)]) return fail(std::string(name) + " is listed twice");
        seen[static_cast<size_t>(*action)] = true;
        std::string_view rest = line.substr(colon + 1);
        while (!trim(rest).empty()) {
            const auto comma = rest.find(',');
            const std::string_view item = trim(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            if (item.empty()) return fail("an empty binding between commas");
            std::string why;
            auto binding = Binding::parse(item, why);
            if (!binding || !out.bind(*action, *binding, why)) return fail(why);
        }
    }
    return out;
}

std::optional<InputBindings> InputBindings::readFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

std::string InputBindings::toText() const {
    std::string out = "# action = bindings (key:NAME, pad:BUTTON, pad:STICK+ or -, pad:TRIGGER)\n";
    for (Action a : allActions()) {
        out += std::string(actionName(a)) + " =";
        const auto& list = of(a);
        for (size_t i = 0; i < list.size(); ++i)
            out += (i ? ", " : " ") + list[i].text();
        out += "\n";
    }
    return out;
}

bool InputBindings::writeFile(const std::filesystem::path& file, std::string& error) const {
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << toText();
        out.flush();
        if (!out) {
            error = part.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) {
        error = file.string() + ": cannot be replaced: " + ec.message();
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}
