// Definitions of Ref<T>'s lookups; needs SceneObject and Component to be complete.
#pragma once
#include "platform/Component.h"
#include "platform/SceneObject.h"

// A null target leaves id_ at index 0, which every lookup reads as empty.
template <class T> Ref<T>::Ref(const T* target) {
    if (target) id_ = target->handleId();
}

template <class T> T* Ref<T>::get() const {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return ObjectTable::lookup(id_.index, id_.generation);
    } else {
        // The cast below is unchecked, so a Ref built from a bare HandleId must name a component
        // that really is a T.
        static_assert(std::is_base_of_v<Component, T>, "Ref<T> holds a SceneObject or a Component");
        return static_cast<T*>(ComponentTable::lookup(id_.index, id_.generation));
    }
}

template <class T> template <class U> Ref<U> Ref<T>::as() const {
    if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<U, SceneObject>) {
        // Only the same-type case compiles here, so the handle is returned unchanged.
        static_assert(std::is_same_v<T, U>, "a SceneObject handle does not convert to a component handle");
        return *this;
    } else {
        Component* c = ComponentTable::lookup(id_.index, id_.generation);
        // dynamic_cast of null is null, so a stale handle and a component of another type both
        // give an empty Ref.
        return dynamic_cast<U*>(c) ? Ref<U>(id_) : Ref<U>();
    }
}

// ---- component lookups on objects ----
template <class T> T* SceneObject::get() const {
    // The first match in attachment order wins. Base types match too, because the test is a
    // dynamic_cast.
    for (auto& c : components_)
        if (!c->removed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// Depth first: the object itself, then each child's whole subtree in turn. Unless includeInactive
// is set, an inactive object hides everything below it.
template <class T> T* SceneObject::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (HandleId id : children_)
        if (SceneObject* c = ObjectTable::lookup(id.index, id.generation))
            if (T* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Same order and pruning as getInChildren. The result holds raw pointers, so use it before
// anything can remove the components.
template <class T> std::vector<T*> SceneObject::getAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto& c : components_)
        if (!c->removed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (HandleId id : children_)
        if (SceneObject* c = ObjectTable::lookup(id.index, id.generation)) {
            auto sub = c->getAllInChildren<T>(includeInactive);
            out.insert(out.end(), sub.begin(), sub.end());
        }
    return out;
}

template <class T> T* Component::get() const {
    return object_->get<T>();
}
template <class T> T* Component::getInChildren(bool includeInactive) const {
    return object_->getInChildren<T>(includeInactive);
}
