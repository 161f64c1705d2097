/*
 * Shows one of two full-stage backgrounds as a single flattened picture with star particles above
 * it. showBackground lays the scaled pieces out in a temporary sprite, showFlat renders that
 * sprite into one texture at child index 0, and addStars puts the particle system over it. clear
 * tears both down before each rebuild. The calls share one static instance, so init has to succeed
 * first; until then showBackground only traces and getSlice hands back a blank texture.
 */
#include "components/bg/BackgroundUnderlay.h"

#include <cmath>

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "embedded/EmbeddedPictures.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/DrawToTexture.h"
#include "platform/display/ParticleConfig.h"
#include "platform/display/Sprite.h"
#include "platform/util/Log.h"

namespace zt::game {

void BackgroundUnderlay::init(zt::DisplayObjectContainer* context) {
    if (_instance) return;
    // A null container leaves _instance unset, so a later init can still succeed.
    if (!context) {
        ZT_TRACE("BackgroundUnderlay.init", "no container given; layer not created");
        return;
    }
    _instance = std::make_shared<BackgroundUnderlay>(Token{});
    context->addChild(_instance);
}

void BackgroundUnderlay::resetForTests() {
    if (_instance) {
        _instance->clear();
        _instance->removeFromParent(true);
    }
    _instance.reset();
}

void BackgroundUnderlay::showBackground(int bgID) {
    auto* self = _instance.get();
    if (!self) {
        ZT_TRACE("BackgroundUnderlay.showBackground", "called before init");
        return;
    }
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    if (bgID == self->_shown && self->_shownSize.x == W && self->_shownSize.y == H) return;
    // The id and size are recorded before the build and clear leaves them alone, so an id with no
    // branch below still counts as shown, over an empty layer.
    self->_shown = bgID;
    self->_shownSize = {W, H};
    self->clear();
    const float sf = static_cast<float>(G::scaleFactor);

    // The pieces, laid out on the stage; drawn once into the flat picture.
    auto layout = std::make_shared<zt::Sprite>();
    zt::Sprite& pieces = *layout;
    if (bgID == 1) {
        zt::Texture::Ptr tex = EmbeddedPictures::texture("LightsBG");
        if (!tex) tex = zt::Texture::fromColor(4, 8, 0x000000);
        const float barBottom = TopBar::bounds().bottom();
        auto picture = ui::makeImage(tex);
        picture->setWidth(W);
        // Height follows the texture's proportions: a 1000 x 500 texture on a stage 2000 wide
        // becomes 1000 high. The check avoids dividing by a zero width.
        picture->setHeight(tex->width() > 0 ? W * tex->height() / tex->width() : 0);
        picture->setY(barBottom + 50 * sf);
        const float top = picture->y();

        // px is one texel in the texture's own units, 0.5 at scale 2. The strips skip that
        // outermost row and are at least one texel high: with scale 1 and sf 0.25, 2 * sf is only
        // 0.5, so stripH becomes 1.
        const float px = 1.f / tex->scale();
        const float stripH = std::max(px, 2 * sf);
        auto topStrip = ui::makeImage(zt::Texture::sub(tex, zt::Rect{0, px, tex->width(), stripH}));
        topStrip->setWidth(W);
        topStrip->setHeight(top);
        auto bottomStrip = ui::makeImage(
            zt::Texture::sub(tex, zt::Rect{0, std::max(0.f, tex->height() - stripH - px), tex->width(), stripH}));
        bottomStrip->setWidth(W);
        // Starting at top, 50 * sf under the bar, this height runs past the stage: with H 1000,
        // barBottom 100 and sf 1 it spans 150 to 1050, and showFlat cuts it at 1000.
        bottomStrip->setHeight(std::max(0.f, H - barBottom));
        bottomStrip->setY(top);
        // The bottom strip starts level with the picture, so it goes in first and the picture is
        // drawn over it.
        pieces.addChild(bottomStrip);
        pieces.addChild(topStrip);
        pieces.addChild(picture);
        self->_pictureRect = picture->getBounds(&pieces);
        self->_topStripRect = topStrip->getBounds(&pieces);
        self->_bottomStripRect = bottomStrip->getBounds(&pieces);
        self->showFlat(pieces, W, H);
        self->addStars();
    } else if (bgID == 2) {
        auto bg2 = ui::makeImage(ui::assetTexture("mainBG"));
        bg2->setWidth(W);
        bg2->setHeight(H);
        pieces.addChild(bg2);
        self->_bg2Rect = bg2->getBounds(&pieces);
        self->showFlat(pieces, W, H);
        self->addStars();
    }
}

void BackgroundUnderlay::showFlat(zt::DisplayObject& pieces, float width, float height) {
    // Written as a negated test so that a NaN size is refused too.
    if (!(width >= 1 && height >= 1)) return;
    // Stage units are device pixels: one texel for each.
    zt::Texture::Ptr picture = zt::drawToTexture(pieces, 1, zt::Rect{0, 0, width, height});
    _flat = std::make_shared<zt::Image>(picture);
    _flat->setTouchable(false);
    // Opaque all over (as both backgrounds are), it is copied rather than
    // blended: the stage's colour under it never shows.
    if (picture->isOpaque()) _flat->setBlendMode(zt::BlendMode::NONE);
    addChildAt(_flat, 0);
}

void BackgroundUnderlay::addStars() {
    auto* assets = static_cast<zt::AssetManager*>(G::assets);
    const auto* file = assets ? assets->getParticleConfig("gameBGEmitter") : nullptr;
    std::optional<zt::ParticleConfig> config = file ? zt::ParticleConfig::parse(file->xml) : std::nullopt;
    if (!config) {
        ZT_TRACE("BackgroundUnderlay.addStars", "no star-field configuration; background without stars");
        return;
    }
    const float sf = static_cast<float>(G::scaleFactor);
    config->startSize *= sf;
    config->startSizeVariance *= sf;
    config->endSize *= sf;
    config->endSizeVariance *= sf;
    _stars = std::make_shared<zt::ParticleSystem>(*config, ui::assetTexture("gameBGEmitterTexture"));
    // Centre plus or minus the same half size spreads new stars over the stage: a width of 1025
    // gives hw 512, so x runs from 0 to 1024.
    const float hw = static_cast<float>(static_cast<int>(G::stageWidth) >> 1);
    const float hh = static_cast<float>(static_cast<int>(G::stageHeight) >> 1);
    _stars->setEmitterPosition(hw, hh);
    _stars->setEmitterVariance(hw, hh);
    addChild(_stars);
    _stars->start();
}

void BackgroundUnderlay::clear() {
    // The system is halted before it is removed, so one still held elsewhere does not go on
    // emitting.
    if (_stars) {
        _stars->stop();
        _stars->clear();
        _stars->setAdvancing(false);
    }
    removeChildren(0, -1, true);
    _stars.reset();
    _flat.reset();
    _pictureRect.reset();
    _topStripRect.reset();
    _bottomStripRect.reset();
    _bg2Rect.reset();
}

zt::Texture::Ptr BackgroundUnderlay::getSlice(const zt::Rect& rect) {
    if (!_instance) {
        ZT_TRACE("BackgroundUnderlay.getSlice", "called before init; an empty slice");
        return zt::Texture::fromColor(std::max(1.f, rect.width), std::max(1.f, rect.height), 0, 0);
    }
    return zt::drawToTexture(*_instance, ui::textureScale(), rect);
}

}  // namespace zt::game
