// An on-screen control that holds an action while the pointer (a mouse button or a finger) is
// down on it: the pedals, the steering arrows. The press must start on the control; sliding off
// lets go, as lifting the finger does.
//
// Scene fields: action (an action name, "throttle").
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/input/Action.h"

#include <optional>
#include <string>

class HoldControl : public Component {
public:
    std::string action;

    bool holding() const { return holding_; }

    static void describe(ComponentType<HoldControl>& t);

protected:
    void onFrame() override;
    void onDisable() override;

private:
    std::optional<Action> resolved();
    std::string reported_;
    void let();
    std::optional<Action> action_;
    bool holding_ = false;
};
