#pragma once
// The root of a display tree: its size, its background colour (color()),
// the frame and touch entry points, and drawing (to the screen or into an
// RGBA image). The GPU stage and the splash's native list are two Stages.
#include <SDL.h>

#include <map>
#include <memory>

#include "platform/app/Clock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TouchEvent.h"

namespace zt {

class Renderer;

class Stage : public DisplayObjectContainer {
public:
    Stage(float width, float height, std::uint32_t color = 0x000000);
    ~Stage() override;

    float stageWidth() const { return _width; }
    float stageHeight() const { return _height; }
    // Dispatches "resize" on the stage.
    void setStageSize(float width, float height);

    // One frame: ENTER_FRAME (data: the seconds passed, a double) to every
    // object on the stage, on a snapshot; an object removed meanwhile is
    // skipped. Drains the release queue afterwards.
    void advanceFrame(double seconds = kFrameSeconds);

    // A touch at stage coordinates. BEGAN hit-tests and fixes the target;
    // later phases go to that target. The TouchEvent (bubbling) holds every
    // touch currently down. Drains the release queue afterwards.
    void processTouch(int id, TouchPhase phase, float x, float y);
    // A BEGAN for a touch that is still down cancels the old one first.
    // Ends every touch that is down (on deactivation): each target hears
    // the touch CANCELLED, so what it pressed lets go without a tap.
    void cancelTouches();
    int activeTouchCount() const { return static_cast<int>(_touches.size()); }
    bool isTouchActive(int id) const { return _touches.count(id) > 0; }

    // Clears with the stage colour and draws the tree (no present).
    void renderTo(Renderer& renderer);
    // Draws the whole stage into a new RGBA32 surface (the caller frees it
    // with SDL_FreeSurface); nullptr with a trace line when it fails.
    SDL_Surface* snapshot(Renderer& renderer);
    SDL_Surface* snapshot();  // through Renderer::current()

    // The deferred release queue (see ReleaseQueue.h).
    static void releaseLater(std::shared_ptr<DisplayObject> object);
    static void drainReleaseQueue();

    // The stage itself is hit where no child is (inside its size).
    DisplayObject* hitTest(Point local) override;
    Rect getBounds(const DisplayObject* targetSpace) const override;

private:
    struct ActiveTouch {
        Touch touch;
        std::weak_ptr<DisplayObject> target;
        bool onStage = false;  // the stage itself is the target
    };
    void dispatchTouch(const ActiveTouch& at, std::vector<Touch> touches);
    void dispatchCancel(const ActiveTouch& at);

    float _width, _height;
    std::map<int, ActiveTouch> _touches;
};

}  // namespace zt
