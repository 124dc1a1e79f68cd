// What scripts can read and write besides registered fields: the runtime's roles (GameClock,
// SceneLoader, Screen, ImmediateGui, LocalClock), a few properties every object has (name, tag,
// activeSelf, position, ...) and the enabled flag every component has.
#pragma once
#include "platform/Value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SceneObject;
class Component;

struct RoleProperty {
    std::string name;
    std::function<Value()> get;
    std::function<void(const Value&)> set; // empty: read only
};

struct ScriptRole {
    std::string name;
    std::vector<RoleProperty> properties;
    const RoleProperty* property(std::string_view n) const;
    std::string propertyNames() const;
};

struct ObjectProperty {
    std::string name;
    Value (*get)(SceneObject&);
    void (*set)(SceneObject&, const Value&); // null: read only
};

struct ComponentProperty {
    std::string name;
    Value (*get)(Component&);
    void (*set)(Component&, const Value&);
};

const ScriptRole* findScriptRole(std::string_view name);
const ObjectProperty* findObjectProperty(std::string_view name);
std::string objectPropertyNames();
// Only where the component's type has no registered field of that name.
const ComponentProperty* findComponentProperty(std::string_view name);
