// References as scripts write them, parsed and checked before anything runs:
//
//   PlayManager                      the first active PlayManager        (a component type)
//   MissionButtonScript[2]           the third active one, scene order
//   Canvas/Panel/#4:Label            a component of the object at a path from the scene root
//   Canvas/Panel                     the object itself (where an object is wanted)
//   GameClock.timeScale              a property of a runtime role
//   PlayManager.GoodsDamageSlider.value
//   NewGameManager._gmMissionsLevels[0]._missions[1]._cashPoints
//   NewUIManager._lvlSelectPropmt/#4:MissionButtonScript
//
// After the start: .field (a registered field, static or not; on objects name, tag, activeSelf,
// ...; on components enabled; on lists size), [i] into a list, /child or /#i below an object, and
// :Type for a component of an object. Object names in paths cannot hold . : [ or /. A leading /
// makes the start a path whatever it is named: /Canvas.childCount is the root object "Canvas",
// where Canvas.sortOrder is the first active Canvas component.
//
// Checking follows the types it can know: a field missing from a component type named in the
// reference is an error at once; a field behind a reference to a base type is checked when it runs.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ComponentTypeInfo;
struct ScriptRole;

struct RefStep {
    enum class Kind { Field, Index, Child, Component };
    Kind kind;
    std::string name;                        // field, child ("Panel", "#3") or type name
    size_t index = 0;                        // Index
    const ComponentTypeInfo* type = nullptr; // Component
};

struct RefExpr {
    enum class Base { Type, Role, Path };
    Base base = Base::Path;
    std::string text;                        // as written, for messages
    std::string name;                        // the type's or role's name, or the path
    const ComponentTypeInfo* type = nullptr; // Type
    std::optional<size_t> index;             // Type[i]
    const ScriptRole* role = nullptr;        // Role
    std::vector<RefStep> steps;

    // Ends in .field or [i]: something that holds a value, not an object or component.
    bool endsInField() const;
};

// What the reference must lead to. A bare word is a component type for Target, a path for Object,
// and whichever it names for Value.
enum class RefContext { Target, Object, Value };

// Throws ScriptError with a message for a person.
RefExpr parseRef(std::string_view text, RefContext context);
