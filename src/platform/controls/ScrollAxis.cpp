/*
 * Keeps one scroll position within a range and moves it by drag or by time. A drag runs from
 * beginDrag through dragBy to endDrag, which picks momentum, a bounce or rest; after that each
 * advance call moves the position on until the mode is REST again. While a drag is on, advance
 * does nothing.
 */
#include "platform/controls/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace zt {

float ScrollAxis::clamp(float p) const { return std::clamp(p, _min, _max); }

float ScrollAxis::overshoot() const {
    if (_position < _min) return _position - _min;
    if (_position > _max) return _position - _max;
    return 0;
}

void ScrollAxis::setRange(float min, float max) {
    if (!std::isfinite(min)) min = 0;
    // A bad maximum collapses the range to one point. The minimum must never exceed the maximum,
    // since std::clamp requires that order.
    if (!std::isfinite(max)) max = min;
    _min = min;
    _max = std::max(min, max);
    if (_mode == Mode::ANIMATION) _to = clamp(_to);
    // Momentum and bounce are left alone here, because advance brings them back to the new edges
    // itself.
    if (!_dragging && _mode == Mode::REST) _position = clamp(_position);
}

void ScrollAxis::beginDrag() {
    _dragging = true;
    _mode = Mode::REST;
    _speed = 0;
}

void ScrollAxis::dragBy(float delta) {
    if (!_dragging || !std::isfinite(delta)) return;
    // Beyond an edge, the content follows the finger only partly.
    const bool outward = (overshoot() < 0 && delta < 0) || (overshoot() > 0 && delta > 0) ||
                         (overshoot() == 0 && (_position + delta < _min || _position + delta > _max));
    if (!outward) {
        _position += delta;
        return;
    }
    // Only the part beyond the edge is damped. At 90 with a maximum of 100, a delta of 30 moves 10
    // in full and 20 at half, ending at 110.
    const float inside = clamp(_position + delta);
    const float edgePart = overshoot() == 0 ? inside - _position : 0;
    _position += edgePart + (delta - edgePart) * kRubberBand;
}

void ScrollAxis::endDrag(float speed) {
    if (!_dragging) return;
    _dragging = false;
    _speed = std::isfinite(speed) ? std::clamp(speed, -kMaxSpeed, kMaxSpeed) : 0;
    // Let go past an edge, the axis springs back and the flick speed is dropped.
    if (overshoot() != 0) {
        _mode = Mode::BOUNCE;
        _speed = 0;
    } else if (std::fabs(_speed) > kRestSpeed) {
        _mode = Mode::MOMENTUM;
    } else {
        _mode = Mode::REST;
    }
}

void ScrollAxis::jumpTo(float position) {
    if (!std::isfinite(position)) return;
    _position = clamp(position);
    _mode = Mode::REST;
    _speed = 0;
}

void ScrollAxis::animateTo(float position, float seconds) {
    if (!std::isfinite(position)) return;
    // Written as a negation so that NaN also jumps at once, which keeps advance from dividing by a
    // zero duration.
    if (!(seconds > 0)) {
        jumpTo(position);
        return;
    }
    _from = _position;
    _to = clamp(position);
    _duration = seconds;
    _elapsed = 0;
    _mode = Mode::ANIMATION;
    _speed = 0;
}

void ScrollAxis::stop() {
    _mode = Mode::REST;
    _speed = 0;
    _position = clamp(_position);
}

bool ScrollAxis::advance(double seconds) {
    if (_dragging || _mode == Mode::REST || !(seconds > 0)) return false;
    const float before = _position;
    const float frames = static_cast<float>(seconds * 60.0);
    switch (_mode) {
        case Mode::ANIMATION: {
            _elapsed = std::min(_duration, _elapsed + seconds);
            // Capping the elapsed time keeps t at 1 or below. Half the time, t = 0.5, already
            // covers 1 - 0.125 = 0.875 of the way.
            const double t = _elapsed / _duration;
            const double eased = 1 - std::pow(1 - t, 3);  // cubic ease-out
            _position = static_cast<float>(_from + (_to - _from) * eased);
            if (_elapsed >= _duration) {
                _position = _to;
                _mode = Mode::REST;
            }
            break;
        }
        case Mode::MOMENTUM:
            _position += _speed * static_cast<float>(seconds);
            // The power makes the loss depend on time and not on the number of steps: 0.1 s is 6
            // frames and keeps 0.95^6, about 0.74.
            _speed *= std::pow(kFriction, frames);
            if (overshoot() != 0) {
                // Past an edge the flick dies quickly, then springs back.
                _speed *= std::pow(0.5f, frames);
                if (std::fabs(_speed) < 60.0f) _mode = Mode::BOUNCE;
            } else if (std::fabs(_speed) < kRestSpeed) {
                _mode = Mode::REST;
            }
            break;
        case Mode::BOUNCE: {
            const float edge = clamp(_position);
            const float off = (_position - edge) * std::pow(kSpringBack, frames);
            // A distance of 10 shrinks to 8, then 6.4, and would never reach 0 by itself, so under
            // half a point it snaps to the edge.
            _position = std::fabs(off) < 0.5f ? edge : edge + off;
            if (_position == edge) _mode = Mode::REST;
            break;
        }
        case Mode::REST:
            break;
    }
    return _position != before;
}

}  // namespace zt
