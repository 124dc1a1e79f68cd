// Scene switching and building live objects from checked trees; copying live trees.
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"

#include <atomic>
#include <future>
#include <unordered_map>

// Turns checked scene and prefab descriptions into live objects, copies live trees, and swaps the
// active scene. Each path works in the same order: make all objects and components, then fill in
// their fields, then run creation callbacks, so that a handle can point to something later in the
// tree and callbacks see finished data. A requested load is parked in pendingLoad_, with a worker
// reading the file if it is asynchronous, and switchScene picks it up at the next frame. The new
// description is always read before the old scene is unloaded, and building happens on the thread
// that runs the frame.
struct Runtime::AsyncLoad {
    int buildIndex;
    std::future<std::unique_ptr<SceneDesc>> result;
    // Atomic because the worker writes it while asyncProgress reads it from another thread.
    std::atomic<float> progress{0.0f};
};

namespace {

// Resolves paths against the checked tree and hands out the live counterparts built from it.
class LiveReadContext : public ReadContext {
public:
    LiveReadContext(SceneLibrary& lib, const SceneDesc* scene, const ObjectDesc* base,
                    const std::unordered_map<const ObjectDesc*, SceneObject*>& live)
        : lib_(lib), scene_(scene), base_(base), live_(live) {}

    Ref<SceneObject> resolveObject(std::string_view path) override {
        return liveOf(resolveDescPath(scene_, base_, path));
    }
    // Component i of the description is taken to be component i of the live object, so components
    // must be attached in description order and none may be added or dropped before fields are
    // read. The first component whose type is, or derives from, the requested one wins.
    Ref<Component> resolveComponent(std::string_view path, const ComponentTypeInfo* type) override {
        const ObjectDesc& d = resolveDescPath(scene_, base_, path);
        SceneObject* o = live(d);
        if (!type) throw DataError("name the component type: \"" + std::string(path) + ":Type\"");
        for (size_t i = 0; i < d.components.size(); ++i)
            if (d.components[i].type->derivesFrom(*type)) return Ref<Component>(o->components()[i].get());
        throw DataError("no " + type->name + " on '" + d.path() + "'");
    }
    // Unlike resolveComponent, a null type is allowed here and means any component that has the
    // operation. The type that matched is handed back through found, since the caller may not have
    // named one.
    Ref<Component> resolveOperationTarget(std::string_view path, const ComponentTypeInfo* type,
                                          std::string_view op, const ComponentTypeInfo** found) override {
        const ObjectDesc& d = resolveDescPath(scene_, base_, path);
        SceneObject* o = live(d);
        for (size_t i = 0; i < d.components.size(); ++i) {
            const ComponentTypeInfo* t = d.components[i].type;
            if ((!type || t->derivesFrom(*type)) && t->operation(op)) {
                *found = t;
                return Ref<Component>(o->components()[i].get());
            }
        }
        throw DataError("no operation '" + std::string(op) + "' on '" + d.path() + "'");
    }
    Prefab resolvePrefab(std::string_view name) override { return lib_.prefab(std::string(name)); }
    void checkPicture(std::string_view) override {}

private:
    // A path can resolve to a description that has no live object in this build, such as one
    // belonging to another tree; that is reported as a DataError instead of yielding an empty
    // handle.
    SceneObject* live(const ObjectDesc& d) {
        auto it = live_.find(&d);
        if (it == live_.end()) throw DataError("'" + d.path() + "' is outside the tree being built");
        return it->second;
    }
    Ref<SceneObject> liveOf(const ObjectDesc& d) { return live(d)->self(); }
    SceneLibrary& lib_;
    const SceneDesc* scene_;
    const ObjectDesc* base_;
    const std::unordered_map<const ObjectDesc*, SceneObject*>& live_;
};

// Keys are the addresses of the descriptions, so the description tree must stay in place until the
// fields have been read. The components list keeps attach order, which later becomes creation
// order.
struct BuildSession {
    std::unordered_map<const ObjectDesc*, SceneObject*> live;
    std::vector<std::pair<Component*, const ComponentDesc*>> components;
};

} // namespace

