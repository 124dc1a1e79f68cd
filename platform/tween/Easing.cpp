/*
 * Turns an easing name into a function pointer through one constant table, kCurves. The
 * constructor, known and names all read that table, so what can be built, what counts as known and
 * what the error message lists stay in step. A built Easing keeps both name and pointer, so
 * evaluating the curve needs no further lookup.
 */
#include "platform/tween/Easing.h"

#include "platform/tween/Tweeny.h"

#include <stdexcept>

namespace {
// With the fixed ends 0 and 1, the result is itself the eased fraction that callers mix with.
template <class E> float run(E easing, float p) {
    return easing.template run<float>(p, 0.0f, 1.0f);
}

struct Entry {
    const char* name;
    // A plain function pointer; the table's lambdas convert to it because they capture nothing.
    Easing::Curve curve;
};

// The names follow the usual tweening vocabulary (easeIn/easeOut/easeInOut + family), which is what
// scene authors type; tweeny calls the same curves quadraticIn, sinusoidalOut and so on.
#define HAULAGE_EASING_FAMILY(word, family)                                                                  \
    Entry{"easeIn" word, [](float p) { return run(tweeny::easing::family##In, p); }},                        \
        Entry{"easeOut" word, [](float p) { return run(tweeny::easing::family##Out, p); }}, Entry {          \
        "easeInOut" word, [](float p) { return run(tweeny::easing::family##InOut, p); }                      \
    }

const Entry kCurves[] = {
    Entry{"linear", [](float p) { return run(tweeny::easing::linear, p); }},
    HAULAGE_EASING_FAMILY("Quad", quadratic),
    HAULAGE_EASING_FAMILY("Cubic", cubic),
    HAULAGE_EASING_FAMILY("Quart", quartic),
    HAULAGE_EASING_FAMILY("Quint", quintic),
    HAULAGE_EASING_FAMILY("Sine", sinusoidal),
    HAULAGE_EASING_FAMILY("Expo", exponential),
    HAULAGE_EASING_FAMILY("Circ", circular),
    HAULAGE_EASING_FAMILY("Back", back),
    HAULAGE_EASING_FAMILY("Elastic", elastic),
    HAULAGE_EASING_FAMILY("Bounce", bounce),
};
#undef HAULAGE_EASING_FAMILY

// Compares whole names, case included, so "easeinquad" is not found. The result points into the
// static table.
const Entry* lookup(std::string_view name) {
    for (const Entry& e : kCurves)
        if (name == e.name) return &e;
    return nullptr;
}
} // namespace

Easing::Easing(std::string_view name) {
    const Entry* e = lookup(name);
    if (!e) {
        std::string list;
        for (const Entry& k : kCurves)
            list += (list.empty() ? "" : ", ") + std::string(k.name);
        throw std::invalid_argument("unknown easing \"" + std::string(name) + "\"; known: " + list);
    }
    // Name and curve come from the same entry, which is what lets operator== compare names alone.
    name_ = e->name;
    curve_ = e->curve;
}

bool Easing::known(std::string_view name) {
    return lookup(name) != nullptr;
}

std::vector<std::string> Easing::names() {
    std::vector<std::string> out;
    for (const Entry& e : kCurves)
        out.emplace_back(e.name);
    return out;
}
