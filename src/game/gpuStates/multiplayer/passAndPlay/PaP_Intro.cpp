/*
 * Fills a panel look with title and button label and hands it, with the rules text, to the shared
 * panel screen.
 */
#include "gpuStates/multiplayer/passAndPlay/PaP_Intro.h"

namespace zt::game {

namespace {
PanelScreenBase::Look rulesLook() {
    PanelScreenBase::Look look;
    look.title = "Play & Pass";
    look.buttonLabel = "OK";
    return look;
}
}  // namespace

PaP_Intro::PaP_Intro() : PaPPanelScreen("PaP_Intro", rulesLook(), RULES) {}

}  // namespace zt::game
