#include "gpuStates/InitClass.h"

#include <cmath>

#include "G.h"
#include "embedded/EmbeddedPictures.h"
#include "gpuStates/MainMenu.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_GameScreen.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_Intro.h"
#include "gpuStates/multiplayer/online/Online_FriendsList.h"
#include "gpuStates/multiplayer/online/Online_GameIntro.h"
#include "gpuStates/multiplayer/online/Online_GameList.h"
#include "gpuStates/multiplayer/online/Online_GameScreen.h"
#include "gpuStates/multiplayer/online/Online_ResultScreens.h"
#include "gpuStates/multiplayer/online/Online_GameWaiting.h"
#include "gpuStates/multiplayer/online/Online_GameWinner.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_NameEntry.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_PromptScreen.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_ResultScreen.h"
#include "gpuStates/multiplayer/passAndPlay/PaP_WinnerScreen.h"
#include "gpuStates/singlePlayer/SinglePlayer_GameScreen.h"
#include "gpuStates/singlePlayer/SinglePlayer_QuestionSelect.h"
#include "gpuStates/singlePlayer/SinglePlayer_ResultScreen.h"
#include "gpuStates/singlePlayer/SinglePlayer_ThemeSelect.h"
#include "gpuStates/survey/Survey_GameScreen.h"
#include "gpuStates/survey/Survey_Intro_Entry.h"
#include "gpuStates/survey/Survey_Intro_NoEntry.h"
#include "gpuStates/survey/Survey_ResultScreen.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/overlays/AboutScreen.h"
#include "components/overlays/BuyCoinsScreen.h"
#include "components/overlays/ErrorScreen.h"
#include "components/overlays/FBLoggedInScreen.h"
#include "components/overlays/GiftCoinsScreen.h"
#include "components/overlays/LevelUpScreen.h"
#include "components/overlays/Top5AnsweredScreen.h"
#include "components/overlays/IntroScreen.h"
#include "components/overlays/RankScreen.h"
#include "components/overlays/SettingsScreen.h"
#include "components/overlays/ShareScreen.h"
#include "components/overlays/LoadingScreen.h"
#include "components/overlays/ShowFacebookRanksScreen.h"
#include "components/overlays/ThemeCompleteScreen.h"
#include "managers/GameManager.h"
#include "managers/GamesSocialManager.h"
#include "managers/GiftManager.h"
#include "managers/MainStateManager.h"
#include "managers/OverlayHooks.h"
#include "platform/anim/Juggler.h"
#include "platform/assets/AssetManager.h"
#include "platform/util/Log.h"

namespace zt::game {

InitClass::InitClass() {
    _instance = this;
    // Fills the hook only when nothing has set it yet, so an answer installed earlier keeps
    // deciding which folders are loaded.
    if (!isIntroSeen) isIntroSeen = &IntroScreen::isIntroSeen;
}

std::vector<quarn::StateClass> InitClass::screenClasses() {
    // The screens of the play modes, in registration order. Each mode adds
    // its screens here as it is built.
    std::vector<quarn::StateClass> classes;
    // The first screen, G::JUMP_IN_CLASS, must be among the names registered here; assetsLoaded
    // otherwise enters no screen and leaves a trace line.
    classes.push_back(quarn::stateClass<MainMenu>("MainMenu"));
    classes.push_back(quarn::stateClass<SinglePlayer_ThemeSelect>("SinglePlayer_ThemeSelect"));
    classes.push_back(quarn::stateClass<SinglePlayer_QuestionSelect>("SinglePlayer_QuestionSelect"));
    classes.push_back(quarn::stateClass<SinglePlayer_GameScreen>("SinglePlayer_GameScreen"));
    classes.push_back(quarn::stateClass<SinglePlayer_ResultScreen>("SinglePlayer_ResultScreen"));
    classes.push_back(quarn::stateClass<Survey_Intro_Entry>("Survey_Intro_Entry"));
    classes.push_back(quarn::stateClass<Survey_Intro_NoEntry>("Survey_Intro_NoEntry"));
    classes.push_back(quarn::stateClass<Survey_GameScreen>("Survey_GameScreen"));
    classes.push_back(quarn::stateClass<Survey_ResultScreen>("Survey_ResultScreen"));
    classes.push_back(quarn::stateClass<PaP_NameEntry>("PaP_NameEntry"));
    classes.push_back(quarn::stateClass<PaP_Intro>("PaP_Intro"));
    classes.push_back(quarn::stateClass<PaP_PromptScreen>("PaP_PromptScreen"));
    classes.push_back(quarn::stateClass<PaP_GameScreen>("PaP_GameScreen"));
    classes.push_back(quarn::stateClass<PaP_ResultScreen>("PaP_ResultScreen"));
    classes.push_back(quarn::stateClass<PaP_WinnerScreen>("PaP_WinnerScreen"));
    classes.push_back(quarn::stateClass<Online_GameList>("Online_GameList"));
    classes.push_back(quarn::stateClass<Online_FriendsList>("Online_FriendsList"));
    classes.push_back(quarn::stateClass<Online_GameIntro>("Online_GameIntro"));
    classes.push_back(quarn::stateClass<Online_GameWaiting>("Online_GameWaiting"));
    classes.push_back(quarn::stateClass<Online_GameWinner>("Online_GameWinner"));
    classes.push_back(quarn::stateClass<Online_GameScreen>("Online_GameScreen"));
    classes.push_back(quarn::stateClass<Online_ResultScreen_1PLAYER>("Online_ResultScreen_1PLAYER"));
    classes.push_back(quarn::stateClass<Online_ResultScreen_2PLAYER>("Online_ResultScreen_2PLAYER"));
    return classes;
}

std::vector<std::string> InitClass::assetFolders(bool introSeen) {
    std::vector<std::string> folders = {
        "particles",
        "sounds",
        "textures/{0}x/fonts/BitmapFont1",
        "textures/{0}x/fonts/BitmapFont2",
        "textures/{0}x/main1",
        "textures/{0}x/main2",
    };
    // The introduction's pictures only until it has been seen.
    if (!introSeen) folders.push_back("textures/{0}x/intro");
    // The {0} in the names is passed on to the asset manager as it stands.
    return folders;
}

std::vector<std::string> InitClass::startupAssetFolders() {
    // Falls back to the introduction's own answer if the hook has been emptied since construction.
    return assetFolders(isIntroSeen ? isIntroSeen() : IntroScreen::isIntroSeen());
}

void InitClass::onReady() {
    // The stage size is read once here and sizes the sheet and logo, so G must hold it before
    // onReady runs.
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);

