#pragma once
// A scrolling view onto a larger content: vertical, horizontal or both.
// Items go into its content (`addItem`); its view is `viewWidth` x
// `viewHeight` at its origin, and the content is clipped to it (drawing and
// touches: an item outside the view is never hit).
//
// Touch: a finger that moves more than `dragThreshold` points along an axis
// that can scroll turns into a drag; the press of the item it began on is
// then cancelled: the item and its ancestors up to the container get a
// MOVED touch far outside themselves, which every pressable widget takes as
// "moved too far off: drop the press", so its release sends nothing. The
// rest of that touch belongs to the container. Should the item the touch
// began on leave the container while the finger is down (a row freed as it
// scrolls away), its later touch events cannot reach the container: the
// drag then ends there as if the finger had let go. Letting go carries the content on (momentum); past an edge it
// stretches and springs back. A tap that never moved far reaches the item as
// usual. A finger landing on a moving list stops it and drags it.
//
// Notices (events on this object, not bubbling):
//   SCROLL          the scroll position changed
//   SCROLL_START    a movement begins (a drag, or an animated scroll)
//   SCROLL_COMPLETE the movement has come to rest (always after a start)
// A scroll "at once" changes the position (SCROLL) without start and rest.
//
// It moves on enter-frame events, by one 1/60 s frame each. Set touchable
// false to make it (and its items) take no touches.
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ScrollAxis.h"
#include "platform/display/ScrollHost.h"
#include "platform/display/Sprite.h"

namespace zt {

class TouchEvent;

class ScrollContainer : public Sprite, public ScrollHost {
public:
    static constexpr const char* SCROLL = "scroll";
    static constexpr const char* SCROLL_START = "scrollStart";
    static constexpr const char* SCROLL_COMPLETE = "scrollComplete";

    // Which axes may scroll. AUTO scrolls an axis only when the content is
    // larger than the view along it.
    enum class Policy { AUTO, ON, OFF };

    ScrollContainer(float viewWidth, float viewHeight);
    ~ScrollContainer() override;

    float viewWidth() const { return _viewWidth; }
    float viewHeight() const { return _viewHeight; }
    void setViewSize(float width, float height);

    // The content: items are placed in its coordinates, from (0, 0).
    Sprite& content() { return *_content; }
    DisplayObject* addItem(std::shared_ptr<DisplayObject> item);
    void removeItem(DisplayObject* item, bool dispose = false);

    void setHorizontalPolicy(Policy p) { _hPolicy = p; }
    void setVerticalPolicy(Policy p) { _vPolicy = p; }

    float horizontalScrollPosition() const { return _h.position(); }
    float verticalScrollPosition() const { return _v.position(); }
    float minHorizontalScrollPosition() const;
    float maxHorizontalScrollPosition() const;
    float minVerticalScrollPosition() const;
    float maxVerticalScrollPosition() const;

    // Scrolls there (clamped to the range): at once for duration 0, else
    // animated over `duration` seconds (start, scroll notices, rest). A
    // scroll to where it already is does nothing.
    void scrollToPosition(float horizontal, float vertical, float duration = 0);
    // Stops a movement where it is (a resting notice follows when one ran).
    void stopScrolling();
    bool isScrolling() const { return _scrolling; }

    float dragThreshold() const { return _dragThreshold; }
    void setDragThreshold(float points) { _dragThreshold = points; }

    // ScrollHost: scrolls at once so that `descendant` is as far in view as
    // it can be (the least movement that does it).
    void scrollIntoView(DisplayObject& descendant) override;

    // The view, whatever the content's size.
    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;

private:
    struct Sample {
        double ms;
        float x, y;
    };
    void onTouch(TouchEvent& e);
    void onFrame();
    void updateRanges();
    void applyPosition();
    void beginMovement();
    void endMovementIfResting();
    void cancelPress(DisplayObject* target, int touchId);
    void releaseTouch();
    bool canScrollH() const;
    bool canScrollV() const;
    float speedFromSamples(bool horizontal) const;

    float _viewWidth, _viewHeight;
    std::shared_ptr<Sprite> _content;
    ScrollAxis _h, _v;
    Policy _hPolicy = Policy::AUTO, _vPolicy = Policy::AUTO;
    float _dragThreshold = 8;

    // The touch being followed.
    int _touchId = -1;
    std::weak_ptr<DisplayObject> _touchTarget;  // what the touch began on
    bool _dragging = false;     // the touch has become a drag
    float _startX = 0, _startY = 0, _lastX = 0, _lastY = 0;  // in this object's space
    std::vector<Sample> _samples;

    bool _scrolling = false;    // between a start and a rest notice
    float _notifiedH = 0, _notifiedV = 0;
};

}  // namespace zt
