/*
 * Counts frame time up to a delay and then runs the function, once or in rounds. The juggler
 * drives advanceTime, and isComplete tells it when to let go. Time left over from a round is fed
 * back in, so one long step can fire several rounds.
 */
#include "platform/anim/DelayedCall.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimTime.h"
#include "platform/app/Errors.h"
#include "platform/display/DisplayObject.h"

namespace zt {

// A NaN or infinite delay counts as 0, which the floor then raises to 0.0001 s.
DelayedCall::DelayedCall(std::function<void()> call, double delay, std::shared_ptr<DisplayObject> target)
    : _call(std::move(call)), _totalTime(std::max(0.0001, std::isfinite(delay) ? delay : 0.0)) {
    if (target) tieTo(target);
}

DelayedCall& DelayedCall::repeatCount(int count) {
    _repeatCount = std::max(0, count);
    return *this;
}

void DelayedCall::advanceTime(double seconds) {
    if (_complete || !(seconds > 0)) return;
    std::shared_ptr<DisplayObject> keep = lockTarget();
    if (hasTarget() && !keep) {
        _complete = true;  // its object is gone: never fires
        return;
    }
    double previous = _currentTime;
    _currentTime += seconds;
    if (_currentTime > _totalTime - anim::kTimeEpsilon) {
        double carry = _currentTime - _totalTime;
        _currentTime = _totalTime;
        if (previous >= _totalTime) return;
        if (_repeatCount == 0 || _repeatCount > 1) {
            if (_repeatCount > 1) --_repeatCount;
            _currentTime = 0;
            callGuarded(_call);
            // Repeating for ever with a 0.5 s delay, a 1.2 s step fires at 0.5 and 1.0 and leaves
            // 0.2 s on the clock.
            if (carry > anim::kTimeEpsilon && !_complete) advanceTime(carry);
        } else {
            // Set before the call, so advancing again from inside it cannot fire a second time.
            _complete = true;
            callGuarded(_call);
        }
    }
}

}  // namespace zt
