/*
 * Builds a list row out of separate display pieces and can drop and rebuild them on request. An
 * invisible spacer goes in at construction and outlives the pieces; draw adds the face, title,
 * progress bar, star count and star after it, and clear takes them away again. The _drawn flag
 * ties the two together, so that setDrawn can be called repeatedly without stacking a second set.
 */
#include "components/btns/ThemeSelectButton.h"

#include "G.h"
#include "components/bars/ThemeProgressBar.h"
#include "components/btns/PreRender.h"
#include "components/other/TextPicture.h"
#include "managers/GameManager.h"
#include "managers/ThemeManager.h"
#include "platform/display/Quad.h"
#include "platform/display/Seams.h"

namespace zt::game {

ThemeSelectButton::ThemeSelectButton(ThemeDO themeDO, float w, float h, zt::Texture::Ptr curveTex,
                                     zt::Texture::Ptr stretcherTex, zt::Texture::Ptr iconTex,
                                     zt::Texture::Ptr progBarTex, bool btnDraw)
    : _themeDO(std::move(themeDO)),
      _w(w),
      _h(h),
      _curve(std::move(curveTex)),
      _stretcher(std::move(stretcherTex)),
      _icon(std::move(iconTex)),
      _progBar(std::move(progBarTex)) {
    // An invisible stand-in keeps the row's height while it is not drawn.
    auto spacer = std::make_shared<zt::Quad>(w, h, 0x000000);
    spacer->setAlpha(0);
    addChild(spacer);
    setLabel(_themeDO.title);
    // With btnDraw false the row holds just the spacer until setDrawn(true).
    if (btnDraw) draw();
}

void ThemeSelectButton::onReady() { startListening(); }

void ThemeSelectButton::setDrawn(bool drawn) {
    if (drawn) {
        setVisible(true);
        if (!_drawn) draw();
    } else {
        setVisible(false);
        clear();
    }
}

void ThemeSelectButton::draw() {
    const float u = static_cast<float>(G::scaleFactor);
    const float w = _w, h = _h;
    _drawn = true;
    const float cw = _curve && _curve->height() > 0 ? _curve->width() * h / _curve->height() : 0;
    auto mid = ui::makeImage(_stretcher);
    mid->setSmoothing(zt::TextureSmoothing::NONE);
    mid->setHeight(h);
    addChild(mid);
    auto left = ui::makeImage(_curve, true);
    left->setHeight(h);
    addChild(left);
    auto right = ui::makeImage(_curve);
    right->setHeight(h);
    addChild(right);
    zt::seams::joinX({left.get(), zt::seams::stretched(mid.get()), right.get()}, {0, cw, w - cw, w});

    // The title gets 80% and the count 20% of the width inside margins of 0.4 h: for w 500 and h
    // 100 that is 336 and 84 of 420, so the count ends at 460, 40 short of the right edge.
    const float boxW = (w - 0.8f * h) * 0.8f, boxH = 0.55f * h;
    auto title = ui::textPicture(boxW, boxH, _themeDO.title, "BitmapFont1", 0.6f * boxH, 0xFFFFFF, false,
                                 zt::HAlign::LEFT);
    title->setPosition(0.4f * h, 13 * u + (boxH - title->height()) / 2);
    addChild(title);
    const float titleBottom = 13 * u + boxH;

    const int gained = GameManager::getThemeStarsGained(_themeDO.id);
    const int possible = ThemeManager::getThemeMaxStars(_themeDO.id);
    auto bar = std::make_shared<ThemeProgressBar>(possible, gained, w - 0.8f * h, 12 * u, _progBar);
    bar->setPosition(0.4f * h, titleBottom - 3 * u);
    addChild(bar);

    _countText = std::to_string(gained) + "/" + std::to_string(possible);
    const float countW = (w - 0.8f * h) * 0.2f;
    auto count = ui::textPicture(countW, 0.35f * h, _countText, "BitmapFont1", 0.35f * h, 0xFFFFFF, false,
                                 zt::HAlign::RIGHT);
    const float countRight = 0.4f * h + boxW + countW;
    count->setPosition(countRight - count->width(), bar->y() - count->height());
    addChild(count);
    auto star = ui::makeImage(_icon);
    const float sh = count->height();
    // The proportions are read before setHeight, since afterwards the old width would be divided
    // by the new height.
    const float aspect = star->height() > 0 ? star->width() / star->height() : 1;
    star->setHeight(sh);
    star->setWidth(sh * aspect);
    star->setPosition(count->x() - 5 * u - star->width(), count->y());
    addChild(star);
}

void ThemeSelectButton::clear() {
    _drawn = false;
    _countText.clear();
    // Starts at index 1 because the spacer was added before the pieces and has to stay; a row that
    // was never drawn has nothing to remove.
    if (numChildren() > 1) removeChildren(1, -1, true);
}

void ThemeSelectButton::purge(zt::Event* e) {
    clear();
    PressableRow::purge(e);
}

}  // namespace zt::game
