#pragma once
// The capsule switch of the settings overlay: a state icon and a label,
// redrawn for the new state on demand.
#include <string>

#include "components/btns/PreRender.h"
#include "platform/display/Button.h"

namespace zt::game {

class SettingsToggleButton : public zt::Button {
public:
    // Shows offTex while `toggle` is true, onTex while it is false.
    SettingsToggleButton(float width, float height, zt::Texture::Ptr onTex, zt::Texture::Ptr offTex, bool toggle,
                         const std::string& text);
    void reload(bool toggle);
    bool toggle() const { return _toggle; }
    const zt::Texture::Ptr& shownIcon() const { return _toggle ? _offTex : _onTex; }

private:
    float _width, _height;
    zt::Texture::Ptr _onTex, _offTex;
    bool _toggle;
    std::string _text;
};

}  // namespace zt::game
