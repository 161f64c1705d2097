/*
 * Keeps both icon textures and turns the chosen one into a fresh pair of faces through
 * TopBarButton1's drawing method; the constructor and later changes of state both go through
 * reload.
 */
#include "components/btns/TopBarToggleButton.h"

#include "components/btns/TopBarButton1.h"

namespace zt::game {

TopBarToggleButton::TopBarToggleButton(float size, zt::Texture::Ptr onTex, zt::Texture::Ptr offTex, bool toggle)
    : zt::Button(zt::Texture::fromColor(1, 1, 0, 0)), _size(size), _onTex(std::move(onTex)),
      _offTex(std::move(offTex)), _toggle(toggle) {
    reload(toggle);
}

void TopBarToggleButton::reload(bool toggle) {
    _toggle = toggle;
    ui::UpDown p = TopBarButton1::drawFaceWithIcon(_size, toggle ? _onTex : _offTex);
    setUpState(p.up);
    setDownState(p.down);
    if (background()) background()->readjustSize();
}

}  // namespace zt::game
