/*
 * Runs one look at a time as a chain of signals: start reports the score, a good answer asks for
 * the view, and the view's closing ends the look. The state is static, so a new start first ends a
 * look still running. Each waiting step replaces the single time limit. Failure, closing and
 * timeout all go through end, which drops the listeners and the limit before it lifts the veil.
 */
#include "utils/leaderboards/LeaderboardLook.h"

#include "managers/GamesSocialManager.h"
#include "managers/OverlayHooks.h"
#include "managers/ServiceNotice.h"
#include "platform/util/Log.h"
#include "utils/leaderboards/GamesCore.h"

namespace zt::game {
namespace {
// Only its address matters: it is the owner key by which reset finds the listeners of this class.
const int kListenerOwner = 0;

GamesCore* backEnd() {
    if (!GamesSocialManager::instance()) GamesSocialManager::create(nullptr, false);
    return GamesSocialManager::instance();
}
}  // namespace

void LeaderboardLook::start(const std::string& scoreboardId, int score) {
    if (_running) end();
    _running = true;
    _scoreboardId = scoreboardId;
    OverlayHooks::callShowBusyVeil();
    limit(SERVICE_TIME_LIMIT);
    // Connected before the report, because a back-end may answer inside submit_score, as
    // GoogleGamesManager does.
    backEnd()->signal_ScoreSubmitted.connectOnce([](bool ok) { onScoreSubmitted(ok); }, &kListenerOwner);
    GamesSocialManager::submit_score(scoreboardId, score);
}

void LeaderboardLook::onScoreSubmitted(bool ok) {
    if (!_running) return;
    if (!ok) {
        end();
        // Without a game service nothing can open: say so rather than nothing.
        if (!GamesSocialManager::isSupported()) ServiceNotice::show(ServiceNotice::LEADERBOARD);
        return;
    }
    limit(GamesSocialManager::isSignedIn() ? SERVICE_TIME_LIMIT : SIGN_IN_TIME_LIMIT);
    backEnd()->signal_LeaderboardOpenClose.connect([](bool open) { onOpenClose(open); }, &kListenerOwner);
    GamesSocialManager::show_scoreboard(_scoreboardId);
}

void LeaderboardLook::onOpenClose(bool open) {
    if (!_running) return;
    if (open) {
        // The view is up: the player closes it whenever they like.
        if (auto cancel = std::move(_timeLimit)) cancel();
        _timeLimit = nullptr;
        return;
    }
    end();
}

void LeaderboardLook::limit(double seconds) {
    if (auto cancel = std::move(_timeLimit)) cancel();
    _timeLimit = nullptr;
    auto& delayed = ManagerServices::delayedCall();
    if (!delayed) return;
    _timeLimit = delayed(
        [seconds] {
            // This call has already fired; forgetting its cancel keeps reset from cancelling it
            // while it runs.
            _timeLimit = nullptr;
            ZT_TRACE("LeaderboardLook", "the game service did not answer in ", seconds, " s; the veil goes");
            end();
        },
        seconds);
}

void LeaderboardLook::reset() {
    if (auto cancel = std::move(_timeLimit)) cancel();
    _timeLimit = nullptr;
    // Asks for the instance directly, since backEnd would create a manager just to disconnect from
    // it.
    if (GamesCore* core = GamesSocialManager::instance()) {
        core->signal_ScoreSubmitted.disconnectOwner(&kListenerOwner);
        core->signal_LeaderboardOpenClose.disconnectOwner(&kListenerOwner);
    }
    _running = false;
}

void LeaderboardLook::end() {
    reset();
    OverlayHooks::callHideBusyVeil();
}

}  // namespace zt::game
