// The engine runtime: the process-wide object table's owner, the indexes that make lookups cheap,
// the frame loop, routines, removals and scene switching. One Runtime exists at a time; the game
// reaches it through the static roles (SceneLoader, GameClock, find helpers) or Runtime::current().
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameClock.h"
#include "platform/ObjectDesc.h"
#include "platform/SceneObject.h"
#include "platform/physics/PhysicsTuning.h"

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

class SceneLibrary;

// A subsystem that hooks into the frame: physics, cameras, the GUI pass.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void physicsStep(float /*dt*/) {} // after the components' onPhysicsStep
    virtual void visibilityPass() {}
    virtual void guiBegin() {}
    virtual void guiEnd() {}
    virtual void sceneLoaded() {}
    virtual void sceneUnloading() {}
};

struct RuntimeOptions {
    std::filesystem::path dataRoot; // holds scenes/, prefabs/, pictures/; empty: the source tree's data/
    int maxPhysicsStepsPerFrame = tuning::kMaxCatchUpSteps;
    // Headless runs with a fixed frame time wait for an asynchronous load at the next frame, so the
    // switch lands on the same frame every run; a windowed run would keep drawing while it loads.
    bool waitForAsyncLoads = false;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* tryCurrent() { return current_; }

    // ---- objects ----
    Ref<SceneObject> createObject(std::string name, Ref<SceneObject> parent = {});
    // Removal. now: handles go empty at once; endOfFrame: at step 10; after: once game time passed.
    void destroyNow(Ref<SceneObject> object);
    void destroy(Ref<SceneObject> object);
    void destroy(Ref<SceneObject> object, double afterSeconds);
    void destroyComponent(Component& component);
    // Copies a template or a live tree (components, field values; handles inside the tree point to
    // the copies). The copy's components are created and enabled before this returns.
    Ref<SceneObject> instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                                 Ref<SceneObject> parent = {});
    Ref<SceneObject> instantiate(const Prefab& prefab, Ref<SceneObject> parent = {});
    Ref<SceneObject> instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                                 Ref<SceneObject> parent = {});
    // A copy of a scene template, switched on.
    Ref<SceneObject> instantiateTemplate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                                         Ref<SceneObject> parent = {});

    // ---- finding: active objects only unless stated; survivors of loads included ----
    Ref<SceneObject> findWithTag(std::string_view tag) const;
    std::vector<Ref<SceneObject>> findAllWithTag(std::string_view tag) const;
    Ref<SceneObject> findByName(std::string_view name) const;
    // "Root/Child/#2/Leaf" from the roots of the active scene and the survivors.
    Ref<SceneObject> findPath(std::string_view path) const;
    Component* find(const ComponentTypeInfo& type) const;
    std::vector<Component*> findAll(const ComponentTypeInfo& type, bool includeInactive = false) const;
    template <class T> T* find() const;
    template <class T> std::vector<T*> findAll(bool includeInactive = false) const;
    // fn(T&) for every component of exactly type T on an active object, in creation order, without
    // building a list: for what walks them every frame (the renderer). fn must not add or remove
    // components.
    template <class T, class F> void forEachActive(F&& fn) const;
    std::vector<Ref<SceneObject>> roots() const;

    // ---- the frame ----
    void frame(double unscaledDt);
    // Runs fn as a callback of c: a MissingReference or other error ends it with one log line.
    template <class F> void guarded(Component& c, const char* callback, F&& fn);
    // The designer field of c that holds the handle at this address ("PickPoints[2]" for a list
    // entry), or empty when the handle is not one of its fields.
    std::string fieldHolding(const Component& c, const void* handle) const;
    // True the first time a field of c is reported empty, false after that: see DesignerLink.h.
    bool firstUnlinkedReport(const Component& c, const std::string& field);
    // Trigger and collision delivery for physics: to every component of target's object.
    void sendTriggerEnter(SceneObject& target, SceneObject& other);
    void sendTriggerStay(SceneObject& target, SceneObject& other);
    void sendTriggerExit(SceneObject& target, SceneObject& other);
    void sendCollision(SceneObject& target, const Collision& collision);
    void sendVisible(Component& c, bool visible);
    void sendChildrenChanged(SceneObject& parent);

    // ---- routines ----
    RoutineId startRoutine(Component& owner, TimedRoutine routine);
    void stopRoutine(RoutineId id);
    void stopRoutinesOf(const Component& owner);
    size_t routineCount() const;

    // ---- host messages: object name, operation, optional string argument; any thread ----
    void postHostMessage(std::string objectName, std::string operation,
                         std::optional<std::string> argument = {});
    // Calls a registered operation on every component of object that has it. Returns how many.
    int callOperation(SceneObject& object, std::string_view operation, const Value& argument,
                      bool hostCallableOnly = false);

    // ---- scenes ----
    SceneLibrary& library() { return *library_; }
    const RuntimeOptions& options() const { return options_; }
    // Asks for a switch at the start of the next frame.
    void requestLoad(int buildIndex, bool async);
    bool loadPending() const { return pendingLoad_.has_value(); }
    // Loads at once, outside the frame (start-up, tests). Throws DataError on bad data.
    void loadNow(int buildIndex);
    void loadNow(const std::filesystem::path& sceneFile);
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneIndex() const { return activeSceneIndex_; }
    int activeSceneId() const { return activeSceneId_; }
    float asyncProgress() const;
    // Called on every switch after the old scene is gone (the store checkpoints here).
    void onSceneSwitch(std::function<void()> hook) { switchHooks_.push_back(std::move(hook)); }

    // ---- systems ----
    // May be called from inside a frame (systems install themselves when their first component is
    // enabled, which can happen in a trigger callback); the frame loop walks systems by index.
    void addSystem(std::unique_ptr<RuntimeSystem> system) { systems_.push_back(std::move(system)); }
    template <class S> S* system() const;

    // Used by SceneObject and Component.
    void objectActiveChanged(SceneObject& object);
    // Adds and, if the object is active, creates and enables it at once.
    Component& addComponent(SceneObject& object, const ComponentTypeInfo& type);
    // Adds without creating; the builder creates everything once all fields are in.
    Component& attachComponent(SceneObject& object, const ComponentTypeInfo& type);
    void componentEnabledChanged(Component& c);
    void objectTagChanged(SceneObject& object, const std::string& oldTag);
    void objectNameChanged(SceneObject& object, const std::string& oldName);
    void hierarchyChanged(SceneObject& object, HandleId oldParent);

    // Builds live objects from a checked tree; used by the loader and instantiate.
    Ref<SceneObject> build(const ObjectDesc& desc, const SceneDesc* scene, Ref<SceneObject> parent,
                           std::vector<Component*>& created);

