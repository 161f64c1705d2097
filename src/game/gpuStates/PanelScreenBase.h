#pragma once
// A panel screen: a title, a framed panel with the screen's text over the
// stars ornament, and one capsule button, on the stage-lights background.
// The pieces come in 0.5 s after the first frame (the panel, its content and
// the button rise from below while fading in) and leave before the switch
// (they drop below the stage; the switch comes 0.4 s after the exit began).
//
// How a mode uses it: derive a screen, set the top bar in the constructor
// (its callbacks call leaveTo), then call build() with the screen's Look:
// title, button label and skin, how the title moves (it drops from above
// and rises out, or fades in and out) and the layout split. Put the panel's
// text in with addPanelText (in content-area coordinates), override
// onButton for the button's tap, and leave with leaveTo(screen): the first
// exit wins, later taps change nothing.
#include <memory>
#include <string>

#include "components/btns/CurvedButton1.h"
#include "components/panels/Panel1.h"
#include "gpuStates/ScreenExit.h"
#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class PanelScreenBase : public quarn::StateGpu {
public:
    enum class TitleMotion {
        Drop,  // drops in from above (0.4 s, 0.2 s into the entry); rises out over 0.6 s
        Fade,  // fades in over 0.6 s; fades out over 0.4 s
    };

    // The area under the top bar, from `gapUnderBar` units below it to the
    // stage's bottom: the title takes `titleShare` of it; of the rest the
    // panel takes `panelShare` and the button the remainder.
    struct Split {
        float gapUnderBar = 25;
        float titleShare = 0.2f;
        float panelShare = 0.6f;
    };

    struct Look {
        std::string title;
        std::string buttonLabel;
        std::string buttonCap = "curvedButton1_left";
        std::string buttonMid = "curvedButton1_mid";
        TitleMotion titleMotion = TitleMotion::Drop;
        Split split;
    };

    static constexpr double ENTRY_DELAY = 0.5;
    static constexpr double SWITCH_DELAY = 0.4;

    // The button's height in pixels: 60 units, or, when the panel's band has
    // no room for two such buttons and three 10-unit gaps, half of the band
    // less 30 units (whole pixels).
    static float buttonHeight(float panelBand, float scale);

    quarn::TextField* title() const { return _title.get(); }
    zt::Sprite* titleBox() const { return _titleBox.get(); }
    Panel1* panel() const { return _panel.get(); }
    CurvedButton1* button() const { return _button.get(); }
    // The panel's content area, in the panel's coordinates.
    const zt::Rect& contentArea() const { return _content; }
    bool entered() const { return _entered; }
    bool leaving() const { return _exit.leaving(); }

    void purge(zt::Event* e) override;

protected:
    PanelScreenBase() = default;

    // Shows background 1 and builds the hidden pieces.
    void build(const Look& look);
    // A text in the panel's content area: BitmapFont1 (by default) white,
    // centred, shrunk to fit `box` (content-area coordinates; when empty, 90 %
    // of the area's width and the part above the ornament).
    std::shared_ptr<quarn::TextField> addPanelText(const std::string& text, zt::Rect box = {},
                                                   const std::string& font = "BitmapFont1", float sizeUnits = 50);
    // The exit, then `screen` 0.4 s later; only the first call counts, and a
    // screen that cannot be entered leaves this one as it is.
    void leaveTo(const std::string& screen);
    // The button was tapped (not called once the screen is leaving).
    virtual void onButton() {}

    void onReady() override;

private:
    void enter();

    Look _look;
    std::shared_ptr<zt::Sprite> _titleBox;
    std::shared_ptr<quarn::TextField> _title;
    std::shared_ptr<Panel1> _panel;
    std::shared_ptr<CurvedButton1> _button;
    zt::Rect _content;
    float _titleY = 0, _titleHiddenY = 0, _panelY = 0, _buttonY = 0;
    bool _entered = false;
    ScreenExit _exit{*this};
};

}  // namespace zt::game
