/*
 * Passes the names and the fixed question count to the manager, and turns its refusal into a
 * message and a false result.
 */
#include "gpuStates/multiplayer/passAndPlay/PaPGameStart.h"

#include "components/overlays/ErrorScreen.h"
#include "managers/PassAndPlayManager.h"

namespace zt::game {

bool PaPGameStart::start(const std::vector<std::string>& names) {
    if (PassAndPlayManager::init(PassAndPlayManager::NUM_QUESTIONS, names)) return true;
    ErrorScreen::show(TOO_FEW_TITLE, TOO_FEW_MESSAGE);
    return false;
}

}  // namespace zt::game
