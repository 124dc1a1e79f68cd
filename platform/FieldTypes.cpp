/*
 * Holds the JSON readers and walkers that need no template parameter: component paths, bindings
 * and records. Bad data is thrown as DataError, and readRecord adds its field name as the error
 * passes through, so the final message carries the path to the bad value. A null destination asks
 * for a check only: the value is still fully read and resolved, but nothing is stored.
 */
#include "platform/FieldTypes.h"

#include "platform/Component.h"

namespace fieldtypes {

// The article is part of the text so that it fits straight into the sentence built by expected().
std::string jsonKind(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a bool";
    // The JSON library keeps signed and unsigned integers apart; a person reading the message
    // needs no such distinction.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "an integer";
    case nlohmann::json::value_t::number_float:
        return "a number";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "something else";
    }
}

void expected(const char* what, const nlohmann::json& j) {
    std::string shown = j.dump();
    // Text of 61 characters or more becomes 57 plus three dots, so at most 60 are shown.
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw DataError(std::string("expected ") + what + ", found " + jsonKind(j) + " " + shown);
}

// The returned path is a view into text, so the caller must keep that string alive while using it.
// A null declared type accepts any registered type.
const ComponentTypeInfo* splitComponentPath(std::string_view text, std::string_view& path,
                                            const ComponentTypeInfo* declared) {
    // The last colon splits, so "A:B:Lever" gives path "A:B" and type Lever. With no colon the
    // whole text is the path.
    auto colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        path = text;
        return declared;
    }
    path = text.substr(0, colon);
    std::string typeName(text.substr(colon + 1));
    const ComponentTypeInfo* named = ComponentRegistry::find(typeName);
    if (!named) throw DataError("unknown component type '" + typeName + "'");
    if (declared && !named->derivesFrom(*declared))
        throw DataError("'" + typeName + "' is not a " + declared->name);
    return named;
}

void readBinding(OperationBinding* dst, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j["target"].is_string() || !j.contains("op") ||
        !j["op"].is_string())
        expected("a binding {\"target\": \"Path[:Type]\", \"op\": \"Operation\", \"arg\": ...}", j);
    for (auto& [k, v] : j.items())
        if (k != "target" && k != "op" && k != "arg") throw DataError("unknown key '" + k + "' in a binding");
    std::string text = j["target"].get<std::string>();
    std::string opName = j["op"].get<std::string>();
    std::string_view path;
    const ComponentTypeInfo* type = splitComponentPath(text, path, nullptr);
    const ComponentTypeInfo* found = nullptr;
    // The result in found is used at once without a null test, so this call has to throw or supply
    // a type that has the operation.
    Ref<Component> target = ctx.resolveOperationTarget(path, type, opName, &found);
    const OperationInfo* op = found->operation(opName);
    Value arg;
    bool has = j.contains("arg");
    // The argument must be present exactly when the operation takes one; a surplus one is refused,
    // not ignored.
    if (op->arg == ArgKind::None) {
        if (has) throw DataError("operation '" + opName + "' takes no argument");
    } else {
        if (!has) throw DataError("operation '" + opName + "' needs an argument");
        const auto& a = j["arg"];
        switch (op->arg) {
        case ArgKind::Int:
            if (!a.is_number_integer()) expected("an integer argument", a);
            arg = Value(a.get<int64_t>());
            break;
        case ArgKind::Float:
            // Integers pass too, so 3 is accepted and stored as 3.0.
            if (!a.is_number()) expected("a number argument", a);
            arg = Value(a.get<double>());
            break;
        case ArgKind::Bool:
            if (!a.is_boolean()) expected("a bool argument", a);
            arg = Value(a.get<bool>());
            break;
        case ArgKind::String:
            if (!a.is_string()) expected("a string argument", a);
            arg = Value(a.get<std::string>());
            break;
        case ArgKind::Object:
            if (!a.is_string()) expected("an object path argument", a);
            arg = Value(ctx.resolveObject(a.get<std::string>()));
            break;
        case ArgKind::Component: {
            if (!a.is_string()) expected("a component path argument", a);
            std::string at = a.get<std::string>();
            std::string_view p;
            const ComponentTypeInfo* t =
                splitComponentPath(at, p, op->argComponentType ? op->argComponentType() : nullptr);
            arg = Value(ctx.resolveComponent(p, t));
            break;
        }
        case ArgKind::None:
            break;
        }
    }
    // Stored last, so an error above leaves the old binding whole.
    if (dst) *dst = OperationBinding{target, opName, arg};
}

// Only keys present in the JSON are written; fields left out keep the value they had.
void readRecord(const RecordInfo& info, void* dst, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_object()) expected("a record (a JSON object of fields)", j);
    for (auto& [k, v] : j.items()) {
        const FieldInfo* f = info.field(k);
        if (!f) throw DataError("unknown field '" + k + "' in a record");
        try {
            f->type->read(dst ? f->address(dst) : nullptr, v, ctx);
        } catch (const DataError& e) {
            // Nested errors grow from the inside out: a bad speed in entry 2 of the list items
            // reads ".items: [2]: .speed: expected a number, ...".
            throw DataError("." + k + ": " + e.what());
        }
    }
}

// The cast is needed because address() takes a mutable owner; src is only passed on as the const
// source.
void copyRecord(const RecordInfo& info, void* dst, const void* src, const RemapTable& m) {
    for (const FieldInfo& f : info.fields)
        f.type->copy(f.address(dst), f.address(const_cast<void*>(src)), m);
}

// Builds names on the way out: a binding in entry 2 of the list links is reported as
// ".links[2].target".
void visitRecord(const RecordInfo& info, const void* v,
                 const std::function<void(const void*, const std::string&)>& f) {
    for (const FieldInfo& fi : info.fields)
        fi.type->visitHandles(fi.address(const_cast<void*>(v)),
                              [&](const void* a, const std::string& p) { f(a, "." + fi.name + p); });
}

} // namespace fieldtypes
