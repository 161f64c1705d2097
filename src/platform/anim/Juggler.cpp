/*
 * Holds animations in a list, advances them step by step and drops those that are complete or
 * whose target is gone. Removal marks an entry dead through its alive flag, and compact erases
 * dead entries once no step is running. A step walks a copy of the list that shares the entries,
 * so callbacks can add and remove while it runs. A registry of all living jugglers lets released
 * display objects take their animations out of each one.
 */
#include "platform/anim/Juggler.h"

#include <algorithm>

#include "platform/app/Errors.h"
#include "platform/display/ReleaseQueue.h"

namespace zt {

namespace {
// Every juggler alive, so that a released object can leave all of them.
std::vector<Juggler*>& jugglers() {
    // Never deleted, so a juggler destroyed during static destruction can still take itself off
    // the list.
    static auto* all = new std::vector<Juggler*>();
    return *all;
}
}  // namespace

Juggler::Juggler() { jugglers().push_back(this); }

Juggler::~Juggler() { std::erase(jugglers(), this); }

void Juggler::removeTargetsEverywhere(const std::unordered_set<const DisplayObject*>& targets) {
    if (targets.empty()) return;
    for (Juggler* j : jugglers()) {
        bool any = false;
        // Only addresses are compared and no target is dereferenced, so this works even for
        // objects already destroyed.
        for (auto& e : j->_entries)
            if (e->alive && e->animation->hasTarget() && targets.count(e->animation->target())) {
                e->alive = false;
                any = true;
            }
        if (any) j->compact();
    }
}

Juggler& Juggler::main() {
    static Juggler* j = new Juggler();  // lives for the whole run, past static destruction
    return *j;
}

AnimationId Juggler::add(std::shared_ptr<Animatable> animation) {
    // Null gives 0 and uses up no id. Keeping null out also lets the other methods dereference
    // each entry's animation unchecked.
    if (!animation) return 0;
    AnimationId id = _nextId++;
    _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(animation), true}));
    return id;
}

bool Juggler::contains(AnimationId id) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](auto& e) { return e->alive && e->id == id; });
}

bool Juggler::contains(const Animatable* a) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](auto& e) { return e->alive && e->animation.get() == a; });
}

void Juggler::compact() {
    // Erasing waits for the outermost advanceTime; until then dead entries stay in the list and
    // are skipped.
    if (_advancing) return;
    std::erase_if(_entries, [](auto& e) { return !e->alive; });
}

void Juggler::remove(AnimationId id) {
    for (auto& e : _entries)
        if (e->id == id) e->alive = false;
    compact();
}

void Juggler::remove(const Animatable* a) {
    for (auto& e : _entries)
        if (e->animation.get() == a) e->alive = false;
    compact();
}

void Juggler::removeTweens(const DisplayObject* target) {
    // Without this test, null would match the tweens that have no target and remove those.
    if (!target) return;
    for (auto& e : _entries)
        if (e->animation->target() == target && dynamic_cast<Tween*>(e->animation.get())) e->alive = false;
    compact();
}

void Juggler::removeDelayedCalls(const DisplayObject* target) {
    if (!target) return;
    for (auto& e : _entries)
        if (e->animation->target() == target && dynamic_cast<DelayedCall*>(e->animation.get())) e->alive = false;
    compact();
}

void Juggler::removeByTarget(const DisplayObject* target) {
    if (!target) return;
    for (auto& e : _entries)
        if (e->animation->target() == target) e->alive = false;
    compact();
}

bool Juggler::containsTweens(const DisplayObject* target) const {
    return target && std::any_of(_entries.begin(), _entries.end(), [&](auto& e) {
               return e->alive && e->animation->target() == target && dynamic_cast<Tween*>(e->animation.get());
           });
}

bool Juggler::containsDelayedCalls(const DisplayObject* target) const {
    return target && std::any_of(_entries.begin(), _entries.end(), [&](auto& e) {
               return e->alive && e->animation->target() == target &&
                      dynamic_cast<DelayedCall*>(e->animation.get());
           });
}

void Juggler::purge() {
    // Marks instead of clearing the list, because a running step holds the same entries in its
    // copy and must see them dead.
    for (auto& e : _entries) e->alive = false;
    compact();
}

AnimationId Juggler::delayedCall(std::function<void()> call, double delay, std::shared_ptr<DisplayObject> target) {
    // The call keeps its default of one firing; the returned id serves to remove it early.
    return add(std::make_shared<DelayedCall>(std::move(call), delay, std::move(target)));
}

AnimationId Juggler::tween(std::shared_ptr<DisplayObject> target, double time,
                           std::initializer_list<std::pair<TweenProp, float>> properties, Transition transition,
                           std::function<void()> onComplete, double delay) {
    auto t = Tween::create(std::move(target), time, transition);
    for (auto& [p, v] : properties) t->animate(p, v);
    t->delay(delay);
    if (onComplete) t->onComplete(std::move(onComplete));
    return add(t);
}

AnimationId Juggler::tween(std::shared_ptr<DisplayObject> target, double time,
                           std::initializer_list<std::pair<TweenProp, float>> properties,
                           const std::string& transition, std::function<void()> onComplete, double delay) {
    return tween(std::move(target), time, properties, Transitions::get(transition), std::move(onComplete), delay);
}

void Juggler::advanceTime(double seconds) {
    ReleaseQueue::Scope scope;  // removals inside callbacks wait for the end of the step
    _elapsed += seconds;
    // If the callback of A removes a later B and adds C, B is skipped through the shared flag and
    // C gets its first time in the next step.
    auto snapshot = _entries;
    // A callback may advance this juggler again; the inner run must leave the flag and the erasing
    // to the outer one.
    bool outer = !_advancing;
    _advancing = true;
    for (auto& e : snapshot) {
        if (!e->alive) continue;
        Animatable& a = *e->animation;
        if (a.targetExpired()) {
            e->alive = false;
            continue;
        }
        try {
            a.advanceTime(seconds);
        } catch (...) {
            // One throwing animation does not stop the others, and it stays listed unless it is
            // complete.
            reportUncaught(std::current_exception());
        }
        if (a.isComplete()) e->alive = false;
    }
    if (outer) {
        _advancing = false;
        compact();
    }
}

// Leaves out entries whose target is gone but which no step has dropped yet, though contains still
// finds them.
std::size_t Juggler::size() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](auto& e) { return e->alive && !e->animation->targetExpired(); }));
}

}  // namespace zt
