/*
 * Builds the menu with its pieces hidden, animates them in, and takes them out again when a button
 * is tapped. The constructor places the logo above the stage and the buttons beyond its right
 * edge; onReady() then starts entry() after a short delay, or waits for the introduction to
 * finish. Each button handler goes through leaveTo(), which asks the exit guard first, so a
 * refused or repeated tap moves nothing. The top bar is shared with other screens: it is locked
 * during construction and unlocked by the end of the entry or by purge().
 */
#include "gpuStates/MainMenu.h"

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/other/AssetTexture.h"
#include "components/other/AssetParticles.h"
#include "components/overlays/IntroScreen.h"
#include "embedded/EmbeddedPictures.h"
#include "managers/AnalyticsManager.h"
#include "managers/CoinsManager.h"
#include "managers/Facebook.h"
#include "managers/GameBadgeManager.h"
#include "managers/GiftManager.h"
#include "managers/MainStateManager.h"
#include "managers/SoundManager.h"
#include "managers/SurveySubmissionManager.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/anim/Tween.h"
#include "platform/assets/AssetManager.h"
#include "platform/util/Log.h"

namespace zt::game {
namespace {
constexpr int LOOP_FOR_EVER = 2147483647;
// Moves a particle system's emitter (not its living particles) vertically.
void moveEmitter(const std::shared_ptr<zt::ParticleSystem>& system, float y, double time, const char* transition) {
    // No system means no tween. Both lambdas keep a plain pointer, so they must not run once the
    // system has been destroyed.
    if (!system) return;
    auto t = zt::Tween::create(system, time, transition);
    zt::ParticleSystem* s = system.get();
    t->animate([s] { return s->config().emitterY; }, [s](float v) { s->setEmitterY(v); }, y);
    zt::Juggler::main().add(t);
}
void setTopBarTouchable(bool on) {
    if (auto* bar = TopBar::instance()) bar->setTouchable(on);
}
}  // namespace

MainMenu::MainMenu() {
    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    setTopBarTouchable(false);
    // The login button joins the left group for players who are not authenticated; the check is
    // made once, at construction.
    TopBar::ButtonList left = {TopBarButtonDO(TopBar::ABOUT_BTN)};
    if (!Facebook::isAuthenticated()) left.emplace_back(TopBar::FACEBOOK_BTN);
    TopBar::changeButtons(left, {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)});
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "MainMenu");
    AnalyticsManager::trackEvent(AnalyticsManager::USER, "NumCoins_" + std::to_string(CoinsManager::numCoins()));
    SoundManager::playMainMusicBed("08_Zentorra", 0, LOOP_FOR_EVER);

    // Sparkles first: they lie behind everything else.
    _sparkles = ui::assetParticles("starsEmitter2", "star");
    // The sizes are scaled from the loaded settings rather than set outright, so editing the
    // particle asset still has an effect here. With the base speed at 0, movement rests on the
    // speed variance, which the last step of entry() halves.
    if (_sparkles) {
        _sparkles->setStartSize(_sparkles->config().startSize * 1.25f);
        _sparkles->setStartSizeVariance(_sparkles->config().startSizeVariance * 0.75f);
        _sparkles->setSpeed(0);
        _sparkles->setEndSize(0);
        _sparkles->setLifespan(1.25f * u);
        addChild(_sparkles);
    }

    // The buttons are stacked up from the stage's bottom with 10-unit gaps. With u = 2 and H =
    // 1136, h is 120 and the tops lie at 996 (survey), 856 (multiplayer) and 716 (single player).
    // entry() later uses the topmost one to place the logo.
    const float h = 60 * u;
    _surveyBtn = makeButton("Take Survey", "surveyBtnIcon", 0, H - 10 * u - h);
    _multiBtn = makeButton("Multiplayer", "multiplayerBtnIcon", GameBadgeManager::badgeCount(), H - 20 * u - 2 * h);
    _singleBtn = makeButton("Single Player", "playBtnIcon", 0, H - 30 * u - 3 * h);
    _singleBtn->addEventListener(zt::Event::TRIGGERED,
                                 [this](zt::Event&) { leaveTo("SinglePlayer_ThemeSelect", 0.4, 0.3, 0.3); });
    _multiBtn->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) {
        // Pass-and-play is reached through the online game list; without one
        // its name entry is the way in.
        auto* m = MainStateManager::manager();
        leaveTo(m && m->isRegistered("Online_GameList") ? "Online_GameList" : "PaP_NameEntry", 0.4, 0.3, 0.3);
    });
    _surveyBtn->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { takeSurvey(); });

    if (auto logo = EmbeddedPictures::texture("ZTLogo")) {
        _logo = std::make_shared<zt::Image>(logo);
        _logo->setSmoothing(zt::TextureSmoothing::BILINEAR);
        // The pivot is the texture's centre, so the logo's y is its middle and scaling grows it
        // from there. With W = 640 and a 1024x512 texture it becomes 512x256 and waits at y =
        // -256, its lower edge 128 pixels above the stage. The width check avoids a division by
        // zero.
        _logo->setPivot(logo->width() / 2, logo->height() / 2);
        const float lw = 0.8f * W;
        _logo->setWidth(lw);
        _logo->setHeight(logo->width() > 0 ? lw * logo->height() / logo->width() : 0);
        _logo->setPosition(W / 2, -_logo->height());
        addChild(_logo);
    }
    if (_sparkles) {
        // The emitter starts at the logo's hidden position because entry() moves the two to the
        // same heights; without a logo it starts at the stage's top edge.
        _sparkles->setEmitterPosition(W / 2, _logo ? _logo->y() : 0);
        _sparkles->start();
    }
}

