/*
 * Queues a failure as the answer to each request instead of emitting it inside the call.
 */
#include "platform/games/UnsupportedGameService.h"

#include "platform/net/ServiceQueue.h"

namespace zt {

void UnsupportedGameService::signIn() {
    ServiceQueue::post(_life, [this] {
        // The copy keeps the emission independent of this object, which a handler may destroy.
        auto signal = signInFailed;
        signal.emit();
    });
}

void UnsupportedGameService::submitScore(const std::string&, int) {
    ServiceQueue::post(_life, [this] {
        auto signal = scoreReported;
        signal.emit(false);
    });
}

void UnsupportedGameService::showLeaderboard(const std::string&) {
    ServiceQueue::post(_life, [this] {
        auto signal = leaderboardClosed;
        signal.emit();
    });
}

}  // namespace zt