    GamesSocialManager::signin();

    // Children added later are drawn above earlier ones: sheet, logo, background layer, screen
    // layer, then the bar on top.
    _whiteBG = std::make_shared<zt::Quad>(W, H, 0xFFFFFF);
    addChild(_whiteBG);

    // Without the embedded picture the logo is left out and the start goes on.
    if (auto tex = EmbeddedPictures::texture("PivloLogo")) {
        _pivloLogo = std::make_shared<zt::Image>(tex);
        _pivloLogo->setSmoothing(zt::TextureSmoothing::BILINEAR);
        // The pivot at the picture's middle makes the position below the centre of the logo, not
        // its corner.
        _pivloLogo->setPivot(tex->width() / 2, tex->height() / 2);
        const float lw = 0.35f * W;
        _pivloLogo->setWidth(lw);
        // Keeps the proportions: on a stage 640 wide, a 200 x 100 picture becomes 224 x 112. The
        // width test avoids a division by zero.
        _pivloLogo->setHeight(tex->width() > 0 ? lw * tex->height() / tex->width() : 0);
        _pivloLogo->setPosition(std::floor(W / 2), std::floor(H / 2));
        // Black multiplies every pixel to black and keeps the alpha: a silhouette.
        _pivloLogo->setColor(0x000000);
        addChild(_pivloLogo);
    }

    _bgHolder = std::make_shared<zt::Sprite>();
    addChild(_bgHolder);
    _mainHolder = std::make_shared<zt::Sprite>();
    addChild(_mainHolder);

    // The manager is given a plain pointer to the screen layer, which _mainHolder keeps alive.
    // Registration comes before the loading because assetsLoaded looks up the first screen in this
    // manager.
    MainStateManager::init(_mainHolder.get(), screenClasses());

    // Starts 1 wide; onProgress animates it towards the full stage width.
    _loaderBar = std::make_shared<zt::Quad>(1, 5 * static_cast<float>(G::scaleFactorDPI), 0x777777);
    _loaderBar->setAlpha(0.5f);
    addChild(_loaderBar);

