/*
 * Draws a capsule with centred text into a single texture and hands it to a button that is
 * switched off at once. The drawing has to be complete before the base class is constructed, which
 * is why it is done by a static function.
 */
#include "components/panels/RoundedHeader3.h"

#include <cmath>

#include "G.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "platform/display/DrawToTexture.h"
#include "platform/display/Sprite.h"
#include "quarn/text/TextField.h"

namespace zt::game {

zt::Texture::Ptr RoundedHeader3::draw(float w, float h, const std::string& text) {
    const float sf = static_cast<float>(G::scaleFactor);
    zt::Sprite group;
    auto cap = ui::cropped(ui::assetTexture("roundedHeader3_left"), 0, 1);
    auto mid = ui::cropped(ui::assetTexture("roundedHeader3_mid"), 1, 1);
    const ui::Capsule c = ui::capsuleCut(group, w, h, cap, mid);

    zt::Texture::Ptr textPiece;
    if (!text.empty()) {
        // The font size is the full height h in a box only 0.7 h high, so auto-scaling brings the
        // letters down to what fits.
        auto label = std::make_shared<quarn::TextField>(std::max(1.f, c.middle), std::max(1.f, 0.7f * h), text,
                                                        G::MyriadProBold, h, 0xFFFFFF, false, false);
        label->setAutoScale(true);
        label->setHAlign(zt::HAlign::CENTER);
        label->setVAlign(zt::VAlign::CENTER);
        // The text alone, cut to where its letters lie, centred on the capsule.
        auto whole = zt::drawToTexture(*label, ui::textureScale(),
                                       zt::Rect{0, 0, label->boxWidth(), label->boxHeight()});
        // Centring the box would leave the letters off centre by the font's own spacing, so only
        // their bounds are used. If these are empty, as nothing visible was laid out, the whole
        // box is taken.
        const zt::Rect tb = label->textBounds().intersection(zt::Rect{0, 0, label->boxWidth(), label->boxHeight()});
        textPiece = tb.isEmpty() ? whole : zt::Texture::sub(whole, tb);
        auto img = ui::makeImage(textPiece);
        img->setPivot(textPiece->width() / 2, textPiece->height() / 2);
        // With the pivot at the piece's middle, this is the capsule's centre, raised by 2 layout
        // units.
        img->setPosition(static_cast<float>(static_cast<int>(c.width) >> 1),
                         static_cast<float>(static_cast<int>(c.capHeight) >> 1) - 2 * sf);
        group.addChild(img);
    }
    return ui::preRenderOnce(group);
}

RoundedHeader3::RoundedHeader3(float w, float h, const std::string& text) : zt::Button(draw(w, h, text)) {
    setLabel(text);
    // Set along with the disabling, which would otherwise be free to fade the label.
    setAlphaWhenDisabled(1);
    setEnabled(false);
}

}  // namespace zt::game
