/*
 * Answers leaderboard requests by calling the platform's game service and passing its signals on
 * as the two of the base class. Opening a leaderboard while signed out detours through signin,
 * whose success handler calls show_scoreboard again. Listeners are connected with this object as
 * their owner, which lets the destructor drop them together. The service is looked up anew by each
 * call that needs it, since it can be replaced during the object's life.
 */
#include "utils/leaderboards/GameCentreManager.h"

#include <memory>

#include "Platform.h"
#include "managers/OverlayHooks.h"
#include "platform/games/GameService.h"

namespace zt::game {

zt::GameService* GameCentreManager::service() { return Platform::games(); }

GameCentreManager::~GameCentreManager() {
    // A service replaced meanwhile took its listeners with it.
    if (zt::GameService* s = service()) {
        s->signInSucceeded.disconnectOwner(this);
        s->signInFailed.disconnectOwner(this);
        s->scoreReported.disconnectOwner(this);
        s->leaderboardOpened.disconnectOwner(this);
        s->leaderboardClosed.disconnectOwner(this);
    }
}

// False also when there is no service at all, so code past this check can use service() without a
// null test.
bool GameCentreManager::isSupported() const { return service() && service()->isSupported(); }

bool GameCentreManager::isSignedIn() const { return isSupported() && service()->isSignedIn(); }

void GameCentreManager::create(zt::Stage*) {
    if (!isSupported()) return;
    if (service()->canShowAchievementBanners()) service()->setAchievementBanners(true);
    signin();
}

void GameCentreManager::signin(bool showScoreboard, std::optional<std::string> scoreboardID) {
    if (!isSupported()) return;
    zt::GameService* s = service();
    // This call's own pair of handlers; the first answer ends both.
    struct Pair {
        zt::SlotId ok = 0, failed = 0;
    };
    // The handlers are built before connect returns their ids, so both share this pair on the heap
    // and read the ids only when an answer arrives.
    auto pair = std::make_shared<Pair>();
    auto stop = [s, pair] {
        s->signInSucceeded.disconnect(pair->ok);
        s->signInFailed.disconnect(pair->failed);
    };
    pair->ok = s->signInSucceeded.connect([this, stop, showScoreboard, scoreboardID] {
        stop();
        if (showScoreboard && scoreboardID) show_scoreboard(*scoreboardID);
    }, this);
    pair->failed = s->signInFailed.connect([this, stop, showScoreboard] {
        stop();
        if (!showScoreboard) return;  // the start-up's sign-in fails silently
        // Goes out before the message box, so that a listener such as LeaderboardLook lifts its
        // veil first.
        signal_LeaderboardOpenClose.emit(false);
        OverlayHooks::callShowMessageBox(
            "There has been a problem",
            "Please go to your device Settings and sign in to Game Center to see the leaderboard", -1,
            [] { OverlayHooks::callHideMessageBox(); });
    }, this);
    s->signIn();
}

void GameCentreManager::show_scoreboard(const std::string& scoreboard_id) {
    if (!isSupported()) {
        signal_LeaderboardOpenClose.emit(false);
        return;
    }
    zt::GameService* s = service();
    if (!s->isSignedIn()) {
        signin(true, scoreboard_id);
        return;
    }
    // Connects the view handlers once per service: repeated openings must not stack them, or one
    // opening would be announced several times. A different service needs its own connections.
    if (!_listensToView || _viewService != s) {
        s->leaderboardOpened.connect([this] { onLeaderboardOpened(); }, this);
        s->leaderboardClosed.connect([this] { onLeaderboardClosed(); }, this);
        _listensToView = true;
        _viewService = s;
    }
    s->showLeaderboard(scoreboard_id);
}

void GameCentreManager::submit_score(const std::string& scoreboard_id, int score) {
    if (!isSupported()) {
        signal_ScoreSubmitted.emit(false);
        return;
    }
    // Connected before the submission, so an answer given during that call is still heard.
    service()->scoreReported.connectOnce([this](bool ok) { signal_ScoreSubmitted.emit(ok); }, this);
    service()->submitScore(scoreboard_id, score);
}

}  // namespace zt::game
