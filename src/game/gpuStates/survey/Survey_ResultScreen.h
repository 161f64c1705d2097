#pragma once
// The end of a completed survey: the upload of the answers starts, the
// survey clock is stamped, 30 coins are paid with the coin celebration and
// the reminder of the next survey is scheduled; then the thanks and the
// count-down to the next survey, with "Finish" back to the main menu. The
// reward, the stamp and the reminder happen once per completed survey, when
// the screen is built.
#include "gpuStates/survey/SurveyPanelScreen.h"

namespace zt::game {

class Survey_ResultScreen : public SurveyPanelScreen {
public:
    // The reminder's text, from the reward.
    static std::string reminderText();

    Survey_ResultScreen();

protected:
    void onButton() override { leaveTo("MainMenu"); }

private:
    static void scheduleReminder();
};

}  // namespace zt::game
