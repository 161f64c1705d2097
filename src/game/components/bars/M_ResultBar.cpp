#include "components/bars/M_ResultBar.h"

#include <algorithm>

#include "G.h"
#include "components/bars/BarSkin.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetParticles.h"
#include "components/other/TextPicture.h"
#include "platform/anim/Transitions.h"
#include "platform/util/Text.h"

namespace zt::game {

M_ResultBar::M_ResultBar(const std::string& tag, const AnswerDO& answer, float w, float h,
                         zt::Texture::Ptr mainCurveTex, zt::Texture::Ptr leftCurveTex)
    : _answer(answer), _w(w), _h(h) {
    const float u = static_cast<float>(G::scaleFactor);
    _skin = ui::makeImage(BarSkin::draw(w, h, mainCurveTex, leftCurveTex, true));
    _skin->setWidth(w);
    _skin->setHeight(h);
    _skin->setTouchable(false);
    addChild(_skin);
    mainCurveTex.reset();
    leftCurveTex.reset();

    _tag = ui::textPicture(h, h, tag, "BitmapFont1", 0.4f * h);
    _tag->setPosition(h / 2 - u - _tag->width() / 2, h / 2 - _tag->height() / 2);
    _tag->setTouchable(false);
    addChild(_tag);

    _line = std::make_shared<quarn::TextField>(std::max(1.f, w - 2 * h - 40 * u), h, zt::text::toUpper(answer.answer),
                                               G::MyriadProBold, 0.4f * h, 0xFFFFFF, true, false);
    _line->setAutoScale(true);
    _line->setHAlign(zt::HAlign::LEFT);
    _line->setVAlign(zt::VAlign::CENTER);
    _line->setPosition(h + 5 * u, 0);
    _line->setTouchable(false);
    addChild(_line);
    drawScore();
}

void M_ResultBar::drawScore() {
    const float u = static_cast<float>(G::scaleFactor);
    if (_score) {
        zt::Juggler::main().removeTweens(_score.get());
        removeChild(_score.get(), true);
    }
    _score = ui::textPicture(_h - 6 * u + 20 * u, 0.7f * _h, std::to_string(_answer.score), "BitmapFont1", 0.5f * _h);
    _score->setPivot(_score->width() / 2, _score->height() / 2);
    _score->setPosition(_w - 3 * u - (_h - 6 * u) / 2 - 10 * u, _h / 2);
    _score->setLabel(std::to_string(_answer.score));
    _score->setAlpha(0);
    _score->setTouchable(false);
    addChild(_score);
}

bool M_ResultBar::scoreShown() const { return _score && _score->alpha() > 0; }

void M_ResultBar::changeAnswer(const AnswerDO& answer) {
    _answer = answer;
    _line->setText(zt::text::toUpper(answer.answer));
    drawScore();
}

void M_ResultBar::markAsCorrect() {
    if (auto* p = parent(); p && p->numChildren() > 0) {
        auto* top = p->getChildAt(p->numChildren() - 1);
        if (top != this) p->swapChildren(this, top);
    }
    dropBurst();
    _burst = ui::assetParticles("starsEmitter", "starsEmitterTexture");
    if (_burst) {
        _burst->setEmitterPosition(_score->x(), _score->y());
        addChildAt(_burst, getChildIndex(_score.get()));
        _burst->start(BURST_SECONDS);
        _burstCall = zt::Juggler::main().delayedCall(
            [this] {
                _burstCall = 0;
                dropBurst();
            },
            BURST_CLEANUP_SECONDS, sharedFromThis());
    }
    auto& juggler = zt::Juggler::main();
    juggler.removeTweens(_score.get());
    _score->setScale(0);
    _score->setAlpha(1);
    juggler.tween(_score, POP_SECONDS, {{zt::TweenProp::SCALE, 1.f}}, zt::Transitions::EASE_OUT_BACK);
}

void M_ResultBar::dropBurst() {
    if (_burstCall) zt::Juggler::main().remove(_burstCall);
    _burstCall = 0;
    if (!_burst) return;
    _burst->stop();
    _burst->clear();
    _burst->setAdvancing(false);
    removeChild(_burst.get(), true);
    _burst.reset();
}

void M_ResultBar::purge(zt::Event* e) {
    dropBurst();
    if (_score) zt::Juggler::main().removeTweens(_score.get());
    removeChildren(0, -1, true);
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
