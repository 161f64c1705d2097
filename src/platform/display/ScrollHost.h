#pragma once
// A container that scrolls its content (a scroll list). Scripted runs use it
// to bring a target that is scrolled out of view into view before tapping it.
namespace zt {

class DisplayObject;

class ScrollHost {
public:
    virtual ~ScrollHost() = default;
    // Scrolls at once (no animation) so that `descendant`, which lies
    // somewhere inside this container, is as fully in view as it can be.
    virtual void scrollIntoView(DisplayObject& descendant) = 0;
};

}  // namespace zt
