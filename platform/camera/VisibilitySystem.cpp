#include "platform/camera/VisibilitySystem.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VisibleBounds.h"
#include "platform/render/MeshRenderer.h"

VisibilitySystem& ensureVisibilitySystem(Runtime& runtime) {
    if (VisibilitySystem* s = runtime.system<VisibilitySystem>()) return *s;
    auto owned = std::make_unique<VisibilitySystem>();
    VisibilitySystem& s = *owned;
    runtime.addSystem(std::move(owned));
    return s;
}

bool VisibilitySystem::seen(const SceneObject& object) const {
    return seenKeys_.contains(key(object.handleId()));
}

void VisibilitySystem::visibilityPass() {
    Runtime& rt = Runtime::current();
    std::vector<Frustum> views;
    for (Camera* c : rt.findAll<Camera>())
        if (c->enabled()) views.emplace_back(c->clipFromWorld());

    std::vector<HandleId> now;
    std::unordered_set<uint64_t> nowKeys;
    if (!views.empty()) {
        // Mesh renderers are boxes of their own: the runtime finds components by exact type.
        std::vector<VisibleBounds*> boxes;
        for (VisibleBounds* b : rt.findAll<VisibleBounds>())
            boxes.push_back(b);
        for (MeshRenderer* m : rt.findAll<MeshRenderer>())
            boxes.push_back(m);
        for (VisibleBounds* b : boxes) {
            if (!b->enabled()) continue;
            const HandleId id = b->object().handleId();
            if (nowKeys.contains(key(id))) continue; // another box of the same object is seen already
            const OrientedBox box = b->worldBox();
            for (const Frustum& f : views)
                if (f.intersects(box)) {
                    now.push_back(id);
                    nowKeys.insert(key(id));
                    break;
                }
        }
    }

    // Swapped in before any callback runs: a callback may move things, and the next pass judges them.
    std::vector<HandleId> before = std::move(seen_);
    std::unordered_set<uint64_t> beforeKeys = std::move(seenKeys_);
    seen_ = std::move(now);
    seenKeys_ = std::move(nowKeys);
    for (HandleId id : before)
        if (!seenKeys_.contains(key(id))) notify(id, false);
    const std::vector<HandleId> entered = seen_;
    for (HandleId id : entered)
        if (!beforeKeys.contains(key(id))) notify(id, true);
}

void VisibilitySystem::notify(HandleId objectId, bool visible) {
    SceneObject* o = ObjectTable::lookup(objectId.index, objectId.generation);
    if (!o || !o->activeInHierarchy()) return;
    // Handles first: a callback may add or remove components, or the object itself.
    std::vector<HandleId> targets;
    for (const auto& c : o->components())
        targets.push_back(c->handleId());
    for (HandleId id : targets)
        if (Component* c = ComponentTable::lookup(id.index, id.generation))
            Runtime::current().sendVisible(*c, visible);
}
