// Step 8 of the frame: which objects with a VisibleBounds (a MeshRenderer is one) are seen by any enabled camera, and the
// onVisible / onInvisible callbacks to the components of those whose answer changed.
//
// Installed by the first Camera or VisibleBounds that is enabled (ensureVisibilitySystem), so a
// runtime without cameras pays nothing and front ends need not remember it.
//
// An object starts unseen: its first callback is onVisible. One that is deactivated while seen
// cannot be told (inactive objects get no callbacks) and starts unseen again when it comes back;
// one that is removed is simply forgotten.
#pragma once
#include "platform/Ref.h"
#include "platform/Runtime.h"
#include "platform/camera/Frustum.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class VisibilitySystem : public RuntimeSystem {
public:
    void visibilityPass() override;

    // Whether the object was seen at the last pass.
    bool seen(const SceneObject& object) const;

private:
    static uint64_t key(HandleId id) { return (uint64_t{id.index} << 32) | id.generation; }
    void notify(HandleId object, bool visible);

    std::vector<HandleId> seen_; // in scene order, so callbacks come in a stable order
    std::vector<uint64_t> seenKeys_; // sorted
    // Scratch of a pass, kept for its memory.
    std::vector<Frustum> views_;
    std::vector<HandleId> now_, before_, entered_;
    std::vector<uint64_t> nowKeys_, beforeKeys_;
};

VisibilitySystem& ensureVisibilitySystem(Runtime& runtime);
