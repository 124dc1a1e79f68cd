#include "platform/input/ActionTrigger.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/input/Actions.h"

REGISTER_COMPONENT(ActionTrigger);

void ActionTrigger::describe(ComponentType<ActionTrigger>& t) {
    t.field("action", &ActionTrigger::action)
        .field("button", &ActionTrigger::button)
        .field("onAction", &ActionTrigger::onAction);
}

// The name is looked up when used, so a control made in code and named afterwards works too. An
// unknown name is reported once per control.
std::optional<Action> ActionTrigger::resolved() {
    const auto a = actionNamed(action);
    if (!a && action != reported_) {
        reported_ = action;
        Log::error("ActionTrigger on '" + object().path() + "': there is no action called \"" + action +
                   "\"");
    }
    return a;
}

void ActionTrigger::onLateFrame() {
    const auto a = resolved();
    if (!a || !Actions::pressed(*a)) return;
    if (ButtonView* b = button.get()) b->click();
    for (const OperationBinding& call : onAction)
        if (!call.invoke())
            Log::error("ActionTrigger on '" + object().path() + "': " + call.operation +
                       " could not be called");
}
