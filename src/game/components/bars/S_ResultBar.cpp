/*
 * Assembles a result bar from a skin, a rank, a line of text and a right-hand text, in a found or
 * a missed form. The constructor and rebuild share one build step, and that step decides the form
 * by looking for the bar's rank among the found answers. Rebuild and purge share one clearing
 * step, which also ends a running burst or pop. The found state outlives a rebuild, while the
 * images and the skin do not.
 */
#include "components/bars/S_ResultBar.h"

#include "G.h"
#include "components/bars/BarSkin.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "components/other/TextPicture.h"
#include "platform/display/DrawToTexture.h"
#include "platform/util/Text.h"

namespace zt::game {

// A null answer becomes an empty one of rank 0, so the rest of the class can read answerDO
// unchecked.
S_ResultBar::S_ResultBar(AnswerPtr answer, const AnswerList& foundAnswers, float w, float h,
                         zt::Texture::Ptr mainCurveTex, zt::Texture::Ptr leftCurveTex, zt::Texture::Ptr foundSkin,
                         zt::Texture::Ptr missedSkin, bool skinOnly)
    : answerDO(answer ? std::move(answer) : std::make_shared<AnswerDO>(0, "", 0)),
      revealAnswerCost(G::REVEAL_ANSWER_MAX_COST),
      _w(w),
      _h(h) {
    build(foundAnswers, std::move(mainCurveTex), std::move(leftCurveTex), std::move(foundSkin), std::move(missedSkin),
          skinOnly);
}

void S_ResultBar::rebuild(const AnswerList& foundAnswers, zt::Texture::Ptr mainCurveTex, zt::Texture::Ptr leftCurveTex,
                          zt::Texture::Ptr foundSkin, zt::Texture::Ptr missedSkin, bool skinOnly) {
    // The old parts must go first: build only adds children, and with skinOnly it would leave the
    // old texts in place.
    clearContent();
    build(foundAnswers, std::move(mainCurveTex), std::move(leftCurveTex), std::move(foundSkin), std::move(missedSkin),
          skinOnly);
}

void S_ResultBar::build(const AnswerList& foundAnswers, zt::Texture::Ptr mainCurveTex, zt::Texture::Ptr leftCurveTex,
                        zt::Texture::Ptr foundSkin, zt::Texture::Ptr missedSkin, bool skinOnly) {
    const float u = static_cast<float>(G::scaleFactor);
    const float w = _w, h = _h;
    // Only the rank counts: texts are not compared. Once found, always found.
    for (const auto& a : foundAnswers)
        if (a && a->rank == answerDO->rank) correct = true;

    // Ready-made skins count only as a pair; with just one of them the bar draws its own. Only a
    // found bar's own skin has the points box.
    if (foundSkin && missedSkin) {
        _skin = correct ? foundSkin : missedSkin;
    } else {
        if (!mainCurveTex) mainCurveTex = ui::assetTexture(correct ? "top5_MainCurve" : "themeBtn_LeftCurve");
        if (!leftCurveTex) leftCurveTex = ui::assetTexture("top5_LeftCurve");
        _skin = BarSkin::draw(w, h, mainCurveTex, leftCurveTex, correct);
    }
    _skinImage = BarSkin::image(_skin, w, h);
    addChild(_skinImage);

    if (!skinOnly) {
        _rank = BarSkin::discText(h, std::to_string(answerDO->rank), 0.5f * h);
        addChild(_rank);

        const std::string line = correct ? zt::text::toUpper(answerDO->answer) : "Reveal Answer?";
        // The text gets what the disc and the right side leave over, and at least 1: w 300, h 40
        // and a unit of 1 give 300 - 80 - 40 = 180.
        _line = ui::textPicture(std::max(1.f, w - 2 * h - 40 * u), h, line, G::MyriadProBold, 0.4f * h, 0xFFFFFF, true,
                                zt::HAlign::LEFT);
        _line->setPosition(h + 5 * u, h / 2 - _line->height() / 2);
        addChild(_line);

        const std::string right =
            correct ? std::to_string(answerDO->score) : (G::iOS ? std::to_string(revealAnswerCost) : "Free!");
        _right = ui::textPicture(h + 14 * u, 0.7f * h, right, "BitmapFont1", 0.5f * h);
        const float cx = BarSkin::pointsCentreX(w, h);
        // With the pivot in the middle, the position is the text's centre and scaling keeps it
        // there.
        _right->setPivot(_right->width() / 2, _right->height() / 2);
        _right->setPosition(cx, h / 2);
        addChild(_right);
        if (correct) {
            _right->setAlpha(0);
        } else {
            _coin = ui::makeImage(ui::assetTexture("coin"));
            const float ch = 1.3f * _right->height();
            // The proportions are read before the height is set, since resizing would change them.
            const float aspect = _coin->height() > 0 ? _coin->width() / _coin->height() : 1;
            _coin->setHeight(ch);
            _coin->setWidth(ch * aspect);
            const float textLeft = cx - _right->width() / 2;
            _coin->setPosition(textLeft - 5 * u - _coin->width(), h / 2 - ch / 2);
            addChild(_coin);
        }
    }
    // A missed bar takes taps; a bar rebuilt as found goes on listening (its
    // screen switches it off).
    if (!correct || listening()) startListening();
}

void S_ResultBar::clearContent() {
    // The burst and the tweens are stopped while the images they work on still exist. Emptied
    // pointers are skipped, so clearing twice does no harm.
    _pop.drop(*this);
    if (_right) zt::Juggler::main().removeTweens(_right.get());
    for (auto* part : {&_skinImage, &_rank, &_line, &_right, &_coin}) {
        if (*part) removeChild(part->get(), true);
        part->reset();
    }
    _skin.reset();
}

// Needs a built bar: after purge there is no skin left to copy.
zt::Texture::Ptr S_ResultBar::cloneSkin() const {
    auto image = BarSkin::image(_skin, _w, _h);
    return zt::drawToTexture(*image, ui::textureScale(), zt::Rect{0, 0, _w, _h});
}

void S_ResultBar::markAsCorrect() {
    // A bar built with skinOnly has no right-hand text, so it stops here even when found.
    if (!correct || !_right) return;
    _pop.play(*this, _right, 0.5);
}

void S_ResultBar::purge(zt::Event* e) {
    clearContent();
    PressableRow::purge(e);
}

}  // namespace zt::game
