/*
 * Sets up the shared panel screen entirely in its constructor: page event, music and top bar
 * first, then the panel and its text.
 */
#include "gpuStates/multiplayer/passAndPlay/PaPPanelScreen.h"

#include "components/bars/TopBar.h"
#include "gpuStates/multiplayer/CurrentScreen.h"
#include "managers/AnalyticsManager.h"
#include "managers/SoundManager.h"

namespace zt::game {

PaPPanelScreen::PaPPanelScreen(const std::string& page, const Look& look, const std::string& text) {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, page);
    // Goes on without a break from the name entry; replaces the turn's bed.
    SoundManager::playMenuLoop();
    TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN,
                                          [] {
                                              // Looked up when pressed rather than captured, so a
                                              // press does nothing if the lookup gives null.
                                              if (auto* s = currentScreen<PaPPanelScreen>()) s->leaveTo("PaP_NameEntry");
                                          })},
                          {TopBarButtonDO(TopBar::SETTINGS_BTN)});
    // The caller's look is const, so the fade goes into a copy.
    Look fading = look;
    fading.titleMotion = TitleMotion::Fade;
    build(fading);
    addPanelText(text);
}

}  // namespace zt::game
