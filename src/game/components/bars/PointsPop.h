#pragma once
// The moment a result bar's points show: the bar is raised above its
// siblings (so the stars pass over them), a star burst plays from behind the
// points and is dropped a second later, and the points pop in from nothing
// with a slight overshoot. A bar holds one and drops it in its purge.
#include <memory>

#include "platform/anim/Juggler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/ParticleSystem.h"

namespace zt::game {

class PointsPop {
public:
    static constexpr double CLEANUP_SECONDS = 1;
    static constexpr double POP_SECONDS = 0.4;

    // Draws `bar` above its siblings (the last child of its parent trades places with it).
    static void raise(zt::DisplayObject& bar);

    // Plays it on `bar` for the `points` image (a child of the bar), the
    // burst emitting for `burstSeconds`.
    void play(zt::DisplayObjectContainer& bar, const std::shared_ptr<zt::DisplayObject>& points, double burstSeconds);
    // Takes the burst away now, if there is one.
    void drop(zt::DisplayObjectContainer& bar);
    bool hasBurst() const { return _burst != nullptr; }

private:
    std::shared_ptr<zt::ParticleSystem> _burst;
    zt::AnimationId _burstCall = 0;
};

}  // namespace zt::game
