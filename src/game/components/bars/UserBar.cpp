#include "components/bars/UserBar.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "components/overlays/LevelUpScreen.h"
#include "components/overlays/LoadingScreen.h"
#include "embedded/EmbeddedPictures.h"
#include "managers/AnalyticsManager.h"
#include "managers/LevelManager.h"
#include "managers/OverlayHooks.h"
#include "managers/ThemeManager.h"
#include "managers/XPManager.h"
#include "platform/app/Settings.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/DrawToTexture.h"
#include "platform/util/Log.h"
#include "platform/util/Text.h"
#include "utils/leaderboards/LeaderboardLook.h"

namespace zt::game {

namespace {

zt::AssetManager* assets() { return static_cast<zt::AssetManager*>(G::assets); }

// The bitmap display font breaks up at the 7 to 15 pixels the name gets in
// this strip; the TrueType face stays legible there.
const std::string NAME_FONT = G::MyriadProBold;

zt::Texture::Ptr assetTexture(const std::string& name) {
    auto t = assets() ? assets()->getTexture(name) : nullptr;
    if (!t) ZT_TRACE("UserBar", "no texture \"", name, "\"");
    return t;
}

// A compiled-in picture, or the default avatar when it cannot be had.
zt::Texture::Ptr pictureOrDefault(const std::string& name) {
    if (auto t = EmbeddedPictures::texture(name)) return t;
    ZT_TRACE("UserBar", "picture \"", name, "\" cannot be drawn; the default avatar stands in");
    return assetTexture("avatarDefault");
}

zt::Glow::Options blackGlow(float blur) {
    zt::Glow::Options o;
    o.color = 0x000000;
    o.strength = 1;
    o.blur = blur;
    o.resolution = 0.5f;
    return o;
}

void dropGlow(std::shared_ptr<zt::Glow>& glow) {
    if (glow) glow->removeFromParent(true);
    glow.reset();
}

}  // namespace

UserBar::UserBar(bool avatarClickable, std::optional<std::int32_t> shownXP)
    : _clickable(avatarClickable), _celebrates(shownXP.has_value()) {
    const float s = static_cast<float>(G::scaleFactor);
    const float SW = static_cast<float>(G::stageWidth);
    _h = static_cast<float>(0.1 * G::stageHeight);
    _p = 5 * s;
    const float p = _p;

    if (auto bgTex = assetTexture("userBarBG")) {
        _bg = std::make_shared<zt::Image>(bgTex);
        _bg->setSmoothing(zt::TextureSmoothing::NONE);
        _bg->setWidth(SW);
        _bg->setHeight(_h);
        addChild(_bg);
    }

    // The strip's band between its light edges holds a line of text over
    // the rank bar. Every text gets a line of LINE units, so none is drawn
    // under 10 pixels at 480x320 (the first layout's boxes were 3 to 8
    // pixels high there), and the bar is LOW units high under the name.
    const float bandTop = 2 * s, bandH = std::max(1.0f, _h - 5 * s);
    const float line = LINE * s, barH = LOW * s;
    const float stackH = line + s + barH;
    const float stackTop = bandTop + std::max(0.0f, std::floor((bandH - stackH) / 2));
    const float iconSide = std::min(bandH, 24 * s);
    _main = {2 * p, bandTop, SW - 4 * p, bandH};
    _left = {_main.x, _main.y, 0.6f * _main.width, _main.height};
    _right = {_left.right(), 0, 0.4f * _main.width, _h};
    _iconArea = {_left.x, bandTop + std::floor((bandH - iconSide) / 2), 0.25f * _left.width, iconSide};
    _rankTextArea = {_iconArea.right(), stackTop, 0.5f * _left.width, stackH};
    _rankScoreArea = {_left.right() - 0.25f * _left.width, stackTop, 0.25f * _left.width, stackH};

    _levelUpGroup = std::make_shared<zt::Sprite>();
    addChild(_levelUpGroup);
    const std::int32_t startXP = shownXP ? std::max<std::int32_t>(0, *shownXP) : XPManager::totalXP();
    _currentLevel = LevelManager::levelForXP(startXP);
    _n = startXP - _currentLevel.minXP;
    _r = range();

    buildRankIcon();
    const float side = _rankIcon ? _rankIcon->width() : 0;
    _iconArea.width = side + p + 8 * s;
    _rankTextArea.x = _iconArea.right();
    _rankTextArea.width = _rankScoreArea.x - _rankTextArea.x;

    // Score icon and total score, outside the level-up group.
    _scoreIcon = std::make_shared<AvatarHolder>(pictureOrDefault("scoreIcon"), side);
    _scoreIcon->setPosition(_right.x + 20 * s, _rankIcon ? _rankIcon->y() : _iconArea.y);
    addChild(_scoreIcon);
    _scoreIconGlow = zt::Glow::addBeneath(_scoreIcon, blackGlow(2 * s));
    _scoreIcon->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { startLeaderboard(); }, this);

