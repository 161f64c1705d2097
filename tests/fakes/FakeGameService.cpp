/*
 * Records each request, then posts its scripted outcome to the ServiceQueue; closeLeaderboard()
 * instead emits at once, inside the call.
 */
#include "fakes/FakeGameService.h"

#include "platform/net/ServiceQueue.h"

namespace zt::test {

void FakeGameService::signIn() {
    ++signIns;
    if (!signInSucceeds) return;
    // The outcome is captured now, so rescripting signInSucceeds before the queue runs leaves this
    // answer unchanged; signedIn changes only on delivery.
    ServiceQueue::post(_life, [this, ok = *signInSucceeds] {
        signedIn = ok;
        auto signal = ok ? signInSucceeded : signInFailed;
        signal.emit();
    });
}

void FakeGameService::submitScore(const std::string& leaderboardId, int score) {
    scores.emplace_back(leaderboardId, score);
    if (!reportSucceeds) return;
    // An unsupported service still answers: with reportSucceeds true and supported false,
    // listeners get false.
    ServiceQueue::post(_life, [this, ok = *reportSucceeds && supported] {
        auto signal = scoreReported;
        signal.emit(ok);
    });
}

void FakeGameService::showLeaderboard(const std::string& leaderboardId) {
    leaderboardsShown.push_back(leaderboardId);
    ServiceQueue::post(_life, [this, opens = leaderboardOpens && supported] {
        auto signal = opens ? leaderboardOpened : leaderboardClosed;
        signal.emit();
    });
}

void FakeGameService::closeLeaderboard() {
    auto signal = leaderboardClosed;
    signal.emit();
}

}  // namespace zt::test