// ---------------------------------------------------------------- building from data

namespace {
void buildTree(Runtime& rt, const ObjectDesc& d, SceneObject* parent, int sceneId, BuildSession& s,
               SceneObject*& out);
}

// Leaves the components attached but not created: they are appended to created, and the caller
// must pass that list to finishCreation once the root is placed. Handles can only resolve to
// objects of this one tree, because live starts empty on each call.
Ref<SceneObject> Runtime::build(const ObjectDesc& desc, const SceneDesc* scene, Ref<SceneObject> parent,
                                std::vector<Component*>& created) {
    BuildSession s;
    SceneObject* root = nullptr;
    buildTree(*this, desc, parent.get(), activeSceneId_, s, root);
    for (auto& [c, cd] : s.components) {
        for (const FieldValueDesc& fv : cd->fields) {
            LiveReadContext ctx(*library_, scene, fv.base, s.live);
            try {
                fv.field->type->read(fv.field->address(c), fv.value, ctx);
            } catch (const DataError& e) {
                // Rethrown with file, object, component and field, because the inner error knows
                // only the value or path that failed.
                throw DataError(fv.file + ": object '" + c->object().path() + "', component '" +
                                cd->type->name + "', field '" + fv.field->name + "': " + e.what());
            }
        }
        created.push_back(c);
    }
    return root ? root->self() : Ref<SceneObject>();
}

namespace {
void buildTree(Runtime& rt, const ObjectDesc& d, SceneObject* parent, int sceneId, BuildSession& s,
               SceneObject*& out) {
    Ref<SceneObject> ref = rt.createObject(d.name, parent ? parent->self() : Ref<SceneObject>());
    SceneObject& o = *ref;
    (void)sceneId;
    o.setTag(d.tag);
    o.setLocalPosition(d.position);
    o.setLocalRotation(d.rotation);
    if (!d.active) o.setActive(false);
    // Registered before the children are visited; fields are read only after the whole tree
    // exists, so a parent's field may name a child and the reverse.
    s.live[&d] = &o;
    for (const ComponentDesc& cd : d.components) {
        Component& c = rt.attachComponent(o, *cd.type);
        if (!cd.enabled) c.setEnabled(false); // not created yet, so this only sets the flag
        s.components.emplace_back(&c, &cd);
    }
    for (auto& child : d.children) {
        SceneObject* ignored = nullptr;
        buildTree(rt, *child, &o, sceneId, s, ignored);
    }
    // Only a tree without a parent can be kept; the flag is ignored on children and on a prefab
    // root placed under a live parent.
    if (d.survivesLoads && !parent) o.keepAcrossLoads();
    out = &o;
}
} // namespace

// A creation callback may destroy other components in the list, so the pointers are turned into
// handles before the first callback runs. A component that has gone by its turn then looks up as
// null and is skipped.
void Runtime::finishCreation(std::vector<Component*>& created) {
    std::vector<HandleId> ids;
    ids.reserve(created.size());
    for (Component* c : created)
        ids.push_back(c->id_);
    for (HandleId id : ids)
        if (Component* c = ComponentTable::lookup(id.index, id.generation)) createComponent(*c);
}

Ref<SceneObject> Runtime::instantiate(const Prefab& prefab, Ref<SceneObject> parent) {
    // The exception carries the address of the caller's own handle, which guarded uses to describe
    // the missing reference in the log.
    if (!prefab) throw MissingReference(&prefab);
    if (prefab.isSceneTemplate()) {
        const SceneObject& original = *prefab.sceneTemplate();
        return instantiateTemplate(original, original.position(), original.rotation(), parent);
    }
    // No pose is set here, so the root keeps the local position and rotation stored in the prefab,
    // relative to parent.
    std::vector<Component*> created;
    Ref<SceneObject> root = build(*prefab.root(), nullptr, parent, created);
    finishCreation(created);
    return root;
}