    // The total on one line beside its icon: two lines in the icon's height
    // would each be under 10 pixels at 480x320.
    const float scoreX = _scoreIcon->x() + side + 10 * s;
    _totalScoreTF = std::make_shared<quarn::TextField>(std::max(1.0f, _right.right() - scoreX), side,
                                                       "Score: " + std::to_string(ThemeManager::getTotalScore()),
                                                       G::MyriadProBold, 24 * s, 0xFFFFFF, false, false);
    _totalScoreTF->setAutoScale(true);
    _totalScoreTF->setHAlign(zt::HAlign::LEFT);
    _totalScoreTF->setVAlign(zt::VAlign::CENTER);
    _totalScoreTF->setPosition(scoreX, _scoreIcon->y());
    _totalScoreTF->setTouchable(false);
    addChild(_totalScoreTF);

    // The name on the text line, the bar under it, the rank score right of
    // the bar on a line of its own, the area narrowed to that text.
    const float barY = stackTop + line + s;
    // Laid out in twice the area's width, so that the top rank's longer
    // text keeps its size too; the name's area gives up what it needs.
    _rankScore = std::make_shared<quarn::TextField>(2 * _rankScoreArea.width, line, rankScoreText(_n),
                                                    G::MyriadProBold, 16 * s, 0xFFFFFF, false, false);
    _rankScore->setAutoScale(true);
    _rankScore->setHAlign(zt::HAlign::RIGHT);
    _rankScore->setVAlign(zt::VAlign::CENTER);
    _rankScore->setPosition(_left.right() - 2 * _rankScoreArea.width, std::floor(barY + barH / 2 - line / 2));
    _rankScore->setTouchable(false);
    const float textW = _rankScore->textBounds().width;
    _rankScore->setBoxSize(std::max(1.0f, std::ceil(textW + 5 * s)), line);
    _rankScoreArea.width = _rankScore->boxWidth() + p;
    _rankScoreArea.x = _left.right() - _rankScoreArea.width;
    _rankTextArea.width = _rankScoreArea.x - _rankTextArea.x;
    _rankScore->setX(_rankScoreArea.x - 2 * s);
    _levelUpGroup->addChild(_rankScore);

    _rankName = std::make_shared<quarn::TextField>(std::max(1.0f, _rankTextArea.width), line,
                                                   zt::text::toUpper(_currentLevel.name), NAME_FONT, 34 * s,
                                                   0xFFFFFF, true, false);
    _rankName->setAutoScale(true);
    _rankName->setHAlign(zt::HAlign::LEFT);
    _rankName->setVAlign(zt::VAlign::BOTTOM);
    _rankName->setPosition(_rankTextArea.x, stackTop);
    _rankName->setTouchable(false);
    _levelUpGroup->addChild(_rankName);

