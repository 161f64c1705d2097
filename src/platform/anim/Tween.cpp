/*
 * Moves properties of a display object, or custom values, along an easing curve. The setters only
 * store settings; the work happens in advanceTime, which moves one clock, turns it into eased
 * progress, writes the properties and then repeats or completes. A negative clock means waiting,
 * for the first delay as for the pause between cycles. Callbacks run inside the step and may
 * change the tween, so the completed state is checked again after them.
 */
#include "platform/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/AnimTime.h"
#include "platform/app/Errors.h"
#include "platform/display/DisplayObject.h"
#include "platform/util/Log.h"

namespace zt {
namespace {
float getProp(DisplayObject& o, TweenProp p) {
    switch (p) {
        case TweenProp::X: return o.x();
        case TweenProp::Y: return o.y();
        case TweenProp::SCALE_X:
        // SCALE stands for both axes but starts from the x scale, so an object with unequal scales
        // takes on one common scale at the first update.
        case TweenProp::SCALE: return o.scaleX();
        case TweenProp::SCALE_Y: return o.scaleY();
        case TweenProp::ROTATION: return o.rotation();
        case TweenProp::ALPHA: return o.alpha();
        case TweenProp::WIDTH: return o.width();
        case TweenProp::HEIGHT: return o.height();
        case TweenProp::PIVOT_X: return o.pivotX();
        case TweenProp::PIVOT_Y: return o.pivotY();
    }
    return 0;
}

void setProp(DisplayObject& o, TweenProp p, float v) {
    switch (p) {
        case TweenProp::X: o.setX(v); break;
        case TweenProp::Y: o.setY(v); break;
        case TweenProp::SCALE_X: o.setScaleX(v); break;
        case TweenProp::SCALE_Y: o.setScaleY(v); break;
        case TweenProp::SCALE: o.setScale(v); break;
        case TweenProp::ROTATION: o.setRotation(v); break;
        case TweenProp::ALPHA: o.setAlpha(v); break;
        case TweenProp::WIDTH: o.setWidth(v); break;
        case TweenProp::HEIGHT: o.setHeight(v); break;
        case TweenProp::PIVOT_X: o.setPivotX(v); break;
        case TweenProp::PIVOT_Y: o.setPivotY(v); break;
    }
}
}  // namespace

std::shared_ptr<Tween> Tween::create(std::shared_ptr<DisplayObject> target, double time, Transition transition) {
    return std::make_shared<Tween>(std::move(target), time, transition);
}

std::shared_ptr<Tween> Tween::create(std::shared_ptr<DisplayObject> target, double time,
                                     const std::string& transition) {
    return create(std::move(target), time, Transitions::get(transition));
}

// A time that is not finite, zero or negative becomes 0.0001 s, so dividing by the total time is
// always possible. A null transition means linear.
Tween::Tween(std::shared_ptr<DisplayObject> target, double time, Transition transition)
    : _totalTime(std::max(0.0001, std::isfinite(time) ? time : 0.0)),
      _transition(transition ? transition : &Transitions::linear) {
    if (target) tieTo(target);
}

Tween& Tween::animate(Prop property, float endValue) {
    if (!hasTarget()) {
        ZT_TRACE("Tween.animate", "a display property needs a target; ignored");
        return *this;
    }
    // NaN marks a start value not read yet; the first update after the delay fills it in.
    _properties.push_back(Property{{}, {}, std::numeric_limits<float>::quiet_NaN(), endValue,
                                   static_cast<int>(property)});
    return *this;
}

Tween& Tween::animate(std::function<float()> get, std::function<void(float)> set, float endValue) {
    if (!get || !set) {
        ZT_TRACE("Tween.animate", "a custom property needs a getter and a setter; ignored");
        return *this;
    }
    _properties.push_back(
        Property{std::move(get), std::move(set), std::numeric_limits<float>::quiet_NaN(), endValue, -1});
    return *this;
}

Tween& Tween::delay(double seconds) {
    seconds = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    // Takes the old delay back before applying the new one, so a second call replaces the first:
    // delay(0.5) sets the clock to -0.5, and delay(0.2) after it gives -0.5 + 0.5 - 0.2 = -0.2.
    _currentTime = _currentTime + _delay - seconds;
    _delay = seconds;
    return *this;
}
Tween& Tween::repeatCount(int count) {
    // A negative count becomes 0 and so repeats forever.
    _repeatCount = std::max(0, count);
    return *this;
}
Tween& Tween::reverse(bool r) {
    _reverse = r;
    return *this;
}
Tween& Tween::repeatDelay(double seconds) {
    _repeatDelay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    return *this;
}
Tween& Tween::onStart(Callback fn) {
    _onStart = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(Callback fn) {
    _onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(Callback fn) {
    _onComplete = std::move(fn);
    return *this;
}
Tween& Tween::onRepeat(Callback fn) {
    _onRepeat = std::move(fn);
    return *this;
}

// The clock is negative during a delay; the clamp shows that as 0.
double Tween::progress() const { return std::clamp(_currentTime / _totalTime, 0.0, 1.0); }

float Tween::endValue(Prop property) const {
    for (auto& p : _properties)
        if (p.prop == static_cast<int>(property)) return p.end;
    return std::numeric_limits<float>::quiet_NaN();
}

void Tween::advanceTime(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (_complete || !(seconds > 0)) return;
    // Tied to a target: it lives only while the target does.
    std::shared_ptr<DisplayObject> target = lockTarget();
    if (hasTarget() && !target) {
        _complete = true;
        return;
    }
    double previous = _currentTime;
    double rest = _totalTime - _currentTime;
    // Time beyond the end of this cycle: at 0.75 of 1 s, a step of 0.5 leaves 0.25 for the next
    // cycle.
    double carry = seconds - rest > anim::kTimeEpsilon ? seconds - rest : 0.0;
    _currentTime += seconds;
    if (std::abs(_currentTime) < anim::kTimeEpsilon) _currentTime = 0;
    if (_currentTime <= 0) return;  // still in the delay
    // Snapping to the total makes the ratio exactly 1, so rounding cannot leave the last update
    // just short of the end.
    if (_currentTime > _totalTime - anim::kTimeEpsilon) _currentTime = _totalTime;

    // The cycle number is -1 only before the first cycle, so onStart is not called again after a
    // repeat.
    if (_currentCycle < 0 && previous <= 0 && _currentTime >= 0) {
        ++_currentCycle;
        callGuarded(_onStart);
        if (_complete) return;
    }
    double ratio = _currentTime / _totalTime;
    // Cycles count from 0, so the odd ones run backwards along the same curve: a ratio of 0.25 is
    // eased as 0.75.
    bool reversed = _reverse && (_currentCycle % 2 == 1);
    float eased = _transition(static_cast<float>(reversed ? 1.0 - ratio : ratio));
    for (auto& p : _properties) {
        // Guarded one by one: a getter or setter that throws is reported and the other properties
        // still move.
        try {
            if (p.prop >= 0) {
                // Read once and kept, so every cycle starts from the same value.
                if (std::isnan(p.start)) p.start = getProp(*target, static_cast<Prop>(p.prop));
                setProp(*target, static_cast<Prop>(p.prop), p.start + (p.end - p.start) * eased);
            } else {
                if (std::isnan(p.start)) p.start = p.get();
                p.set(p.start + (p.end - p.start) * eased);
            }
        } catch (...) {
            reportUncaught(std::current_exception());
        }
    }
    callGuarded(_onUpdate);
    if (_complete) return;

    if (previous < _totalTime && _currentTime >= _totalTime) {
        if (_repeatCount == 0 || _repeatCount > 1) {
            // The state of the next cycle is set before onRepeat, so the callback sees it. The
            // count falls to the cycles left: 3 goes to 2, then to 1, and the third cycle
            // completes.
            _currentTime = -_repeatDelay;
            ++_currentCycle;
            if (_repeatCount > 1) --_repeatCount;
            callGuarded(_onRepeat);
        } else {
            // Set before the callback, so isComplete() is already true inside onComplete.
            _complete = true;
            callGuarded(_onComplete);
            return;
        }
    }
    // Spends the leftover on the next cycle, first on its repeat delay: 0.25 after a pause of 0.1
    // lands at 0.15.
    if (carry > 0 && !_complete) advanceTime(carry);
}

}  // namespace zt
