/*
 * Lines up five stars on a common middle line, tinting and fading the unlit ones, then fits the
 * finished row into the holder by scaling it down if needed and centring it.
 */
#include "components/other/StarHolder.h"

#include "G.h"
#include "components/btns/PreRender.h"
#include "components/other/PlayScore.h"

namespace zt::game {

StarHolder::StarHolder(const std::string& stars, float width, float height, zt::Texture::Ptr starTexture) {
    const float u = static_cast<float>(G::scaleFactor);
    _lit = PlayScore::litStars(stars);
    _row = std::make_shared<zt::Sprite>();
    addChild(_row);
    float x = 0, h = height;
    for (std::size_t k = 0; k < _stars.size(); ++k) {
        auto star = ui::makeImage(starTexture);
        const float aspect = star->height() > 0 ? star->width() / star->height() : 1;
        star->setHeight(h);
        star->setWidth(h * aspect);
        star->setPosition(x, (height - h) / 2);
        if (!_lit[k]) {
            star->setColor(UNLIT_TINT);
            star->setAlpha(0.5f);
        }
        _row->addChild(star);
        _stars[k] = star;
        x += star->width() + 5 * u;
        h *= 0.88f;
    }
    // Drops the gap added after the last star. The row shrinks but never grows: 250 wide in a 200
    // x 50 holder, it gets scale 0.8 and sits at x 0, y 5.
    const float rowWidth = x - 5 * u;
    if (rowWidth > width && rowWidth > 0) _row->setScale(width / rowWidth);
    const float shown = rowWidth * _row->scaleX();
    _row->setPosition((width - shown) / 2, (height - height * _row->scaleY()) / 2);
}

}  // namespace zt::game
