// What the central controller asks of the player truck's car controller: whether its engine runs,
// its speed, and the two flags that choose the steering input. Kept in one place so the rest of
// the controller does not care how the controller spells them.
#pragma once

class SceneObject;

namespace playertruck {

// False when the truck carries no car controller.
bool engineRunning(const SceneObject& truck);
// km/h; 0 when the truck carries no car controller.
float speedKmh(const SceneObject& truck);
// Each does nothing when the truck carries no car controller.
void setSteeringWheel(SceneObject& truck, bool on);
void setTilt(SceneObject& truck, bool on);

} // namespace playertruck
