#pragma once
// A display object with children, drawn in order (the last on top).
// Optional clip rectangle (local space) for drawing and hit testing, and
// flattening: the subtree is cached as one picture until it changes.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace zt {

class RenderTexture;

class DisplayObjectContainer : public DisplayObject {
public:
    using Ptr = std::shared_ptr<DisplayObject>;

    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Adds on top (or at an index). A child that has a parent leaves it first.
    DisplayObject* addChild(Ptr child);
    DisplayObject* addChildAt(Ptr child, int index);
    // Removing returns the child (nullptr when it is not a child). While a
    // dispatch runs, the child is also kept in the release queue until it ends.
    Ptr removeChild(DisplayObject* child, bool dispose = false);
    Ptr removeChildAt(int index, bool dispose = false);
    // Removes the children in [begin, end] (end -1 = to the last).
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    DisplayObject* getChildAt(int index) const;  // nullptr when out of range
    Ptr getChildPtrAt(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    int numChildren() const { return static_cast<int>(_children.size()); }
    // Whether `child` is this container or lies somewhere inside it.
    bool contains(const DisplayObject* child) const;
    const std::vector<Ptr>& children() const { return _children; }

    const std::optional<Rect>& clipRect() const { return _clipRect; }
    void setClipRect(std::optional<Rect> r);

    // Caches the subtree as one picture, redrawn only when something inside
    // changes (or flatten() is called again).
    void flatten();
    void unflatten();
    bool isFlattened() const { return _flattened; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, float parentAlpha) override;
    void dispose() override;

    // Dispatches a non-bubbling event to this container and every object
    // below it (a snapshot taken first).
    void broadcastEvent(Event& event);
    void broadcastEventWith(const std::string& type, std::any data = {});

protected:
    // Draws the children (without the flattening cache).
    void renderChildren(RenderSupport& support, float alpha);
    // Every object below this one, parents before children.
    void collect(std::vector<Ptr>& out);
    // Every object below this one with a listener for `type`, in tree order
    // (the per-frame pass: cheap on trees where few objects listen).
    void collectListening(const std::string& type, std::vector<Ptr>& out) const;

private:
    friend class DisplayObject;
    void invalidateCache() { _cacheDirty = true; }
    void renderCached(RenderSupport& support, float alpha);

    std::vector<Ptr> _children;
    std::optional<Rect> _clipRect;
    bool _flattened = false;
    bool _cacheDirty = true;
    std::shared_ptr<RenderTexture> _cache;
    Rect _cacheBounds;
};

}  // namespace zt
