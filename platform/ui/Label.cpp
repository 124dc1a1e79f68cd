/*
 * Registers the label and converts its alignment between enum and word. One table serves both
 * directions, so a word that can be read is also the one written back. Scene data goes through
 * read and scripts through set; both refuse unknown words, each with its own kind of error.
 */
#include "platform/ui/Label.h"

#include "platform/FieldTypes.h"

#include <array>
#include <stdexcept>

namespace {
constexpr std::array<std::pair<const char*, TextAlign>, 3> kAlignments{
    {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}}};

const char* alignmentName(TextAlign a) {
    for (auto& [name, value] : kAlignments)
        if (value == a) return name;
    // Reached only by a value outside the enum.
    return "center";
}

// The match is exact, so "Center" with a capital gives nullopt.
std::optional<TextAlign> parseAlignment(std::string_view text) {
    for (auto& [name, value] : kAlignments)
        if (text == name) return value;
    return std::nullopt;
}
} // namespace

// The alignment is written as a word in scenes and scripts; any other word is bad data.
template <> struct fieldtypes::Traits<TextAlign> {
    static TypeDesc make() {
        TypeDesc d = scalar<TextAlign>(FieldKind::String, "alignment");
        d.read = [](void* dst, const nlohmann::json& j, ReadContext&) {
            // A value that is not a string becomes nullopt as well, so both kinds of bad input
            // share one message.
            std::optional<TextAlign> a = j.is_string() ? parseAlignment(j.get<std::string>()) : std::nullopt;
            if (!a) expected("\"left\", \"center\" or \"right\"", j);
            // The dereference relies on expected not returning. A null dst asks for the check
            // alone.
            if (dst) *static_cast<TextAlign*>(dst) = *a;
        };
        d.get = [](const void* v) { return Value(std::string(alignmentName(*static_cast<const TextAlign*>(v)))); };
        d.set = [](void* v, const Value& x) {
            std::optional<TextAlign> a = parseAlignment(x.toStringValue());
            if (!a) throw std::invalid_argument("an alignment is \"left\", \"center\" or \"right\"");
            *static_cast<TextAlign*>(v) = *a;
        };
        return d;
    }
};

REGISTER_COMPONENT(Label);

void Label::describe(ComponentType<Label>& t) {
    t.field("text", &Label::text)
        .field("fontSize", &Label::fontSize)
        .field("color", &Label::color)
        .field("alignment", &Label::alignment);
    describeElement(t);
    t.op("SetText", &Label::setText);
}
