#include "gpuStates/multiplayer/online/Online_GameIntro.h"

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "managers/AnalyticsManager.h"
#include "managers/OnlineMultiplayerManager.h"
#include "managers/SoundManager.h"
#include "utils/Encode.h"

namespace zt::game {

Online_GameIntro::Online_GameIntro() {
    using M = OnlineMultiplayerManager;
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Online_GameIntro");
    SoundManager::playMenuLoop();
    TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN, [this] { leaveTo("Online_GameList"); })},
                          {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)});
    BackgroundUnderlay::showBackground(1);
    buildFaceOff("Let's play!", {0.18f, 0.33f, 0.45f, false, 20});
    _play = addButton("Play", 0.6f * _areaW, 0.2f * _areaW, 20);
    _play->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) {
        // Only a turn that is ready can be played.
        if (!M::currentQuestion()) return;
        leaveTo("Online_GameScreen");
    });
    int mine = 0, theirs = 0;
    if (gameObj) {
        const bool first = gameObj->p1ID == Encode::encode(M::p1().id);
        mine = first ? gameObj->p1WinCount : gameObj->p2WinCount;
        theirs = first ? gameObj->p2WinCount : gameObj->p1WinCount;
    }
    playerOrb()->setScore(mine);
    opponentOrb()->setScore(theirs);
    // A turn that cannot start (the busy veil was up while it was prepared)
    // leaves nothing to play here.
    M::dispatcher().addEventListener(M::INIT_FAILED, [this](zt::Event&) { leaveTo("Online_GameList"); }, this);
}

}  // namespace zt::game
