/*
 * Checks only the arguments of a sign-in; an id that is present but empty passes.
 */
#include "utils/leaderboards/GamesCore.h"

#include <stdexcept>

namespace zt::game {

void GamesCore::signin(bool showScoreboard, std::optional<std::string> scoreboardID) {
    if (showScoreboard && !scoreboardID)
        throw std::invalid_argument("If you want to show a scoreboard you have to provide an ID");
}

}  // namespace zt::game
