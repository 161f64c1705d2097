#include "managers/GamesSocialManager.h"

#include "platform/util/Log.h"
#include "utils/leaderboards/GameCentreManager.h"
#include "utils/leaderboards/GoogleGamesManager.h"

namespace zt::game {

std::unique_ptr<GamesCore> GamesSocialManager::_instance;
namespace {
// The back-end, made on first use if the start-up has not made one yet, so a
// call before create still gets its one answer.
GamesCore& backEnd(std::unique_ptr<GamesCore>& instance) {
    if (!instance) {
        ZT_TRACE("GamesSocialManager", "used before create; the back-end without a service answers");
        instance = std::make_unique<GoogleGamesManager>();
    }
    return *instance;
}
}  // namespace

void GamesSocialManager::create(zt::Stage* stage, bool iOS) {
    if (iOS)
        _instance = std::make_unique<GameCentreManager>();
    else
        _instance = std::make_unique<GoogleGamesManager>();
    _instance->create(stage);
}

void GamesSocialManager::signin() { backEnd(_instance).signin(); }

void GamesSocialManager::show_scoreboard(const std::string& scoreboard_id) {
    backEnd(_instance).show_scoreboard(scoreboard_id);
}

void GamesSocialManager::submit_score(const std::string& scoreboard_id, int score) {
    backEnd(_instance).submit_score(scoreboard_id, score);
}

void GamesSocialManager::reset() { _instance.reset(); }

bool GamesSocialManager::isSupported() { return _instance && _instance->isSupported(); }

bool GamesSocialManager::isSignedIn() { return _instance && _instance->isSignedIn(); }

}  // namespace zt::game
