#pragma once
// The survey screen shown while the last survey is less than three hours
// old: the count-down to the next one, and "Back" to the main menu. It never
// turns into the start screen by itself.
#include "gpuStates/survey/SurveyPanelScreen.h"

namespace zt::game {

class Survey_Intro_NoEntry : public SurveyPanelScreen {
public:
    Survey_Intro_NoEntry();

protected:
    void onButton() override { leaveTo("MainMenu"); }
};

}  // namespace zt::game
