#include "components/btns/AnswerButtonBase.h"

#include "G.h"
#include "components/progressBars/CappedStrip.h"
#include "platform/display/DrawToTexture.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Log.h"
#include "platform/util/Text.h"
#include "quarn/core/StateGpuClickable.h"

namespace zt::game {

zt::Texture::Ptr AnswerButtonBase::skinMaker(float maxWidth, float maxHeight, const zt::Texture::Ptr& curveTex) {
    if (!curveTex || maxWidth <= 0 || maxHeight <= 0) {
        ZT_TRACE("AnswerButton.skinMaker", "no cap texture or an empty size; the skin is blank");
        return zt::Texture::fromColor(1, 1, 0xFFFFFF, 0);
    }
    zt::Sprite assembly;
    CappedStrip::build(assembly, curveTex, maxWidth, maxHeight, 2);
    // Drawn at the cap's own texture scale, so the skin is as sharp as the cap.
    return zt::drawToTexture(assembly, curveTex->scale(), zt::Rect{0, 0, maxWidth, maxHeight});
}

AnswerButtonBase::AnswerButtonBase(AnswerPtr answer, float maxWidth, float maxHeight, zt::Texture::Ptr defaultSkin)
    : _answer(answer ? std::move(answer) : std::make_shared<AnswerDO>(0, "", 0)) {
    if (!defaultSkin) {
        ZT_TRACE("AnswerButton", "no default skin; the tile shows a blank one");
        defaultSkin = zt::Texture::fromColor(maxWidth, maxHeight, 0xFFFFFF, 0);
    }
    _skin = std::make_shared<zt::Image>(std::move(defaultSkin));
    addChild(_skin);

    _label = std::make_shared<quarn::TextField>(0.9f * maxWidth, 0.8f * maxHeight, zt::text::toUpper(_answer->answer),
                                                G::MyriadProBold, 0.4f * maxHeight, 0xFFFFFF, true, true);
    _label->setPosition(0.05f * maxWidth, 0.15f * maxHeight);
    _label->setHAlign(zt::HAlign::CENTER);
    _label->setVAlign(zt::VAlign::CENTER);
    _label->setAutoScale(true);
    _label->setTouchable(false);
    addChild(_label);
    flatten();
}

const zt::Texture::Ptr& AnswerButtonBase::shownSkin() const {
    static const zt::Texture::Ptr none;
    return _skin ? _skin->texture() : none;
}

void AnswerButtonBase::showSkin(const zt::Texture::Ptr& skin) {
    if (!skin || (_skin && _skin->texture() == skin)) return;
    if (_skin) removeChild(_skin.get(), true);
    _skin = std::make_shared<zt::Image>(skin);
    addChildAt(_skin, 0);
    flatten();
}

void AnswerButtonBase::onReady() {
    quarn::StateGpu::onReady();
    addEventListener(zt::Event::TOUCH, [this](zt::Event& e) { onTouch(e); }, this);
}

void AnswerButtonBase::onTouch(zt::Event& e) {
    auto* te = dynamic_cast<zt::TouchEvent*>(&e);
    if (!te || !enabled) return;
    const zt::Touch* touch = te->getTouch(this);
    if (!touch) return;
    switch (touch->phase) {
        case zt::TouchPhase::BEGAN:
            if (_pressed) return;  // a second finger during a press
            _restPosition = {x(), y()};
            setScale(PRESSED_SCALE);
            setX(x() + width() * 0.01f);
            setY(y() + height() * 0.01f);
            _pressed = true;
            break;
        case zt::TouchPhase::MOVED: {
            if (!_pressed) return;
            if (quarn::strayedOutside(*this, touch->globalX, touch->globalY, PRESS_MARGIN)) endPress();
            break;
        }
        case zt::TouchPhase::ENDED:
            if (!_pressed) return;
            endPress();
            dispatchEventWith(zt::Event::TRIGGERED, true, _answer);
            break;
        default:
            break;
    }
}

void AnswerButtonBase::endPress() {
    _pressed = false;
    setScale(1);
    setPosition(_restPosition.x, _restPosition.y);
}

void AnswerButtonBase::purge(zt::Event* e) {
    removeEventListenersOf(this);
    // Only the tile's own picture and label go; the skin textures stay with the screen.
    if (_skin) removeChild(_skin.get(), true);
    if (_label) removeChild(_label.get(), true);
    _skin.reset();
    _label.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
