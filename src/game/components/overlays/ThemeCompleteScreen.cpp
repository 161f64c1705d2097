/*
 * Celebrates a finished category with sound, rays and coins around a box that holds its name, the
 * player's score and a lower panel. show() starts a fresh showing and build() lays it out from top
 * to bottom, storing the player and friends areas for later. The lower panel starts as a login
 * prompt, or stays empty while startFlow() fetches the data for a player already logged in. When
 * the fetch succeeds, onFlowSucceeded() swaps the rank icon and the prompt for the player's
 * picture and the friends' scores. Ending the showing drops the fetch together with the parts.
 */
#include "components/overlays/ThemeCompleteScreen.h"

#include <algorithm>

#include "G.h"
#include "Themes.h"
#include "components/bars/TopBar.h"
#include "components/other/AssetTexture.h"
#include "components/overlays/GiftCoinsScreenParts.h"
#include "components/overlays/RankScreen.h"
#include "dataObjects/TopBarButtonDO.h"
#include "embedded/EmbeddedPictures.h"
#include "managers/Facebook.h"
#include "managers/ServiceNotice.h"
#include "managers/LevelManager.h"
#include "managers/SoundManager.h"
#include "managers/ThemeManager.h"

namespace zt::game {
namespace {
constexpr float VEIL_ALPHA = 0.95f;
}  // namespace

void ThemeCompleteScreen::show(const std::string& titleText, const ThemeDO& themeDO) {
    auto* self = instance();
    if (!self) {
        ZT_TRACE("ThemeCompleteScreen.show", "not initialised; nothing shown");
        return;
    }
    // Must come first: it ends the showing before, whose clean-up resets the members filled below,
    // and creates the container that build() dereferences without a check.
    self->beginShowing();
    self->_theme = themeDO;
    SoundManager::playSFX("moneyWin");
    // Owned by the juggler: the cheer comes even if the overlay is closed meanwhile.
    zt::Juggler::main().delayedCall([] { SoundManager::playCrowdWin(); }, 1.0);
    self->build(titleText);
}

void ThemeCompleteScreen::hide() {
    if (auto* self = instance()) self->endShowing();
}

void ThemeCompleteScreen::build(const std::string& titleText) {
    zt::Sprite& parts = *this->parts();
    const float sf = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);

    auto veil = GiftCoinsScreenParts::addVeil(parts);
    auto& j = zt::Juggler::main();
    // Clears whatever tween the veil already has, so that only the fade to VEIL_ALPHA drives it.
    j.removeTweens(veil.get());
    j.tween(veil, 0.3, {{zt::TweenProp::ALPHA, VEIL_ALPHA}}, &zt::Transitions::easeOut);
    auto rays = GiftCoinsScreenParts::addRays(parts);
    // The rays reach 0.8 of the stage width (the shared wheel is half of it long).
    j.removeTweens(rays.get());
    rays->setScale(0);
    j.tween(rays, 0.3, {{zt::TweenProp::SCALE, 1.6f}}, &zt::Transitions::easeOut, {}, 0.2);
    GiftCoinsScreenParts::addBurst(parts, "coin", 0.5f * sf);

    const TopBarButtonDO close(TopBar::CLOSE_BTN);
    _close = TopBar::getBtn(&close);
    if (_close) {
        _close->setPosition(W - _close->width(), 0);
        _close->addEventListener(zt::Event::TRIGGERED, [](zt::Event&) { hide(); });
        parts.addChild(_close);
    }
    // Without a close button the layout starts at the top of the stage.
    const float below = _close ? _close->height() : 0;
    // The main area takes nearly all the height below the close button, so
    // that the rank icon, the score and the friends' panel stay readable on
    // the reference screen.
    const float mainW = 0.9f * W, mainH = 0.95f * (H - below);
    // Centred in the space under the close button. With H = 600 and a button 60 high, mainH is
    // 0.95 * 540 = 513 and y is 60 + 13.5 = 73.5.
    const zt::Rect main{(W - mainW) / 2, below + (H - below - mainH) / 2, mainW, mainH};

    zt::Rect titleBox{main.x, main.y, main.width, 50 * sf};
    auto title = GiftCoinsScreenParts::addText(parts, titleBox, titleText, 42 * sf, true);

