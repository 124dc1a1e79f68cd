/*
 * Decides whether a button can be tapped at this moment and, if so, clicks its centre. A tap takes
 * at least two calls: the first remembers the button and its rectangle, a later one finds both
 * unchanged.
 */
#include "app/autopilot/UiTap.h"

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/ui/ButtonView.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

std::optional<std::string> UiTap::tap(const SceneObject& button) {
    const std::string path = "'" + button.path() + "'";
    if (!button.activeInHierarchy()) return path + " is not shown";
    const ButtonView* view = button.get<ButtonView>();
    if (!view) return path + " is not a button";
    if (!view->acceptsClicks()) return path + " does not take clicks";
    const std::optional<UiBox> rect = UiLayout::screenRect(button);
    if (!rect) return path + " is not on a canvas";
    // Compared exactly, so a button that shifts even slightly between looks counts as moving.
    const bool still =
        last_ == &button && lastRect_ && lastRect_->min == rect->min && lastRect_->max == rect->max;
    // Stored before the check, so the next call compares with this look.
    last_ = &button;
    lastRect_ = rect;
    if (!still) return path + " is moving";
    const glm::vec2 at = rect->centre();
    Ref<SceneObject> hit = UiLayout::hitTest(at);
    if (!hit) return path + " is not under the pointer";
    if (UiSystem::pointerHandlerAt(*hit) != view) return "'" + hit->path() + "' covers " + path;
    Input::clickAt(at.x, at.y);
    // Forgotten after the click, so another tap on the same button needs two fresh looks.
    last_ = nullptr;
    lastRect_.reset();
    return std::nullopt;
}
