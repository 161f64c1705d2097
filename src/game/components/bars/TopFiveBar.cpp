/*
 * Shows a ranked bar whose answer stays hidden until it is revealed by a wipe from left to right.
 * The constructor takes or draws the skin, adds the rank and puts the answer in a transparent
 * holder. markAsCorrect then starts a per-frame listener, and each wipeStep widens the holder's
 * clip until the answer is uncovered. A delayed call afterwards removes the sparks and flattens
 * the bar, while purge cancels whichever of the two is still pending.
 */
#include "components/bars/TopFiveBar.h"

#include "G.h"
#include "components/bars/BarSkin.h"
#include "components/bars/PointsPop.h"
#include "components/other/AssetTexture.h"
#include "components/other/AssetParticles.h"
#include "components/other/TextPicture.h"
#include "platform/anim/Juggler.h"
#include "platform/util/Text.h"

namespace zt::game {

TopFiveBar::TopFiveBar(std::shared_ptr<AnswerDO> answer, float w, float h, zt::Texture::Ptr mainCurveTex,
                       zt::Texture::Ptr leftCurveTex, zt::Texture::Ptr skin, bool justSkinPlease)
    : answerDO(std::move(answer)), _w(w), _h(h) {
    const float u = static_cast<float>(G::scaleFactor);
    if (skin) {
        _skin = std::move(skin);
    } else {
        if (!mainCurveTex) mainCurveTex = ui::assetTexture("top5_MainCurve");
        if (!leftCurveTex) leftCurveTex = ui::assetTexture("top5_LeftCurve");
        _skin = BarSkin::draw(w, h, mainCurveTex, leftCurveTex, false);
    }
    _skinImage = BarSkin::image(_skin, w, h);
    addChild(_skinImage);
    // A bar that stops here has no holder, which is what makes markAsCorrect return at once on it.
    if (justSkinPlease || !answerDO) return;

    _rank = BarSkin::discText(h, std::to_string(answerDO->rank), h / 2);
    addChild(_rank);

    _holder = std::make_shared<zt::Sprite>();
    _holder->setAlpha(0);
    addChild(_holder);
    // With w 200, h 30 and u 1 the box is 160 wide and starts at 35, leaving 5 free at the right
    // end.
    _answer = ui::textPicture(std::max(1.f, w - h - 10 * u), h, zt::text::toUpper(answerDO->answer),
                              G::MyriadProBold, 0.4f * h, 0xFFFFFF, true, zt::HAlign::LEFT);
    _answer->setPosition(0, 0);
    _holder->addChild(_answer);
    _holder->setPosition(h + 5 * u, h / 2 - _answer->height() / 2);
    flatten();
}

void TopFiveBar::markAsCorrect() {
    if (_started || !_holder) return;
    _started = true;
    unflatten();
    // Above every other element of the parent, so the sparks pass over them.
    PointsPop::raise(*this);
    _window = 0;
    // The clip is closed before the holder turns opaque, so the whole answer does not show ahead
    // of the first step.
    _holder->setClipRect(zt::Rect{0, 0, 0, _answer->height()});
    _holder->setAlpha(1);
    _sparks = ui::assetParticles("revealEmitter", "revealEmitterTexture");
    if (_sparks) {
        _sparks->setPosition(_holder->x(), _holder->y());
        _sparks->setEmitterPosition(0, _answer->height() / 2);
        addChild(_sparks);
        _sparks->start(0.5);
    }
    _wipeListener = addEventListener(zt::Event::ENTER_FRAME, [this](zt::Event&) { wipeStep(); });
}

void TopFiveBar::wipeStep() {
    const float u = static_cast<float>(G::scaleFactor);
    // With u 1 and an answer 98 wide, the 20th step brings the window to 100 while the sparks stop
    // at 98; the next frame ends the wipe.
    if (_window < _answer->width()) {
        _window += 5 * u;
        _holder->setClipRect(zt::Rect{0, 0, _window, _answer->height()});
        if (_sparks) _sparks->setEmitterX(std::min(_window, _answer->width()));
        return;
    }
    removeEventListener(_wipeListener);
    _wipeListener = 0;
    _revealed = true;
    _sparksCall = zt::Juggler::main().delayedCall(
        [this] {
            _sparksCall = 0;
            dropSparks();
            flatten();
        },
        1.0, sharedFromThis());
}

void TopFiveBar::dropSparks() {
    // Both the delayed call and purge come here, so the sparks may already be gone.
    if (!_sparks) return;
    _sparks->stop();
    _sparks->clear();
    removeChild(_sparks.get(), true);
    _sparks.reset();
}

void TopFiveBar::purge(zt::Event* e) {
    if (_wipeListener) removeEventListener(_wipeListener);
    _wipeListener = 0;
    if (_sparksCall) zt::Juggler::main().remove(_sparksCall);
    _sparksCall = 0;
    dropSparks();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