    // The 70 * sf covers the title's 50 and the gap of 16, leaving 4 at the bottom when the title
    // box keeps its height. The floor of 1 keeps the size positive on a very low stage.
    const float boxW = 0.6f * W, boxH = std::max(1.f, main.height - 70 * sf);
    const zt::Rect box{(W - boxW) / 2, titleBox.y + titleBox.height + 16 * sf, boxW, boxH};
    GiftCoinsScreenParts::addPill(parts, box);

    const float nameW = 0.8f * box.width;
    zt::Rect nameBox{box.x + (box.width - nameW) / 2, box.y + 8 * sf, nameW, 40 * sf};
    _name = GiftCoinsScreenParts::addText(parts, nameBox, _theme.title, 30 * sf, true);
    auto rule = std::make_shared<zt::Quad>(nameW, std::max(1.f, 1 * sf), 0xFFFFFF);
    rule->setPosition(nameBox.x, nameBox.y + nameBox.height + 5 * sf);
    parts.addChild(rule);

    const float contentTop = rule->y() + rule->height();
    const float contentH = std::max(1.f, box.y + box.height - contentTop);
    // What is left under the rule is split 40 to 60 between the player's row and the friends'
    // panel. Both are members because onFlowSucceeded() places its parts in them long after
    // build() has returned.
    _playerArea = {box.x, contentTop, box.width, 0.4f * contentH};
    _friendsArea = {box.x, contentTop + 0.4f * contentH, box.width, 0.6f * contentH};

    // Level 7 looks up "rankIcon_7"; a level without an embedded picture gets the default avatar.
    zt::Texture::Ptr iconTex = EmbeddedPictures::texture("rankIcon_" + std::to_string(LevelManager::currentLevel().level));
    if (!iconTex) iconTex = ui::assetTexture("avatarDefault");
    // The largest square that fits the left half of the row, at most 100 * sf. At scale factor 1 a
    // row of 300 x 90 gives min(100, 80, 140) = 80.
    const float side = std::max(1.f, std::min({100 * sf, _playerArea.height - 10 * sf, _playerArea.width / 2 - 10 * sf}));
    _rankIcon = std::make_shared<AvatarHolder>(iconTex, side);
    const float centreX = _playerArea.x + _playerArea.width / 2;
    // The icon ends 10 * sf left of the row's middle and the score starts 10 * sf right of it, so
    // the pair keeps a gap of 20 * sf.
    _rankIcon->setPosition(centreX - 10 * sf - side, _playerArea.y + (_playerArea.height - side) / 2);
    // Opens the ranks without hiding this overlay.
    _rankIcon->addEventListener(zt::Event::TRIGGERED, [](zt::Event&) { RankScreen::show(); });
    parts.addChild(_rankIcon);

    const float scoreW = std::max(1.f, _playerArea.width / 2 - 10 * sf);
    const float scoreH = std::max(1.f, _playerArea.height - 10 * sf);
    _score = std::make_shared<quarn::TextField>(scoreW, scoreH, std::to_string(ThemeManager::getThemeScore(_theme.id)),
                                                G::MyriadProBold, 45 * sf, 0xFFFFFF, false, false);
    _score->setHAlign(zt::HAlign::LEFT);
    _score->setVAlign(zt::VAlign::CENTER);
    _score->setAutoScale(true);
    _score->setPosition(centreX + 10 * sf, _playerArea.y + (_playerArea.height - scoreH) / 2);
    parts.addChild(_score);
    title->setMultiline(true);
    _name->setMultiline(true);

    // A logged-in player skips the prompt. On a device without the network the prompt is still
    // shown, and accepting it leads to the notice in startFlow().
    if (Facebook::isSupported() && Facebook::isAuthenticated()) {
        startFlow();
    } else {
        const float pw = 0.9f * _friendsArea.width;
        _prompt = std::make_shared<FB_ThemeScoreHolder>(pw, _friendsArea.height);
        _prompt->setPosition(_friendsArea.x + (_friendsArea.width - pw) / 2, _friendsArea.y);
        // The prompt stays up after the login is accepted; only onFlowSucceeded() or the end of
        // the showing removes it.
        _prompt->dispatcher.addEventListener(zt::Event::COMPLETE, [this](zt::Event&) { startFlow(); });
        _prompt->dispatcher.addEventListener(FB_ThemeScoreHolder::CANCEL, [](zt::Event&) { hide(); });
        parts.addChild(_prompt);
    }
}

