#pragma once
// The life every object on screen shares: built in its constructor, one call
// of onReady on its first frame on the stage, purge when it leaves the stage.
// Each step runs once: an object added again after its first frame and its
// removal starts nothing again. An object removed before its first frame gets
// purge, and onReady only if it is ever added again.
//
// Leaving the stage is for good: after purge the platform drops the tweens
// and delayed calls tied to the object and its parts, and the listeners they
// registered on others (see DisplayObject), so a screen keeps no removal list.
#include <type_traits>

#include "platform/display/DisplayObjectContainer.h"

namespace zt::game::quarn {

template <typename Base = zt::DisplayObjectContainer>
class Lifecycle : public Base {
public:
    Lifecycle() {
        _addedId = this->addEventListener(zt::Event::ADDED_TO_STAGE, [this](zt::Event& e) { onAddedToStageBase(e); });
    }

    // Called when the object leaves the stage, with the removal event; also
    // callable directly (event nullptr). Subclasses release what they hold,
    // then call the base's, which stops listening for removal.
    virtual void purge(zt::Event* /*e*/) {
        if (_removedId) {
            this->removeEventListener(_removedId);
            _removedId = 0;
        }
        this->releaseBindings(true);
    }

    bool isReady() const { return _ready; }

protected:
    // The first frame on the stage. Empty here; screens start their entry.
    virtual void onReady() {}
    // Runs on the first frame before onReady's follow-ups (MobileState hooks keys here).
    virtual void onFirstFrame() { onReady(); }

private:
    void onAddedToStageBase(zt::Event&) {
        this->removeEventListener(_addedId);
        _addedId = 0;
        _frameId = this->addEventListener(zt::Event::ENTER_FRAME, [this](zt::Event&) {
            this->removeEventListener(_frameId);
            _frameId = 0;
            _ready = true;
            onFirstFrame();
        });
        _removedId = this->addEventListener(zt::Event::REMOVED_FROM_STAGE, [this](zt::Event& e) {
            // Only the object's own removal (or an ancestor's) counts. Nothing
            // the object set up can call it during or after its purge.
            this->releaseBindings(true);
            purge(&e);
            // Also when a subclass's purge forgets the base's.
            this->releaseBindings(true);
        });
    }

    zt::ListenerId _addedId = 0;
    zt::ListenerId _frameId = 0;
    zt::ListenerId _removedId = 0;
    bool _ready = false;
};

}  // namespace zt::game::quarn
