#pragma once
// The survey's start screen, shown while a survey is open: what a survey is,
// and "Start", which draws the questions and enters the question screen (or
// says that no questions are left).
#include "gpuStates/survey/SurveyPanelScreen.h"

namespace zt::game {

class Survey_Intro_Entry : public SurveyPanelScreen {
public:
    static constexpr int SURVEY_QUESTIONS = 5;

    // The panel's text, from the number of questions and the reward.
    static std::string introText();

    Survey_Intro_Entry();

protected:
    void onButton() override;
};

}  // namespace zt::game
