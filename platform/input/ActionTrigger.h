// Does what an on-screen button does when an action is pressed: the horn key taps the panel's horn
// button, so the key works exactly when and as the button does (not while the panel is hidden or
// the button is greyed out). Operations can be bound as well, for actions with no button.
//
// Scene fields: action (an action name, "horn"), button (the ButtonView it taps, or none),
// onAction (operation bindings, called in order after the tap).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/OperationBinding.h"
#include "platform/input/Action.h"
#include "platform/ui/ButtonView.h"

#include <optional>
#include <string>
#include <vector>

class ActionTrigger : public Component {
public:
    std::string action;
    Ref<ButtonView> button;
    std::vector<OperationBinding> onAction;

    static void describe(ComponentType<ActionTrigger>& t);

protected:
    // After the frame's own work, as the camera key is, so a page the frame opened sees the press.
    void onLateFrame() override;

private:
    std::optional<Action> resolved();
    std::string reported_;
};
