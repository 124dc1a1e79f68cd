// Following a parsed reference through the live scene: to an object, a component, a field's
// storage or a property, which can then be read, written or shown. Every dead end is a
// ScriptError that says how far the reference got.
#pragma once
#include "app/script/ScriptReference.h"
#include "platform/Ref.h"
#include "platform/Value.h"

#include <string>

class Runtime;
class Component;
class SceneObject;
struct TypeDesc;
struct RoleProperty;
struct ObjectProperty;
struct ComponentProperty;

struct ScriptPlace {
    enum class Kind { Object, Component, Field, RoleProperty, ObjectProperty, ComponentProperty, ListSize };
    Kind kind = Kind::Object;
    std::string text; // the reference as far as it got, for messages

    Ref<SceneObject> object;  // Object, ObjectProperty
    Ref<Component> component; // Component, ComponentProperty; for Field the component that owns it
    void* address = nullptr;  // Field, ListSize
    const TypeDesc* type = nullptr;
    std::string ownerField; // Field: the owner's field the storage sits in
    const RoleProperty* role = nullptr;
    const ObjectProperty* objectProperty = nullptr;
    const ComponentProperty* componentProperty = nullptr;
};

class ScriptEvaluator {
public:
    explicit ScriptEvaluator(Runtime& runtime) : rt_(runtime) {}

    ScriptPlace evaluate(const RefExpr& ref) const;
    // A plain value; references read as handles. Lists and records are not values.
    Value read(const ScriptPlace& place) const;
    // Writes and tells the owning component (see FieldWriteObserver).
    void write(const ScriptPlace& place, const Value& value) const;
    // Text for echo: values, objects by path, lists and records spelled out.
    std::string show(const ScriptPlace& place) const;

    // The object a place stands for: an object, a component's object, a reference field's target.
    Ref<SceneObject> objectOf(const ScriptPlace& place) const;
    // The component a place stands for: a component or a component reference field's target.
    Component* componentOf(const ScriptPlace& place) const;
    // Whether a write to the place takes an object or component reference.
    static bool holdsReference(const ScriptPlace& place);

private:
    Runtime& rt_;
};
