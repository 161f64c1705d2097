#include "states/ZT_SplashScreen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "G.h"
#include "embedded/EmbeddedPictures.h"
#include "platform/display/Quad.h"
#include "platform/util/Log.h"

namespace zt::game {
namespace {

// A half in whole pixels: the value halved with the fraction dropped.
float half(float v) { return std::floor(std::floor(v) / 2); }

// A texture of `count` pixel rows of the picture, starting at row `first`.
zt::Texture::Ptr rows(SDL_Surface* s, int first, int count) {
    if (!s || s->h < count) return nullptr;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(s->w) * count * 4);
    for (int r = 0; r < count; ++r)
        std::memcpy(&px[static_cast<std::size_t>(r) * s->w * 4],
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(first + r) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    return zt::Texture::fromPixels(px, s->w, count, 1);
}

void fitWidth(zt::Image& img, float width) {
    const float tw = img.texture()->width(), th = img.texture()->height();
    img.setWidth(width);
    img.setHeight(tw > 0 ? width * th / tw : 0);
}

void fitHeight(zt::Image& img, float height) {
    const float tw = img.texture()->width(), th = img.texture()->height();
    img.setHeight(height);
    img.setWidth(th > 0 ? height * tw / th : 0);
}

}  // namespace

ZT_SplashScreen::ZT_SplashScreen() {
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    const float s = static_cast<float>(G::scaleFactor), d = static_cast<float>(G::scaleFactorDPI);

    // The background first (everything else lies on it), with its edge rows
    // stretched to the top and bottom of any screen shape.
    float bgTop = 55 * s, bgBottom = bgTop;
    if (SDL_Surface* lights = EmbeddedPictures::surface("LightsBG")) {
        // The edge rows are copied before the picture's texture takes the
        // decoded surface over.
        auto topRows = rows(lights, 0, 2), bottomRows = rows(lights, lights->h - 2, 2);
        _bg = std::make_shared<zt::Image>(EmbeddedPictures::texture("LightsBG", lights));
        _bg->setSmoothing(zt::TextureSmoothing::BILINEAR);
        fitWidth(*_bg, W);
        _bg->setPosition(0, bgTop);
        bgBottom = bgTop + _bg->height();

        if (auto t = topRows) {
            _top = std::make_shared<zt::Image>(t);
            _top->setSmoothing(zt::TextureSmoothing::BILINEAR);
            _top->setPosition(0, 0);
            _top->setWidth(W);
            _top->setHeight(bgTop);
        }
        if (auto t = bottomRows) {
            _bottom = std::make_shared<zt::Image>(t);
            _bottom->setSmoothing(zt::TextureSmoothing::BILINEAR);
            _bottom->setPosition(0, bgBottom);
            _bottom->setWidth(W);
            _bottom->setHeight(std::max(0.0f, H - bgBottom));
        }
        addChild(_bg);
        if (_top) addChild(_top);
        if (_bottom) addChild(_bottom);
    }

    // The product logo, placed by the background's top.
    if (auto t = EmbeddedPictures::texture("ZTLogo")) {
        _ztLogo = std::make_shared<zt::Image>(t);
        _ztLogo->setSmoothing(zt::TextureSmoothing::BILINEAR);
        fitWidth(*_ztLogo, 0.8f * W);
        if (_ztLogo->height() > 0.3f * H) fitHeight(*_ztLogo, 0.3f * H);
        _ztLogo->setPosition(half(W) - half(_ztLogo->width()), bgTop + half(std::floor(0.35f * H)));
        addChild(_ztLogo);
    }

    // The invisible band at the bottom, then the licensor's logo resting on
    // its bottom edge: the band gives the logo its room.
    const float bandW = 0.75f * W, bandH = 50 * d;
    const float bandX = 0.125f * W, bandY = H - bandH - 25 * s;
    auto band = std::make_shared<zt::Quad>(bandW, bandH);
    band->setPosition(bandX, bandY);
    band->setVisible(false);
    _band = band;
    addChild(_band);
    if (auto t = EmbeddedPictures::texture("KestovarLogo")) {
        _kestovarLogo = std::make_shared<zt::Image>(t);
        _kestovarLogo->setSmoothing(zt::TextureSmoothing::BILINEAR);
        fitWidth(*_kestovarLogo, 0.7f * bandW);
        if (_kestovarLogo->height() > bandH) fitHeight(*_kestovarLogo, bandH);
        _kestovarLogo->setPosition(bandX + (bandW - _kestovarLogo->width()) / 2,
                                   bandY + bandH - _kestovarLogo->height());
        addChild(_kestovarLogo);
    }

    // The legal notice last: it is placed above the band, shrunk until it
    // fits its box.
    const float fw = 0.75f * W, fh = 40 * s;
    _notice = std::make_shared<quarn::TextField>(fw, fh, NOTICE, G::MyriadProBold, 12 * s, 0xFFFFFF, true, true);
    _notice->setHAlign(zt::HAlign::CENTER);
    _notice->setTouchable(false);
    fitText(*_notice, MIN_NOTICE_SIZE);
    _notice->setPosition(half(W) - half(_notice->boxWidth()), bandY - _notice->boxHeight() - 10 * s);
    addChild(_notice);
}

void ZT_SplashScreen::fitText(zt::TextField& field, float minSize) {
    field.setAutoScale(false);
    while (field.fontSize() > minSize) {
        zt::Rect b = field.textBounds();
        if (std::floor(b.width) <= std::floor(field.boxWidth()) && std::floor(b.height) <= std::floor(field.boxHeight()))
            break;
        field.setFontSize(std::max(minSize, field.fontSize() - 1));
    }
}

void ZT_SplashScreen::purge(zt::Event* e) {
    for (auto* p : {&_bg, &_top, &_bottom, &_ztLogo, &_kestovarLogo}) {
        if (*p) {
            removeChild(p->get(), true);
            p->reset();
        }
    }
    quarn::State::purge(e);
}

}  // namespace zt::game
