/*
 * Resolves types, operations and fields by registered name and acts on components through those
 * tables. A failed lookup gives null, false or an empty optional, and a null component is
 * accepted, so find or on can feed call, get or set directly.
 */
#include "core/ByName.h"

#include "platform/ComponentRegistry.h"
#include "platform/Runtime.h"
#include "platform/ui/FieldWriteObserver.h"

namespace byname {

Component* find(std::string_view typeName, bool includeInactive) {
    const ComponentTypeInfo* type = ComponentRegistry::find(typeName);
    if (!type) return nullptr;
    auto all = Runtime::current().findAll(*type, includeInactive);
    return all.empty() ? nullptr : all.front();
}

Component* on(const SceneObject& object, std::string_view typeName) {
    const ComponentTypeInfo* type = ComponentRegistry::find(typeName);
    return type ? object.get(*type) : nullptr;
}

bool call(Component* c, std::string_view operation, const Value& argument) {
    if (!c) return false;
    const OperationInfo* op = c->type().operation(operation);
    if (!op) return false;
    op->call(*c, argument);
    return true;
}

std::optional<Value> get(const Component* c, std::string_view field) {
    if (!c) return std::nullopt;
    const FieldInfo* f = c->type().field(field);
    if (!f || !f->type->get) return std::nullopt;
    // The cast only satisfies address(), which set also uses to write; here the field is just
    // read.
    return f->type->get(f->address(const_cast<Component*>(c)));
}

bool set(Component* c, std::string_view field, const Value& value) {
    if (!c) return false;
    const FieldInfo* f = c->type().field(field);
    if (!f || !f->type->set) return false;
    f->type->set(f->address(c), value);
    // Told after the value is stored, so the observer sees the new one.
    if (auto* observer = dynamic_cast<FieldWriteObserver*>(c)) observer->afterFieldWrite(field);
    return true;
}

} // namespace byname
