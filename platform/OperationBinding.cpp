/*
 * Looks up the target and the operation name at each call, then runs the operation through
 * Runtime::guarded.
 */
#include "platform/OperationBinding.h"

#include "platform/Runtime.h"

bool OperationBinding::invoke() const {
    Component* c = target.get();
    if (!c) return false;
    const OperationInfo* op = c->type().operation(operation);
    if (!op) return false;
    Runtime::current().guarded(*c, op->name.c_str(), [&] { op->call(*c, argument); });
    return true;
}
