#include "platform/input/SteeringWheelControl.h"

#include "platform/GameClock.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/input/Actions.h"
#include "platform/input/ScreenControl.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(SteeringWheelControl);

namespace {
// Clockwise on screen (y grows downwards), in degrees.
float pointerAngle(glm::vec2 centre, glm::vec2 at) {
    return glm::degrees(std::atan2(at.y - centre.y, at.x - centre.x));
}
float wrap(float degrees) {
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}
// Within this many pixels of the centre the angle jumps about, so the wheel waits for the
// pointer to move out before it follows.
constexpr float kCentreRadius = 6.0f;
} // namespace

void SteeringWheelControl::describe(ComponentType<SteeringWheelControl>& t) {
    t.field("maxAngle", &SteeringWheelControl::maxAngle)
        .field("returnSpeed", &SteeringWheelControl::returnSpeed)
        .field("onlyInWheelMode", &SteeringWheelControl::onlyInWheelMode)
        .field("angle", &SteeringWheelControl::angle);
}

// The wheel is there to be grabbed only while the player's truck steers from it; otherwise its
// picture is hidden and it lets the pointer through.
bool SteeringWheelControl::wanted() const {
    const Ref<SceneObject> truck = findWithTag("Player");
    const VehicleController* controller = truck ? truck->get<VehicleController>() : nullptr;
    return !onlyInWheelMode || (controller && controller->steeringWheel);
}

void SteeringWheelControl::onFrame() {
    const bool shown = wanted();
    if (ImageView* picture = get<ImageView>(); picture && picture->enabled() != shown)
        picture->setEnabled(shown);
    if (!shown) {
        grabbed_ = false;
        angle = 0.0f;
        Actions::setScreenWheel(0.0f);
        return;
    }
    const auto rect = UiLayout::screenRect(object());
    const glm::vec2 at = Input::pointerPosition();
    if (rect && Input::pointerDown() && screencontrol::over(object(), at)) {
        grabbed_ = true;
        lastPointerAngle_ = pointerAngle(rect->centre(), at);
    }
    if (!Input::pointerHeld() || !rect) grabbed_ = false;

    if (grabbed_) {
        // The wheel turns with the pointer, wherever it has gone, until the press ends.
        if (glm::length(at - rect->centre()) > kCentreRadius) {
            const float now = pointerAngle(rect->centre(), at);
            angle = std::clamp(angle + wrap(now - lastPointerAngle_), -maxAngle, maxAngle);
            lastPointerAngle_ = now;
        }
    } else {
        const float step = returnSpeed * GameClock::unscaledDeltaTime();
        angle = angle > 0.0f ? std::max(angle - step, 0.0f) : std::min(angle + step, 0.0f);
    }
    Actions::setScreenWheel(turn());
}

void SteeringWheelControl::onDisable() {
    grabbed_ = false;
    angle = 0.0f;
    Actions::setScreenWheel(0.0f);
}
