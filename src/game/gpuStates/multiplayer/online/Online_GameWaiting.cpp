/*
 * Shows the state after a turn when the opponent has yet to play. The submit queue's status is
 * read once, while the screen is built, and decides both the layout and whether a sending line
 * appears. The line therefore does not change while the screen stays open.
 */
#include "gpuStates/multiplayer/online/Online_GameWaiting.h"

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/other/TextPicture.h"
#include "managers/AnalyticsManager.h"
#include "managers/OnlineMultiplayerManager.h"
#include "managers/OnlineSubmitQueue.h"
#include "managers/SoundManager.h"

namespace zt::game {

Online_GameWaiting::Online_GameWaiting() {
    const float u = static_cast<float>(G::scaleFactor);
    const float H = static_cast<float>(G::stageHeight);
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Online_GameWaiting");
    SoundManager::playMenuLoop();
    TopBar::changeButtons({}, {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)});
    BackgroundUnderlay::showBackground(1);
    const auto queued = OnlineMultiplayerManager::submittedTurnStatus();
    // The last layout value is 30 only when the sending line will be added below, otherwise 0.
    buildFaceOff("It's their turn!",
                 {0.18f, 0.33f, 0.45f, false, 10, queued != OnlineSubmitQueue::Status::None ? 30.f : 0.f});
    // Width 0.6 at offset 0.2 leaves 0.2 of the area on either side, which centres the button.
    _continue = addButton("Continue", 0.6f * _areaW, 0.2f * _areaW, 10);
    _continue->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { leaveTo("Online_GameList"); });
    playerOrb()->setScore(OnlineMultiplayerManager::currentPlayer.totalScore());
    opponentOrb()->setScoreText("waiting");
    if (queued != OnlineSubmitQueue::Status::None) {
        // The line fills the space between the orbs and the button, less 5 units at each end, so
        // both must be placed first. Its height never drops below 24 units.
        const float top = _orbsBottom + 5 * u, bottom = _continue->y() - 5 * u;
        _sending = std::make_shared<quarn::TextField>(_areaW, std::max(24 * u, bottom - top),
                                                      queued == OnlineSubmitQueue::Status::Stuck ? NOT_SENT_TEXT
                                                                                                 : SENDING_TEXT,
                                                      G::MyriadProBold, 18 * u, 0xFFFFFF, true, true);
        _sending->setHAlign(zt::HAlign::CENTER);
        _sending->setVAlign(zt::VAlign::CENTER);
        ui::fitReadable(*_sending);
        _sending->setTouchable(false);
        _sending->setPosition(_areaX, std::min(top, H - 10 * u));
        addChild(_sending);
    }
}

void Online_GameWaiting::purge(zt::Event* e) {
    _sending.reset();
    OnlineFaceOffScreen::purge(e);
}

}  // namespace zt::game