private:
    struct RoutineEntry {
        RoutineId id;
        HandleId owner;
        TimedRoutine::Handle handle;
        bool running = false;
        bool cancelled = false;
    };
    struct HostMessage {
        std::string object, operation;
        std::optional<std::string> argument;
    };
    struct PendingLoad {
        int buildIndex;
        bool async;
    };
    struct DelayedRemoval {
        double at;
        HandleId object;
    };

    SceneObject& newObject(std::string name, SceneObject* parent, int sceneId);
    void activate(SceneObject& o);
    void deactivate(SceneObject& o);
    void createComponent(Component& c); // onCreate and onEnable as its object is active
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void removeObject(SceneObject& o, bool notify);
    void removeComponentNow(Component& c, bool notify);
    void collectGarbage();
    // One entry of a pass list or the start queue, with its sort key: execution order, then scene order.
    struct PassEntry {
        int order;
        uint64_t seq;
        HandleId id;
        uint32_t gen;
    };
    // The components a pass calls, sorted; entries that arrive wait in `adds` until the pass begins,
    // entries that leave are skipped and dropped when `stale` says some may be.
    struct PassList {
        std::vector<PassEntry> entries, adds;
        bool stale = false;
    };
    void runPass(FramePass pass, void (Component::*callback)(), const char* name);
    void refreshPass(PassList& list);
    void joinPasses(Component& c);
    void leavePasses(Component& c);
    void queueStart(Component& c);
    void startPending();
    void resumeRoutines();
    void resume(RoutineEntry& e);
    void deliverHostMessages();
    void switchScene();
    void unloadActiveScene();
    void instantiateScene(const SceneDesc& scene);
    void finishCreation(std::vector<Component*>& created);
    void removeDue();
    std::string describeMissing(const Component& c, const void* handle) const;
    void logCallbackError(const Component& c, const char* callback, const std::string& what) const;
    void sendToObject(SceneObject& target, const char* name, const std::function<void(Component&)>& fn);

    static inline Runtime* current_ = nullptr;

    RuntimeOptions options_;
    std::unique_ptr<SceneLibrary> library_;
    std::vector<std::unique_ptr<RuntimeSystem>> systems_;

    // Every live object by handle index; roots in creation order per scene.
    std::vector<HandleId> rootsInOrder_;
    std::unordered_map<std::string, std::vector<HandleId>> byTag_, byName_;
    std::unordered_map<std::type_index, std::vector<HandleId>> byType_; // components, creation order
    std::array<PassList, static_cast<size_t>(FramePass::Count)> passes_;
    PassList* walking_ = nullptr; // the list the running pass walks, and where it is
    size_t cursor_ = 0;
    // Components that became active and enabled but have not started; `starting_` is the batch of
    // step 3, kept to reuse its memory.
    std::vector<PassEntry> startQueue_, starting_;
    std::vector<std::unique_ptr<SceneObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    std::vector<HandleId> removeAtEndOfFrame_;
    std::vector<DelayedRemoval> delayedRemovals_;
    std::deque<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    uint64_t nextOrder_ = 1;

    std::mutex hostMutex_;
    std::vector<HostMessage> hostMessages_;

    std::optional<PendingLoad> pendingLoad_;
    struct AsyncLoad;
    std::shared_ptr<AsyncLoad> asyncLoad_;
    std::string activeSceneName_;
    int activeSceneIndex_ = -1;
    int activeSceneId_ = 0;
    int nextSceneId_ = 1;
    std::vector<std::function<void()>> switchHooks_;
    // Empty designer links already reported, per component (index and generation) and field.
    std::unordered_map<uint64_t, std::set<std::string>> unlinkedReported_;
    double physicsAccumulator_ = 0.0;
    bool inFrame_ = false;
};