    _bar = std::make_shared<RankProgressBar>(static_cast<float>(_r), static_cast<float>(isTopRank() ? 0 : _n),
                                             std::max(1.0f, _rankTextArea.width - 15 * s), barH,
                                             assetTexture("timerYellowGrad"));
    _bar->setPosition(_rankTextArea.x, barY);
    _bar->setTouchable(false);
    _levelUpGroup->addChild(_bar);

    if (auto starTex = assetTexture("star")) {
        _star = std::make_shared<zt::Image>(starTex);
        _star->setPivot(starTex->width() / 2, starTex->height() / 2);
        _star->setScale(18 * s / starTex->height());
        _star->setPosition(_bar->x() + _bar->width() + 3 * s, barY + barH / 2);
        _star->setTouchable(false);
        _levelUpGroup->addChild(_star);
        _starGlow = zt::Glow::addBeneath(_star, blackGlow(1 * s));
    }
    _rankNameGlow = zt::Glow::addBeneath(_rankName, blackGlow(1 * s));
}

std::string UserBar::rankScoreText(int amount) const {
    return std::to_string(amount) + (isTopRank() ? "/MAX RANK" : "/" + std::to_string(range()));
}

void UserBar::buildRankIcon() {
    const float s = static_cast<float>(G::scaleFactor);
    float x = _iconArea.x, y = _iconArea.y;
    if (_rankIcon) {
        x = _rankIcon->x();
        y = _rankIcon->y();
        _rankIcon->removeEventListenersOf(this);
        dropGlow(_rankIconGlow);
        _levelUpGroup->removeChild(_rankIcon.get(), true);
    }
    const float side = std::min(_iconArea.width, _iconArea.height);
    _rankIcon = std::make_shared<AvatarHolder>(pictureOrDefault("rankIcon_" + std::to_string(_currentLevel.level)), side);
    if (x == _iconArea.x && y == _iconArea.y) {
        x = std::floor(_iconArea.x);
        y = _iconArea.y + std::floor((_iconArea.height - side) / 2);
    }
    _rankIcon->setPosition(x, y);
    _levelUpGroup->addChildAt(_rankIcon, 0);
    if (_clickable) {
        _rankIcon->addEventListener(zt::Event::TRIGGERED, [](zt::Event&) {
            if (openRanksOverlay)
                openRanksOverlay();
            else
                ZT_TRACE("UserBar", "the ranks overlay is not there yet; the tap does nothing");
        }, this);
    } else {
        _rankIcon->enableTouch = false;
    }
    _rankIconGlow = zt::Glow::addBeneath(_rankIcon, blackGlow(2 * s));
}

void UserBar::textStep(int amount) {
    buildRankIcon();
    _rankScore->setText(rankScoreText(amount));
    _rankName->setText(zt::text::toUpper(_currentLevel.name));
}

void UserBar::barStep(int amount) {
    textStep(amount);
    if (!_barListener)
        _barListener = _bar->addEventListener(zt::Event::COMPLETE, [this](zt::Event&) { onBarComplete(); });
    const float s = static_cast<float>(G::scaleFactor);
    _bar->animUpdate(static_cast<float>(_r), static_cast<float>(amount), static_cast<int>(4 * s));
}

void UserBar::updateLevel() {
    isLevelingUp = true;
    _celebrates = true;
    if (_celebrationListener) return;  // the celebration's end goes on with the experience stored by then
    _n = XPManager::totalXP() - _currentLevel.minXP;
    if (isTopRank()) {
        textStep(_n);
        finish();
        return;
    }
    step(_n);
}

void UserBar::step(int amount) {
    _xpLeft = amount;
    _r = range();
    if (isTopRank()) {
        textStep(amount);
        finish();
    } else if (amount <= 0) {
        barStep(0);
    } else if (amount < _r) {
        barStep(amount);
    } else {
        _xpLeft = amount - _r;
        barStep(_r);
    }
}

