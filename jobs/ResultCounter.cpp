#include "jobs/ResultCounter.h"

void ResultCounter::onFrame() {
    if (_dbgTest) {
        _dbgTest = false;
        _rewards = _earnedRewards;
    }
    if (_startCounter) {
        if (_rewards < _earnedRewards) {
            _rewards = stepTowards(_rewards, _earnedRewards);
        } else {
            // Settles an overshoot of the counting total, and shows a lower target at once.
            _rewards = _earnedRewards;
            _startCounter = false;
        }
    }
    if (_thistext) _thistext->text = shown();
}

std::string ResultCounter::shown() const {
    return "$" + NumberText::of(_rewards);
}
