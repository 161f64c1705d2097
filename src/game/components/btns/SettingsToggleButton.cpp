/*
 * Composes a capsule background, a state icon and an auto-scaled label in one group, then installs
 * the pre-rendered up and down pictures of that group on the button. The constructor and every
 * later change of state go through reload(), so the stored flag and the picture change together.
 * The button starts on a placeholder texture because the real faces can be drawn only once the
 * members are set.
 */
#include "components/btns/SettingsToggleButton.h"
#include "components/other/AssetTexture.h"

#include <cmath>

#include "G.h"
#include "platform/display/Sprite.h"
#include "quarn/text/TextField.h"

namespace zt::game {

SettingsToggleButton::SettingsToggleButton(float width, float height, zt::Texture::Ptr onTex, zt::Texture::Ptr offTex,
                                           bool toggle, const std::string& text)
    : zt::Button(zt::Texture::fromColor(1, 1, 0, 0)), _width(width), _height(height), _onTex(std::move(onTex)),
      _offTex(std::move(offTex)), _toggle(toggle), _text(text) {
    setLabel(text);
    reload(toggle);
    ui::finishDownFaceOnPress(*this);
}

void SettingsToggleButton::reload(bool toggle) {
    // Stored first, because shownIcon() below picks the texture by this flag.
    _toggle = toggle;
    const float sf = static_cast<float>(G::scaleFactor);
    const int H = static_cast<int>(std::floor(_height));
    const float fH = static_cast<float>(H);
    auto group = std::make_shared<zt::Sprite>();
    auto cap = ui::cropped(ui::assetTexture("roundedButton1_left"), 0, 1);
    auto mid = ui::cropped(ui::assetTexture("roundedButton1_mid"), 1, 1);
    const ui::Capsule c = ui::capsuleCut(*group, _width, fH, cap, mid);

    const auto& iconTex = shownIcon();
    auto icon = ui::makeImage(iconTex ? iconTex : zt::Texture::fromColor(1, 1, 0, 0));
    icon->setSmoothing(zt::TextureSmoothing::TRILINEAR);
    const auto& t = icon->texture();
    icon->setPivot(t->width() / 2, t->height() / 2);
    // Fits the icon into a square of 0.6 of the cap height, by width first and then by height if
    // it is still too tall. With a cap height of 100, a 50 by 100 icon gets scale 1.2, comes out
    // 120 high and is brought down to 0.6, so it shows at 30 by 60.
    if (t->width() > 0) icon->setScale(0.6f * c.capHeight / t->width());
    if (icon->height() > 0.6f * c.capHeight && t->height() > 0) icon->setScale(0.6f * c.capHeight / t->height());
    const int half = H >> 1;
    // Moves the centre to an odd coordinate: H = 40 gives half 20 and bump 1, so y is 21, while H
    // = 42 gives 21 with no bump.
    const float bump = half % 2 == 0 ? 1.f : 0.f;
    icon->setPosition(static_cast<float>(half) + 6 * sf + bump, static_cast<float>(half) + bump);
    group->addChild(icon);

    const float iconRight = icon->x() + icon->width() / 2;
    const float boxH = std::floor(0.7f * fH);
    // The label gets the middle less the icon, but at least 1 wide when the icon takes up all of
    // it.
    auto label = std::make_shared<quarn::TextField>(std::max(1.f, c.middle - icon->width()), boxH, _text,
                                                    G::MyriadProBold, fH, 0xFFFFFF, false, false);
    label->setAutoScale(true);
    label->setHAlign(zt::HAlign::CENTER);
    label->setVAlign(zt::VAlign::CENTER);
    label->setPosition(iconRight, static_cast<float>(half - (static_cast<int>(boxH) >> 1)) - 2 * sf);
    group->addChild(label);

    ui::UpDown p = ui::preRender(group);
    setUpState(p.up);
    setDownState(p.down);
    if (background()) background()->readjustSize();
}

}  // namespace zt::game
