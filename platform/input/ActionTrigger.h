// Calls operations when an action is pressed: the horn key sounds the horn the panel's button
// sounds, the gear key changes gear. The scene says which operation each action calls, so a key
// and the on-screen button it stands for always do the same thing.
//
// Scene fields: action (an action name, "horn"), onAction (operation bindings, called in order).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/OperationBinding.h"
#include "platform/input/Action.h"

#include <optional>
#include <string>
#include <vector>

class ActionTrigger : public Component {
public:
    std::string action;
    std::vector<OperationBinding> onAction;

    static void describe(ComponentType<ActionTrigger>& t);

protected:
    // After the frame's own work, as the camera key is, so a page the frame opened sees the press.
    void onLateFrame() override;

private:
    std::optional<Action> resolved();
    std::string reported_;
};
