/*
 * Keeps an ordered list of children and does the work that runs through it: attaching and
 * detaching with their events, bounds, hit testing, drawing and broadcasts. List order is drawing
 * order, so the last child lies on top and is the first asked for a hit. Changes to the list, its
 * order or the clip ask for a redraw and, on a flattened container, invalidate its cached picture,
 * which the next render rebuilds. Listeners run in the middle of adding and removing and may
 * change the tree, so the code checks parents and positions again after dispatching and walks
 * snapshots that hold their objects by shared pointer.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/ReleaseQueue.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/util/Log.h"

namespace zt {

// collectSubtree and collectListening rely on this flag for their static_cast, so it must be true
// for containers alone.
DisplayObjectContainer::DisplayObjectContainer() { _isContainer = true; }

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may outlive us (someone else holds them): cut their link.
    for (auto& c : _children)
        if (c->parent() == this) c->setParent(nullptr);
}

namespace {
// ADDED_TO_STAGE / REMOVED_FROM_STAGE to an object and everything below it
// (parents before children), on a snapshot of the subtree.
void collectSubtree(const std::shared_ptr<DisplayObject>& o, std::vector<std::shared_ptr<DisplayObject>>& out) {
    // The parent goes in before its children, and the copied pointers keep the objects alive even
    // if a listener drops them during the walk.
    out.push_back(o);
    if (o->isContainer())
        for (auto& child : static_cast<DisplayObjectContainer*>(o.get())->children()) collectSubtree(child, out);
}

// `needsStage` is true when adding, where an object taken off again must not hear that it arrived.
// Removal passes false, so the whole snapshot is told even if a listener has already detached part
// of it.
void broadcastStageEvent(const std::shared_ptr<DisplayObject>& child, const char* type, bool needsStage) {
    std::vector<std::shared_ptr<DisplayObject>> all;
    collectSubtree(child, all);
    for (auto& o : all) {
        // A listener may have taken an object off the stage meanwhile.
        if (needsStage && !o->isOnStage()) continue;
        Event e(type, false);
        o->dispatchEvent(e);
    }
}
}  // namespace

DisplayObject* DisplayObjectContainer::addChild(Ptr child) { return addChildAt(std::move(child), numChildren()); }

DisplayObject* DisplayObjectContainer::addChildAt(Ptr child, int index) {
    if (!child) {
        ZT_TRACE("DisplayObjectContainer.addChildAt", "ignored a missing child");
        return nullptr;
    }
    // isDescendantOf also counts the object itself. A cycle in the tree would make the recursive
    // walks here endless.
    if (isDescendantOf(child.get())) {
        ZT_TRACE("DisplayObjectContainer.addChildAt", "ignored adding an object to itself or its own descendant");
        return nullptr;
    }
    if (index < 0 || index > numChildren()) {
        ZT_TRACE("DisplayObjectContainer.addChildAt", "index ", index, " out of range 0..", numChildren(), "; clamped");
        index = std::clamp(index, 0, numChildren());
    }
    // A child that is already here is only reordered, without ADDED or stage events. With three
    // children, addChild of the first passes index 3, which becomes 2, and the child ends up on
    // top.
    if (child->parent() == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child.get();
    }
    // The old parent dispatches its removal events here, and their listeners may shorten this
    // list, hence the second limit on the index before the insert.
    if (child->parent()) child->parent()->removeChild(child.get(), false);
    index = std::min(index, numChildren());
    _children.insert(_children.begin() + index, child);
    child->setParent(this);
    if (_flattened) invalidateCache();
    setRequiresRedraw();
    child->dispatchEventWith(Event::ADDED, true);
    // An ADDED listener may have moved the child elsewhere, in which case the stage event is not
    // sent from here.
    if (child->parent() == this && isOnStage()) broadcastStageEvent(child, Event::ADDED_TO_STAGE, true);
    return child.get();
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i, dispose);
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) {
        ZT_TRACE("DisplayObjectContainer.removeChildAt", "index ", index, " out of range");
        return nullptr;
    }
    // This copy keeps the child alive once the list lets go of it. The events go out before the
    // erase, while the parent link still stands, so REMOVED can bubble and listeners can still
    // reach the stage.
    Ptr child = _children[index];
    child->dispatchEventWith(Event::REMOVED, true);
    if (child->parent() == this && isOnStage()) broadcastStageEvent(child, Event::REMOVED_FROM_STAGE, false);
    // The listeners may have moved it already.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) {
        _children.erase(it);
        if (child->parent() == this) child->setParent(nullptr);
        if (_flattened) invalidateCache();
        setRequiresRedraw();
    }
    if (dispose) child->dispose();
    // Inside a dispatch the object may be the one whose handler runs: keep it
    // until the dispatch is over.
    if (ReleaseQueue::dispatching()) ReleaseQueue::releaseLater(child);
    return child;
}

// `end` is inclusive, and a negative or too large value means the last child. Each removal closes
// the gap, so the same index is removed again: with five children, begin 1 and end 3 remove the
// original 1, 2 and 3 and leave 0 and 4. The size check ends the loop early if listeners removed
// more.
void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[index].get();
}

DisplayObjectContainer::Ptr DisplayObjectContainer::getChildPtrAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[index];
}

// Looks at direct children only; the first in list order wins when names repeat.
DisplayObject* DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : _children)
        if (c->name() == name) return c.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (_children[i].get() == child) return i;
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) {
        ZT_TRACE("DisplayObjectContainer.setChildIndex", "not a child");
        return;
    }
    // The index is the child's final place, counted after it is taken out: moving A to 2 in A B C
    // D gives B C A D.
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    // The list may hold the last reference, so this one carries the object across the erase.
    Ptr keep = _children[from];
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, keep);
    if (_flattened) invalidateCache();
    setRequiresRedraw();
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) {
        ZT_TRACE("DisplayObjectContainer.swapChildren", "not a child");
        return;
    }
    swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
        ZT_TRACE("DisplayObjectContainer.swapChildrenAt", "index out of range");
        return;
    }
    std::swap(_children[a], _children[b]);
    if (_flattened) invalidateCache();
    setRequiresRedraw();
}

void DisplayObjectContainer::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    // The stable sort keeps children that compare equal in their present order, so their overlap
    // does not change. `less` must be a strict ordering: false for equal objects.
    std::stable_sort(_children.begin(), _children.end(), [&](const Ptr& x, const Ptr& y) { return less(*x, *y); });
    if (_flattened) invalidateCache();
    setRequiresRedraw();
}

// True at any depth, and also for the container itself.
bool DisplayObjectContainer::contains(const DisplayObject* child) const { return child && child->isDescendantOf(this); }

void DisplayObjectContainer::setClipRect(std::optional<Rect> r) {
    _clipRect = r;
    if (_flattened) invalidateCache();
    setRequiresRedraw();
}

void DisplayObjectContainer::flatten() {
    _flattened = true;
    // Nothing is drawn yet; calling flatten again on a flattened container forces a fresh picture.
    _cacheDirty = true;
    setRequiresRedraw();
}

void DisplayObjectContainer::unflatten() {
    _flattened = false;
    _cache.reset();
    setRequiresRedraw();
}

Rect DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    Rect r;
    if (_children.empty()) {
        // Without children the bounds have no size but still carry the position of the container's
        // origin.
        Point p = getTransformationMatrix(targetSpace).transformPoint(0, 0);
        r = Rect{p.x, p.y, 0, 0};
    } else {
        r = _children[0]->getBounds(targetSpace);
        for (std::size_t i = 1; i < _children.size(); ++i) r = r.united(_children[i]->getBounds(targetSpace));
    }
    // The clip is kept in local coordinates and has to be brought into the target space before the
    // two are compared.
    if (_clipRect) r = r.intersection(getTransformationMatrix(targetSpace).transformRect(*_clipRect));
    return r;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (_clipRect && !_clipRect->contains(local)) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = _children[i].get();
        // A zero scale gives a matrix that has no inverse, so the point could not be taken into
        // the child's space.
        if (c->scaleX() == 0 || c->scaleY() == 0) continue;
        if (DisplayObject* hit = c->hitTest(c->transformationMatrix().inverted().transformPoint(local))) return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::renderChildren(RenderSupport& support, float alpha) {
    // Renderer::drawObject for each child, with the state saved once: the
    // child's transform goes before this container's and its blend mode
    // applies while it draws. This runs for every object of every frame: a
    // child that changes more (a clip, a matrix of its own) puts it back
    // itself, so only the matrix and the blend mode are set per child, and
    // the whole state is put back once at the end.
    const Renderer::State saved = support.state();
    // Taken from the saved state, since the renderer's current matrix is overwritten for each
    // child.
    const Matrix& p = saved.matrix;
    for (auto& c : _children) {
        DisplayObject& child = *c;
        if (!child.hasVisibleArea()) continue;
        const Matrix& m = child.transformationMatrix();
        Matrix composed = p;
        // For example, under a parent matrix with scale 2 and offset (10, 0), a child at (5, 3)
        // gets tx = 5 * 2 + 10 = 20 and ty = 3 * 2 = 6; the scale stays the parent's.
        if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) {
            // A move only (most objects): the translation goes through.
            composed.tx = m.tx * p.a + m.ty * p.c + p.tx;
            composed.ty = m.tx * p.b + m.ty * p.d + p.ty;
        } else {
            composed = m * p;
        }
        support.setMatrix(composed);
        const BlendMode blend = child.blendMode();
        support.setBlendMode(blend == BlendMode::AUTO ? saved.blend : blend);
        child.render(support, alpha);
    }
    support.setState(saved);
}

void DisplayObjectContainer::render(RenderSupport& support, float parentAlpha) {
    // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
    float alpha = parentAlpha * this->alpha();
    Renderer::State saved = support.state();
    if (_clipRect) {
        support.clipTo(*_clipRect);
        if (support.clipIsEmpty()) {
            support.setState(saved);
            return;
        }
    }
    if (_flattened)
        renderCached(support, alpha);
    else
        renderChildren(support, alpha);
    support.setState(saved);
}

void DisplayObjectContainer::renderCached(RenderSupport& support, float alpha) {
    // Empty bounds leave no cache, so this test passes again at the next render and the bounds are
    // looked at anew.
    if (_cacheDirty || !_cache) {
        _cacheDirty = false;
        Rect b = getBounds(this);
        if (b.isEmpty()) {
            _cache.reset();
            return;
        }
        // Cache at the resolution it is shown at now (at least 1:1), so that
        // a picture shown enlarged stays sharp.
        const Matrix& m = support.state().matrix;
        // The length of the transformed x axis is the scale on screen: a = 1.5 and b = 2 give 2.5.
        // It is read only when the picture is rebuilt, and the limit of 4 bounds the texture's
        // size.
        float scale = std::clamp(std::sqrt(m.a * m.a + m.b * m.b), 1.f, 4.f);
        // Rounded outwards to whole units so no edge is cut: x 10.4 with width 20.3 ends at 30.7,
        // which gives x 10 and width 21.
        Rect px{std::floor(b.x), std::floor(b.y), 0, 0};
        px.width = std::ceil(b.right()) - px.x;
        px.height = std::ceil(b.bottom()) - px.y;
        if (!_cache || _cache->width() != px.width || _cache->height() != px.height || _cache->scale() != scale)
            _cache = std::make_shared<RenderTexture>(px.width, px.height, scale);
        else
            _cache->clear();
        _cacheBounds = px;
        _cache->drawCustom([&](Renderer& r) {
            // Shifts the content so that the top-left corner of the bounds falls on the texture's
            // origin.
            r.prependMatrix(Matrix::translation(-px.x, -px.y));
            // Drawn at full alpha, because the container's own alpha is applied to the finished
            // quad below; overlapping children thus fade as one picture.
            renderChildren(r, 1);
        });
    }
    if (!_cache) return;
    QuadVertices v;
    const Rect& b = _cacheBounds;
    v[0] = {b.left(), b.top(), 0, 0};
    v[1] = {b.right(), b.top(), 1, 0};
    v[2] = {b.left(), b.bottom(), 0, 1};
    v[3] = {b.right(), b.bottom(), 1, 1};
    support.drawQuad(v, alpha, _cache.get(), TextureSmoothing::BILINEAR);
}

void DisplayObjectContainer::dispose() {
    // Iterates over a copy, as a child's dispose may change the list. The children stay attached;
    // only their own dispose runs.
    for (auto& c : std::vector<Ptr>(_children)) c->dispose();
    _cache.reset();
    DisplayObject::dispose();
}

void DisplayObjectContainer::collect(std::vector<Ptr>& out) {
    for (auto& c : _children) collectSubtree(c, out);
}

// Goes into containers that do not listen themselves, since something below them may.
void DisplayObjectContainer::collectListening(const std::string& type, std::vector<Ptr>& out) const {
    for (auto& c : _children) {
        if (c->hasEventListener(type)) out.push_back(c);
        if (c->isContainer()) static_cast<const DisplayObjectContainer*>(c.get())->collectListening(type, out);
    }
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    // Objects released by a listener are held until the whole broadcast is over.
    ReleaseQueue::Scope scope;
    std::vector<Ptr> all;
    if (auto self = sharedFromThis()) all.push_back(self);
    collect(all);
    if (all.empty() || all[0].get() != this) {
        // Not owned by a shared_ptr (a stage on the stack): dispatch to it first.
        dispatchEvent(event);
    }
    for (auto& o : all) {
        // Each object gets its own event that does not bubble; otherwise an ancestor would receive
        // the broadcast again from every descendant.
        Event e(event.type, false, event.data);
        o->dispatchEvent(e);
    }
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type, std::any data) {
    Event e(type, false, std::move(data));
    broadcastEvent(e);
}

}  // namespace zt
