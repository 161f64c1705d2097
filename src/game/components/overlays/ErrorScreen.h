#pragma once
// The game's one message box: a title and a message in the blue pill box in
// the middle of a darkened stage, with an "OK" button. Shows itself above
// everything, plays the reward sounds, and closes itself after a few seconds
// unless shown with -1. "OK" only reports "complete" on `dispatcher()`; the
// caller decides to hide the box.
#include <memory>
#include <string>

#include "components/overlays/ErrorScreenBox.h"
#include "components/overlays/OverlayBase.h"
#include "platform/display/EventDispatcher.h"
#include "quarn/components/ButtonBase.h"

namespace zt::game {

class ErrorScreen : public OverlayBase<ErrorScreen> {
public:
    explicit ErrorScreen(Token t) : OverlayBase(t) {}

    static constexpr double DEFAULT_SHOW_TIME = 4;

    // Creates the box once and lets the Core's services show and hide it.
    static void init(zt::DisplayObjectContainer* context);

    // showTime in seconds; -1 keeps the box up until it is hidden.
    static void show(const std::string& titleText, const std::string& subTitleText,
                     double showTime = DEFAULT_SHOW_TIME);
    static void hide();
    static zt::EventDispatcher& dispatcher();

    // The parts of the showing (null while hidden), for layout checks.
    static const ErrorScreenBox* box();
    static quarn::ButtonBase* okButton();
    static zt::Quad* veil();

protected:
    void onShowingEnds() override;

private:
    std::unique_ptr<ErrorScreenBox> _box;
    std::shared_ptr<zt::Quad> _veil;
    std::shared_ptr<quarn::ButtonBase> _ok;
    zt::ListenerId _okListener = 0;
    static inline zt::ListenerId _hookListener = 0;  // the OK of a box a service showed
};

// The opening of every reward-style box: "moneyWin" now and a crowd cheer one
// second later. The cheer is not tied to the box: it plays even when the box
// has gone by then.
void playBoxSounds();

// Fades a box's veil in: alpha 0 to 0.85 in 0.3 s, cubic ease-out.
void fadeInBoxVeil(const std::shared_ptr<zt::Quad>& veil);

}  // namespace zt::game
