/*
 * Runs the root of a display tree: it sends the frame event to listeners, turns raw touches into
 * bubbling touch events, and draws the tree to a renderer or into a new surface. A press is
 * hit-tested once and its target kept in a map under the touch id; later phases look it up there,
 * and an end or a cancel removes it. Targets are held weakly, so a pressed object may die while
 * its touch is still down.
 */
#include "platform/display/Stage.h"

#include <cstring>

#include "platform/display/ReleaseQueue.h"
#include "platform/display/Renderer.h"
#include "platform/util/Log.h"

namespace zt {

Stage::Stage(float width, float height, std::uint32_t color) : _width(width), _height(height) { setColor(color); }

Stage::~Stage() = default;

void Stage::setStageSize(float width, float height) {
    // An unchanged size stops here, so RESIZE listeners hear only real changes. Both fields are
    // set before the dispatch, so a listener reading stageWidth() gets the new value.
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    setRequiresRedraw();
    dispatchEventWith(Event::RESIZE, false, Point{width, height});
}

void Stage::releaseLater(std::shared_ptr<DisplayObject> object) { ReleaseQueue::releaseLater(std::move(object)); }

void Stage::drainReleaseQueue() {
    if (!ReleaseQueue::dispatching()) ReleaseQueue::drain();
}

void Stage::advanceFrame(double seconds) {
    // Declared first so that it is destroyed last, after `listening` has let go of its objects.
    ReleaseQueue::Scope scope;
    // Only objects that listen, taken before anything runs.
    static const std::string type = Event::ENTER_FRAME;
    std::vector<Ptr> listening;
    collectListening(type, listening);
    bool stageListens = hasEventListener(type);
    // The stage is served before the list; whatever its listener takes off the stage is then
    // skipped by the check in the loop.
    if (stageListens) {
        Event e(Event::ENTER_FRAME, false, seconds);
        dispatchEvent(e);
    }
    for (auto& o : listening) {
        if (o->stage() != this) continue;  // removed by an earlier listener this frame
        Event e(Event::ENTER_FRAME, false, seconds);
        o->dispatchEvent(e);
    }
}

void Stage::processTouch(int id, TouchPhase phase, float x, float y) {
    ReleaseQueue::Scope scope;
    if (phase == TouchPhase::HOVER || phase == TouchPhase::STATIONARY) return;
    if (phase == TouchPhase::CANCELLED) {
        auto found = _touches.find(id);
        if (found == _touches.end()) return;
        // Copied and erased before the dispatch: a listener may call back into the touch methods
        // and change the map, and must already find this touch gone.
        ActiveTouch gone = found->second;
        _touches.erase(found);
        dispatchCancel(gone);
        return;
    }
    auto it = _touches.find(id);
    if (phase == TouchPhase::BEGAN && it != _touches.end()) {
        // Its end was lost on the way: let go of what it pressed first.
        ActiveTouch gone = it->second;
        _touches.erase(it);
        dispatchCancel(gone);
    }
    if (phase == TouchPhase::BEGAN) {
        ActiveTouch t;
        t.touch.id = id;
        // Previous and current start equal, so a press shows no movement.
        t.touch.previousGlobalX = t.touch.globalX = x;
        t.touch.previousGlobalY = t.touch.globalY = y;
        DisplayObject* hit = hitTest(globalToLocal(Point{x, y}));
        t.target = hit ? hit->weak_from_this() : std::weak_ptr<DisplayObject>{};
        // The flag also covers a stage that no shared_ptr owns, for which weak_from_this() is
        // empty.
        t.onStage = hit == this;
        it = _touches.insert_or_assign(id, t).first;
    } else if (it == _touches.end()) {
        return;  // a move or an end without a press (the mouse moving freely)
    } else {
        it->second.touch.previousGlobalX = it->second.touch.globalX;
        it->second.touch.previousGlobalY = it->second.touch.globalY;
        it->second.touch.globalX = x;
        it->second.touch.globalY = y;
    }
    it->second.touch.phase = phase;

    // The event lists every touch that is down; the others are stationary.
    std::vector<Touch> touches;
    for (auto& [tid, at] : _touches) {
        Touch t = at.touch;
        auto locked = at.target.lock();
        t.target = at.onStage ? this : locked.get();
        if (tid != id) t.phase = TouchPhase::STATIONARY;
        touches.push_back(t);
    }
    // The copy is needed because an end erases the entry behind `it`. With touches 1 and 2 down
    // and 1 ending, the event lists 1 as ENDED and 2 as STATIONARY, while activeTouchCount()
    // already says 1.
    ActiveTouch current = it->second;
    if (phase == TouchPhase::ENDED) _touches.erase(it);
    dispatchTouch(current, std::move(touches));
}

void Stage::dispatchTouch(const ActiveTouch& at, std::vector<Touch> touches) {
    // The lock keeps the target alive until the dispatch is over, even if a listener drops its
    // last other owner.
    auto target = at.target.lock();
    TouchEvent e(std::move(touches), true);
    if (at.onStage)
        dispatchEvent(e);
    else if (target && target->stage() == this)  // a target taken off the stage hears no more
        target->dispatchEvent(e);
}

void Stage::dispatchCancel(const ActiveTouch& at) {
    Touch t = at.touch;
    t.phase = TouchPhase::CANCELLED;
    // A cancel carries no movement, and its event lists this touch alone, not the others still
    // down.
    t.previousGlobalX = t.globalX;
    t.previousGlobalY = t.globalY;
    auto target = at.target.lock();
    t.target = at.onStage ? this : target.get();
    dispatchTouch(at, {t});
}

void Stage::cancelTouches() {
    ReleaseQueue::Scope scope;
    // The map is emptied before any listener runs, so touches begun by a listener neither disturb
    // the loop nor get cancelled by it.
    auto touches = std::move(_touches);
    _touches.clear();
    for (auto& [id, at] : touches) dispatchCancel(at);
}

DisplayObject* Stage::hitTest(Point local) {
    // With the stage hidden or untouchable a press finds no target: the touch is tracked, but no
    // object hears it.
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
    return Rect{0, 0, _width, _height}.contains(local) ? this : nullptr;
}

Rect Stage::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect(Rect{0, 0, _width, _height});
}

