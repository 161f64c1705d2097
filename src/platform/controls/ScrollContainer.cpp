/*
 * Shows a clipped view onto a content sprite and scrolls it by touch, by call and by frame. Two
 * ScrollAxis objects hold the positions; applyPosition is what moves the content to them and sends
 * SCROLL. onTouch follows a single finger and feeds the axes, and onFrame runs momentum, bounces
 * and animations afterwards. A movement is framed by SCROLL_START and SCROLL_COMPLETE, with
 * _scrolling remembering that the second is still owed.
 */
#include "platform/controls/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Clock.h"
#include "platform/display/TouchEvent.h"

namespace zt {
namespace {

// Drag samples older than this do not count towards the flick speed.
constexpr double kSampleWindowMs = 100;

}  // namespace

ScrollContainer::ScrollContainer(float viewWidth, float viewHeight)
    : _viewWidth(std::max(0.0f, viewWidth)), _viewHeight(std::max(0.0f, viewHeight)),
      _content(std::make_shared<Sprite>()) {
    addChild(_content);
    setClipRect(Rect{0, 0, _viewWidth, _viewHeight});
    addEventListener(Event::TOUCH, [this](Event& e) {
        if (auto* t = dynamic_cast<TouchEvent*>(&e)) onTouch(*t);
    }, this);
    addEventListener(Event::ENTER_FRAME, [this](Event&) { onFrame(); }, this);
}

ScrollContainer::~ScrollContainer() = default;

void ScrollContainer::setViewSize(float width, float height) {
    _viewWidth = std::max(0.0f, width);
    _viewHeight = std::max(0.0f, height);
    setClipRect(Rect{0, 0, _viewWidth, _viewHeight});
    // Ranges come first: a larger view lowers the maximum, setRange pulls a resting position in,
    // and only then is the content placed.
    updateRanges();
    applyPosition();
}

DisplayObject* ScrollContainer::addItem(std::shared_ptr<DisplayObject> item) {
    DisplayObject* added = _content->addChild(std::move(item));
    updateRanges();
    return added;
}

void ScrollContainer::removeItem(DisplayObject* item, bool dispose) {
    _content->removeChild(item, dispose);
    updateRanges();
    applyPosition();
}

float ScrollContainer::minHorizontalScrollPosition() const { return 0; }
float ScrollContainer::minVerticalScrollPosition() const { return 0; }

float ScrollContainer::maxHorizontalScrollPosition() const {
    // A range of 0 to 0 holds an axis that is OFF, or has nothing to show, at the start.
    if (_hPolicy == Policy::OFF || _content->numChildren() == 0) return 0;
    // Measured in the content's own space, so the current scroll offset does not count. Content
    // reaching to 500 in a view of 300 gives a maximum of 200.
    const Rect b = _content->getBounds(_content.get());
    return std::max(0.0f, b.right() - _viewWidth);
}

float ScrollContainer::maxVerticalScrollPosition() const {
    if (_vPolicy == Policy::OFF || _content->numChildren() == 0) return 0;
    const Rect b = _content->getBounds(_content.get());
    return std::max(0.0f, b.bottom() - _viewHeight);
}

// ON lets the axis be dragged even when the content fits, and it then only stretches and springs
// back. AUTO needs something to scroll to.
bool ScrollContainer::canScrollH() const {
    return _hPolicy == Policy::ON || (_hPolicy == Policy::AUTO && maxHorizontalScrollPosition() > 0);
}

bool ScrollContainer::canScrollV() const {
    return _vPolicy == Policy::ON || (_vPolicy == Policy::AUTO && maxVerticalScrollPosition() > 0);
}

void ScrollContainer::updateRanges() {
    _h.setRange(0, maxHorizontalScrollPosition());
    _v.setRange(0, maxVerticalScrollPosition());
}

void ScrollContainer::applyPosition() {
    const float h = _h.position(), v = _v.position();
    _content->setPosition(-h, -v);
    if (h != _notifiedH || v != _notifiedV) {
        // Stored before the event goes out, so a listener that calls back in here at the same
        // position does not cause another SCROLL.
        _notifiedH = h;
        _notifiedV = v;
        dispatchEventWith(SCROLL);
    }
}

void ScrollContainer::beginMovement() {
    if (_scrolling) return;
    _scrolling = true;
    dispatchEventWith(SCROLL_START);
}

// Called wherever a movement may have ended; it waits for the finger and for both axes, so
// SCROLL_COMPLETE comes once for each SCROLL_START.
void ScrollContainer::endMovementIfResting() {
    if (!_scrolling || _dragging || _h.moving() || _v.moving()) return;
    _scrolling = false;
    dispatchEventWith(SCROLL_COMPLETE);
}

void ScrollContainer::scrollToPosition(float horizontal, float vertical, float duration) {
    // A coordinate that is not finite means leaving that axis where it is.
    if (!std::isfinite(horizontal)) horizontal = _h.position();
    if (!std::isfinite(vertical)) vertical = _v.position();
    // Items may have changed size since the last update, so the target is clamped to fresh ranges.
    updateRanges();
    horizontal = std::clamp(horizontal, _h.minimum(), _h.maximum());
    vertical = std::clamp(vertical, _v.minimum(), _v.maximum());
    const bool there = horizontal == _h.position() && vertical == _v.position();
    // Being at the target is not enough while an axis still moves, as it would carry on past it.
    if (there && !_h.moving() && !_v.moving()) return;
    if (!(duration > 0)) {
        _h.jumpTo(horizontal);
        _v.jumpTo(vertical);
        applyPosition();
        // A jump sends no SCROLL_START; this only completes a movement that was already under way.
        endMovementIfResting();
        return;
    }
    beginMovement();
    _h.animateTo(horizontal, duration);
    _v.animateTo(vertical, duration);
}

void ScrollContainer::stopScrolling() {
    _h.stop();
    _v.stop();
    applyPosition();
    endMovementIfResting();
}

void ScrollContainer::scrollIntoView(DisplayObject& descendant) {
    if (&descendant == this || !_content->contains(&descendant)) return;
    const Rect r = descendant.getBounds(_content.get());
    // Scrolls as little as needed. With the view of 100 at 50, an item from 130 to 170 ends past
    // 150, so the position becomes 170 - 100 = 70. An item that starts earlier, or is larger than
    // the view, is aligned by its start.
    auto fit = [](float pos, float start, float size, float view) {
        if (size >= view || start < pos) return start;
        if (start + size > pos + view) return start + size - view;
        return pos;
    };
    scrollToPosition(fit(_h.position(), r.x, r.width, _viewWidth), fit(_v.position(), r.y, r.height, _viewHeight), 0);
}

// The view's rectangle, so content scrolled out of sight does not enlarge the parent's bounds.
Rect ScrollContainer::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect(Rect{0, 0, _viewWidth, _viewHeight});
}

