/*
 * Parses a reference and checks it in the same pass against the registered types and roles,
 * without touching a scene. Parser::parse cuts off the head, decides whether it is a role, type or
 * path, then calls step for each suffix; finish tests the end against the context. known_ carries
 * what is certain about the value reached so far, and field, index and objectLike judge the next
 * step by it. Where certainty runs out it becomes Unknown, which accepts further steps and leaves
 * their check to evaluation.
 */
#include "app/script/ScriptReference.h"

#include "app/script/ScriptError.h"
#include "app/script/ScriptRoles.h"
#include "platform/ComponentRegistry.h"
#include "platform/FieldTypes.h"

namespace {

bool identChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "a1" and "_x" pass; "1a" and the empty string do not.
bool isIdent(std::string_view s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char c : s)
        if (!identChar(c)) return false;
    return true;
}

// Throws instead of returning null, so a type stored in a RefExpr or step by way of this function
// is always set.
const ComponentTypeInfo* needType(std::string_view name) {
    const ComponentTypeInfo* t = ComponentRegistry::find(name);
    if (!t) throw ScriptError("'" + std::string(name) + "' is not a registered component type");
    return t;
}

std::string fieldNames(const FieldTable& t) {
    std::string s;
    for (auto& f : t.fields)
        s += (s.empty() ? "" : ", ") + f.name;
    return s.empty() ? "none" : s;
}

// What the checker knows about the value a reference has reached so far.
struct Known {
    // Unknown means no further check is possible. Slot is storage described by desc, such as a
    // field or list element. Scalar is an end value that takes no more steps.
    enum class Kind { Unknown, Object, Component, Slot, Role, Scalar };
    // The initializers below are positional, so the order of these members matters: kind, type,
    // exact, desc, role.
    Kind kind = Kind::Unknown;
    const ComponentTypeInfo* type = nullptr; // Component: null when any type may be there
    // True for a type the reference names itself, false for the declared type of a reference
    // field, whose target may be of a derived type.
    bool exact = false;                      // Component: the type is exactly this one
    const TypeDesc* desc = nullptr;          // Slot
    const ScriptRole* role = nullptr;        // Role
};

// A reference field reached through a Slot is a component or object of its declared type.
Known throughRef(const Known& k) {
    if (k.kind != Known::Kind::Slot) return k;
    if (k.desc->kind == FieldKind::ObjectRef) return {Known::Kind::Object};
    // A field that declares no component type gives a null type, which field() treats as unknown.
    if (k.desc->kind == FieldKind::ComponentRef)
        return {Known::Kind::Component, k.desc->componentType ? k.desc->componentType() : nullptr, false};
    return k;
}

// Checks one ".name" step in the same order as the evaluator's fieldStep, declared fields before
// component properties, so that both agree on what a name means.
Known field(const Known& in, const std::string& name, const std::string& sofar) {
    Known k = throughRef(in);
    switch (k.kind) {
    case Known::Kind::Unknown:
        return k;
    case Known::Kind::Role:
        if (k.role->property(name)) return {Known::Kind::Scalar};
        throw ScriptError(k.role->name + " has no '" + name + "' (it has " + k.role->propertyNames() + ")");
    case Known::Kind::Object:
        if (findObjectProperty(name)) return {Known::Kind::Scalar};
        throw ScriptError("'" + sofar + "' is an object, and objects have no field '" + name +
                          "' (they have " + objectPropertyNames() +
                          "); name one of its components with :Type");
    case Known::Kind::Component:
        // The empty braces give Unknown, so later steps are accepted unchecked.
        if (!k.type) return {};
        if (const FieldInfo* f = k.type->field(name)) return {Known::Kind::Slot, nullptr, false, f->type};
        if (findComponentProperty(name)) return {Known::Kind::Scalar};
        if (!k.exact) return {}; // a derived type may have it
        throw ScriptError(k.type->name + " has no field '" + name + "' (its fields: " + fieldNames(*k.type) +
                          ")");
    case Known::Kind::Slot:
        if (k.desc->kind == FieldKind::Record) {
            const RecordInfo* r = k.desc->record();
            if (const FieldInfo* f = r->field(name)) return {Known::Kind::Slot, nullptr, false, f->type};
            throw ScriptError("'" + sofar + "' has no field '" + name + "' (its fields: " + fieldNames(*r) +
                              ")");
        }
        if (k.desc->kind == FieldKind::List) {
            if (name == "size") return {Known::Kind::Scalar};
            throw ScriptError("'" + sofar + "' is a list: index it with [i], or read its size");
        }
        throw ScriptError("'" + sofar + "' is a " + k.desc->name + " and has no field '" + name + "'");
    case Known::Kind::Scalar:
        break;
    }
    throw ScriptError("'" + sofar + "' is a plain value and has no field '" + name + "'");
}

