#pragma once
// Runs the animations: advanced once per frame (1/60 s) by the frame loop.
// Advancing works on a snapshot: an animation added meanwhile starts with the
// next step, one removed meanwhile is not advanced. Every callback is guarded
// (errors go to the uncaught-error handler) and removals of display objects
// inside a step are deferred until it ends.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/anim/Animatable.h"
#include "platform/anim/DelayedCall.h"
#include "platform/anim/Transitions.h"
#include "platform/anim/Tween.h"

namespace zt {

using AnimationId = std::uint64_t;

class Juggler {
public:
    Juggler();
    ~Juggler();
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // The game's juggler.
    static Juggler& main();

    AnimationId add(std::shared_ptr<Animatable> animation);
    bool contains(AnimationId id) const;
    bool contains(const Animatable* animation) const;
    void remove(AnimationId id);
    void remove(const Animatable* animation);
    // Tweens / delayed calls / both tied to a target.
    void removeTweens(const DisplayObject* target);
    void removeDelayedCalls(const DisplayObject* target);
    void removeByTarget(const DisplayObject* target);
    bool containsTweens(const DisplayObject* target) const;
    bool containsDelayedCalls(const DisplayObject* target) const;
    // Removes everything.
    void purge();
    // Removes every animation tied to one of `targets` from every juggler
    // (what a released display object or a screen leaving for good does).
    static void removeTargetsEverywhere(const std::unordered_set<const DisplayObject*>& targets);

    // Shorthands that make and add the animation.
    AnimationId delayedCall(std::function<void()> call, double delay, std::shared_ptr<DisplayObject> target = nullptr);
    AnimationId tween(std::shared_ptr<DisplayObject> target, double time,
                      std::initializer_list<std::pair<TweenProp, float>> properties,
                      Transition transition = &Transitions::linear, std::function<void()> onComplete = {},
                      double delay = 0);
    AnimationId tween(std::shared_ptr<DisplayObject> target, double time,
                      std::initializer_list<std::pair<TweenProp, float>> properties, const std::string& transition,
                      std::function<void()> onComplete = {}, double delay = 0);

    void advanceTime(double seconds);
    double elapsedTime() const { return _elapsed; }
    // Animations still to run (not removed, not tied to an object that is gone).
    std::size_t size() const;

private:
    struct Entry {
        AnimationId id;
        std::shared_ptr<Animatable> animation;
        bool alive = true;
    };
    void compact();

    std::vector<std::shared_ptr<Entry>> _entries;
    AnimationId _nextId = 1;
    bool _advancing = false;
    double _elapsed = 0;
};

}  // namespace zt