    auto* assets = static_cast<zt::AssetManager*>(G::assets);
    if (!assets) {
        ZT_TRACE("InitClass.onReady", "no asset manager; nothing to load");
        // Reports completion at once. No frame listener exists yet on this path, so onProgress
        // adds its own.
        onProgress(1);
    } else {
        for (const auto& f : startupAssetFolders()) assets->enqueue(f);
        // The loading is spread over frames: one step each frame until done.
        _frameListener = addEventListener(zt::Event::ENTER_FRAME, [this](zt::Event&) {
            if (_loadCompletePending) {
                // The frame after the last report: build what follows the loading.
                _loadCompletePending = false;
                // Removed before assetsLoaded runs, so that a further frame cannot build
                // everything a second time.
                removeEventListener(_frameListener);
                _frameListener = 0;
                assetsLoaded();
                return;
            }
            // G::assets is read afresh on each frame, and nothing is advanced once the loading has
            // ended.
            if (auto* a = static_cast<zt::AssetManager*>(G::assets); a && a->isLoading()) a->advance();
        });
        // Called after the listener is in place: if it reports 1 straight away, onProgress finds
        // _frameListener set and does not add a second one.
        assets->loadQueue([this](double fraction) { onProgress(fraction); });
    }
}

void InitClass::firstPicture() {
    if (auto f = std::move(_onFirstPicture)) {
        _onFirstPicture = nullptr;
        f();
    }
}

void InitClass::onProgress(double fraction) {
    if (!_loaderBar) return;
    // More to load after this step: the loading screen shows while it lasts.
    if (fraction < 1.0) firstPicture();
    auto& juggler = zt::Juggler::main();
    juggler.removeTweens(_loaderBar.get());
    juggler.tween(_loaderBar, 0.15, {{zt::TweenProp::WIDTH, static_cast<float>(G::stageWidth * fraction)}});
    if (fraction >= 1.0) {
        _loadCompletePending = true;
        if (!_frameListener) {
            // Nothing drives the loading (no asset manager): the next frame still comes.
            _frameListener = addEventListener(zt::Event::ENTER_FRAME, [this](zt::Event&) {
                removeEventListener(_frameListener);
                _frameListener = 0;
                _loadCompletePending = false;
                assetsLoaded();
            });
        }
        _loaderBar->setHeight(0);
        _loaderBar->setAlpha(0);
        juggler.removeTweens(_loaderBar.get());
        removeChild(_loaderBar.get(), true);
        _loaderBar.reset();
    }
}

void InitClass::assetsLoaded() {
    ZT_TRACE("InitClass.assetsLoaded", "Loading Complete");
    if (_whiteBG) {
        removeChild(_whiteBG.get(), true);
        _whiteBG.reset();
    }
    if (_pivloLogo) {
        removeChild(_pivloLogo.get(), true);
        _pivloLogo.reset();
    }

    // The top bar goes here, above the screen layer, then the background
    // layer with the stage-lights background.
    TopBar::init(this);
    BackgroundUnderlay::init(_bgHolder.get());
    BackgroundUnderlay::showBackground(1);

    if (auto* m = MainStateManager::manager(); m && m->isRegistered(G::JUMP_IN_CLASS))
        MainStateManager::state(G::JUMP_IN_CLASS);
    else
        ZT_TRACE("InitClass.assetsLoaded", "the first screen ", G::JUMP_IN_CLASS, " is not registered");

    // The overlays, each made once. They are added after the screen layer and
    // the top bar, so every overlay covers both; among themselves, the one
    // shown last comes to the front. The first screen was entered above but
    // starts on its next frame, when they all exist (the menu shows the
    // introduction on its first frame). They come before the gift check and
    // the start notice below, which show the reward overlay and the message box.
    BuyCoinsScreen::init(this);
    SettingsScreen::init(this);
    ShareScreen::init(this);
    AboutScreen::init(this);
    LevelUpScreen::init(this);
    FBLoggedInScreen::init(this);
    GiftCoinsScreen::init(this);
    Top5AnsweredScreen::init(this);
    ThemeCompleteScreen::init(this);
    RankScreen::init(this);
    ShowFacebookRanksScreen::init(this);
    ErrorScreen::init(this);
    LoadingScreen::init(this);
    IntroScreen::init(this);

    GiftManager::init();
    // A player database replaced at start-up is told once, above all else:
    // after the introduction, which a new database always shows first.
    if (auto notice = GameManager::takeStartNotice()) {
        auto tell = [n = *notice] {
            OverlayHooks::callShowMessageBox(n.title, n.message, -1, [] { OverlayHooks::callHideMessageBox(); });
        };
        auto* intro = IntroScreen::instance();
        if (intro && !IntroScreen::isIntroSeen()) {
            auto id = std::make_shared<zt::ListenerId>(0);
            *id = intro->addEventListener(zt::Event::COMPLETE, [tell, id](zt::Event&) {
                if (auto* i = IntroScreen::instance()) i->removeEventListener(*id);
                tell();
            });
        } else {
            tell();
        }
    }
    _loaded = true;
    firstPicture();
}

}  // namespace zt::game