void ThemeCompleteScreen::startFlow() {
    // One fetch per showing: accepting the prompt again while the flow exists does nothing.
    if (_flow) return;
    if (!Facebook::isSupported()) {
        // No social network on this device: no profile and no friends can be
        // had; the player is told why the panel stays as it is.
        ZT_TRACE("ThemeCompleteScreen.startFlow", "the social network is not supported here; no friends' scores");
        // No flow is created on this path, so the next tap on the prompt brings the notice again.
        ServiceNotice::show(ServiceNotice::SOCIAL_LOGIN);
        return;
    }
    FriendDataManager::Options o;
    // The panel stays as it was on a failure; a login made later goes on.
    o.waitForLoginAfterFailure = true;
    o.onSuccess = [this] { onFlowSucceeded(); };
    // Stored before start(), because onFlowSucceeded() gives up when _flow is null and would
    // otherwise miss a success reported from within start().
    _flow = std::make_unique<FriendDataManager>(std::move(o));
    _flow->start();
}

// Replaces the parts in place, within the areas measured by build(); the name, the rule and the
// score field stay.
void ThemeCompleteScreen::onFlowSucceeded() {
    zt::Sprite* parts = this->parts();
    // Nothing to fill once the showing has ended.
    if (!parts || !_flow) return;
    const float sf = static_cast<float>(G::scaleFactor);
    auto scores = FriendDataManager::scoresForTheme(_flow->friends(), _theme.id);
    if (_rankIcon) {
        parts->removeChild(_rankIcon.get(), true);
        _rankIcon.reset();
    }
    if (_prompt) {
        parts->removeChild(_prompt.get(), true);
        _prompt.reset();
    }
    const float side = 50 * sf;
    _picture = std::make_shared<FB_ImageLoader>(side, Themes::fbBorderTheme, _flow->profile().picture_url);
    _picture->setPosition(_playerArea.x + 0.1f * _playerArea.width, _playerArea.y + (_playerArea.height - side) / 2);
    parts->addChild(_picture);
    // The score moves next to the smaller picture. At scale factor 1, with a row starting at x =
    // 200 and 600 wide, the picture is at 260 and the score at 260 + 50 + 20 = 330.
    if (_score) _score->setX(_picture->x() + side + 20 * sf);
    // 0.8 of the width with 0.1 free on either side keeps the panel centred.
    const float fw = 0.8f * _friendsArea.width;
    _friends = std::make_shared<FriendThemeScoresHolder>(scores, fw, _friendsArea.height);
    _friends->setPosition(_friendsArea.x + 0.1f * _friendsArea.width, _friendsArea.y);
    parts->addChild(_friends);
}

// Runs from endShowing() just before the container is removed, so the resets below the flow only
// let go of this overlay's references. isShowing() is already false here.
void ThemeCompleteScreen::onShowingEnds() {
    _flow.reset();  // abandons: no veil left, a late reply changes nothing
    _rankIcon.reset();
    _score.reset();
    _name.reset();
    _prompt.reset();
    _friends.reset();
    _picture.reset();
    _close.reset();
}

// These accessors give null while hidden, and isShowing() also covers the time before init. Some
// are null during a showing too: the rank icon after the fetch succeeded, the friends' panel and
// the picture before it, the prompt when the player was already logged in.
AvatarHolder* ThemeCompleteScreen::rankIcon() { return isShowing() ? instance()->_rankIcon.get() : nullptr; }
quarn::TextField* ThemeCompleteScreen::scoreText() { return isShowing() ? instance()->_score.get() : nullptr; }
quarn::TextField* ThemeCompleteScreen::categoryName() { return isShowing() ? instance()->_name.get() : nullptr; }
FB_ThemeScoreHolder* ThemeCompleteScreen::prompt() { return isShowing() ? instance()->_prompt.get() : nullptr; }
FriendThemeScoresHolder* ThemeCompleteScreen::topFriends() { return isShowing() ? instance()->_friends.get() : nullptr; }
FB_ImageLoader* ThemeCompleteScreen::playerPicture() { return isShowing() ? instance()->_picture.get() : nullptr; }
zt::DisplayObject* ThemeCompleteScreen::closeButton() { return isShowing() ? instance()->_close.get() : nullptr; }
FriendDataManager* ThemeCompleteScreen::flow() { return isShowing() ? instance()->_flow.get() : nullptr; }

}  // namespace zt::game
