// Field types that name assets rather than live objects: pictures and prefab templates.
#pragma once
#include "platform/Ref.h"

#include <memory>
#include <string>
#include <string_view>

struct ObjectDesc;
class SceneObject;

// A picture by asset name; runs keep only the name, which the window will turn into a texture.
struct Picture {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Picture&) const = default;
};

// A template: an object tree read from data/prefabs, never alive itself, so it fires no triggers and
// runs no callbacks. instantiate() turns it into live objects.
//
// A template may instead be an inactive object of the scene (written "scene:Path/To/Object"), for
// copies that must point at objects of the scene around them: a prefab file cannot name those.
// Its copies come out active; it stays inactive, so it never acts itself.
class Prefab {
public:
    static constexpr std::string_view kScenePrefix = "scene:";

    Prefab() = default;
    Prefab(std::string name, std::shared_ptr<const ObjectDesc> root)
        : name_(std::move(name)), root_(std::move(root)) {}
    Prefab(std::string name, Ref<SceneObject> sceneTemplate)
        : name_(std::move(name)), sceneTemplate_(sceneTemplate) {}
    const std::string& name() const { return name_; }
    const ObjectDesc* root() const { return root_.get(); }
    // The scene object this template copies, or empty for a prefab file.
    Ref<SceneObject> sceneTemplate() const { return sceneTemplate_; }
    bool isSceneTemplate() const { return root_ == nullptr && !name_.empty(); }
    // A scene template whose object was removed reads as empty.
    explicit operator bool() const;
    bool operator==(const Prefab& o) const { return root_ == o.root_ && sceneTemplate_ == o.sceneTemplate_; }

private:
    std::string name_;
    std::shared_ptr<const ObjectDesc> root_;
    Ref<SceneObject> sceneTemplate_;
};
