#include "components/popups/AboutPopup.h"

#include <algorithm>

#include "G.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "components/overlays/AboutScreen.h"
#include "embedded/EmbeddedPictures.h"
#include "managers/AnalyticsManager.h"
#include "platform/app/Settings.h"

namespace zt::game {

namespace {
std::shared_ptr<quarn::TextField> noticeField(float w, float h, const std::string& text) {
    const float sf = static_cast<float>(G::scaleFactor);
    // Never lower than two lines of the notice's own size: below that the
    // text would shrink to nothing (the panel is scaled to fit instead).
    h = std::max(h, 2 * 22 * sf * 1.3f);
    auto f = std::make_shared<quarn::TextField>(w, h, text, G::MyriadProBold, 22 * sf, 0xFFFFFF, true, true);
    f->setHAlign(zt::HAlign::LEFT);
    f->setVAlign(zt::VAlign::TOP);
    f->setAutoScale(true);
    // Shrunk to fit first, then cut to the text's own height.
    const zt::Rect tb = f->textBounds();
    f->setBoxSize(f->boxWidth(), std::max(1.f, std::ceil(tb.bottom())));
    return f;
}
}  // namespace

std::string AboutPopup::licensorNotice() {
    return "Zentorra is a trademark of Kestovar Media.\nThe name is used under licence from Kestovar Media.";
}

std::string AboutPopup::makerNotice() {
    std::string address = zt::Settings::global().get("supportAddress");
    if (address.empty()) address = "our support team";
    return "Developed and published by Pivlo Games.\nQuestions or feedback? Write to " + address;
}

AboutPopup::AboutPopup() {
    const float sf = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Settings_Opened");

    _header.build(*this, "", [] { AboutScreen::hide(); });
    const float stripH = _header.stripHeight();

    _panel = std::make_shared<Panel1>(0.9f * W, H - stripH - 40 * sf);
    _panel->setPosition(0.05f * W, stripH + 25 * sf);
    addChild(_panel);
    const zt::Rect cb = _panel->contentBounds();

    _holder = std::make_shared<zt::Sprite>();
    _holder->setPosition(_panel->x(), _panel->y() + cb.y);
    addChild(_holder);
    _sizer = std::make_shared<zt::Quad>(_panel->panelWidth() - 22 * sf, cb.height, 0x000000);
    _sizer->setAlpha(0);
    _sizer->setPosition(11 * sf, 0);
    _holder->addChild(_sizer);
    const float sizerW = _sizer->quadWidth(), sizerH = _sizer->quadHeight();

    _title = std::make_shared<quarn::TextField>(0.9f * sizerW, 50 * sf, "Zentorra App", "BitmapFont1", 40 * sf,
                                                0xFFFFFF, false, false);
    _title->setHAlign(zt::HAlign::LEFT);
    _title->setAutoScale(true);
    _title->setPosition(_sizer->x() + 0.05f * sizerW, 10 * sf);
    _holder->addChild(_title);
    const float titleBottom = _title->y() + _title->boxHeight();

    // The licensor's notice and logos in the left column, the maker's in
    // the right one: stacked, the four pieces needed more height than a
    // 480x320 panel has, and scaled to fit they came out under 10 pixels.
    const float colGap = 20 * sf;
    const float colW = (_title->boxWidth() - colGap) / 2;
    const float colTop = titleBottom + 10 * sf;
    const float noticeH = (sizerH - colTop) * 0.6f;
    _licensor = noticeField(colW, noticeH, licensorNotice());
    _licensor->setPosition(_title->x(), colTop);
    _holder->addChild(_licensor);

    _licensorLogos = ui::makeImage(ui::assetTexture("kestovarLogos"));
    const auto& lt = _licensorLogos->texture();
    const float logosW = std::min(250 * sf, colW);
    if (lt->width() > 0) _licensorLogos->setScale(logosW / lt->width());
    _licensorLogos->setPosition(_licensor->x(), _licensor->y() + _licensor->boxHeight() + 10 * sf);
    _holder->addChild(_licensorLogos);

    _maker = noticeField(colW, noticeH, makerNotice());
    _maker->setPosition(_title->x() + colW + colGap, colTop);
    _holder->addChild(_maker);

    auto makerTex = EmbeddedPictures::texture("PivloLogo");
    if (!makerTex) makerTex = zt::Texture::fromColor(1, 1, 0, 0);
    _makerLogo = ui::makeImage(makerTex);
    if (makerTex->width() > 0) _makerLogo->setScale(std::min(200 * sf, colW) / makerTex->width());
    const float maxH = 0.7f * _licensorLogos->height();
    if (_makerLogo->height() > maxH && makerTex->height() > 0) _makerLogo->setScale(maxH / makerTex->height());
    _makerLogo->setPosition(_maker->x(), _maker->y() + _maker->boxHeight() + 10 * sf);
    _holder->addChild(_makerLogo);

    // On a short screen the notices and logos need more height than the
    // panel has: the content is scaled down as one, centred, so that nothing
    // hangs out of the panel or off the stage.
    const float needed = std::max(_makerLogo->y() + _makerLogo->height(),
                                  _licensorLogos->y() + _licensorLogos->height()) + 5 * sf;
    if (needed > sizerH && needed > 0) {
        const float k = sizerH / needed;
        _holder->setScale(k);
        _holder->setX(_panel->x() + (1 - k) * _panel->panelWidth() / 2);
    }
}

void AboutPopup::purge(zt::Event* e) {
    _header.release();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
