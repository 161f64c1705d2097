#pragma once
// Animates numeric properties from their value at the start to an end
// value over a time, with an easing curve, a delay, repeats (optionally
// reversing every other cycle) and callbacks. Start values are read when the
// delay is over. Tied to its target weakly: it dies with it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animatable.h"
#include "platform/anim/Transitions.h"

namespace zt {

enum class TweenProp { X, Y, SCALE_X, SCALE_Y, SCALE, ROTATION, ALPHA, WIDTH, HEIGHT, PIVOT_X, PIVOT_Y };

class Tween : public Animatable {
public:
    using Prop = TweenProp;
    using Callback = std::function<void()>;

    // target may be nullptr for tweens of custom properties only.
    static std::shared_ptr<Tween> create(std::shared_ptr<DisplayObject> target, double time,
                                         Transition transition = &Transitions::linear);
    static std::shared_ptr<Tween> create(std::shared_ptr<DisplayObject> target, double time,
                                         const std::string& transition);
    Tween(std::shared_ptr<DisplayObject> target, double time, Transition transition);

    // A display property of the target (ignored with a trace line without one).
    Tween& animate(Prop property, float endValue);
    // Any numeric property through a getter and a setter.
    Tween& animate(std::function<float()> get, std::function<void(float)> set, float endValue);
    Tween& moveTo(float x, float y) { return animate(Prop::X, x).animate(Prop::Y, y); }
    Tween& scaleTo(float s) { return animate(Prop::SCALE, s); }
    Tween& fadeTo(float a) { return animate(Prop::ALPHA, a); }

    Tween& delay(double seconds);
    // 1 = play once; 0 = forever.
    Tween& repeatCount(int count);
    Tween& reverse(bool r);
    Tween& repeatDelay(double seconds);
    Tween& onStart(Callback fn);
    Tween& onUpdate(Callback fn);
    Tween& onComplete(Callback fn);
    Tween& onRepeat(Callback fn);

    double delay() const { return _delay; }
    int repeatCount() const { return _repeatCount; }
    bool reverse() const { return _reverse; }
    double repeatDelay() const { return _repeatDelay; }
    double totalTime() const { return _totalTime; }
    double currentTime() const { return _currentTime; }
    // 0..1 through the current cycle (before easing).
    double progress() const;
    Transition transition() const { return _transition; }
    // The end value of a display property, or NaN when it is not animated.
    float endValue(Prop property) const;

    void advanceTime(double seconds) override;
    bool isComplete() const override { return _complete; }

private:
    struct Property {
        std::function<float()> get;
        std::function<void(float)> set;
        float start;
        float end;
        int prop;  // a Prop, or -1 for a custom property
    };
    void step(double seconds);

    double _totalTime;
    double _currentTime = 0;
    double _delay = 0;
    double _repeatDelay = 0;
    int _repeatCount = 1;
    int _currentCycle = -1;
    bool _reverse = false;
    bool _complete = false;
    Transition _transition;
    std::vector<Property> _properties;
    Callback _onStart, _onUpdate, _onComplete, _onRepeat;
};

}  // namespace zt
