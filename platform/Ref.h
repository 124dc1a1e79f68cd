// Weak handles to scene objects and components: an index into the process-wide table plus the
// generation of the slot, so a handle to something removed reads as empty and can never reach it.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

class SceneObject;
class Component;

// Dereferencing an empty handle. The runtime catches it at the callback boundary, logs one line
// naming the component, its object and the field, and goes on with the next callback.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const void* handleAddress)
        : std::runtime_error("missing reference"), handle(handleAddress) {}
    const void* handle; // address of the handle that was used, to name the field it lives in
};

// One slot table per kind. Slot 0 is never used, so a zero handle is null.
template <class T> class HandleTable {
public:
    struct Slot {
        T* ptr = nullptr;
        uint32_t generation = 1;
    };

    static T* lookup(uint32_t index, uint32_t generation) {
        auto& s = slots();
        if (index == 0 || index >= s.size()) return nullptr;
        const Slot& slot = s[index];
        return slot.generation == generation ? slot.ptr : nullptr;
    }
    // Returns {index, generation} of a fresh slot holding p.
    static std::pair<uint32_t, uint32_t> acquire(T* p) {
        auto& s = slots();
        auto& f = freeList();
        if (s.empty()) s.emplace_back(); // slot 0: null
        uint32_t index;
        if (!f.empty()) {
            index = f.back();
            f.pop_back();
        } else {
            index = static_cast<uint32_t>(s.size());
            s.emplace_back();
        }
        s[index].ptr = p;
        return {index, s[index].generation};
    }
    // Empties the slot; every handle to it reads as empty from now on.
    static void release(uint32_t index) {
        auto& s = slots();
        if (index == 0 || index >= s.size()) return;
        s[index].ptr = nullptr;
        if (++s[index].generation == 0) s[index].generation = 1;
        freeList().push_back(index);
    }
    static size_t liveCount() {
        size_t n = 0;
        for (auto& slot : slots())
            if (slot.ptr) ++n;
        return n;
    }

private:
    static std::vector<Slot>& slots() {
        static std::vector<Slot> s;
        return s;
    }
    static std::vector<uint32_t>& freeList() {
        static std::vector<uint32_t> f;
        return f;
    }
};

using ObjectTable = HandleTable<SceneObject>;
using ComponentTable = HandleTable<Component>;

struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
    explicit operator bool() const { return index != 0; }
};

// Ref<SceneObject> or Ref<SomeComponent>.
template <class T> class Ref {
public:
    using Target = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(HandleId id) : id_(id) {}
    Ref(const T* target);

    // Widening to a base component type.
    template <class U>
    requires(!std::is_same_v<T, U> && !std::is_same_v<T, SceneObject> && !std::is_same_v<U, SceneObject> &&
             std::is_base_of_v<T, U>) Ref(const Ref<U>& other)
        : id_(other.id()) {}

    T* get() const;
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return require(); }
    T& operator*() const { return *require(); }
    T* require() const {
        T* p = get();
        if (!p) throw MissingReference(this);
        return p;
    }
    void reset() { id_ = {}; }
    HandleId id() const { return id_; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }

    // Narrowing to a derived component type: empty if the target is not one.
    template <class U> Ref<U> as() const;

private:
    HandleId id_;
};

// Definitions that need SceneObject and Component complete live in RefImpl.h, included by both.
