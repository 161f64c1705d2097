#include "support/FreshGameState.h"

#include "G.h"
#include "Platform.h"
#include "Themes.h"
#include "embedded/EmbeddedPictures.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/overlays/AboutScreen.h"
#include "components/overlays/BuyCoinsScreen.h"
#include "components/overlays/ErrorScreen.h"
#include "components/overlays/FBLoggedInScreen.h"
#include "components/overlays/GiftCoinsScreen.h"
#include "components/overlays/IntroScreen.h"
#include "components/overlays/LevelUpScreen.h"
#include "components/overlays/LoadingScreen.h"
#include "components/overlays/RankScreen.h"
#include "components/overlays/SettingsScreen.h"
#include "components/overlays/ShareScreen.h"
#include "components/overlays/ShowFacebookRanksScreen.h"
#include "components/overlays/ThemeCompleteScreen.h"
#include "components/overlays/Top5AnsweredScreen.h"
#include "gpuStates/singlePlayer/SinglePlayer_GameScreen.h"
#include "gpuStates/singlePlayer/SinglePlayer_QuestionSelect.h"
#include "gpuStates/singlePlayer/SinglePlayer_ResultScreen.h"
#include "managers/Facebook.h"
#include "managers/GameBadgeManager.h"
#include "managers/GameManager.h"
#include "managers/GamesSocialManager.h"
#include "managers/GiftManager.h"
#include "managers/MainStateManager.h"
#include "managers/OnlineMultiplayerManager.h"
#include "managers/OnlineSubmitQueue.h"
#include "managers/OverlayHooks.h"
#include "managers/PassAndPlayManager.h"
#include "managers/QuestionManager.h"
#include "managers/QuestionServerManager.h"
#include "managers/SoundManager.h"
#include "platform/anim/Juggler.h"
#include "platform/app/Clock.h"
#include "platform/display/Stage.h"
#include "platform/util/Log.h"
#include "sharers/FacebookSharer.h"
#include "sharers/TwitterSharer.h"
#include "utils/ManagerServices.h"
#include "utils/leaderboards/LeaderboardLook.h"

namespace zt::test {

void forgetWidgets() {
    using namespace zt::game;
    // The screen first: its clean-up may still talk to the bar and overlays.
    MainStateManager::reset();
    TopBar::resetForTests();
    BackgroundUnderlay::resetForTests();
    AboutScreen::resetForTests();
    BuyCoinsScreen::resetForTests();
    ErrorScreen::resetForTests();
    FBLoggedInScreen::resetForTests();
    GiftCoinsScreen::resetForTests();
    IntroScreen::resetForTests();
    LevelUpScreen::resetForTests();
    LoadingScreen::resetForTests();
    RankScreen::resetForTests();
    SettingsScreen::resetForTests();
    ShareScreen::resetForTests();
    ShowFacebookRanksScreen::resetForTests();
    ThemeCompleteScreen::resetForTests();
    Top5AnsweredScreen::resetForTests();
    OverlayHooks::reset();
    EmbeddedPictures::dropHandOvers();
    // Comes after the resets, so that whatever they queued for release goes now, before
    // forgetGameState starts on the managers.
    zt::Stage::drainReleaseQueue();
}

void forgetGameState() {
    using namespace zt::game;
    forgetWidgets();
    TopBar::openSettings = nullptr;
    TopBar::openCoins = nullptr;
    ErrorScreen::dispatcher().removeEventListeners();
    ShowFacebookRanksScreen::dispatcher().removeEventListeners();

    // Managers, while the services they listen to still exist.
    GiftManager::reset();
    FacebookSharer::reset();
    TwitterSharer::reset();
    LeaderboardLook::reset();
    GameBadgeManager::reset();
    Facebook::reset();
    GamesSocialManager::reset();
    SoundManager::reset();
    OnlineMultiplayerManager::reset();
    OnlineSubmitQueue::reset();
    PassAndPlayManager::reset();
    GameManager::takeStartNotice();
    QuestionServerManager::dispatcher().removeEventListeners();
    QuestionManager::setRandomIndex(nullptr);
    Platform::reset();
    ManagerServices::request() = nullptr;
    ManagerServices::requestOnce() = nullptr;
    ManagerServices::delayedCall() = nullptr;
    ManagerServices::showGiftCoins() = nullptr;

    // What the screens hand each other.
    SinglePlayer_QuestionSelect::themeDO.reset();
    SinglePlayer_GameScreen::questionDO.reset();
    SinglePlayer_ResultScreen::questionDO.reset();
    SinglePlayer_ResultScreen::correctAnswers = std::make_shared<AnswerList>();

    // G's run-time values as a start-up finds them.
    G::setServer("");
    G::stageWidth = 0;
    G::stageHeight = 0;
    G::scaleFactor = 1;
    G::scaleFactorDPI = 1;
    G::scaleFactorDPIRounded = 1;
    G::iOS = false;
    G::assets = nullptr;
    G::storageDir.clear();
    G::assetsDir.clear();
    G::JUMP_IN_CLASS = "MainMenu";
    Themes::redBtn.reset();
    Themes::fbBtnTheme.reset();
    Themes::fbBorderTheme.reset();

    zt::Juggler::main().purge();
    zt::Stage::drainReleaseQueue();
    zt::setClocks(nullptr);
    zt::log::setHook(nullptr);
}

}  // namespace zt::test
