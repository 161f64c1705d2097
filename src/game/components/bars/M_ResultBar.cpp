/*
 * Lays a skin, a tag, an answer line and a score picture over one another in that order. The score
 * starts transparent and comes into view when markAsCorrect pops it. A new answer changes the
 * line's text and builds a fresh hidden score, while the skin and the tag stay.
 */
#include "components/bars/M_ResultBar.h"

#include <algorithm>

#include "G.h"
#include "components/bars/BarSkin.h"
#include "components/btns/PreRender.h"
#include "components/other/TextPicture.h"
#include "platform/util/Text.h"

namespace zt::game {

M_ResultBar::M_ResultBar(const std::string& tag, const AnswerDO& answer, float w, float h,
                         zt::Texture::Ptr mainCurveTex, zt::Texture::Ptr leftCurveTex)
    : _answer(answer), _w(w), _h(h) {
    const float u = static_cast<float>(G::scaleFactor);
    _skin = BarSkin::image(BarSkin::draw(w, h, mainCurveTex, leftCurveTex, true), w, h);
    _skin->setTouchable(false);
    addChild(_skin);
    mainCurveTex.reset();
    leftCurveTex.reset();

    _tag = BarSkin::discText(h, tag, 0.4f * h);
    _tag->setTouchable(false);
    addChild(_tag);

    // Leaves one bar height for the disc, one for the points box and 40 units of margin: w = 400,
    // h = 60 and u = 1 give 240. The floor of 1 keeps a very short bar's width positive.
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
    // The old picture may still be popping in, so its tween is taken off before the picture goes.
    if (_score) {
        zt::Juggler::main().removeTweens(_score.get());
        removeChild(_score.get(), true);
    }
    _score = ui::textPicture(_h - 6 * u + 20 * u, 0.7f * _h, std::to_string(_answer.score), "BitmapFont1", 0.5f * _h);
    _score->setPivot(_score->width() / 2, _score->height() / 2);
    _score->setPosition(BarSkin::pointsCentreX(_w, _h), _h / 2);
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

void M_ResultBar::markAsCorrect() { _pop.play(*this, _score, BURST_SECONDS); }

void M_ResultBar::purge(zt::Event* e) {
    // Comes before the children are removed: it also cancels the delayed clean-up, which holds a
    // plain reference to this bar.
    _pop.drop(*this);
    if (_score) zt::Juggler::main().removeTweens(_score.get());
    removeChildren(0, -1, true);
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