// Only the kind is checked; the range is not, because the length of a list is known only from the
// live scene. A reference is not followed, as an object or component takes no index.
Known index(const Known& k, const std::string& sofar) {
    if (k.kind == Known::Kind::Unknown) return k;
    if (k.kind == Known::Kind::Slot && k.desc->kind == FieldKind::List)
        return {Known::Kind::Slot, nullptr, false, k.desc->element};
    throw ScriptError("'" + sofar + "' is not a list, so [i] does not apply");
}

// A component passes because it stands for the object it sits on, and Unknown passes because it
// cannot be ruled out.
bool objectLike(const Known& in) {
    Known k = throughRef(in);
    return k.kind == Known::Kind::Unknown || k.kind == Known::Kind::Object ||
           k.kind == Known::Kind::Component;
}

class Parser {
public:
    // Keeps only a view of the text, which must outlive the parser. Position and state are never
    // reset, so one parser serves one parse.
    Parser(std::string_view text, RefContext context) : text_(text), context_(context) {}

    RefExpr parse() {
        if (text_.empty()) throw ScriptError("an empty reference");
        RefExpr r;
        r.text = std::string(text_);
        // A leading / says "a path from the scene root" outright, for a root object that has the
        // name of a component type or role (an object "Canvas" carrying a Canvas).
        bool rooted = text_[0] == '/';
        size_t start = rooted ? 1 : 0;
        // A slash does not end the head, so a path stays whole: "/Canvas/Menu.x" gives the head
        // "Canvas/Menu", with pos_ at 12 on the dot.
        size_t end = text_.find_first_of(".[:", start);
        std::string head(
            text_.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        pos_ = end == std::string_view::npos ? text_.size() : end;
        char next = pos_ < text_.size() ? text_[pos_] : '\0';
        bool pathLike = rooted || head.find('/') != std::string::npos || (!head.empty() && head[0] == '#');
        if (head.empty()) throw ScriptError("'" + r.text + "' does not start with a type, role or object");
        // Only an object takes :Type, so the head is a path here even if it is also the name of a
        // type or role.
        if (next == ':') {
            setPath(r, head);
        } else if (next == '[') {
            if (pathLike || !isIdent(head))
                throw ScriptError("only a component type takes [i]: '" + head + "'");
            setType(r, head);
            r.index = readIndex();
            known_ = {Known::Kind::Component, r.type, true};
        } else if (next == '.') {
            // A role wins over a type of the same name, and both win over an object. Writing the
            // head with a leading slash skips both lookups.
            if (!pathLike && findScriptRole(head))
                setRole(r, head);
            else if (!pathLike && ComponentRegistry::find(head))
                setType(r, head);
            else {
                setPath(r, head);
                // Remembered so that an error in the first step can say how the word was
                // understood.
                guessedPath_ = !pathLike;
            }
        } else {
            bareWord(r, head, pathLike);
        }
        // Taken from the full text, so a leading slash or an index already read appears in
        // messages.
        sofar_ = r.text.substr(0, pos_);
        while (pos_ < text_.size())
            step(r);
        finish(r);
        return r;
    }

private:
    void setPath(RefExpr& r, const std::string& head) {
        r.base = RefExpr::Base::Path;
        r.name = head;
        // The bound is <= so that a trailing slash is caught: for "A/" the second round starts at
        // 2, the end, and finds an empty segment. After a proper last segment s is size + 1 and
        // the loop stops.
        for (size_t s = 0, e; s <= head.size(); s = e + 1) {
            e = head.find('/', s);
            if (e == std::string::npos) e = head.size();
            std::string_view seg(head.data() + s, e - s);
            if (seg.empty()) throw ScriptError("an empty name in the path '" + head + "'");
            // A number is accepted only below a named object: "Hand/#2" passes, "#2/Hand" does
            // not.
            if (s == 0 && seg[0] == '#')
                throw ScriptError("a path starts with an object's name, not a child index");
            checkSegment(seg);
        }
        known_ = {Known::Kind::Object};
    }
    void setType(RefExpr& r, const std::string& head) {
        r.base = RefExpr::Base::Type;
        r.name = head;
        r.type = needType(head);
        known_ = {Known::Kind::Component, r.type, true};
    }
    void setRole(RefExpr& r, const std::string& head) {
        r.base = RefExpr::Base::Role;
        r.name = head;
        r.role = findScriptRole(head);
        known_ = {Known::Kind::Role, nullptr, false, nullptr, r.role};
    }
    // With no suffix to decide, the context does: Object takes the word as an object even if it
    // names a type, Target insists on a component type, and Value prefers a type and falls back to
    // an object.
    void bareWord(RefExpr& r, const std::string& head, bool pathLike) {
        switch (context_) {
        case RefContext::Object:
            return setPath(r, head);
        case RefContext::Target:
            if (pathLike)
                throw ScriptError("'" + head + "' is an object; name its component as " + head + ":Type");
            // Tested before setType, which would only say that the role is not a registered type.
            if (findScriptRole(head))
                throw ScriptError(head + " has no operations; read its properties with " + head + ".name");
            return setType(r, head);
        case RefContext::Value:
            if (!pathLike && ComponentRegistry::find(head)) return setType(r, head);
            return setPath(r, head);
        }
    }

    // seg must not be empty, since its first character is read; both callers reject empty names
    // first. "#3" passes, "#" and "#x" throw.
    static void checkSegment(std::string_view seg) {
        if (seg[0] == '#') {
            if (seg.size() < 2 || seg.substr(1).find_first_not_of("0123456789") != std::string_view::npos)
                throw ScriptError("a child index is # and a number, not '" + std::string(seg) + "'");
        }
    }

    // Expects pos_ on the '[' and leaves it just after the ']'. For "T[12].x" it goes from 1 to 5
    // and returns 12.
    size_t readIndex() {
        ++pos_; // '['
        size_t close = text_.find(']', pos_);
        if (close == std::string_view::npos)
            throw ScriptError("a [ is not closed in '" + std::string(text_) + "'");
        std::string_view digits = text_.substr(pos_, close - pos_);
        // Checked before the conversion because std::stoul would accept a sign or leading spaces,
        // and turns "-1" into a huge number.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            throw ScriptError("an index is a number: [" + std::string(digits) + "]");
        pos_ = close + 1;
        return std::stoul(std::string(digits));
    }

    // Leaves pos_ on the stop character, which the next step reads as its separator. The name can
    // be empty; judging that is up to the callers.
    std::string readName(const char* stops) {
        size_t end = text_.find_first_of(stops, pos_);
        if (end == std::string_view::npos) end = text_.size();
        std::string name(text_.substr(pos_, end - pos_));
        pos_ = end;
        return name;
    }

    void step(RefExpr& r) {
        char c = text_[pos_++];
        RefStep s;
        if (c == '.') {
            s.kind = RefStep::Kind::Field;
            s.name = readName(".[/:");
            if (!isIdent(s.name))
                throw ScriptError("'" + s.name + "' after '" + sofar_ + "' is not a field name");
            try {
                known_ = field(known_, s.name, sofar_);
            } catch (const ScriptError& e) {
                // The hint fits only the first step after a guessed head. r.steps is still empty
                // then, because a step is added only after it has passed its check.
                if (!guessedPath_ || !r.steps.empty()) throw;
                throw ScriptError(std::string(e.what()) + " ('" + r.name +
                                  "' is not a component type or role, so it was taken for an object's name)");
            }
        } else if (c == '[') {
            // readIndex skips the '[' itself, so the position goes back onto it.
            --pos_;
            s.kind = RefStep::Kind::Index;
            s.index = readIndex();
            known_ = index(known_, sofar_);
        } else if (c == '/') {
            s.kind = RefStep::Kind::Child;
            s.name = readName("/.[:");
            if (s.name.empty()) throw ScriptError("an empty child name after '" + sofar_ + "'");
            checkSegment(s.name);
            if (!objectLike(known_))
                throw ScriptError("'" + sofar_ + "' is not an object, so it has no children");
            known_ = {Known::Kind::Object};
        } else if (c == ':') {
            s.kind = RefStep::Kind::Component;
            s.name = readName("/.[:");
            s.type = needType(s.name);
            if (!objectLike(known_))
                throw ScriptError("'" + sofar_ + "' is not an object, so it has no components");
            known_ = {Known::Kind::Component, s.type, true};
        } else {
            // Names run up to the next separator, so this happens only after an index, as in
            // "T[1]x".
            throw ScriptError("unexpected '" + std::string(1, c) + "' in '" + std::string(text_) + "'");
        }
        r.steps.push_back(std::move(s));
        // Updated last: while a step is being checked, messages must still show the part before
        // it.
        sofar_ = std::string(text_.substr(0, pos_));
    }

    void finish(const RefExpr& r) {
        if (context_ == RefContext::Value) return;
        // A reference field at the end counts as its target, so it can serve as an object or
        // component. An object context also takes a component, but a target context does not take
        // a plain object. Unknown passes and is settled at evaluation.
        Known k = throughRef(known_);
        bool ok = k.kind == Known::Kind::Unknown || k.kind == Known::Kind::Component ||
                  (context_ == RefContext::Object && k.kind == Known::Kind::Object);
        if (!ok)
            throw ScriptError("'" + r.text + "' is not " +
                              (context_ == RefContext::Object ? "an object" : "a component"));
    }

    std::string_view text_;
    RefContext context_;
    size_t pos_ = 0;
    Known known_;
    std::string sofar_;
    bool guessedPath_ = false; // a single word before '.' that names no type or role
};

} // namespace

// An index right after a type is kept in the reference itself and not as a step, so "Type[2]"
// gives false while "Type.list[2]" gives true.
bool RefExpr::endsInField() const {
    if (steps.empty()) return false;
    auto k = steps.back().kind;
    return k == RefStep::Kind::Field || k == RefStep::Kind::Index;
}

RefExpr parseRef(std::string_view text, RefContext context) {
    return Parser(text, context).parse();
}
