#pragma once
// Something the juggler advances once per frame (tweens, delayed calls).
// An animation may be tied to a display object held weakly: when that object
// is gone, the animation is dropped without running anything.
#include <memory>

namespace zt {

class DisplayObject;

class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
    // Finished: the juggler drops it.
    virtual bool isComplete() const = 0;

    // The object it belongs to (nullptr when it has none).
    const DisplayObject* target() const { return _targetKey; }
    bool hasTarget() const { return _targetKey != nullptr; }
    // Tied to an object that no longer exists.
    bool targetExpired() const { return _targetKey && _target.expired(); }

protected:
    void tieTo(const std::shared_ptr<DisplayObject>& target) {
        _target = target;
        _targetKey = target.get();
    }
    std::shared_ptr<DisplayObject> lockTarget() const { return _target.lock(); }

private:
    std::weak_ptr<DisplayObject> _target;
    const DisplayObject* _targetKey = nullptr;
};

}  // namespace zt