// ---- templates ----
template <class T> T* Runtime::find() const {
    auto it = byType_.find(std::type_index(typeid(T)));
    if (it == byType_.end()) return nullptr;
    for (HandleId id : it->second)
        if (Component* c = ComponentTable::lookup(id.index, id.generation))
            if (c->object().activeInHierarchy() && !c->removed_) return static_cast<T*>(c);
    return nullptr;
}

template <class T> std::vector<T*> Runtime::findAll(bool includeInactive) const {
    std::vector<T*> out;
    auto it = byType_.find(std::type_index(typeid(T)));
    if (it == byType_.end()) return out;
    for (HandleId id : it->second)
        if (Component* c = ComponentTable::lookup(id.index, id.generation))
            if ((includeInactive || c->object().activeInHierarchy()) && !c->removed_)
                out.push_back(static_cast<T*>(c));
    return out;
}

template <class T, class F> void Runtime::forEachActive(F&& fn) const {
    auto it = byType_.find(std::type_index(typeid(T)));
    if (it == byType_.end()) return;
    for (HandleId id : it->second)
        if (Component* c = ComponentTable::lookup(id.index, id.generation))
            if (c->object().activeInHierarchy() && !c->removed_) fn(*static_cast<T*>(c));
}

template <class S> S* Runtime::system() const {
    for (auto& s : systems_)
        if (auto* p = dynamic_cast<S*>(s.get())) return p;
    return nullptr;
}

template <class F> void Runtime::guarded(Component& c, const char* callback, F&& fn) {
    try {
        fn();
    } catch (const MissingReference& e) {
        logCallbackError(c, callback, describeMissing(c, e.handle));
    } catch (const std::exception& e) {
        logCallbackError(c, callback, e.what());
    }
}

template <class T> T& SceneObject::add() {
    const ComponentTypeInfo* type = componentTypeOf<T>();
    if (!type) throw std::logic_error("component type is not registered");
    return static_cast<T&>(add(*type));
}

// Free helpers in the style the game's components read best.
template <class T> T* findComponent() {
    return Runtime::current().find<T>();
}
template <class T> std::vector<T*> findComponents(bool includeInactive = false) {
    return Runtime::current().findAll<T>(includeInactive);
}
inline Ref<SceneObject> findWithTag(std::string_view tag) {
    return Runtime::current().findWithTag(tag);
}