DisplayObject* ScrollContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Items outside the view are clipped away and must not take touches either.
    if (!Rect{0, 0, _viewWidth, _viewHeight}.contains(local)) return nullptr;
    DisplayObject* hit = Sprite::hitTest(local);
    return hit ? hit : this;  // the gaps between items scroll too
}

float ScrollContainer::speedFromSamples(bool horizontal) const {
    if (_samples.size() < 2) return 0;
    const Sample& last = _samples.back();
    const Sample* first = &_samples.front();
    // Samples run from oldest to newest, so the first one inside the window gives the longest
    // usable stretch. If the finger rested longer than the window before letting go, only the last
    // sample qualifies, dt is 0 and there is no flick.
    for (const Sample& s : _samples)
        if (last.ms - s.ms <= kSampleWindowMs) {
            first = &s;
            break;
        }
    const double dt = (last.ms - first->ms) / 1000.0;
    if (dt <= 0) return 0;
    // A finger going from y = 300 to 240 in 50 ms gives d = -60 and a speed of +1200, towards the
    // maximum.
    const float d = horizontal ? last.x - first->x : last.y - first->y;
    return static_cast<float>(-d / dt);  // the content moves against the finger
}

// Tells the target and its parents below this container that their press is off, so dragging does
// not end in a tap. The container is left out because onTouch would take a CANCELLED for the
// tracked id as the end of its own touch.
void ScrollContainer::cancelPress(DisplayObject* target, int touchId) {
    if (!target || target == this) return;
    // Shared pointers are collected before the first dispatch, since a listener may remove or
    // release objects along the way.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o = target; o && o != this; o = o->parent())
        if (auto p = o->sharedFromThis()) chain.push_back(std::move(p));
    Touch t;
    t.id = touchId;
    t.phase = TouchPhase::CANCELLED;
    t.target = target;
    Point g = target->localToGlobal(Point{0, 0});
    t.globalX = t.previousGlobalX = g.x;
    t.globalY = t.previousGlobalY = g.y;
    for (auto& o : chain) {
        TouchEvent cancel({t}, false);
        o->dispatchEvent(cancel);
    }
}

