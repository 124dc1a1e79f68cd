/*
 * Turns script words into typed values, compares two values and writes them back as text.
 * parseOperand tries parseLiteral first and falls back to a reference, so a word that reads as a
 * literal never names anything in the game. compareValues picks a rule by the pair of kinds, and
 * for numbers, text and vectors it reduces the pair to a three-way result. Pairs without a rule
 * throw ScriptError, as does an order asked of kinds that have none.
 */
#include "app/script/ScriptValues.h"

#include "app/script/ScriptError.h"
#include "platform/Component.h"
#include "platform/NumberText.h"
#include "platform/SceneObject.h"

#include <charconv>
#include <cmath>

namespace {

// The whole text must be used up, so `1.5x` is no number. from_chars takes no leading plus, hence
// the step that drops it; a lone `+` then leaves nothing to read and fails.
std::optional<double> number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s[0] == '+') s.remove_prefix(1);
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return d;
}

// A whole number beyond the int64_t range fails here, and parseLiteral then reads it as a double:
// 9223372036854775808 is the first positive one to do so.
std::optional<int64_t> integer(std::string_view s) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    int64_t i = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), i);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return i;
}

// The caller must have checked for both parentheses, as the first and last characters are cut off
// unseen. `(1, 2)` becomes `1, 2`, which splits into `1` and ` 2`, is trimmed and gives a vec2.
std::optional<Value> vectorLiteral(const std::string& text) {
    std::string inner = text.substr(1, text.size() - 2);
    std::vector<float> parts;
    size_t pos = 0;
    while (true) {
        size_t comma = inner.find(',', pos);
        std::string part = inner.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        size_t b = part.find_first_not_of(" \t"), e = part.find_last_not_of(" \t");
        // A part of nothing but blanks, as in `()` or `(1,,2)`, must not reach substr with npos as
        // its start; it counts as no number and throws.
        auto n = b == std::string::npos ? std::nullopt : number(std::string_view(part).substr(b, e - b + 1));
        if (!n) throw ScriptError("a vector is 2 to 4 numbers: " + text);
        parts.push_back(static_cast<float>(*n));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    switch (parts.size()) {
    case 2:
        return Value(glm::vec2(parts[0], parts[1]));
    case 3:
        return Value(glm::vec3(parts[0], parts[1], parts[2]));
    case 4:
        return Value(glm::vec4(parts[0], parts[1], parts[2], parts[3]));
    default:
        throw ScriptError("a vector is 2 to 4 numbers: " + text);
    }
}

// Equal at the precision the game keeps numbers in: doubles that differ only past a float's
// precision are the same number to a float field.
int compareNumbers(double a, double b) {
    if (a == b || static_cast<float>(a) == static_cast<float>(b)) return 0;
    return a < b ? -1 : 1;
}

// Takes the sign of a three-way comparison: negative when the left side is smaller, zero when
// equal, positive when larger.
bool holds(int c, CompareOp op) {
    switch (op) {
    case CompareOp::Equal:
        return c == 0;
    case CompareOp::NotEqual:
        return c != 0;
    case CompareOp::Less:
        return c < 0;
    case CompareOp::LessEqual:
        return c <= 0;
    case CompareOp::Greater:
        return c > 0;
    case CompareOp::GreaterEqual:
        return c >= 0;
    }
    return false;
}

// None counts as a reference so that a reference can be checked against `none`, which target turns
// into a null pointer.
bool isRef(const Value& v) {
    return v.is<Ref<SceneObject>>() || v.is<Ref<Component>>() || v.isNone();
}

// What a reference points at, for comparing: the object, so a component and its object match.
const void* target(const Value& v) {
    if (v.is<Ref<SceneObject>>()) return v.as<Ref<SceneObject>>().get();
    if (v.is<Ref<Component>>()) return v.as<Ref<Component>>().get();
    return nullptr;
}

template <class V, int N> int compareVectors(const V& a, const V& b) {
    // The first differing component decides. Callers only ask whether the result is zero, since
    // vectors have no order here.
    for (int i = 0; i < N; ++i)
        if (int c = compareNumbers(a[i], b[i])) return c;
    return 0;
}

} // namespace

std::optional<CompareOp> parseCompareOp(const ScriptToken& t) {
    // A quoted "==" is text to compare with, not an operator.
    if (t.quoted) return std::nullopt;
    if (t.text == "==") return CompareOp::Equal;
    if (t.text == "!=") return CompareOp::NotEqual;
    if (t.text == "<") return CompareOp::Less;
    if (t.text == "<=") return CompareOp::LessEqual;
    if (t.text == ">") return CompareOp::Greater;
    if (t.text == ">=") return CompareOp::GreaterEqual;
    return std::nullopt;
}

const char* compareOpText(CompareOp op) {
    switch (op) {
    case CompareOp::Equal:
        return "==";
    case CompareOp::NotEqual:
        return "!=";
    case CompareOp::Less:
        return "<";
    case CompareOp::LessEqual:
        return "<=";
    case CompareOp::Greater:
        return ">";
    case CompareOp::GreaterEqual:
        return ">=";
    }
    return "?";
}

