#pragma once
// The base of everything on screen: transform (position, pivot, scale,
// rotation), alpha, visibility, touchability, tint, blend mode, a name and a
// label text (what a script's tap-text matches), bounds and hit testing.
//
// Ownership: a container owns its children through std::shared_ptr; the
// parent link is a plain pointer. Objects are always made with
// std::make_shared so that events and the release queue can keep them alive.
//
// What an object sets up outside itself dies with it: the juggler's tweens
// and delayed calls tied to it, and the listeners it registered on other
// dispatchers and signals on its own behalf (listenTo, or an owner of
// `this`). The platform drops them when the object is released (dispose,
// destruction) and when a screen or widget leaves the stage for good (its
// purge), so no call reaches an object that is gone or done.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/BlendMode.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Geometry.h"
#include "platform/util/Signal.h"

namespace zt {

class DisplayObjectContainer;
class Renderer;
using RenderSupport = Renderer;
class Stage;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    float x() const { return _x; }
    float y() const { return _y; }
    float pivotX() const { return _pivotX; }
    float pivotY() const { return _pivotY; }
    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    float rotation() const { return _rotation; }  // radians, kept within [-pi, pi]
    float alpha() const { return _alpha; }
    bool visible() const { return _visible; }
    bool touchable() const { return _touchable; }
    std::uint32_t color() const { return _color; }  // tint 0xRRGGBB, white = none
    BlendMode blendMode() const { return _blendMode; }
    const std::string& name() const { return _name; }
    const std::string& label() const { return _label; }

    void setX(float v);
    void setY(float v);
    void setPosition(float x, float y);
    void setPivotX(float v);
    void setPivotY(float v);
    void setPivot(float x, float y);
    void setScaleX(float v);
    void setScaleY(float v);
    void setScale(float v);  // both axes
    void setRotation(float radians);
    void setAlpha(float v);  // clamped to [0, 1]
    void setVisible(bool v);
    void setTouchable(bool v) { _touchable = v; }
    virtual void setColor(std::uint32_t rgb);
    void setBlendMode(BlendMode m);
    void setName(std::string n) { _name = std::move(n); }
    void setLabel(std::string l) { _label = std::move(l); }

    // Size of the bounds in the parent's space; setting them changes the scale.
    float width() const;
    float height() const;
    void setWidth(float w);
    void setHeight(float h);

    DisplayObjectContainer* parent() const { return _parent; }
    // The stage this object is on, or nullptr.
    Stage* stage() const;
    // The topmost object below the stage (the game's root), or nullptr when
    // not on a stage.
    DisplayObject* root() const;
    // The topmost ancestor (this object when it has no parent).
    const DisplayObject* base() const;
    bool isOnStage() const { return stage() != nullptr; }
    // Whether `other` is this object or one of its ancestors.
    bool isDescendantOf(const DisplayObject* other) const;

    // Local -> parent space.
    const Matrix& transformationMatrix() const {
        if (_matrixDirty) updateMatrix();
        return _matrix;
    }
    // Local -> targetSpace (stage/global space for nullptr).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // Bounds in targetSpace (global for nullptr).
    virtual Rect getBounds(const DisplayObject* targetSpace) const = 0;
    Rect bounds() const;  // in the parent's space
    // The object hit at a point in local space, or nullptr. Invisible and
    // untouchable objects are never hit.
    virtual DisplayObject* hitTest(Point local);

    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // Removes this object from its parent. The removal is deferred to the
    // release queue while a dispatch runs, so `this` stays valid until then.
    void removeFromParent(bool dispose = false);

    virtual void render(RenderSupport& support, float parentAlpha) = 0;
    // Releases listeners (and, in subclasses, children and resources).
    virtual void dispose();

    // Listens to `other` on this object's behalf: the listener goes when this
    // object is released or leaves the stage for good.
    ListenerId listenTo(EventDispatcher& other, const std::string& type, Listener fn) {
        return other.addEventListener(type, std::move(fn), ownerKey());
    }
    template <typename... Args, typename Fn>
    SlotId listenTo(Signal<Args...>& signal, Fn&& fn) {
        return signal.connect(std::forward<Fn>(fn), ownerKey());
    }
    // The owner value this object's listeners on others carry.
    const void* ownerKey() const { return static_cast<const void*>(this); }

    // Drops the juggler entries tied to this object and the listeners it
    // registered on others (its listeners on itself stay). With
    // `withDescendants`, the same for everything below it.
    void releaseBindings(bool withDescendants = false);

    // Tells cached (flattened) ancestors that this object looks different now.
    // Subclasses call it when their content changes (text, texture, colours).
    void setRequiresRedraw();

    // A DisplayObjectContainer (cheaper than a dynamic_cast on tree walks).
    bool isContainer() const { return _isContainer; }

    std::shared_ptr<DisplayObject> sharedFromThis() { return weak_from_this().lock(); }

    // Dispatch with bubbling through the ancestors when the event bubbles.
    void dispatchEvent(Event& event) override;

protected:
    // Whether drawing would show anything (visible, some alpha, some scale).
    bool hasVisibleArea() const { return _visible && _alpha > 0 && _scaleX != 0 && _scaleY != 0; }

private:
    friend class DisplayObjectContainer;
    void setParent(DisplayObjectContainer* p) { _parent = p; }
    void transformChanged();
    void updateMatrix() const;

    float _x = 0, _y = 0, _pivotX = 0, _pivotY = 0;
    float _scaleX = 1, _scaleY = 1, _rotation = 0;
    float _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    std::uint32_t _color = 0xFFFFFF;
    BlendMode _blendMode = BlendMode::AUTO;
    std::string _name;
    std::string _label;
    DisplayObjectContainer* _parent = nullptr;
    mutable Matrix _matrix;
    mutable bool _matrixDirty = false;
    bool _isContainer = false;
};

}  // namespace zt
