// A player's tap on an on-screen button, for the autopilot: only when the button is shown, takes
// clicks, has stood still since the last look (a page still sliding in would lose the tap) and is
// what a finger at its centre would press.
#pragma once
#include "platform/Ref.h"
#include "platform/ui/UiBox.h"

#include <optional>
#include <string>

class SceneObject;

class UiTap {
public:
    // Taps the button on the object if it can be tapped now; otherwise says why not.
    std::optional<std::string> tap(const SceneObject& button);

private:
    const SceneObject* last_ = nullptr;
    std::optional<UiBox> lastRect_;
};