bool compareValues(const Value& a, CompareOp op, const Value& b) {
    bool ordering = op != CompareOp::Equal && op != CompareOp::NotEqual;
    // Always throws. It is declared to return bool so that branches can write `return refuse()`.
    auto refuse = [&]() -> bool {
        throw ScriptError(std::string("cannot compare ") + a.kindName() + " " + showValue(a) + " with " +
                          b.kindName() + " " + showValue(b) + (ordering ? " by order" : ""));
    };
    if (a.isNumber() && b.isNumber()) {
        // Two integers are compared exactly, without the float rounding of compareNumbers.
        // 16777217 and 16777216 differ here, but 16777217 and 16777216.0 are equal, because both
        // round to the same float.
        if (a.is<int64_t>() && b.is<int64_t>()) {
            int64_t x = a.as<int64_t>(), y = b.as<int64_t>();
            return holds(x < y ? -1 : x > y ? 1 : 0, op);
        }
        return holds(compareNumbers(a.toDouble(), b.toDouble()), op);
    }
    if (a.is<std::string>() && b.is<std::string>()) {
        int c = a.as<std::string>().compare(b.as<std::string>());
        return holds(c < 0 ? -1 : c > 0 ? 1 : 0, op);
    }
    if ((a.is<std::string>() && b.isNumber()) || (a.isNumber() && b.is<std::string>())) {
        const std::string& s = a.is<std::string>() ? a.as<std::string>() : b.as<std::string>();
        // The text is read as a number and keeps its side of the operator: "10" > 9 compares 10
        // with 9 and holds, where a comparison as text would put "10" first.
        if (auto n = number(s)) {
            double x = a.isNumber() ? a.toDouble() : *n, y = b.isNumber() ? b.toDouble() : *n;
            return holds(compareNumbers(x, y), op);
        }
        // Text that is no number is simply unequal to every number, so `!=` holds and `==` does
        // not; asking for an order is an error.
        if (ordering) return refuse();
        return op == CompareOp::NotEqual;
    }
    if (a.is<bool>() && b.is<bool>()) {
        if (ordering) return refuse();
        // Equality is matched against what the operator wants. For true != false the left part is
        // false and so is the right, which makes the check hold.
        return (a.as<bool>() == b.as<bool>()) == (op == CompareOp::Equal);
    }
    if (isRef(a) && isRef(b)) {
        if (ordering) return refuse();
        const void* x = target(a);
        const void* y = target(b);
        // A component and its object are the same thing to a check.
        if (a.is<Ref<Component>>() && b.is<Ref<SceneObject>>() && x)
            x = &static_cast<const Component*>(x)->object();
        // Only a live component is followed to its object; a null one stays null and so still
        // equals none. The cast back from void is valid because target stored a Component pointer
        // for this kind. Two components are compared as themselves, so two different ones on the
        // same object are not equal.
        if (b.is<Ref<Component>>() && a.is<Ref<SceneObject>>() && y)
            y = &static_cast<const Component*>(y)->object();
        return (x == y) == (op == CompareOp::Equal);
    }
    if (!ordering) {
        // 2 marks "not compared", a result compareVectors cannot give, as it returns -1, 0 or 1.
        // Vectors of different sizes leave it in place and end in refuse.
        int c = 2;
        if (a.is<glm::vec2>() && b.is<glm::vec2>())
            c = compareVectors<glm::vec2, 2>(a.as<glm::vec2>(), b.as<glm::vec2>());
        if (a.is<glm::vec3>() && b.is<glm::vec3>())
            c = compareVectors<glm::vec3, 3>(a.as<glm::vec3>(), b.as<glm::vec3>());
        if (a.is<glm::vec4>() && b.is<glm::vec4>())
            c = compareVectors<glm::vec4, 4>(a.as<glm::vec4>(), b.as<glm::vec4>());
        if (c != 2) return (c == 0) == (op == CompareOp::Equal);
    }
    return refuse();
}

// The order matters. Quoted words come first so that "true" and "5" stay text, and integers come
// before doubles so that `5` is kept as an int64_t while `5.0` becomes a double.
std::optional<Value> parseLiteral(const ScriptToken& t) {
    if (t.quoted) return Value(t.text);
    if (t.text == "true") return Value(true);
    if (t.text == "false") return Value(false);
    if (t.text == "none") return Value();
    if (t.text.size() >= 2 && t.text.front() == '(' && t.text.back() == ')') return vectorLiteral(t.text);
    if (auto i = integer(t.text)) return Value(*i);
    if (auto d = number(t.text)) return Value(*d);
    return std::nullopt;
}

ScriptOperand parseOperand(const ScriptToken& token, RefContext context) {
    ScriptOperand o;
    o.token = token;
    o.literal = parseLiteral(token);
    if (!o.literal) {
        // A word that starts like a number but did not parse, such as `12abc`, is reported as a
        // bad number here instead of as an unknown reference.
        char c = token.text.empty() ? '\0' : token.text[0];
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            throw ScriptError("'" + token.text + "' is not a number");
        o.ref = parseRef(token.text, context);
    }
    return o;
}

std::string showValue(const Value& v) {
    if (v.is<double>()) {
        // A double that survives the trip through float unchanged came from a float or loses
        // nothing as one. The float 0.1 widened to a double passes this test; the double 0.1 from
        // a script literal does not and is written as a double.
        double d = v.as<double>();
        // Game numbers are floats; show them as the float they are rather than its double expansion.
        if (static_cast<double>(static_cast<float>(d)) == d) return NumberText::of(static_cast<float>(d));
        return NumberText::of(d);
    }
    if (v.is<std::string>()) {
        // Writes the same three escapes that tokenizeScriptLine reads, so shown text can be pasted
        // back into a script.
        std::string out = "\"";
        for (char c : v.as<std::string>()) {
            if (c == '\n')
                out += "\\n";
            else if (c == '"')
                out += "\\\"";
            else if (c == '\\')
                out += "\\\\";
            else
                out += c;
        }
        return out + "\"";
    }
    return v.text();
}
