#include "Zentorra.h"

#include "G.h"
#include "Platform.h"
#include "Themes.h"
#include "gpuStates/InitClass.h"
#include "managers/AnalyticsManager.h"
#include "managers/CoinsManager.h"
#include "managers/Facebook.h"
#include "managers/GameBadgeManager.h"
#include "managers/OnlinePlayedGamesManager.h"
#include "managers/OnlineSubmitQueue.h"
#include "managers/GamesSocialManager.h"
#include "managers/LevelManager.h"
#include "managers/LocalNotificationManager.h"
#include "managers/PushNotificationManager.h"
#include "managers/SoundManager.h"
#include "managers/GameManager.h"
#include "managers/MainStateManager.h"
#include "managers/ThemeManager.h"
#include "managers/SurveyQuestionManager.h"
#include "managers/SurveySubmissionManager.h"
#include "managers/XPManager.h"
#include "managers/OverlayHooks.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/overlays/OverlayBase.h"
#include "embedded/EmbeddedPictures.h"
#include "sharers/FacebookSharer.h"
#include "sharers/TwitterSharer.h"
#include "utils/ManagerServices.h"
#include "utils/leaderboards/LeaderboardLook.h"
#include "platform/anim/Juggler.h"
#include "platform/app/App.h"
#include "platform/app/Errors.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Stage.h"
#include "platform/util/Log.h"
#include "states/ZT_SplashScreen.h"

