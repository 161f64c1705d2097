#pragma once
// Calls a function after a delay (optionally repeating). With a target it
// dies with that object and never fires after it is gone; without one it is
// owned by the juggler alone and outlives any screen.
#include <functional>
#include <memory>

#include "platform/anim/Animatable.h"

namespace zt {

class DelayedCall : public Animatable {
public:
    DelayedCall(std::function<void()> call, double delay, std::shared_ptr<DisplayObject> target = nullptr);

    // 1 = once (default); 0 = forever.
    DelayedCall& repeatCount(int count);
    int repeatCount() const { return _repeatCount; }
    double totalTime() const { return _totalTime; }
    double currentTime() const { return _currentTime; }

    void advanceTime(double seconds) override;
    bool isComplete() const override { return _complete; }

private:
    std::function<void()> _call;
    double _totalTime;
    double _currentTime = 0;
    int _repeatCount = 1;
    bool _complete = false;
};

}  // namespace zt
