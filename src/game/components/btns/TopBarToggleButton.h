#pragma once
// A top-bar button with one of two icons (music on / off), redrawn on demand.
#include "components/btns/PreRender.h"
#include "platform/display/Button.h"

namespace zt::game {

class TopBarToggleButton : public zt::Button {
public:
    // Shows onTex while `toggle` is true, offTex while it is false.
    TopBarToggleButton(float size, zt::Texture::Ptr onTex, zt::Texture::Ptr offTex, bool toggle);
    // Draws a new pair for the value and installs it (the old pair is freed).
    void reload(bool toggle);
    bool toggle() const { return _toggle; }

private:
    float _size;
    zt::Texture::Ptr _onTex, _offTex;
    bool _toggle;
};

}  // namespace zt::game
