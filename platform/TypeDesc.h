// The runtime's description of a field's type: how to read it from scene data, copy it into an
// instance, show it to a script and find the handles inside it. One TypeDesc per C++ type, made
// by typeDesc<T>() from templates, so registering a field is a single line.
#pragma once
#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Value.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

struct ComponentTypeInfo;
struct RecordInfo;
struct FieldInfo;

enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Vec4,
    Picture,
    Prefab,
    ObjectRef,
    ComponentRef,
    Binding,
    List,
    Record
};

// Bad scene data. The message names the file, the object path, the component and the field.
// Control bytes in names (a NUL would cut the message short) are written out as \xNN.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message);
};

// What reading a value needs from its surroundings. The loader validates against the file's object
// tree first (nothing live exists), then applies against the live copy of that tree.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Both throw DataError with a message for a person when the path does not lead anywhere.
    virtual Ref<SceneObject> resolveObject(std::string_view path) = 0;
    virtual Ref<Component> resolveComponent(std::string_view path, const ComponentTypeInfo* type) = 0;
    // For a binding: the component on the object at path that has the operation.
    virtual Ref<Component> resolveOperationTarget(std::string_view path, const ComponentTypeInfo* type,
                                                  std::string_view operation,
                                                  const ComponentTypeInfo** found) = 0;
    virtual Prefab resolvePrefab(std::string_view name) = 0;
    virtual void checkPicture(std::string_view name) = 0;
};

// Maps handles of an original tree to its copy while instantiating.
struct RemapTable {
    std::unordered_map<uint32_t, HandleId> objects;    // by original index
    std::unordered_map<uint32_t, HandleId> components; // by original index
    HandleId object(HandleId id) const {
        auto it = objects.find(id.index);
        return it == objects.end() ? id : it->second;
    }
    HandleId component(HandleId id) const {
        auto it = components.find(id.index);
        return it == components.end() ? id : it->second;
    }
};

struct TypeDesc {
    FieldKind kind;
    std::string name;                                      // "int", "Ref<Label>", "list<Missions>"
    const TypeDesc* element = nullptr;                     // List
    const RecordInfo* (*record)() = nullptr;               // Record
    const ComponentTypeInfo* (*componentType)() = nullptr; // ComponentRef; null means any component

    // Reads json into dst (dst may be null: validate only). Throws DataError (message without location).
    void (*read)(void* dst, const nlohmann::json& j, ReadContext& ctx) = nullptr;
    // dst = src with handles into the copied tree remapped.
    void (*copy)(void* dst, const void* src, const RemapTable& map) = nullptr;
    Value (*get)(const void* v) = nullptr;              // scalars and references
    void (*set)(void* v, const Value& value) = nullptr; // throws std::invalid_argument
    // Lists.
    size_t (*size)(const void* v) = nullptr;
    void* (*at)(void* v, size_t i) = nullptr;
    // Visits every handle inside the value, with a text path to it ("", "[2]", "[0]._target").
    void (*visitHandles)(const void* v,
                         const std::function<void(const void* handleAddress, const std::string& path)>& f) =
        nullptr;
};

template <class T> const TypeDesc& typeDesc();