Ref<SceneObject> Runtime::instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                                      Ref<SceneObject> parent) {
    if (!prefab) throw MissingReference(&prefab);
    if (prefab.isSceneTemplate())
        return instantiateTemplate(*prefab.sceneTemplate(), position, rotation, parent);
    std::vector<Component*> created;
    Ref<SceneObject> root = build(*prefab.root(), nullptr, parent, created);
    // Placed before finishCreation so that onCreate and onEnable already see the final pose.
    root->setPose(position, rotation);
    finishCreation(created);
    return root;
}

// The template is kept switched off in the scene; the copy is what plays.
Ref<SceneObject> Runtime::instantiateTemplate(const SceneObject& original, glm::vec3 position,
                                              glm::quat rotation, Ref<SceneObject> parent) {
    Ref<SceneObject> copy = instantiate(original, position, rotation, parent);
    copy->setActive(true);
    return copy;
}

// Copies in two passes: copyTree makes the objects and records old-to-new handles in map, then the
// field pass copies values and uses map to redirect handles. The copy keeps the original's own
// active flag, so copying a switched-off object gives a switched-off one.
Ref<SceneObject> Runtime::instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                                      Ref<SceneObject> parent) {
    RemapTable map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::vector<Component*> created;
    // Objects and components first, so every handle inside the tree has its copy before fields are copied.
    std::function<SceneObject&(const SceneObject&, SceneObject*)> copyTree =
        [&](const SceneObject& src, SceneObject* dstParent) -> SceneObject& {
        SceneObject& o = *createObject(src.name(), dstParent ? dstParent->self() : Ref<SceneObject>());
        // Keyed by index without the generation, which is enough because the originals are alive
        // during the copy and no two live objects share an index.
        map.objects[src.handleId().index] = o.handleId();
        o.setTag(src.tag());
        o.setLocalPosition(src.localPosition());
        o.setLocalRotation(src.localRotation());
        if (!src.activeSelf()) o.setActive(false);
        for (auto& c : src.components()) {
            // A component already removed but not yet freed gets no copy and no entry in map.
            if (c->removed_) continue;
            Component& copy = attachComponent(o, *c->type_);
            copy.enabled_ = c->enabled_;
            map.components[c->handleId().index] = copy.handleId();
            pairs.emplace_back(c.get(), &copy);
            created.push_back(&copy);
        }
        for (HandleId id : src.childIds())
            if (SceneObject* child = ObjectTable::lookup(id.index, id.generation)) copyTree(*child, &o);
        return o;
    };
    SceneObject& root = copyTree(original, parent.get());
    // Static fields are skipped because they belong to the type, so original and copy already
    // share them.
    for (auto& [src, dst] : pairs)
        for (const FieldInfo& f : src->type_->fields)
            if (!f.isStatic) f.type->copy(f.address(dst), f.address(const_cast<Component*>(src)), map);
    root.setPose(position, rotation);
    finishCreation(created);
    return root.self();
}

// ---------------------------------------------------------------- scene switching

void Runtime::requestLoad(int buildIndex, bool async) {
    // The index is checked before anything is changed, so a bad request throws and leaves an
    // earlier pending load in place. A valid one replaces it: the last request before the switch
    // wins.
    const auto& list = library_->sceneList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size()))
        throw DataError("no scene with build index " + std::to_string(buildIndex) + " in the scene list (" +
                        std::to_string(list.size()) + " scenes)");
    pendingLoad_ = PendingLoad{buildIndex, async};
    // Dropping an unfinished job blocks until its worker ends, because the destructor of a future
    // from std::async waits for the task.
    asyncLoad_.reset();
    if (async) {
        auto job = std::make_shared<AsyncLoad>();
        job->buildIndex = buildIndex;
        SceneLibrary* lib = library_.get();
        // The task gets a plain pointer, since a shared one would make the job own the task that
        // owns the job.
        AsyncLoad* raw = job.get();
        job->result = std::async(std::launch::async, [lib, buildIndex, raw] {
            auto desc = lib->readScene(buildIndex);
            raw->progress = 0.9f; // the rest is building on the game thread
            return desc;
        });
        asyncLoad_ = job;
    }
}

float Runtime::asyncProgress() const {
    // A pending synchronous load reports 0 and no load at all reports 1. An asynchronous one goes
    // from 0 to 0.9 when the file is read, and reaches 1 only once switchScene has taken the job.
    if (!asyncLoad_) return pendingLoad_ ? 0.0f : 1.0f;
    return asyncLoad_->progress.load();
}

