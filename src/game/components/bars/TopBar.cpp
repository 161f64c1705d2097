/*
 * Keeps one shared bar and remakes all its buttons whenever something they show changes. Changing,
 * refreshing and holding back coins all end in rebuild, which stores the lists, asks getBtn for
 * each button and places the results. Drawn faces pass from one rebuild to the next, so only new
 * ones cost drawing time. The bar, the held-back coins and the pending login listener are static.
 * Init has to run first, because it sets the height that every button is sized by.
 */
#include "components/bars/TopBar.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "components/btns/FacebookLoginBtn_SMALL.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "components/btns/TopBarButton1.h"
#include "components/btns/TopBarCoinsButton.h"
#include "components/btns/TopBarToggleButton.h"
#include "components/overlays/AboutScreen.h"
#include "managers/CoinsManager.h"
#include "managers/Facebook.h"
#include "managers/ServiceNotice.h"
#include "managers/GiftManager.h"
#include "managers/OverlayHooks.h"
#include "managers/SoundManager.h"
#include "platform/util/Log.h"

namespace zt::game {

namespace {
// Lets the button getters return a reference even when there is no bar.
const std::vector<std::shared_ptr<zt::DisplayObject>> kNoButtons;

// The gap between neighbouring buttons and at the stage's edges.
constexpr float GAP = 0;
}  // namespace

// The key holds whatever alters the picture, such as "aboutIcon 55.000000", plus the texture
// scale, so a face made for another scale is not reused. Without a bar there is no store, and each
// call draws.
ui::UpDown TopBar::faces(const std::string& key, const std::function<ui::UpDown()>& draw) {
    if (!_instance) return draw();
    const std::string k = key + "@" + std::to_string(ui::textureScale());
    auto it = _instance->_faces.find(k);
    ui::UpDown made = it != _instance->_faces.end() ? it->second : draw();
    _instance->_facesUsed[k] = made;
    return made;
}

std::shared_ptr<zt::DisplayObject> TopBar::iconButton(float size, const std::string& icon) {
    return std::make_shared<TopBarButton1>(
        faces(icon + " " + std::to_string(size),
              [&] { return TopBarButton1::drawFaceWithIcon(size, ui::assetTexture(icon)); }));
}

void TopBar::init(zt::DisplayObjectContainer* context, ButtonList left, ButtonList right) {
    // Set even when the bar already exists, so a new layout scale counts from the next rebuild: a
    // factor of 2 gives 110.
    MAX_HEIGHT = UNSCALED_HEIGHT * static_cast<float>(G::scaleFactor);
    if (_instance) {
        _instance->_left = std::move(left);
        _instance->_right = std::move(right);
        // The stored lists become visible only with the next refresh; changeButtons would replace
        // them.
        return;
    }
    if (!context) {
        ZT_TRACE("TopBar.init", "no container given; bar not created");
        return;
    }
    _instance = std::make_shared<TopBar>(Token{});
    OverlayHooks::refreshTopBar = [] { refresh(); };
    _instance->rebuild(std::move(left), std::move(right));
    context->addChild(_instance);
}

void TopBar::changeButtons(ButtonList left, ButtonList right) {
    // Cleared before the rebuild, because getBtn subtracts this amount from the balance it shows.
    _heldBackCoins = 0;
    if (!_instance) return;
    _instance->rebuild(std::move(left), std::move(right));
}

void TopBar::holdBackCoins(std::int32_t coins) {
    _heldBackCoins = std::max<std::int32_t>(0, coins);
    refresh();
}

void TopBar::refresh() {
    if (!_instance) return;
    // Works on copies, which rebuild then stores. Once logged in, the login entry itself is
    // dropped and not just its button, since the strip and bounds go by the entries: a list with
    // nothing else must count as empty. The entry returns only with a new list.
    ButtonList left = _instance->_left, right = _instance->_right;
    if (Facebook::isAuthenticated()) {
        auto isLogin = [](const TopBarButtonDO& d) { return d.name == FACEBOOK_BTN; };
        left.erase(std::remove_if(left.begin(), left.end(), isLogin), left.end());
        right.erase(std::remove_if(right.begin(), right.end(), isLogin), right.end());
    }
    _instance->rebuild(std::move(left), std::move(right));
}

zt::Rect TopBar::bounds() {
    if (!_instance || (_instance->_left.empty() && _instance->_right.empty())) return zt::Rect{0, 0, 0, 0};
    return zt::Rect{0, 0, static_cast<float>(G::stageWidth), MAX_HEIGHT};
}

const std::vector<std::shared_ptr<zt::DisplayObject>>& TopBar::leftButtons() {
    return _instance ? _instance->_leftBtns : kNoButtons;
}
const std::vector<std::shared_ptr<zt::DisplayObject>>& TopBar::rightButtons() {
    return _instance ? _instance->_rightBtns : kNoButtons;
}

void TopBar::resetForTests() {
    if (_instance) {
        _instance->clearButtons();
        _instance->removeFromParent(true);
    }
    _instance.reset();
    // A login still awaited would otherwise keep its listener, and its id would stop the next tap
    // from adding one.
    if (_loginListener) Facebook::dispatcher().removeEventListener(_loginListener);
    _loginListener = 0;
    MAX_HEIGHT = UNSCALED_HEIGHT;  // the next stage may have another layout scale
}

void TopBar::clearButtons() {
    if (_strip) removeChild(_strip.get(), true);
    _strip.reset();
    for (auto* list : {&_leftBtns, &_rightBtns}) {
        for (auto& b : *list) removeChild(b.get(), true);
        list->clear();
    }
}

void TopBar::rebuild(ButtonList left, ButtonList right) {
    clearButtons();
    // Buttons made through getBtn outside a rebuild, such as a popup's close button, have left
    // faces here that do not belong to this bar.
    _facesUsed.clear();
    // The stored lists keep the callers' order; placement walks the right
    // one from the corner inwards.
    _left = std::move(left);
    _right = std::move(right);
    const float W = static_cast<float>(G::stageWidth);

    if (!_left.empty() || !_right.empty()) {
        _strip = ui::makeImage(ui::assetTexture("topBarBG"));
        _strip->setSmoothing(zt::TextureSmoothing::NONE);
        _strip->setWidth(W);
        _strip->setHeight(MAX_HEIGHT);
        // At index 0 the strip lies behind the buttons.
        addChildAt(_strip, 0);
    }

    GiftManager::checkForGift();

    float x = GAP;
    for (const auto& d : _left) {
        auto b = getBtn(&d);
        // A descriptor that yields no button takes up no room.
        if (!b) continue;
        b->setPosition(x, 0);
        x += b->width() + GAP;
        addChild(b);
        _leftBtns.push_back(b);
    }
    // The last entry goes into the corner: with a width of 1000 and two buttons of 55, the second
    // lands at 945 and the first at 890. _rightBtns therefore runs from the corner inwards.
    float edge = W - GAP;
    for (auto it = _right.rbegin(); it != _right.rend(); ++it) {
        auto b = getBtn(&*it);
        if (!b) continue;
        edge -= b->width();
        b->setPosition(edge, 0);
        edge -= GAP;
        addChild(b);
        _rightBtns.push_back(b);
    }
    // Only what this bar shows is kept for the next rebuild.
    _faces = std::move(_facesUsed);
    // A moved-from map may still hold anything, so it is emptied explicitly.
    _facesUsed.clear();
}

void TopBar::onLoginTapped() {
    if (!Facebook::isSupported()) {
        ServiceNotice::show(ServiceNotice::SOCIAL_LOGIN);
        return;
    }
    // One listener serves repeated taps: while an id is held, no second one is added. It removes
    // itself on the first login, then refreshes the bar so that the login button goes.
    if (!_loginListener) {
        _loginListener = Facebook::dispatcher().addEventListener(Facebook::LOGGED_IN, [](zt::Event&) {
            Facebook::dispatcher().removeEventListener(_loginListener);
            _loginListener = 0;
            refresh();
        });
    }
    Facebook::login();
}

std::shared_ptr<zt::DisplayObject> TopBar::getBtn(const TopBarButtonDO* buttonDO) {
    if (!buttonDO) return nullptr;
    // Whole units only: a height of 68.75 gives buttons of 68.
    const float size = std::floor(MAX_HEIGHT);
    const std::string& n = buttonDO->name;
    std::shared_ptr<zt::DisplayObject> b;
    std::function<void()> action;
    if (n == PROFILE_BTN) {
        b = iconButton(size, "profileIcon");
    } else if (n == ABOUT_BTN) {
        b = iconButton(size, "aboutIcon");
        action = [] { AboutScreen::show(); };
    } else if (n == SETTINGS_BTN) {
        b = iconButton(size, "settingsIcon");
        action = [] {
            if (openSettings) openSettings();
            else ZT_TRACE("TopBar.settings", "no settings overlay to open");
        };
    } else if (n == COINS_BTN) {
        // Never shows less than 0: a balance of 10 with 30 held back reads 0. The amount is part
        // of the face's key, so a new balance gets a new face.
        const int coins = std::max(0, CoinsManager::numCoins() - _heldBackCoins);
        b = std::make_shared<TopBarCoinsButton>(
            size, faces("coins " + std::to_string(coins) + " " + std::to_string(size),
                        [&] { return TopBarCoinsButton::draw(size, coins); }),
            coins);
        action = [] {
            if (openCoins) openCoins();
            else ZT_TRACE("TopBar.coins", "no coins overlay to open");
        };
    } else if (n == BACK_BTN) {
        b = iconButton(size, "backIcon");
    } else if (n == HOME_BTN) {
        b = iconButton(size, "homeIcon");
    } else if (n == CLOSE_BTN) {
        b = iconButton(size, "closeIcon");
    } else if (n == REFRESH_BTN) {
        b = iconButton(size, "refreshIcon");
    } else if (n == MUTE_BTN) {
        auto toggle = std::make_shared<TopBarToggleButton>(size, ui::assetTexture("soundOffIcon"),
                                                           ui::assetTexture("soundOnIcon"),
                                                           SoundManager::isMusicMuted);
        // The action is stored on the button itself, so a shared pointer in it would keep the
        // button alive for good. The raw pointer is enough, as the listener belongs to the button.
        TopBarToggleButton* raw = toggle.get();
        action = [raw] {
            SoundManager::toggleMusicMute();
            raw->reload(SoundManager::isMusicMuted);
        };
        b = toggle;
    } else if (n == FACEBOOK_BTN) {
        if (Facebook::isAuthenticated()) return nullptr;
        b = std::make_shared<FacebookLoginBtn_SMALL>(size, "Login");
        action = [] { onLoginTapped(); };
    } else {
        return nullptr;
    }
    // The bar's own action first, then the screen's callback.
    if (action) b->addEventListener(zt::Event::TRIGGERED, [action](zt::Event&) { action(); });
    if (buttonDO->callbackFunction) {
        // Copied, because the button can outlive its descriptor: the callback itself may change
        // the bar's lists.
        auto cb = buttonDO->callbackFunction;
        b->addEventListener(zt::Event::TRIGGERED, [cb](zt::Event&) { cb(); });
    }
    b->setName(n);
    return b;
}

}  // namespace zt::game