void ScrollContainer::onTouch(TouchEvent& e) {
    const double now = clocks().appMs();
    // A _touchId of -1 means no finger is followed. Once one is, further fingers are ignored until
    // it is let go.
    if (_touchId < 0) {
        const Touch* began = e.getTouch(this, TouchPhase::BEGAN);
        if (!began) return;
        updateRanges();
        _touchId = began->id;
        // Held weakly so that onFrame can notice when the target has gone.
        _touchTarget = began->target ? began->target->weak_from_this() : std::weak_ptr<DisplayObject>{};
        const Point p = began->getLocation(this);
        _startX = _lastX = p.x;
        _startY = _lastY = p.y;
        _samples.assign(1, Sample{now, p.x, p.y});
        _dragging = false;
        if (_h.moving() || _v.moving()) {
            // A finger on a moving list stops it and holds it: no tap.
            _dragging = true;
            _h.beginDrag();
            _v.beginDrag();
            cancelPress(began->target, began->id);
            e.stopPropagation();
        }
        return;
    }

    const Touch* t = nullptr;
    for (const Touch& candidate : e.touches)
        if (candidate.id == _touchId) t = &candidate;
    if (!t) return;
    if (t->phase == TouchPhase::CANCELLED) {
        releaseTouch();
        return;
    }
    const Point p = t->getLocation(this);

    if (t->phase == TouchPhase::MOVED && !_dragging) {
        // An axis that cannot scroll never starts a drag, which leaves that direction to the items
        // or to an outer container.
        const bool farH = canScrollH() && std::fabs(p.x - _startX) > _dragThreshold;
        const bool farV = canScrollV() && std::fabs(p.y - _startY) > _dragThreshold;
        if (farH || farV) {
            _dragging = true;
            // The items lose their press before listeners hear of SCROLL_START.
            cancelPress(t->target, t->id);
            beginMovement();
            _h.beginDrag();
            _v.beginDrag();
        }
    }
    if (_dragging && (t->phase == TouchPhase::MOVED || t->phase == TouchPhase::ENDED)) {
        // _lastX and _lastY still hold the starting point at the first drag step, so the distance
        // used up by the threshold is made good and the content stays under the finger.
        if (canScrollH()) _h.dragBy(_lastX - p.x);
        if (canScrollV()) _v.dragBy(_lastY - p.y);
        _lastX = p.x;
        _lastY = p.y;
        _samples.push_back(Sample{now, p.x, p.y});
        applyPosition();
        e.stopPropagation();
    }
    // Runs after the drag step above, so the release point already counts in the position and the
    // speed.
    if (t->phase == TouchPhase::ENDED) {
        if (_dragging) {
            _h.endDrag(canScrollH() ? speedFromSamples(true) : 0);
            _v.endDrag(canScrollV() ? speedFromSamples(false) : 0);
            _dragging = false;
        }
        _touchId = -1;
        _samples.clear();
        endMovementIfResting();
    }
}

void ScrollContainer::releaseTouch() {
    if (_dragging) {
        // Speed 0 means no flick, though an axis beyond its edge still bounces. SCROLL_COMPLETE
        // then waits for onFrame to finish the bounce.
        _h.endDrag(0);
        _v.endDrag(0);
        _dragging = false;
    }
    _touchId = -1;
    _touchTarget.reset();
    _samples.clear();
    endMovementIfResting();
}

void ScrollContainer::onFrame() {
    if (_touchId >= 0) {
        // The touch's events travel up from its target; without the target
        // inside this container they no longer arrive.
        auto target = _touchTarget.lock();
        // Without this release _touchId would stay set and no new finger could scroll.
        if (!target || (target.get() != this && !contains(target.get()))) releaseTouch();
    }
    if (_dragging) return;
    if (!_h.moving() && !_v.moving()) {
        // The content may have grown or shrunk since the last frame.
        const float h = _h.position(), v = _v.position();
        // At rest, a shrunken range moves the position in at once, and the content is placed again
        // only if that happened.
        updateRanges();
        if (h != _h.position() || v != _v.position()) applyPosition();
        return;
    }
    // The single | is deliberate: with || the vertical axis would stand still in each frame in
    // which the horizontal one moved.
    const bool moved = _h.advance(kFrameSeconds) | _v.advance(kFrameSeconds);
    if (moved) applyPosition();
    endMovementIfResting();
}

}  // namespace zt
