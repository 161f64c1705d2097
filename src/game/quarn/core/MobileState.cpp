/*
 * Connects the key handler once onReady has run. The connection captures this, so the destructor
 * removes it by owner; otherwise a key press could call into a destroyed object.
 */
#include "quarn/core/MobileState.h"

#include "platform/app/App.h"

namespace zt::game::quarn {

MobileState::~MobileState() {
    if (_listeningForKeys && zt::App::current()) zt::App::current()->keyDown.disconnectOwner(this);
}

void MobileState::onFirstFrame() {
    State::onFirstFrame();
    if (auto* app = zt::App::current()) {
        app->keyDown.connect([this](zt::KeyEvent& e) { handleKeyDown(e); }, this);
        _listeningForKeys = true;
    }
}

void MobileState::handleKeyDown(zt::KeyEvent& e) {
    e.preventDefault();
    if (e.key == zt::KeyEvent::Key::Back) {
        if (auto* app = zt::App::current()) app->exit(0);
    }
}

}  // namespace zt::game::quarn
