// The shape every figure on the result page shares: a label on the counter's own object that shows
// "$" and a value moving towards a target. The completion routine gives a counter its target and
// starts it; the continue step clears it for the next job.
#pragma once
#include "platform/Platform.h"
#include "platform/ui/Label.h"

#include <string>

class ResultCounter : public Component {
public:
    bool _startCounter = false;
    float _rewards = 0.0f;       // shown now
    float _earnedRewards = 0.0f; // the target
    Ref<Label> _thistext;
    bool _dbgTest = false; // designer switch: jump to the target once

    // Target and start in one go, as the completion routine feeds each figure.
    void countTo(float target) {
        _earnedRewards = target;
        _startCounter = true;
    }
    void clear() {
        _rewards = 0.0f;
        _earnedRewards = 0.0f;
    }

    // The fields every counter type registers under its own name.
    template <class T> static void describeFields(ComponentType<T>& t) {
        t.field("_startCounter", &ResultCounter::_startCounter)
            .field("_rewards", &ResultCounter::_rewards)
            .field("_earnedRewards", &ResultCounter::_earnedRewards)
            .field("_thistext", &ResultCounter::_thistext)
            .field("_dbgTest", &ResultCounter::_dbgTest);
    }

protected:
    void onStart() override { _thistext = getRef<Label>(); }
    void onFrame() override;

    // The value after one frame of counting while still below the target. Most figures are
    // there at once.
    virtual float stepTowards(float /*rewards*/, float target) const { return target; }
    virtual std::string shown() const;
};