namespace zt::game {

Zentorra::Zentorra(zt::App& app) : _app(app) {
    _instance = this;
    zt::DeviceServices* device = Platform::device();

    // The error handler comes first, so that a failure in any later step is
    // reported (under a debugger the debugger sees it instead).
    if (!device || !device->debuggingRuntime()) zt::setUncaughtHandler(&Zentorra::uncaughtErrorHandler);
    // The platform flag next: the audio mode, the game service and every
    // screen after it read G::iOS.
    G::iOS = device && device->manufacturer().find("iOS") != std::string::npos;
    if (G::iOS && device) device->setAudioPlaybackMode("ambient");
    // Push notifications (nothing to do on these devices).
    PushNotificationManager::init();
    // The social network was made with the platform services; say once when
    // this device has none, before anything asks it for a login.
    if (!Platform::social() || !Platform::social()->isSupported())
        ZT_TRACE("Zentorra", "the social network is not supported on this device");
    // The game service's back-end, chosen by the platform flag (on iOS it
    // also starts a sign-in).
    GamesSocialManager::create(&_app.stage(), G::iOS);

    _app.setScreenNameProvider([] { return MainStateManager::currentStateName(); });
    // The frame statistics name a frame by its screen and the overlay in
    // front, so a celebration is measured apart from the screen beneath.
    _app.setFrameLabelProvider([] {
        std::string label = MainStateManager::currentStateName();
        if (label.empty()) label = "Startup";
        if (std::string overlay = frontOverlayName(); !overlay.empty()) label += "+" + overlay;
        return label;
    });

    // Last, the handler of being added to the stage: everything it may use
    // exists by now.
    addEventListener(zt::Event::ADDED_TO_STAGE, [this](zt::Event& e) { onAddedToStage(e); }, this);
}

Zentorra::~Zentorra() {
    _app.deactivated.disconnectOwner(this);
    _app.activated.disconnectOwner(this);
    if (_instance == this) _instance = nullptr;
}

void Zentorra::releaseForExit() {
    releaseOverlays();
    TopBar::resetForTests();
    BackgroundUnderlay::resetForTests();
    MainStateManager::reset();
    FacebookSharer::reset();
    TwitterSharer::reset();
    LeaderboardLook::reset();
    GameBadgeManager::reset();
    Facebook::reset();
    GamesSocialManager::reset();
    OverlayHooks::reset();
    ManagerServices::closeAll();
    EmbeddedPictures::dropHandOvers();
    Platform::reset();
}

void Zentorra::onAddedToStage(zt::Event&) {
    // The stage is top-left aligned and unscaled by construction; the device
    // services (native dialogs) were made with the platform services.
}

void Zentorra::onReady() {
    // The stage size and scale factors first: the splash and everything
    // after it lay themselves out by them.
    G::setScreen(_app.screenWidth(), _app.screenHeight(), _app.dpi());
    // Then the splash; the managers start only once it is on the stage.
    _ztSplash = std::make_shared<ZT_SplashScreen>();
    _ztSplash->addEventListener(zt::Event::ADDED_TO_STAGE, [this](zt::Event&) { onSplashAdded(); }, this);
    addChild(_ztSplash);
}

void Zentorra::onSplashAdded() {
    if (_ztSplash) _ztSplash->removeEventListenersOf(this);
    zt::Juggler::main().delayedCall([this] { waitForSplashScreen(); }, 1.0, sharedFromThis());
}

void Zentorra::waitForSplashScreen() {
    // The managers, strictly in this order. First a player database that
    // cannot be used is replaced (and kept aside), so that every manager
    // after this one stores into a working file.
    GameManager::checkPlayerDatabase();
    ThemeManager::init();
    SurveySubmissionManager::init();
    GameManager::init();
    CoinsManager::init();
    Facebook::init(G::FACEBOOK_APP_ID, G::DB_USER);
    XPManager::init();
    GameBadgeManager::init();
    OnlinePlayedGamesManager::init();
    OnlineSubmitQueue::init();
    LevelManager::init();
    SurveyQuestionManager::init();
    LocalNotificationManager::init();
    AnalyticsManager::init();
    // The survey answers a former run could not send.
    SurveySubmissionManager::submitSurveyAnswersToDB();

    // The asset manager for the texture scale, and the button skins.
    _assets = std::make_unique<zt::AssetManager>(static_cast<float>(G::scaleFactorDPIRounded));
    _assets->setRoot(_app.assetsDir());
    G::assets = _assets.get();
    _themes = std::make_unique<Themes>(_assets.get());
    // Nothing moves during the wait below: the root's asset folders load in
    // it, so the root's loading finds them done.
    _assets->preload(InitClass::startupAssetFolders(), &zt::Juggler::main());

    zt::Juggler::main().delayedCall([this] { setupGpu(); }, 0.5, sharedFromThis());
}

void Zentorra::setupGpu() {
    _root = std::make_shared<InitClass>();
    // The splash stays above the GPU stage until the root has a picture of
    // its own: before that the stage is empty, and a loading screen with
    // nothing left to load would only flash.
    _root->setOnFirstPicture([this] { removeSplash(); });
    _app.stage().addChild(_root);
    if (_ztSplash) {
        // The GPU stage shows the stage-lights picture and the product logo
        // again as soon as it has loaded: handed over, not decoded again.
        if (auto* bg = _ztSplash->background()) EmbeddedPictures::handOver("LightsBG", bg->texture());
        if (auto* logo = _ztSplash->productLogo()) EmbeddedPictures::handOver("ZTLogo", logo->texture());
    }
    // The GPU stage starts with its drawing and input.
    _app.setStageRunning(true);
    _app.setRenderingEnabled(true);
    _app.deactivated.connect([this] { onAppDeactivate(); }, this);
    _app.activated.connect([this] { onAppActivate(); }, this);
}

void Zentorra::removeSplash() {
    // Its removal frees its pictures.
    if (!_ztSplash) return;
    removeChild(_ztSplash.get(), true);
    _ztSplash.reset();
}

void Zentorra::onAppDeactivate() {
    _app.setStageRunning(false);
    _app.setRenderingEnabled(false);
    SoundManager::pauseMainMusicBed();
}

void Zentorra::onAppActivate() {
    _app.setStageRunning(true);
    _app.setRenderingEnabled(true);
    SoundManager::resumeMainMusicBed();
}

void Zentorra::handleKeyDown(zt::KeyEvent& e) {
    // No key leaves or hides the game by itself.
    e.preventDefault();
    if (e.key != zt::KeyEvent::Key::Back) return;
    zt::DeviceServices* device = Platform::device();
    if (!device || _quitDialogOpen) return;
    _quitDialogOpen = true;
    zt::YesNoDialog dialog;
    dialog.title = QUIT_TITLE;
    dialog.message = QUIT_MESSAGE;
    device->showYesNo(dialog, [this](bool yes) {
        _quitDialogOpen = false;
        if (yes) _app.exit(0);
    });
}

void Zentorra::uncaughtErrorHandler(std::exception_ptr error) {
    const std::string text = zt::describeUncaught(error);
    ZT_TRACE("Zentorra.uncaughtErrorHandler", text);
    AnalyticsManager::trackEvent(AnalyticsManager::ERROR, text);
}

}  // namespace zt::game