void Runtime::switchScene() {
    if (!pendingLoad_) return;
    std::unique_ptr<SceneDesc> desc;
    if (pendingLoad_->async) {
        if (asyncLoad_ && options_.waitForAsyncLoads) asyncLoad_->result.wait();
        // A zero timeout only polls. While the worker is still reading, pendingLoad_ stays set,
        // the old scene plays on and the next frame asks again.
        if (!asyncLoad_ || asyncLoad_->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        auto job = std::move(asyncLoad_);
        // Cleared before get, which may throw: a failed load is then reported once, not retried
        // every frame, and the old scene is still whole.
        pendingLoad_.reset();
        desc = job->result.get(); // rethrows a DataError from the worker
    } else {
        // Copied out first, because reset destroys the request that holds it.
        int index = pendingLoad_->buildIndex;
        pendingLoad_.reset();
        desc = library_->readScene(index);
    }
    unloadActiveScene();
    instantiateScene(*desc);
}

void Runtime::loadNow(int buildIndex) {
    auto desc = library_->readScene(buildIndex);
    unloadActiveScene();
    instantiateScene(*desc);
}

void Runtime::loadNow(const std::filesystem::path& sceneFile) {
    auto desc = library_->readSceneFile(sceneFile);
    unloadActiveScene();
    instantiateScene(*desc);
}

// Systems are told first, while the old objects still exist; the switch hooks run last, when those
// are gone and the new scene is not yet built.
void Runtime::unloadActiveScene() {
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->sceneUnloading();
    // Collected before removing, so that the walk does not depend on rootsInOrder_ staying
    // unchanged during removals. Roots with another scene id are left alone.
    std::vector<HandleId> doomed;
    for (HandleId id : rootsInOrder_)
        if (SceneObject* o = ObjectTable::lookup(id.index, id.generation))
            if (o->sceneId_ == activeSceneId_) doomed.push_back(id);
    for (HandleId id : doomed)
        if (SceneObject* o = ObjectTable::lookup(id.index, id.generation)) removeObject(*o, true);
    removeAtEndOfFrame_.clear();
    // Timed removals stay queued for objects that outlived the switch; those whose object is gone
    // are dropped.
    std::erase_if(delayedRemovals_, [](const DelayedRemoval& d) {
        return !ObjectTable::lookup(d.object.index, d.object.generation);
    });
    collectGarbage();
    for (auto& hook : switchHooks_)
        hook();
}

void Runtime::instantiateScene(const SceneDesc& scene) {
    activeSceneId_ = nextSceneId_++;
    activeSceneName_ = scene.name;
    activeSceneIndex_ = scene.buildIndex;
    // Time left from the old scene must not count towards the new one's first physics step. With a
    // step of 0.02 s, 0.015 left over plus a 0.016 frame would run a step at once; from zero it
    // does not.
    physicsAccumulator_ = 0.0;
    // Every object and field first, then creation for all, so creation work sees the whole scene.
    std::vector<Component*> created;
    // One map for all roots, unlike build, so a field under one root can refer to an object under
    // another, whichever comes first.
    std::unordered_map<const ObjectDesc*, SceneObject*> live;
    std::vector<std::pair<Component*, const ComponentDesc*>> comps;
    for (auto& root : scene.roots) {
        BuildSession s;
        SceneObject* out = nullptr;
        buildTree(*this, *root, nullptr, activeSceneId_, s, out);
        live.insert(s.live.begin(), s.live.end());
        comps.insert(comps.end(), s.components.begin(), s.components.end());
    }
    for (auto& [c, cd] : comps) {
        for (const FieldValueDesc& fv : cd->fields) {
            LiveReadContext ctx(*library_, &scene, fv.base, live);
            fv.field->type->read(fv.field->address(c), fv.value, ctx);
        }
        created.push_back(c);
    }
    finishCreation(created);
    // Runs after creation, so a system installed by a component's onEnable during this load is
    // told as well.
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->sceneLoaded();
}
