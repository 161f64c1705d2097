#include "components/bg/BackgroundUnderlay.h"

#include <cmath>

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/btns/PreRender.h"
#include "embedded/EmbeddedPictures.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/DrawToTexture.h"
#include "platform/display/ParticleConfig.h"
#include "platform/util/Log.h"

namespace zt::game {

void BackgroundUnderlay::init(zt::DisplayObjectContainer* context) {
    if (_instance) return;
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
    if (bgID == self->_shown) return;
    self->_shown = bgID;
    self->clear();
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    const float sf = static_cast<float>(G::scaleFactor);

    if (bgID == 1) {
        self->_pictureTex = EmbeddedPictures::texture("LightsBG");
        if (!self->_pictureTex) self->_pictureTex = zt::Texture::fromColor(4, 8, 0x000000);
        const auto& tex = self->_pictureTex;
        const float barBottom = TopBar::bounds().bottom();
        self->_picture = ui::makeImage(tex);
        self->_picture->setWidth(W);
        self->_picture->setHeight(tex->width() > 0 ? W * tex->height() / tex->width() : 0);
        self->_picture->setY(barBottom + 50 * sf);
        const float top = self->_picture->y();

        const float px = 1.f / tex->scale();
        const float stripH = std::max(px, 2 * sf);
        self->_topStrip = ui::makeImage(zt::Texture::sub(tex, zt::Rect{0, px, tex->width(), stripH}));
        self->_topStrip->setWidth(W);
        self->_topStrip->setHeight(top);
        self->_bottomStrip = ui::makeImage(
            zt::Texture::sub(tex, zt::Rect{0, std::max(0.f, tex->height() - stripH - px), tex->width(), stripH}));
        self->_bottomStrip->setWidth(W);
        self->_bottomStrip->setHeight(std::max(0.f, H - barBottom));
        self->_bottomStrip->setY(top);
        self->addChild(self->_bottomStrip);
        self->addChild(self->_topStrip);
        self->addChild(self->_picture);
        self->addStars();
    } else if (bgID == 2) {
        self->_bg2 = ui::makeImage(ui::assetTexture("mainBG"));
        self->_bg2->setWidth(W);
        self->_bg2->setHeight(H);
        self->addChild(self->_bg2);
        self->addStars();
    }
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
    const float hw = static_cast<float>(static_cast<int>(G::stageWidth) >> 1);
    const float hh = static_cast<float>(static_cast<int>(G::stageHeight) >> 1);
    _stars->setEmitterPosition(hw, hh);
    _stars->setEmitterVariance(hw, hh);
    addChild(_stars);
    _stars->start();
}

void BackgroundUnderlay::clear() {
    if (_stars) {
        _stars->stop();
        _stars->clear();
        _stars->setAdvancing(false);
    }
    removeChildren(0, -1, true);
    _stars.reset();
    _picture.reset();
    _topStrip.reset();
    _bottomStrip.reset();
    _bg2.reset();
    _pictureTex.reset();
}

zt::Texture::Ptr BackgroundUnderlay::getSlice(const zt::Rect& rect) {
    if (!_instance) {
        ZT_TRACE("BackgroundUnderlay.getSlice", "called before init; an empty slice");
        return zt::Texture::fromColor(std::max(1.f, rect.width), std::max(1.f, rect.height), 0, 0);
    }
    return zt::drawToTexture(*_instance, ui::textureScale(), rect);
}

}  // namespace zt::game
