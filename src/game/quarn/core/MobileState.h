#pragma once
// A State that also hears the device keys from its first frame on.
// The default key handling cancels every key's default action; the menu and
// search keys do nothing more; the back key leaves the application at once.
#include "platform/app/KeyEvent.h"
#include "quarn/core/State.h"

namespace zt::game::quarn {

class MobileState : public State {
public:
    MobileState() = default;
    ~MobileState() override;

protected:
    // A replaceable handler of being added to the stage that the base does
    // not register: a subclass that replaces it registers it itself.
    virtual void onAddedToStage(zt::Event&) {}
    virtual void handleKeyDown(zt::KeyEvent& e);
    void onFirstFrame() override;

private:
    bool _listeningForKeys = false;
};

}  // namespace zt::game::quarn
