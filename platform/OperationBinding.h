// A call bound to an operation by name: a button's click listener from the scene, or a tween's
// completion action. The target is a handle, so a binding to a removed component does nothing.
#pragma once
#include "platform/Ref.h"
#include "platform/Value.h"

#include <string>

struct OperationBinding {
    Ref<Component> target;
    std::string operation;
    Value argument; // none when the operation takes no argument

    // Calls the operation; returns false if the target is gone or has no such operation.
    bool invoke() const;
};