// Returns a button already added to the menu but invisible, untouchable and just past the right
// edge. Its y is final; entry() supplies the x, the alpha and the touch.
std::shared_ptr<CurvedButton1> MainMenu::makeButton(const std::string& label, const std::string& icon, int badge,
                                                    float y) {
    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth);
    auto b = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"),
                                             ui::assetTexture("curvedButton1_mid"), 0.8f * W, 60 * u, label,
                                             ui::assetTexture(icon), badge);
    b->setPosition(W, y);
    b->setAlpha(0);
    b->setTouchable(false);
    addChild(b);
    return b;
}

// Chooses when entry() runs: after 0.1 s if the introduction was seen or has no overlay, otherwise
// 0.1 s after the overlay reports "complete".
void MainMenu::onReady() {
    if (IntroScreen::isIntroSeen()) {
        zt::Juggler::main().delayedCall([this] { entry(); }, 0.1, sharedFromThis());
    } else if (auto* intro = IntroScreen::instance()) {
        // Listening starts before show(), so a "complete" sent early is not missed. The handler
        // removes itself, which keeps entry() from being scheduled twice, and then gives up the
        // introduction's atlas, no longer needed.
        _introListener = listenTo(*intro, "complete", [this](zt::Event&) {
            if (auto* i = IntroScreen::instance()) i->removeEventListener(_introListener);
            _introListener = 0;
            if (auto* a = static_cast<zt::AssetManager*>(G::assets)) a->removeTextureAtlas("intro");
            zt::Juggler::main().delayedCall([this] { entry(); }, 0.1, sharedFromThis());
        });
        IntroScreen::show();
    } else {
        ZT_TRACE("MainMenu.onReady", "no introduction overlay; entering at once");
        zt::Juggler::main().delayedCall([this] { entry(); }, 0.1, sharedFromThis());
    }
    if (Facebook::isSupported() && Facebook::isAuthenticated()) {
        // The constructor showed the count known at that time; this one-shot listener replaces it
        // when the check scheduled below completes.
        _badgeListener = listenTo(GameBadgeManager::dispatcher(), "complete", [this](zt::Event&) {
            GameBadgeManager::dispatcher().removeEventListener(_badgeListener);
            _badgeListener = 0;
            if (_multiBtn) _multiBtn->setBadgeCount(GameBadgeManager::badgeCount());
        });
        zt::Juggler::main().delayedCall([] { GameBadgeManager::checkOnlineGames(); }, 2.0, sharedFromThis());
    }
}

