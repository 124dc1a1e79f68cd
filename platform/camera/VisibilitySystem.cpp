#include "platform/camera/VisibilitySystem.h"

#include <algorithm>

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

namespace {
bool holds(const std::vector<uint64_t>& sortedKeys, uint64_t k) {
    return std::binary_search(sortedKeys.begin(), sortedKeys.end(), k);
}
// Keeps the keys sorted; true if k was new.
bool addKey(std::vector<uint64_t>& sortedKeys, uint64_t k) {
    auto at = std::lower_bound(sortedKeys.begin(), sortedKeys.end(), k);
    if (at != sortedKeys.end() && *at == k) return false;
    sortedKeys.insert(at, k);
    return true;
}
} // namespace

bool VisibilitySystem::seen(const SceneObject& object) const {
    return holds(seenKeys_, key(object.handleId()));
}

// Everything here lives in members reused from pass to pass: a steady frame allocates nothing.
void VisibilitySystem::visibilityPass() {
    Runtime& rt = Runtime::current();
    views_.clear();
    rt.forEachActive<Camera>([&](Camera& c) {
        if (c.enabled()) views_.emplace_back(c.clipFromWorld());
    });

    now_.clear();
    nowKeys_.clear();
    if (!views_.empty()) {
        auto consider = [&](VisibleBounds& b) {
            if (!b.enabled()) return;
            const HandleId id = b.object().handleId();
            if (holds(nowKeys_, key(id))) return; // another box of the same object is seen already
            const OrientedBox box = b.worldBox();
            for (const Frustum& f : views_)
                if (f.intersects(box)) {
                    now_.push_back(id);
                    addKey(nowKeys_, key(id));
                    break;
                }
        };
        // Mesh renderers are boxes of their own: the runtime finds components by exact type.
        rt.forEachActive<VisibleBounds>(consider);
        rt.forEachActive<MeshRenderer>(consider);
    }

    // Swapped in before any callback runs: a callback may move things, and the next pass judges them.
    before_.swap(seen_);
    beforeKeys_.swap(seenKeys_);
    seen_.swap(now_);
    seenKeys_.swap(nowKeys_);
    for (HandleId id : before_)
        if (!holds(seenKeys_, key(id))) notify(id, false);
    entered_.assign(seen_.begin(), seen_.end());
    for (HandleId id : entered_)
        if (!holds(beforeKeys_, key(id))) notify(id, true);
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
