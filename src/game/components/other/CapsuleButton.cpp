/*
 * Lays a capsule out from left to right: a background cut from two textures, an optional icon,
 * then a label in the width that remains. The constructor fixes this geometry once; reload only
 * swaps the icon's texture and moves nothing.
 */
#include "components/other/CapsuleButton.h"

#include "G.h"
#include "components/btns/PreRender.h"

namespace zt::game {

CapsuleButton::CapsuleButton(float w, float h, const std::string& label, float fontSize, zt::Texture::Ptr firstIcon,
                             zt::Texture::Ptr secondIcon, bool flag)
    : _w(w), _h(h), _first(std::move(firstIcon)), _second(std::move(secondIcon)), _flag(flag) {
    auto cap = ui::cropped(ui::assetTexture("curvedButton1_left"), 0, 1);
    auto mid = ui::cropped(ui::assetTexture("curvedButton1_mid"), 1, 1);
    ui::Capsule c = ui::capsuleCut(*this, w, h, cap, mid);
    float textX = c.capWidth * 0.6f;
    if (_first || _second) {
        _icon = std::make_shared<zt::Image>(_flag && _second ? _second : _first);
        const float side = 0.7f * h;
        // Scaling by height keeps the icon's proportions: for h = 100 the side is 70, so a texture
        // 140 high gets 70 / 140 = 0.5.
        const float s = _icon->texture() && _icon->texture()->height() > 0 ? side / _icon->texture()->height() : 1;
        _icon->setScale(s);
        _icon->setSmoothing(zt::TextureSmoothing::TRILINEAR);
        _icon->setPosition(c.capWidth * 0.5f, (h - _icon->height()) / 2);
        _icon->setTouchable(false);
        addChild(_icon);
        textX = _icon->x() + _icon->width() + 6 * static_cast<float>(G::scaleFactor);
    }
    // The label stops 0.6 cap widths before the right edge. The floor of 1 keeps its box positive
    // when the icon and caps use up the width.
    const float textW = std::max(1.f, w - textX - c.capWidth * 0.6f);
    _label = std::make_shared<quarn::TextField>(textW, h * 0.8f, label, G::MyriadProBold, fontSize, 0xFFFFFF, true,
                                                false);
    _label->setAutoScale(true);
    _label->setHAlign(_icon ? zt::HAlign::LEFT : zt::HAlign::CENTER);
    _label->setVAlign(zt::VAlign::CENTER);
    _label->setPosition(_icon ? textX : (w - textW) / 2, h * 0.1f);
    _label->setTouchable(false);
    addChild(_label);
    setLabel(label);
}

void CapsuleButton::reload(bool flag) {
    _flag = flag;
    // With the flag set but no second icon, shownIcon() is null and the first icon stays in use.
    if (_icon) _icon->setTexture(shownIcon() ? shownIcon() : _first);
}

}  // namespace zt::game
