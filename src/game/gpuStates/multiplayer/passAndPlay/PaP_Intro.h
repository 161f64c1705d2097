#pragma once
// The rules screen "Play & Pass", once per game after "Begin" or "Play
// Again": its "OK" hands the device to the first player.
#include "gpuStates/multiplayer/passAndPlay/PaPPanelScreen.h"

namespace zt::game {

class PaP_Intro : public PaPPanelScreen {
public:
    static inline const std::string RULES =
        "Take it in turns to answer the same 5 questions. The highest score wins!";

    PaP_Intro();

protected:
    void onButton() override { leaveTo("PaP_PromptScreen"); }
};

}  // namespace zt::game
