// An object of a scene: name, tag, active flag, place in the hierarchy, transform and the
// components it owns. Every object lives in the process-wide table; code refers to it by Ref.
#pragma once
#include "platform/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

class Component;
struct ComponentTypeInfo;
class Runtime;

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    HandleId handleId() const { return id_; }
    Ref<SceneObject> self() const { return Ref<SceneObject>(id_); }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent up to the root.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Hierarchy.
    Ref<SceneObject> parent() const { return Ref<SceneObject>(parent_); }
    size_t childCount() const { return children_.size(); }
    Ref<SceneObject> child(size_t index) const;
    const std::vector<HandleId>& childIds() const { return children_; }
    size_t siblingIndex() const;
    // Re-parents (null: to the scene root). keepWorldPose keeps where the object is in the world.
    void setParent(Ref<SceneObject> parent, bool keepWorldPose = true);
    // Finds by path below this object: "Panel/RewardDialog", "#2" is the third child.
    Ref<SceneObject> find(std::string_view path) const;
    Ref<SceneObject> findChild(std::string_view name) const;
    bool isDescendantOf(const SceneObject& other) const;
    // "Root/Child/Grandchild", for messages.
    std::string path() const;

    // Transform. Rotations are unit quaternions; euler helpers take degrees (yaw about y).
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat q);
    glm::vec3 position() const;
    glm::quat rotation() const;
    void setPosition(glm::vec3 p);
    void setRotation(glm::quat q);
    void setPose(glm::vec3 p, glm::quat q);
    glm::vec3 eulerAngles() const;          // world, degrees
    void setEulerAngles(glm::vec3 degrees); // world
    glm::vec3 forward() const;              // +z of the object in the world
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    // Bumped on every write to this object's pose, so systems that mirror poses (physics) see it.
    uint64_t poseVersion() const { return poseVersion_; }
    // A system that mirrors poses of a few objects (physics, for its static colliders) hears of the
    // first write to such an object, or to a parent, after each watchPose(true); the others cost it
    // nothing. One watcher for the process, as there is one runtime.
    using PoseWatcher = void (*)(SceneObject&);
    static void setPoseWatcher(PoseWatcher watcher) { poseWatcher_ = watcher; }
    void watchPose(bool on) { poseWatch_ = on ? PoseWatch::Waiting : PoseWatch::Off; }

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* get() const;
    template <class T> Ref<T> getRef() const { return Ref<T>(get<T>()); }
    template <class T> T* getInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    Component* get(const ComponentTypeInfo& type) const;
    template <class T> T& add();
    Component& add(const ComponentTypeInfo& type);

    // Kept when the scene changes.
    void keepAcrossLoads();
    bool survivesLoads() const { return sceneId_ == kSurvivorScene; }
    int sceneId() const { return sceneId_; }
    // Creation order, which is scene-file order for loaded objects.
    uint64_t order() const { return order_; }
    bool pendingRemoval() const { return pendingRemoval_; }

    static constexpr int kSurvivorScene = -1;

private:
    friend class Runtime;
    SceneObject() = default;
    void recomputeActive(bool parentActive);
    void touchPose();

    HandleId id_;
    std::string name_, tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingRemoval_ = false;
    bool removed_ = false;
    HandleId parent_;
    std::vector<HandleId> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t poseVersion_ = 0;
    enum class PoseWatch : uint8_t { Off, Waiting, Told };
    PoseWatch poseWatch_ = PoseWatch::Off;
    static inline PoseWatcher poseWatcher_ = nullptr;
    // The world pose as of worldVersion_: a town's objects sit several levels deep, and walking the
    // parents for every query made each frame's visibility test and drawing quadratic in depth.
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint64_t worldVersion_ = ~uint64_t{0};
    void refreshWorldPose() const;
    std::vector<std::unique_ptr<Component>> components_;
    int sceneId_ = 0;
    uint64_t order_ = 0;
};
#include "platform/RefImpl.h"