void UserBar::onBarComplete() {
    if (_barListener) _bar->removeEventListener(_barListener);
    _barListener = 0;
    _n = XPManager::totalXP() - _currentLevel.minXP;
    if (isTopRank() || _n < _r) {
        finish();
        return;
    }
    AnalyticsManager::trackEvent("User", "UserBar_LeveledUp");
    _currentLevel = LevelManager::getNextLevel(_currentLevel);
    _r = range();
    _bar->reset();
    textStep(0);

    // The picture of the group for the celebration, without glows (they
    // would be drawn twice); the name's and the star's come back after.
    dropGlow(_rankIconGlow);
    dropGlow(_rankNameGlow);
    dropGlow(_starGlow);
    const zt::Rect b = _levelUpGroup->getBounds(_levelUpGroup.get());
    const float scale = assets() ? assets()->textureScale() : 1.0f;
    // From the left rectangle's corner, widened to whatever of the group lies
    // above or left of it (the name), so nothing of the rank is cut off.
    const float px = std::min(_left.x, b.x), py = std::min(_left.y, b.y);
    auto picture = zt::drawToTexture(*_levelUpGroup, scale, zt::Rect{px, py, b.right() - px, b.bottom() - py});
    const float s = static_cast<float>(G::scaleFactor);
    _rankNameGlow = zt::Glow::addBeneath(_rankName, blackGlow(1 * s));
    if (_star) _starGlow = zt::Glow::addBeneath(_star, blackGlow(1 * s));

    auto* celebration = LevelUpScreen::instance();
    if (!celebration) {
        // No celebration to wait for: the rank is paid here and the sequence goes on.
        ZT_TRACE("UserBar", "no level-up celebration; the bonus is credited without it");
        LevelManager::payRanksUpTo(_currentLevel.level);
        OverlayHooks::callRefreshTopBar();
        step(_xpLeft);
        return;
    }
    // Listening starts after the show: a showing that was still up ends
    // inside it with a "complete" of its own, which is not this rank's end.
    LevelUpScreen::show(picture, _currentLevel, 5);
    _celebrationListener =
        celebration->addEventListener(zt::Event::COMPLETE, [this](zt::Event&) { onCelebrationComplete(); }, this);
}

void UserBar::onCelebrationComplete() {
    if (auto* celebration = LevelUpScreen::instance(); celebration && _celebrationListener)
        celebration->removeEventListener(_celebrationListener);
    _celebrationListener = 0;
    step(_xpLeft);
}

void UserBar::finish() {
    isLevelingUp = false;
    dispatchEventWith(zt::Event::COMPLETE);
}

void UserBar::startLeaderboard() {
    LoadingScreen::show();
    if (_leaderboardCall) zt::Juggler::main().remove(_leaderboardCall);
    _leaderboardCall = zt::Juggler::main().delayedCall([this] {
        _leaderboardCall = 0;
        const char* key = G::iOS ? "leaderboardIdIos" : "leaderboardIdOther";
        LeaderboardLook::start(zt::Settings::global().get(key), ThemeManager::getTotalScore());
    }, 0.5, sharedFromThis());
}

void UserBar::purge(zt::Event* e) {
    // The platform has dropped the bar's delayed calls and its listener on
    // the celebration as it left the stage; the parts' listeners go with them.
    if (_leaderboardCall) {
        _leaderboardCall = 0;
        // The wait for the report never starts: the veil it raised goes too.
        LoadingScreen::hide();
    }
    _celebrationListener = 0;
    _barListener = 0;
    // Whatever the moment (before the sequence started, during a bar fill or
    // a celebration), the ranks this bar was still to celebrate are paid.
    isLevelingUp = false;
    if (_celebrates && LevelManager::settleRanks() > 0) OverlayHooks::callRefreshTopBar();
    removeChildren(0, -1, true);
    _rankIcon.reset();
    _scoreIcon.reset();
    _rankIconGlow.reset();
    _scoreIconGlow.reset();
    _rankNameGlow.reset();
    _starGlow.reset();
    _rankName.reset();
    _rankScore.reset();
    _totalScoreTF.reset();
    _bar.reset();
    _star.reset();
    _bg.reset();
    _levelUpGroup.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