void Stage::renderTo(Renderer& renderer) {
    // A default state first, so nothing set by earlier drawing affects the clear or the tree.
    Renderer::State s;
    renderer.setState(s);
    renderer.clear(color(), 1);
    renderer.drawObject(*this, nullptr, 1);
    renderer.flush();
}

SDL_Surface* Stage::snapshot() {
    Renderer* r = Renderer::current();
    if (!r) {
        ZT_TRACE("Stage.snapshot", "no renderer");
        return nullptr;
    }
    return snapshot(*r);
}

SDL_Surface* Stage::snapshot(Renderer& renderer) {
    // Fractions are cut: a stage 320.7 wide gives a picture 320 pixels wide.
    int w = static_cast<int>(_width), h = static_cast<int>(_height);
    if (w <= 0 || h <= 0) {
        ZT_TRACE("Stage.snapshot", "the stage has no size");
        return nullptr;
    }
    SDL_Texture* target =
        SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        ZT_TRACE("Stage.snapshot", "cannot create a target: ", SDL_GetError());
        return nullptr;
    }
    // Drawing still pending belongs to the old target and must go out before the switch.
    renderer.flush();
    renderer.pushTarget(target, w, h);
    renderTo(renderer);
    // Read while the target is still pushed; after popTarget() it is no longer the current one.
    std::vector<std::uint8_t> px = renderer.readTargetPixels();
    renderer.popTarget();
    SDL_DestroyTexture(target);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        ZT_TRACE("Stage.snapshot", "cannot create a surface: ", SDL_GetError());
        return nullptr;
    }
    SDL_LockSurface(out);
    // Copied row by row because the surface's pitch may be larger than the w * 4 bytes of a packed
    // source row.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(out->pixels) + static_cast<std::size_t>(y) * out->pitch,
                    px.data() + static_cast<std::size_t>(y) * w * 4, static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(out);
    return out;
}

}  // namespace zt
