/*
 * Builds the hand-over panel from the manager's current player, who must therefore be set before
 * this screen is constructed. Index 0 gets the p1 button textures, any other index the p2 ones.
 */
#include "gpuStates/multiplayer/passAndPlay/PaP_PromptScreen.h"

#include "components/other/PlayerOrb.h"
#include "managers/PassAndPlayManager.h"

namespace zt::game {

namespace {
PanelScreenBase::Look promptLook() {
    PanelScreenBase::Look look;
    const bool first = PassAndPlayManager::currentPlayerIndex() == 0;
    look.title = PlayerOrb::shownName(PassAndPlayManager::currentPlayer().name);
    look.buttonLabel = "OK";
    look.buttonCap = first ? "p1Name_left" : "p2Name_left";
    look.buttonMid = first ? "p1Name_mid" : "p2Name_mid";
    return look;
}
}  // namespace

PaP_PromptScreen::PaP_PromptScreen() : PaPPanelScreen("PaP_PromptScreen", promptLook(), TEXT) {}

}  // namespace zt::game
