/*
 * Gives the survey's panel screens their shared top bar and look, and two ways to fill the panel:
 * with a plain text, or with a fixed text above a running count-down. A derived screen calls one
 * of the two build methods from its constructor; both go through surveyLook(), so the screens
 * differ only in title, button label and content.
 */
#include "gpuStates/survey/SurveyPanelScreen.h"

#include "G.h"
#include "components/bars/TopBar.h"

namespace zt::game {

SurveyPanelScreen::SurveyPanelScreen() {
    TopBar::changeButtons({TopBarButtonDO(TopBar::HOME_BTN, [this] { leaveTo("MainMenu"); })},
                          {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)});
}

PanelScreenBase::Look SurveyPanelScreen::surveyLook(const std::string& title, const std::string& buttonLabel) {
    Look look;
    look.title = title;
    look.buttonLabel = buttonLabel;
    look.titleMotion = TitleMotion::Drop;
    look.split = Split{10, 0.18f, 0.66f};
    return look;
}

void SurveyPanelScreen::buildSurveyPanel(const std::string& title, const std::string& text,
                                         const std::string& buttonLabel) {
    build(surveyLook(title, buttonLabel));
    _text = addPanelText(text);
}

void SurveyPanelScreen::buildCountdownPanel(const std::string& title, double targetMs, const std::string& buttonLabel) {
    build(surveyLook(title, buttonLabel));
    const zt::Rect& c = contentArea();
    // The text above, the count-down below it, both clear of the ornament.
    _text = addPanelText(COUNTDOWN_TEXT, zt::Rect{0.05f * c.width, 0.02f * c.height, 0.9f * c.width, 0.4f * c.height});
    // The text box spans 0.02 to 0.42 of the content height and this one 0.42 to 0.80, so they
    // meet without overlapping.
    const zt::Rect box{0.05f * c.width, 0.42f * c.height, 0.9f * c.width, 0.38f * c.height};
    _countdown = std::make_shared<CountdownLabel>(targetMs, box.width, box.height, "BitmapFont2",
                                                  60 * static_cast<float>(G::scaleFactor));
    _countdown->setHAlign(zt::HAlign::CENTER);
    _countdown->setVAlign(zt::VAlign::CENTER);
    // The box is relative to the content area, so its origin is added here.
    _countdown->setPosition(c.x + box.x, c.y + box.y);
    panel()->addChild(_countdown);
}

}  // namespace zt::game
