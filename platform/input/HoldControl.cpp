#include "platform/input/HoldControl.h"

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/input/Actions.h"
#include "platform/input/ScreenControl.h"

REGISTER_COMPONENT(HoldControl);

void HoldControl::describe(ComponentType<HoldControl>& t) {
    t.field("action", &HoldControl::action);
}

// The name is looked up when used, so a control made in code and named afterwards works too. An
// unknown name is reported once per control.
std::optional<Action> HoldControl::resolved() {
    const auto a = actionNamed(action);
    if (!a && action != reported_) {
        reported_ = action;
        Log::error("HoldControl on '" + object().path() + "': there is no action called \"" + action + "\"");
    }
    return a;
}

void HoldControl::onFrame() {
    const auto a = resolved();
    if (a != action_) let();
    action_ = a;
    if (!action_) return;
    const glm::vec2 at = Input::pointerPosition();
    bool now = holding_;
    if (Input::pointerDown()) now = screencontrol::over(object(), at);
    if (now && (!Input::pointerHeld() || !screencontrol::over(object(), at))) now = false;
    // Only changes are passed on, so two controls of one action do not undo each other.
    if (now != holding_) Actions::setScreenHold(*action_, now ? 1.0f : 0.0f);
    holding_ = now;
}

void HoldControl::onDisable() {
    let();
}

void HoldControl::let() {
    if (holding_ && action_) Actions::setScreenHold(*action_, 0.0f);
    holding_ = false;
}
