// The easing curves a tween can follow, chosen by name in the scene ("linear", "easeOutQuad",
// "easeInOutCubic", ...). The curves themselves are tweeny's; this maps the names designers use to
// them, and makes an unknown name a load error rather than a silent straight line.
#pragma once
#include "platform/FieldTypes.h"

#include <string>
#include <string_view>
#include <vector>

class Easing {
public:
    using Curve = float (*)(float);

    Easing() = default;
    // Throws std::invalid_argument naming the known curves if name is not one of them.
    explicit Easing(std::string_view name);

    const std::string& name() const { return name_; }
    // Eased progress for a linear progress p in [0, 1]; 0 maps to 0 and 1 to 1 (back and elastic
    // curves overshoot in between).
    float operator()(float p) const { return curve_(p); }
    bool operator==(const Easing& o) const { return name_ == o.name_; }

    static bool known(std::string_view name);
    static std::vector<std::string> names();

private:
    std::string name_ = "linear";
    Curve curve_ = [](float p) { return p; };
};

namespace fieldtypes {
template <> struct Traits<Easing> {
    static TypeDesc make() {
        TypeDesc d = scalar<Easing>(FieldKind::String, "Easing");
        d.read = [](void* dst, const nlohmann::json& j, ReadContext&) {
            if (!j.is_string()) expected("an easing name", j);
            try {
                Easing e(j.get<std::string>());
                if (dst) *static_cast<Easing*>(dst) = e;
            } catch (const std::invalid_argument& e) {
                throw DataError(e.what());
            }
        };
        d.get = [](const void* v) { return Value(static_cast<const Easing*>(v)->name()); };
        d.set = [](void* v, const Value& x) { *static_cast<Easing*>(v) = Easing(x.toStringValue()); };
        return d;
    }
};
} // namespace fieldtypes
