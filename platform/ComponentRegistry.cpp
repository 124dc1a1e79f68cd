/*
 * Holds two tables over the same type infos: one by name, which owns them, and one by C++ type,
 * which points into the first. Registration fills both, and a lookup that finds nothing returns
 * null. Inheritance is answered by testing a sample object.
 */
#include "platform/ComponentRegistry.h"

#include "platform/Component.h"

#include <stdexcept>

// A function-local static is built on first use, so registrations made during static
// initialisation find a ready map.
std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>>& ComponentRegistry::byName() {
    static std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> m;
    return m;
}

std::map<std::type_index, ComponentTypeInfo*>& ComponentRegistry::byType() {
    static std::map<std::type_index, ComponentTypeInfo*> m;
    return m;
}

ComponentTypeInfo& ComponentRegistry::add(std::unique_ptr<ComponentTypeInfo> info) {
    if (byName().count(info->name))
        throw std::logic_error("component type '" + info->name + "' registered twice");
    // Taken before the move below; the heap object stays where it is, so this reference and the
    // byType() pointer stay valid.
    ComponentTypeInfo& ref = *info;
    byType()[info->type] = &ref;
    byName()[info->name] = std::move(info);
    return ref;
}

const ComponentTypeInfo* ComponentRegistry::find(std::string_view name) {
    auto it = byName().find(name);
    return it == byName().end() ? nullptr : it->second.get();
}

const ComponentTypeInfo* ComponentRegistry::find(std::type_index type) {
    auto it = byType().find(type);
    return it == byType().end() ? nullptr : it->second;
}

std::vector<const ComponentTypeInfo*> ComponentRegistry::all() {
    std::vector<const ComponentTypeInfo*> out;
    for (auto& [n, i] : byName())
        out.push_back(i.get());
    return out;
}

bool ComponentTypeInfo::derivesFrom(const ComponentTypeInfo& base) const {
    if (&base == this) return true;
    // A prototype answers the question once; constructors of components do no work.
    static thread_local std::map<const ComponentTypeInfo*, std::unique_ptr<Component>> prototypes;
    auto& proto = prototypes[this];
    if (!proto) proto = factory();
    return base.isInstance(proto.get());
}
