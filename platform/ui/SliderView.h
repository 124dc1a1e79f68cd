// A horizontal gauge or control with a value between a minimum and a maximum: the fuel and goods
// gauges, the volume controls. The value always stays inside the range: setting it, moving a
// bound past it, or a tool writing the fields directly all clamp it. Every change of the value
// calls the listeners: first the scene's bindings (each with its own fixed argument), then those
// added in code, which get the new value. A player drags an interactable slider along its width.
//
// Scene fields: minValue (0), maxValue (1), value (0), wholeNumbers (false), interactable (true),
// onValueChanged (bindings), raycastTarget (true).
// Operations: SetValue(float), SetMaxValue(float), Value() -> float.
#pragma once
#include "platform/OperationBinding.h"
#include "platform/ui/FieldWriteObserver.h"
#include "platform/ui/UiElement.h"

#include <functional>
#include <vector>

class SliderView : public UiElement, public FieldWriteObserver {
public:
    using Listener = std::function<void(float)>;
    using ListenerId = int;

    bool interactable = true;
    bool wholeNumbers = false;
    std::vector<OperationBinding> onValueChanged;

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // NaN is refused (the value stays); with wholeNumbers set the value is rounded to the nearest.
    void setValue(float v);
    // A bound moved past the other one takes the other one with it, so the range never inverts.
    void setMinValue(float v);
    void setMaxValue(float v);
    // The value at a fraction 0..1 of the range (where a drag along the slider points).
    void setNormalizedValue(float fraction);
    float normalizedValue() const;

    ListenerId addListener(Listener fn);
    void removeListener(ListenerId id);
    void removeAllListeners();

    void afterFieldWrite(std::string_view field) override;

    static void describe(ComponentType<SliderView>& t);

protected:
    void onCreate() override;

private:
    float constrain(float v) const;
    void changed();

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    float notified_ = 0.0f; // the value the listeners last heard of
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextListener_ = 1;
};
