#pragma once
// The motion of a scroll container along one axis: finger dragging with a
// rubber band beyond the edges, momentum after a flick that slows down by
// friction, a spring back to the edge (the bounce), and animated scrolls to a
// position. Time comes in as steps; nothing here knows about touches or
// drawing, so `ScrollContainer` runs two of these.
#include <functional>

namespace zt {

class ScrollAxis {
public:
    // Share of a drag that moves the content once it is beyond an edge.
    static constexpr float kRubberBand = 0.5f;
    // Momentum left after each 1/60 s frame.
    static constexpr float kFriction = 0.95f;
    // Share of the distance beyond an edge kept after each frame of the bounce.
    static constexpr float kSpringBack = 0.8f;
    // Slower than this (points per second) counts as at rest.
    static constexpr float kRestSpeed = 6.0f;
    // Flicks are capped so that one swipe cannot throw the list for ever.
    static constexpr float kMaxSpeed = 6000.0f;

    float position() const { return _position; }
    float minimum() const { return _min; }
    float maximum() const { return _max; }
    // Sets the range; a maximum below the minimum is raised to it. A resting
    // position outside the new range moves in at once.
    void setRange(float min, float max);

    // Dragging: the finger moved the content by -delta (a positive delta
    // scrolls towards the maximum).
    void beginDrag();
    void dragBy(float delta);
    // The finger let go at `speed` points per second (towards the maximum).
    void endDrag(float speed);
    bool dragging() const { return _dragging; }

    // Jumps there at once (clamped to the range) and stops any motion.
    void jumpTo(float position);
    // Glides there over `seconds` with an ease-out curve (clamped target).
    void animateTo(float position, float seconds);
    // Stops any motion where it is (back inside the range).
    void stop();

    // True while momentum, a bounce or an animation is under way.
    bool moving() const { return _mode != Mode::REST; }
    // Moves on by `seconds`; true when the position changed.
    bool advance(double seconds);

private:
    enum class Mode { REST, MOMENTUM, BOUNCE, ANIMATION };
    float clamp(float p) const;
    float overshoot() const;  // distance beyond the nearest edge (signed), 0 inside

    float _position = 0, _min = 0, _max = 0;
    float _speed = 0;
    bool _dragging = false;
    Mode _mode = Mode::REST;
    float _from = 0, _to = 0;
    double _duration = 0, _elapsed = 0;
};

}  // namespace zt
