// Finding what a test is about by its path in the running scene, failing the test with the path
// when the scene does not have it.
#pragma once
#include "platform/Runtime.h"

#include <stdexcept>
#include <string>
#include <string_view>

inline SceneObject& objectAt(const Runtime& rt, std::string_view path) {
    Ref<SceneObject> r = rt.findPath(path);
    if (!r) throw std::runtime_error("no object " + std::string(path));
    return *r;
}

template <class T> T& componentAt(const Runtime& rt, std::string_view path) {
    T* c = objectAt(rt, path).get<T>();
    if (!c) throw std::runtime_error("no such component on " + std::string(path));
    return *c;
}
