/*
 * Keeps a value inside a range and tells listeners when it really changes. The setters and
 * afterFieldWrite first repair the range, then constrain the value, and end in changed, which
 * compares it with the last value announced. onCreate does the same repair but records the value
 * as already announced.
 */
#include "platform/ui/SliderView.h"

#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(SliderView);

void SliderView::describe(ComponentType<SliderView>& t) {
    t.field("minValue", &SliderView::min_)
        .field("maxValue", &SliderView::max_)
        .field("value", &SliderView::value_)
        .field("wholeNumbers", &SliderView::wholeNumbers)
        .field("interactable", &SliderView::interactable)
        .field("onValueChanged", &SliderView::onValueChanged);
    describeElement(t);
    t.op("SetValue", &SliderView::setValue)
        .op("SetMaxValue", &SliderView::setMaxValue)
        .op("Value", &SliderView::value);
}

void SliderView::onCreate() {
    // Scene data may hold any numbers; the range and value are put right before anyone reads them,
    // and that is not a change anyone listens for.
    if (max_ < min_) max_ = min_;
    value_ = constrain(std::isnan(value_) ? min_ : value_);
    notified_ = value_;
}

float SliderView::constrain(float v) const {
    v = std::clamp(v, min_, max_);
    // Rounding can leave a range with fractional ends, so it is clamped again: with a minimum of
    // 0.2, a value of 0.3 rounds to 0 and comes back as 0.2. The range wins over wholeness.
    if (wholeNumbers) v = std::clamp(std::round(v), min_, max_);
    return v;
}

void SliderView::setValue(float v) {
    if (std::isnan(v)) return;
    value_ = constrain(v);
    changed();
}

void SliderView::setMinValue(float v) {
    if (std::isnan(v)) return;
    min_ = v;
    // The bound just set wins and pushes the other one along; setMaxValue does the same the other
    // way round.
    if (max_ < min_) max_ = min_;
    value_ = constrain(value_);
    changed();
}

void SliderView::setMaxValue(float v) {
    if (std::isnan(v)) return;
    max_ = v;
    if (min_ > max_) min_ = max_;
    value_ = constrain(value_);
    changed();
}

void SliderView::setNormalizedValue(float fraction) {
    if (std::isnan(fraction)) return;
    // For a range of 10 to 20, a fraction of 0.25 gives 12.5, which wholeNumbers turns into 13.
    setValue(min_ + (max_ - min_) * std::clamp(fraction, 0.0f, 1.0f));
}

float SliderView::normalizedValue() const {
    // An empty range has no width to divide by and reads as 0.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void SliderView::afterFieldWrite(std::string_view field) {
    if (std::isnan(min_)) min_ = 0.0f;
    if (std::isnan(max_)) max_ = min_;
    // The written bound wins. Once minValue has raised the maximum, the next line finds nothing to
    // do; for other fields the minimum gives way.
    if (field == "minValue" && max_ < min_) max_ = min_;
    if (max_ < min_) min_ = max_;
    // A NaN written to the value falls back to the last one announced.
    value_ = constrain(std::isnan(value_) ? notified_ : value_);
    changed();
}

SliderView::ListenerId SliderView::addListener(Listener fn) {
    ListenerId id = nextListener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void SliderView::removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void SliderView::removeAllListeners() {
    listeners_.clear();
}

void SliderView::changed() {
    if (value_ == notified_) return;
    // Set before the listeners run, so one that sets the same value again stops at the check above
    // instead of recursing.
    notified_ = value_;
    // Later listeners of this round get the same number even if an earlier one moves the slider.
    float v = value_;
    // Copies: a listener may add or remove listeners, or remove this slider.
    auto bindings = onValueChanged;
    auto listeners = listeners_;
    Ref<SliderView> self = this->self<SliderView>();
    for (const OperationBinding& b : bindings)
        b.invoke();
    for (auto& listener : listeners) {
        // Looked up afresh for each listener, because the one before may have removed the slider.
        SliderView* still = self.get();
        if (!still) return;
        Runtime::current().guarded(*still, "onValueChanged", [&] { listener.second(v); });
    }
}
