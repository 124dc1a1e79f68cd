/*
 * Converts a variant value to the type a caller wants, writes it as text, and compares two values.
 * A conversion tries its own kind first, then other kinds that can stand for it, and ends in
 * mismatch, which throws std::invalid_argument. Text and comparison look through references to see
 * whether their target still exists.
 */
#include "platform/Value.h"

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/NumberText.h"
#include "platform/SceneObject.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {
// Gathers lambdas into one callable, so std::visit picks the one for the held type and a kind
// without a match fails to compile.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// Being noreturn lets the conversions end with this call and no return value. The message reads
// like "expected an integer, got a string abc".
[[noreturn]] void mismatch(const char* expected, const Value& v) {
    throw std::invalid_argument(std::string("expected ") + expected + ", got " + v.kindName() + " " +
                                v.text());
}
} // namespace

const char* Value::kindName() const {
    return std::visit(Overloaded{[](std::monostate) { return "nothing"; },
                                 [](int64_t) { return "an integer"; }, [](double) { return "a number"; },
                                 [](bool) { return "a bool"; }, [](const std::string&) { return "a string"; },
                                 [](glm::vec2) { return "a vec2"; }, [](glm::vec3) { return "a vec3"; },
                                 [](glm::vec4) { return "a vec4"; },
                                 [](const Ref<SceneObject>&) { return "an object"; },
                                 [](const Ref<Component>&) { return "a component"; }},
                      v_);
}

// A double passes only if it has no fraction: 3.0 gives 3, 3.5 throws. A bool is not taken as 0 or
// 1.
int64_t Value::toInt() const {
    if (auto* i = std::get_if<int64_t>(&v_)) return *i;
    if (auto* d = std::get_if<double>(&v_)) {
        if (std::isfinite(*d) && std::floor(*d) == *d) return static_cast<int64_t>(*d);
        mismatch("a whole number", *this);
    }
    if (auto* s = std::get_if<std::string>(&v_)) {
        int64_t out = 0;
        auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
        // from_chars stops at the first character it cannot use, so p must have reached the end:
        // "12a" parses 12 but is refused, as is "12.0".
        if (ec == std::errc() && p == s->data() + s->size() && !s->empty()) return out;
        mismatch("an integer", *this);
    }
    mismatch("an integer", *this);
}

double Value::toDouble() const {
    if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* s = std::get_if<std::string>(&v_)) {
        double out = 0;
        auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
        if (ec == std::errc() && p == s->data() + s->size() && !s->empty()) return out;
    }
    mismatch("a number", *this);
}

// Only the exact lower-case words count as strings, and numbers are refused.
bool Value::toBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* s = std::get_if<std::string>(&v_)) {
        if (*s == "true") return true;
        if (*s == "false") return false;
    }
    mismatch("true or false", *this);
}

std::string Value::toStringValue() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    if (isNumber()) return text();
    mismatch("a string", *this);
}

// A component stands for the object it sits on. None and a component that is gone both give an
// empty Ref instead of throwing.
Ref<SceneObject> Value::toObject() const {
    if (auto* o = std::get_if<Ref<SceneObject>>(&v_)) return *o;
    if (auto* c = std::get_if<Ref<Component>>(&v_))
        return c->get() ? c->get()->objectRef() : Ref<SceneObject>();
    if (isNone()) return {};
    mismatch("an object", *this);
}

// An object is not accepted here, since it does not say which of its components is meant.
Ref<Component> Value::toComponent() const {
    if (auto* c = std::get_if<Ref<Component>>(&v_)) return *c;
    if (isNone()) return {};
    mismatch("a component", *this);
}

// References print as a path, with ":" and the type name added for a component, such as
// "Root/Child:Label". One whose target is gone prints "none", so messages can be built after a
// removal.
std::string Value::text() const {
    auto vec = [](const float* f, int n) {
        std::string s = "(";
        for (int i = 0; i < n; ++i)
            s += (i ? ", " : "") + NumberText::of(f[i]);
        return s + ")";
    };
    return std::visit(
        Overloaded{[](std::monostate) { return std::string("none"); },
                   [](int64_t i) { return std::to_string(i); }, [](double d) { return NumberText::of(d); },
                   [](bool b) { return std::string(b ? "true" : "false"); },
                   [](const std::string& s) { return s; }, [&](glm::vec2 v) { return vec(&v.x, 2); },
                   [&](glm::vec3 v) { return vec(&v.x, 3); }, [&](glm::vec4 v) { return vec(&v.x, 4); },
                   [](const Ref<SceneObject>& o) {
                       SceneObject* p = o.get();
                       return p ? p->path() : std::string("none");
                   },
                   [](const Ref<Component>& c) {
                       Component* p = c.get();
                       return p ? p->object().path() + ":" + p->type().name : std::string("none");
                   }},
        v_);
}

// The order of the tests matters. Numbers compare by value, so 2 equals 2.0; then two missing
// things are equal even if one was an object and the other a component. After that a string on
// either side turns the test into one of text, so "3" equals 3. What remains is equal only within
// the same kind.
bool Value::equals(const Value& o) const {
    if (isNumber() && o.isNumber()) return toDouble() == o.toDouble();
    // A reference to something gone equals none, as an "is it there" check expects.
    auto refNone = [](const Value& v) {
        if (v.isNone()) return true;
        if (auto* r = std::get_if<Ref<SceneObject>>(&v.v_)) return !r->get();
        if (auto* r = std::get_if<Ref<Component>>(&v.v_)) return !r->get();
        return false;
    };
    if (refNone(*this) && refNone(o)) return true;
    if (is<std::string>() || o.is<std::string>()) return text() == o.text();
    return v_ == o.v_;
}

// Gives -1, 0 or 1. Strings are ordered character by character, so "10" comes before "9". Unlike
// equals, a number and a string do not mix here but throw.
int Value::compare(const Value& o) const {
    if (isNumber() && o.isNumber()) {
        double a = toDouble(), b = o.toDouble();
        // NaN is neither less nor greater than anything, so it yields 0 here although equals says
        // false.
        return a < b ? -1 : a > b ? 1 : 0;
    }
    if (is<std::string>() && o.is<std::string>()) {
        int c = as<std::string>().compare(o.as<std::string>());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    throw std::invalid_argument(std::string("cannot order ") + kindName() + " and " + o.kindName());
}
