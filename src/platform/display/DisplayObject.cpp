/*
 * Keeps an object's transform and look, converts between coordinate spaces and sends events up the
 * tree. Setters drop unchanged values, store the rest and report through setRequiresRedraw, which
 * counts the change and marks the caches of flattened ancestors stale; those that move the object
 * also mark its matrix for a rebuild at the next read. Space conversions chain these matrices
 * along the parent links. Disposal cuts listeners and juggler entries but leaves the object where
 * it is in the tree.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <numbers>
#include <unordered_set>

#include "platform/anim/Juggler.h"
#include "platform/display/DisplayChanges.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/ReleaseQueue.h"
#include "platform/display/Stage.h"
#include "platform/util/Log.h"

namespace zt {
namespace {
// Drops values that would poison the transform (NaN, infinity): keeps the old one.
bool acceptable(float v, const char* where) {
    if (std::isfinite(v)) return true;
    ZT_TRACE(where, "ignored a value that is not a finite number");
    return false;
}
}  // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // Its tweens and delayed calls hold it weakly and die by themselves.
    listenerOwners::release(ownerKey(), this);
}

// The matrix is only marked here, so setting x, y and scale in a row costs one rebuild.
void DisplayObject::transformChanged() {
    _matrixDirty = true;
    setRequiresRedraw();
}

void DisplayObject::setX(float v) {
    // NaN equals nothing, itself included, so it passes the first test and is stopped by the
    // second.
    if (v == _x || !acceptable(v, "DisplayObject.setX")) return;
    _x = v;
    transformChanged();
}
void DisplayObject::setY(float v) {
    if (v == _y || !acceptable(v, "DisplayObject.setY")) return;
    _y = v;
    transformChanged();
}
void DisplayObject::setPosition(float x, float y) {
    setX(x);
    setY(y);
}
void DisplayObject::setPivotX(float v) {
    if (v == _pivotX || !acceptable(v, "DisplayObject.setPivotX")) return;
    _pivotX = v;
    transformChanged();
}
void DisplayObject::setPivotY(float v) {
    if (v == _pivotY || !acceptable(v, "DisplayObject.setPivotY")) return;
    _pivotY = v;
    transformChanged();
}
void DisplayObject::setPivot(float x, float y) {
    setPivotX(x);
    setPivotY(y);
}
void DisplayObject::setScaleX(float v) {
    if (v == _scaleX || !acceptable(v, "DisplayObject.setScaleX")) return;
    _scaleX = v;
    transformChanged();
}
void DisplayObject::setScaleY(float v) {
    if (v == _scaleY || !acceptable(v, "DisplayObject.setScaleY")) return;
    _scaleY = v;
    transformChanged();
}
void DisplayObject::setScale(float v) {
    setScaleX(v);
    setScaleY(v);
}
void DisplayObject::setRotation(float radians) {
    if (!acceptable(radians, "DisplayObject.setRotation")) return;
    // Kept within [-pi, pi] so that endless spinning keeps its precision.
    constexpr float twoPi = 2 * std::numbers::pi_v<float>;
    // Subtracts the nearest whole number of turns: 3.5 becomes 3.5 - 6.283 = -2.783, the same
    // direction. The comparison comes after this, so adding a full turn normally counts as no
    // change, apart from rounding.
    float r = std::remainder(radians, twoPi);
    if (r == _rotation) return;
    _rotation = r;
    transformChanged();
}
void DisplayObject::setAlpha(float v) {
    if (!acceptable(v, "DisplayObject.setAlpha")) return;
    // Clamped before the comparison, so asking an opaque object for 1.5 causes no redraw.
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (v == _alpha) return;
    _alpha = v;
    setRequiresRedraw();
}
void DisplayObject::setVisible(bool v) {
    if (v == _visible) return;
    _visible = v;
    setRequiresRedraw();
}
void DisplayObject::setColor(std::uint32_t rgb) {
    // Only the low 24 bits count: 0xFF00FF00 and 0x00FF00 are the same tint.
    rgb &= 0xFFFFFF;
    if (rgb == _color) return;
    _color = rgb;
    setRequiresRedraw();
}
void DisplayObject::setBlendMode(BlendMode m) {
    if (m == _blendMode) return;
    _blendMode = m;
    setRequiresRedraw();
}

float DisplayObject::width() const { return getBounds(_parent).width; }
float DisplayObject::height() const { return getBounds(_parent).height; }

// Measures at unit scale and scales to the asked size. The sign of the
// scale is kept, so a mirrored object stays mirrored when it is resized.
void DisplayObject::setWidth(float w) {
    if (!acceptable(w, "DisplayObject.setWidth")) return;
    float sign = _scaleX < 0 ? -1.f : 1.f;
    // The measured width includes the current scale, so that is first reset to 1 or -1. A mirrored
    // object 40 wide at unit scale, asked for 100, ends at -1 * 100 / 40 = -2.5.
    setScaleX(sign);
    float actual = width();
    // An object without width can't be stretched to a size; it stays at unit scale and the
    // division by zero is avoided.
    if (actual != 0) setScaleX(sign * w / actual);
}
void DisplayObject::setHeight(float h) {
    if (!acceptable(h, "DisplayObject.setHeight")) return;
    float sign = _scaleY < 0 ? -1.f : 1.f;
    setScaleY(sign);
    float actual = height();
    if (actual != 0) setScaleY(sign * h / actual);
}

const DisplayObject* DisplayObject::base() const {
    const DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

Stage* DisplayObject::stage() const {
    // const_cast: the stage is the tree's root; asking for it does not change it.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(base()));
}

// Looks one link ahead, so it stops at the object directly under the stage. The stage itself,
// having no parent, yields nullptr.
DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->_parent) {
        if (dynamic_cast<const Stage*>(o->_parent)) return const_cast<DisplayObject*>(o);
        o = o->_parent;
    }
    return nullptr;
}

bool DisplayObject::isDescendantOf(const DisplayObject* other) const {
    for (const DisplayObject* o = this; o; o = o->_parent)
        if (o == other) return true;
    return false;
}

void DisplayObject::updateMatrix() const {
    float cs = 1, sn = 0;
    if (_rotation != 0) {
        cs = std::cos(_rotation);
        sn = std::sin(_rotation);
    }
    // A point is moved by the pivot, scaled, rotated and then placed, so the pivot always lands on
    // (x, y). With x = 100, pivotX = 10, scale 2 and no rotation, tx = 100 - 10 * 2 = 80, and
    // local 10 maps to 10 * 2 + 80 = 100.
    _matrix.a = _scaleX * cs;
    _matrix.b = _scaleX * sn;
    _matrix.c = -_scaleY * sn;
    _matrix.d = _scaleY * cs;
    _matrix.tx = _x - _pivotX * _matrix.a - _pivotY * _matrix.c;
    _matrix.ty = _y - _pivotX * _matrix.b - _pivotY * _matrix.d;
    _matrixDirty = false;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return Matrix::identity();
    // The usual request, answered from the cached matrix without searching for an ancestor.
    if (targetSpace == _parent && targetSpace) return transformationMatrix();
    // This -> the common ancestor (or the topmost one for global space).
    const DisplayObject* common = nullptr;
    // Finds the nearest ancestor the two share, which may be either of them. Objects in separate
    // trees share none: common stays null, both walks run to the top, and the two topmost objects
    // are treated as standing in the same global space.
    if (targetSpace) {
        for (const DisplayObject* o = this; o && !common; o = o->_parent)
            if (targetSpace->isDescendantOf(o)) common = o;
    }
    Matrix up;
    for (const DisplayObject* o = this; o != common; o = o->_parent) up.concat(o->transformationMatrix());
    if (!targetSpace) return up;
    // targetSpace -> common, inverted.
    Matrix down;
    for (const DisplayObject* o = targetSpace; o != common; o = o->_parent) down.concat(o->transformationMatrix());
    // For an object at x = 10 in a parent at 100, and a target at 30 beside that parent, up moves
    // by 110 and down by 30, so the result moves by 110 - 30 = 80.
    return up.concat(down.invert());
}

Rect DisplayObject::bounds() const { return getBounds(_parent); }

DisplayObject* DisplayObject::hitTest(Point local) {
    // The test uses the bounding box in the object's own space; subclasses override it where a box
    // is not enough.
    if (!_visible || !_touchable) return nullptr;
    return getBounds(this).contains(local) ? this : nullptr;
}

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).transformPoint(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).invert().transformPoint(global);
}

void DisplayObject::removeFromParent(bool dispose) {
    if (_parent)
        _parent->removeChild(this, dispose);
    else if (dispose)
        this->dispose();
}

void DisplayObject::dispose() {
    removeEventListeners();
    releaseBindings();
}

namespace {
void collectTree(DisplayObject* o, std::unordered_set<const DisplayObject*>& out) {
    out.insert(o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o))
        for (auto& child : c->children()) collectTree(child.get(), out);
}
}  // namespace

// The whole subtree is gathered first, so the jugglers are searched once with a set and not once
// per object. The set holds bare addresses and is used at once, while the tree still owns the
// objects.
void DisplayObject::releaseBindings(bool withDescendants) {
    std::unordered_set<const DisplayObject*> objects;
    if (withDescendants)
        collectTree(this, objects);
    else
        objects.insert(this);
    Juggler::removeTargetsEverywhere(objects);
    for (const DisplayObject* o : objects) listenerOwners::release(o->ownerKey(), o);
}

void DisplayObject::setRequiresRedraw() {
    DisplayChanges::note();
    // The walk goes on past the first flattened ancestor, because an outer cache contains the
    // picture of the inner one. The object's own cache is not touched here; containers invalidate
    // it themselves when their children or clip change.
    for (DisplayObjectContainer* p = _parent; p; p = p->_parent)
        if (p->_flattened) p->invalidateCache();
}

void DisplayObject::dispatchEvent(Event& event) {
    ReleaseQueue::Scope scope;
    event.target = this;
    // Every object on the way stays alive until the dispatch ends, even when
    // a listener removes it from the tree.
    if (!event.bubbles) {
        const auto self = weak_from_this().lock();
        event.currentTarget = this;
        invokeListeners(event);
        return;
    }
    // The route is fixed before the first listener runs, so moving an object meanwhile does not
    // change who receives the event. An object not owned by a shared_ptr is still in the chain but
    // can't be kept alive here, so its owner must outlast the dispatch.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    std::vector<DisplayObject*> chain;
    for (DisplayObject* o = this; o; o = o->_parent) {
        chain.push_back(o);
        if (auto s = o->weak_from_this().lock()) keep.push_back(std::move(s));
    }
    for (DisplayObject* o : chain) {
        event.currentTarget = o;
        o->invokeListeners(event);
        // Checked between objects, after the current one has had its turn.
        if (event.stopsPropagation()) break;
    }
}

}  // namespace zt
