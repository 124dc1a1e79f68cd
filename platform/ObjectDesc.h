// Scene and prefab files after reading and checking: plain object trees that instantiate() turns
// into live objects. Field values stay as checked JSON and are applied to the live copy.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct ComponentTypeInfo;
struct FieldInfo;

struct ObjectDesc;

struct FieldValueDesc {
    const FieldInfo* field = nullptr;
    nlohmann::json value;
    // Paths in the value start here: the root of the prefab it was written in, or null for the scene.
    const ObjectDesc* base = nullptr;
    std::string file; // where it was written, for messages
};

struct ComponentDesc {
    const ComponentTypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldValueDesc> fields;
};

struct ObjectDesc {
    std::string name, tag;
    bool active = true;
    bool survivesLoads = false;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<ComponentDesc> components;
    std::vector<std::unique_ptr<ObjectDesc>> children;
    ObjectDesc* parent = nullptr;

    std::string path() const; // from its top, for messages
};

struct SceneDesc {
    std::string name;
    std::string file;
    int buildIndex = -1;
    std::vector<std::unique_ptr<ObjectDesc>> roots;
};
