// Reaching a component of another subsystem through its registration (type, field and operation
// names) rather than its C++ header, for the few reads and calls into parts that a build may not
// carry yet (the coach passengers' animation driver). Calls made this way go through the same operation and
// field tables the scenes and scripts use, so they behave exactly as a button or a script would.
#pragma once
#include "platform/Component.h"
#include "platform/Value.h"

#include <optional>
#include <string_view>

namespace byname {

// The first component of the registered type on an active object (or on any, includeInactive);
// null when the type is not registered or no such component exists.
Component* find(std::string_view typeName, bool includeInactive = false);
// The component of the registered type on this object, or null.
Component* on(const SceneObject& object, std::string_view typeName);

// Calls a registered operation; false when c is null or has no such operation. Errors inside the
// operation go up to the caller, as a direct call's would.
bool call(Component* c, std::string_view operation, const Value& argument = {});

// A registered field's value, or nothing when c is null or has no such field.
std::optional<Value> get(const Component* c, std::string_view field);
// Writes a registered field; false when c is null or has no such field.
bool set(Component* c, std::string_view field, const Value& value);

} // namespace byname