void MainMenu::entry() {
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    auto& j = zt::Juggler::main();
    auto self = sharedFromThis();
    if (_logo) {
        // The fitted scales must be read before setScale(0) overwrites them, as they are the
        // targets of the growth.
        const float sx = _logo->scaleX(), sy = _logo->scaleY();
        _logo->setScale(0);
        j.tween(_logo, 0.6, {{zt::TweenProp::SCALE_X, sx}, {zt::TweenProp::SCALE_Y, sy}}, zt::Transitions::EASE_OUT);
        j.tween(_logo, 0.4, {{zt::TweenProp::Y, H / 2}}, zt::Transitions::EASE_OUT);
    }
    moveEmitter(_sparkles, H / 2, 0.3, zt::Transitions::EASE_OUT);
    j.delayedCall(
        [this, W] {
            // Halfway between the bar's lower edge and the top button: a bar ending at 100 and a
            // button at 716 put the logo's centre at 408. The bar is measured when this call runs,
            // not when the entry begins.
            const float top = TopBar::bounds().bottom();
            const float band = (top + _singleBtn->y()) / 2;
            auto& jj = zt::Juggler::main();
            if (_logo) jj.tween(_logo, 0.25, {{zt::TweenProp::Y, band}}, zt::Transitions::EASE_IN_OUT_BACK);
            moveEmitter(_sparkles, band, 0.2, zt::Transitions::EASE_IN_OUT_BACK);
            const float x = (W - _singleBtn->width()) / 2;
            double time = 0.5;
            // The loop walks pointers to the members, so no button is copied. Touch is enabled as
            // the slide starts, which means a tap can begin the exit while these tweens are still
            // running.
            for (auto* b : {&_singleBtn, &_multiBtn, &_surveyBtn}) {
                (*b)->setTouchable(true);
                jj.tween(*b, time, {{zt::TweenProp::X, x}, {zt::TweenProp::ALPHA, 1.f}},
                         zt::Transitions::EASE_IN_OUT_BACK);
                time += 0.1;
            }
        },
        0.6, self);
    j.delayedCall(
        [this] {
            _entryComplete = true;
            setTopBarTouchable(true);
            // The gift check waits until the pieces have settled and the bar responds again.
            GiftManager::checkForGift();
            if (_sparkles) _sparkles->setSpeedVariance(_sparkles->config().speedVariance / 2);
        },
        1.3, self);
}

// Running entry tweens are removed first; otherwise they would keep pulling the same properties
// towards their resting values. The emitter is stopped and then moved above the stage without a
// tween.
void MainMenu::exit(double singleTime, double multiTime, double surveyTime) {
    const float H = static_cast<float>(G::stageHeight);
    auto& j = zt::Juggler::main();
    if (_logo) {
        j.removeTweens(_logo.get());
        j.tween(_logo, 0.3, {{zt::TweenProp::Y, -_logo->height()}}, zt::Transitions::EASE_OUT);
    }
    if (_sparkles) {
        _sparkles->stop();
        _sparkles->setEmitterY(-H / 4);
    }
    for (auto [b, t] : {std::pair{_singleBtn, singleTime}, std::pair{_multiBtn, multiTime},
                        std::pair{_surveyBtn, surveyTime}}) {
        j.removeTweens(b.get());
        j.tween(b, t, {{zt::TweenProp::Y, H}}, zt::Transitions::EASE_OUT);
    }
}

void MainMenu::leaveTo(const std::string& screen, double singleTime, double multiTime, double surveyTime) {
    // The guard has to come before exit(): if it refuses, the menu must stay in place, with no
    // piece moved and no switch scheduled.
    if (!_exit.begin(screen)) return;
    exit(singleTime, multiTime, surveyTime);
    _exit.switchAfter(0.4);
}

void MainMenu::takeSurvey() {
    leaveTo(SurveySubmissionManager::isSurveyAvailable() ? "Survey_Intro_Entry" : "Survey_Intro_NoEntry", 0.5, 0.4,
            0.3);
}

// Unlocking the bar here matters when the menu goes before the 1.3 s step of entry(), since the
// constructor's lock would otherwise outlive it.
void MainMenu::purge(zt::Event* e) {
    // The platform drops the menu's tweens, delayed calls and its listeners
    // on the introduction and the badge as the menu leaves the stage.
    setTopBarTouchable(true);
    _introListener = 0;
    _badgeListener = 0;
    if (_sparkles) {
        _sparkles->stop();
        _sparkles->clear();
    }
    // Detaching the children is not enough to free them, because the members below share
    // ownership. The base class purges last, after the menu has let go of its pieces.
    removeChildren(0, -1, true);
    _logo.reset();
    _sparkles.reset();
    _singleBtn.reset();
    _multiBtn.reset();
    _surveyBtn.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
