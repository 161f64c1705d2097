/*
 * Runs one celebration at a time in a fixed order: an earlier showing is closed, a fresh parts
 * container opened, the sound and the auto-hide started, the bonus credited and the top bar
 * refreshed, and only then are the visuals laid out from the stage size. A tap and the timer both
 * lead to `hide`, which drops the parts through `onShowingEnds` and then reports completion. The
 * member pointers are filled by `show` and emptied at that end, so they describe the current
 * showing alone.
 */
#include "components/overlays/LevelUpScreen.h"

#include <cmath>

#include "G.h"
#include "managers/LevelManager.h"
#include "managers/OverlayHooks.h"
#include "managers/SoundManager.h"

namespace zt::game {

void LevelUpScreen::show(zt::Texture::Ptr _levelUpTex, const LevelDO& _currentLevel, double time) {
    auto* self = instance();
    if (!self) {
        ZT_TRACE("LevelUpScreen.show", "called before init; the bonus is credited without a celebration");
        LevelManager::payRanksUpTo(_currentLevel.level);
        OverlayHooks::callRefreshTopBar();
        return;
    }
    // Ends a showing that is up, "complete" included, before the new one.
    if (isShowing()) hide();
    zt::Sprite* parts = self->beginShowing();
    SoundManager::playCrowdWin();
    // A time that is not finite becomes 5 seconds. Negative times are raised to 0 because
    // `scheduleAutoHide` ignores negatives: -1 would otherwise leave the celebration up until a
    // tap.
    self->scheduleAutoHide(std::isfinite(time) ? std::max(0.0, time) : 5.0, [] { hide(); });
    LevelManager::payRanksUpTo(_currentLevel.level);
    // The refresh may bring the daily-gift notice to the front, above this one.
    OverlayHooks::callRefreshTopBar();

    const float s = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    GiftCoinsScreenParts::addVeil(*parts);
    GiftCoinsScreenParts::addRays(*parts);
    GiftCoinsScreenParts::addBurst(*parts, "starsEmitterTexture2", s);
    zt::Rect r;
    GiftCoinsScreenParts::addLayoutRect(*parts, 0.75f * W, 195 * s, r);
    const float bw = std::floor(r.width), bh = std::floor(r.height / 2);
    // Centres the box on whole units. With H = 600 and r.height = 195, bh is 97 and box.y is 300 -
    // 48 = 252; the text fields are 48 high, so the title spans 204 to 252 and the reward starts
    // at 349.
    const zt::Rect box{std::floor(W / 2) - std::floor(bw / 2), std::floor(H / 2) - std::floor(bh / 2), bw, bh};
    self->_pill = GiftCoinsScreenParts::addPill(*parts, box);
    // (The pill's box already reaches 2 units under each cap.)

    if (!_levelUpTex) {
        ZT_TRACE("LevelUpScreen.show", "no rank picture given; the box shows none");
    } else {
        self->_levelUpContent = std::make_shared<zt::Image>(std::move(_levelUpTex));
        auto& pic = self->_levelUpContent;
        pic->setPosition(std::floor(box.x + box.width / 2 - pic->width() / 2),
                         std::floor(box.y + box.height / 2 - pic->height() / 2));
        pic->setTouchable(false);
        parts->addChild(pic);
        zt::Glow::Options o;
        o.blur = 1 * s;
        o.resolution = 0.5f;
        self->_contentGlow = zt::Glow::addBeneath(pic, o);
    }

    const float fieldH = std::floor(0.25f * r.height);
    self->_titleTF = GiftCoinsScreenParts::addText(*parts, {r.x, box.y - fieldH, r.width, fieldH}, "LEVEL UP!", 28 * s,
                                                   false);
    self->_bonusTF = GiftCoinsScreenParts::addText(*parts, {r.x, box.bottom(), r.width, fieldH},
                                                   "Reward: +" + std::to_string(_currentLevel.bonusCoins), 20 * s,
                                                   false);
    self->_coin = GiftCoinsScreenParts::addCoinBehind(*parts, *self->_bonusTF);
    GiftCoinsScreenParts::hideOnTap(*parts, &LevelUpScreen::hide);
}

void LevelUpScreen::hide() {
    auto* self = instance();
    if (!self) return;
    // The showing ends before the event goes out, so a listener finds `isShowing()` false and may
    // start a new showing without this call tearing it down.
    self->endShowing();
    self->dispatchEventWith(zt::Event::COMPLETE);
}

void LevelUpScreen::onShowingEnds() {
    // The picture was made for this showing alone: it goes with it.
    _levelUpContent.reset();
    _contentGlow.reset();
    _titleTF.reset();
    _bonusTF.reset();
    _coin.reset();
    _pill = {};
}

quarn::TextField* LevelUpScreen::title() { return instance() ? instance()->_titleTF.get() : nullptr; }
quarn::TextField* LevelUpScreen::reward() { return instance() ? instance()->_bonusTF.get() : nullptr; }
zt::Image* LevelUpScreen::picture() { return instance() ? instance()->_levelUpContent.get() : nullptr; }
zt::Image* LevelUpScreen::coin() { return instance() ? instance()->_coin.get() : nullptr; }
// The pill is held by value and has no null state, so `isShowing()` decides here, where the other
// getters rely on pointers reset in `onShowingEnds`.
const GiftCoinsScreenParts::Pill* LevelUpScreen::pill() { return isShowing() ? &instance()->_pill : nullptr; }

}  // namespace zt::game
