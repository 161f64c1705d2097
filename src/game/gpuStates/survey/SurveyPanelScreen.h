#pragma once
// The panel screen of the survey (both intros and the result): Home on the
// left of the top bar (back to the main menu), the coins and the settings on
// the right; a title that drops in; a count-down variant of the panel text.
#include <memory>
#include <string>

#include "components/other/CountdownLabel.h"
#include "gpuStates/PanelScreenBase.h"

namespace zt::game {

class SurveyPanelScreen : public PanelScreenBase {
public:
    static constexpr const char* COUNTDOWN_TEXT = "Earn more coins by taking another survey in:";

    CountdownLabel* countdown() const { return _countdown.get(); }
    quarn::TextField* panelText() const { return _text.get(); }

protected:
    SurveyPanelScreen();
    // The panel screen with `title` and `buttonLabel`, holding `text`.
    void buildSurveyPanel(const std::string& title, const std::string& text, const std::string& buttonLabel);
    // The count-down text in the panel's upper part and, under it, the
    // count-down to `targetMs`.
    void buildCountdownPanel(const std::string& title, double targetMs, const std::string& buttonLabel);

private:
    static Look surveyLook(const std::string& title, const std::string& buttonLabel);

    std::shared_ptr<quarn::TextField> _text;
    std::shared_ptr<CountdownLabel> _countdown;
};

}  // namespace zt::game
