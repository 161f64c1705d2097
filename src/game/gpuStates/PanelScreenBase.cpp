/*
 * Lays out a title, a panel and a button from a Look, keeps them hidden until the entry, and moves
 * them out before the switch. build() works out both the resting and the hidden positions and
 * stores those that enter() and leaveTo() need as tween targets. A derived screen must therefore
 * call build() before addPanelText(), which relies on the panel and its content area. The exit
 * guard ties the rest together: once leaving has begun, neither the entry nor a button tap has an
 * effect.
 */
#include "gpuStates/PanelScreenBase.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/other/AssetTexture.h"
#include "components/other/ThinGlow.h"
#include "components/panels/PanelOrnament.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/display/Glow.h"

namespace zt::game {

// With scale 2 the full height is 120 and needs a band of 300. A band of 300 gives 120, one of 250
// gives floor((250 - 60) / 2) = 95, and a very small one gives 1, so the height is never zero or
// negative.
float PanelScreenBase::buttonHeight(float panelBand, float scale) {
    const float full = 60 * scale;
    if (panelBand >= 2 * full + 3 * 10 * scale) return full;
    return std::max(1.f, std::floor((panelBand - 30 * scale) / 2));
}

// The top bar must already be set up, because the layout is measured from its lower edge. The Look
// is kept since the title's motion is needed again on entry and exit.
void PanelScreenBase::build(const Look& look) {
    _look = look;
    BackgroundUnderlay::showBackground(1);

    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    // With the default split, u = 2, a bar ending at 100 and H = 1150, top is 150 and the area
    // 1000: 200 for the title, 480 for the panel and 320 for the button. The lower limit of 1
    // keeps the bands positive on a very short stage.
    const float top = TopBar::bounds().bottom() + look.split.gapUnderBar * u;
    const float area = std::max(1.f, H - top);
    const float titleBand = look.split.titleShare * area;
    const float panelBand = look.split.panelShare * (area - titleBand);
    const float buttonBand = area - titleBand - panelBand;

    // Title: in a box of its own, so its glow moves and fades with it.
    _titleBox = std::make_shared<zt::Sprite>();
    _titleBox->setTouchable(false);
    _title = std::make_shared<quarn::TextField>(0.9f * W, std::max(1.f, 0.8f * titleBand), look.title, "BitmapFont2",
                                                60 * u, 0xFFFFFF, true, false);
    _title->setAutoScale(true);
    _title->setTouchable(false);
    _title->setPosition(0.05f * W, 0.1f * titleBand);
    _titleBox->addChild(_title);
    zt::Glow::addBeneath(_title, ui::thinGlow());
    _titleY = top;
    // The title's band ends `top` pixels above the stage: in the example above it spans -350 to
    // -150.
    _titleHiddenY = -titleBand - top;
    if (look.titleMotion == TitleMotion::Drop) {
        _titleBox->setY(_titleHiddenY);
    } else {
        _titleBox->setY(_titleY);
        _titleBox->setAlpha(0);
    }
    addChild(_titleBox);

    // Panel: 90 % of its band each way, centred in it; its content moves with it.
    const float pw = 0.9f * W, ph = std::max(1.f, 0.9f * panelBand);
    _panel = std::make_shared<Panel1>(pw, ph);
    _panelY = top + titleBand + (panelBand - ph) / 2;
    _panel->setPosition((W - pw) / 2, H);
    _panel->setAlpha(0);
    _content = _panel->contentBounds();
    ui::addStarsOrnament(*_panel, _content, 0.2f);
    addChild(_panel);

    const float bw = 0.8f * W, bh = buttonHeight(panelBand, u);
    _button = std::make_shared<CurvedButton1>(ui::assetTexture(look.buttonCap), ui::assetTexture(look.buttonMid), bw,
                                              bh, look.buttonLabel);
    _buttonY = top + titleBand + panelBand + (buttonBand - bh) / 2;
    // The button waits as far below the panel as it will rest, so both travel the same distance
    // and move as one block. In the example they rest at 374 and 930 and start at 1150 and 1706,
    // 776 lower each.
    _button->setPosition((W - bw) / 2, H + (_buttonY - _panelY));
    _button->setAlpha(0);
    _button->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) {
        if (!_exit.leaving()) onButton();
    });
    addChild(_button);
}

std::shared_ptr<quarn::TextField> PanelScreenBase::addPanelText(const std::string& text, zt::Rect box,
                                                                const std::string& font, float sizeUnits) {
    const float u = static_cast<float>(G::scaleFactor);
    // A box without width or height is replaced whole, its x and y included. For a 500x400 content
    // area the default is 450x296 at (25, 16), ending at 78 % of the height.
    if (box.width <= 0 || box.height <= 0)
        box = zt::Rect{0.05f * _content.width, 0.04f * _content.height, 0.9f * _content.width,
                       0.74f * _content.height};
    auto field = std::make_shared<quarn::TextField>(std::max(1.f, box.width), std::max(1.f, box.height), text, font,
                                                    sizeUnits * u, 0xFFFFFF, false, true);
    field->setAutoScale(true);
    field->setHAlign(zt::HAlign::CENTER);
    field->setVAlign(zt::VAlign::CENTER);
    field->setTouchable(false);
    // The field is a child of the panel, not of the content area, so the area's origin has to be
    // added.
    field->setPosition(_content.x + box.x, _content.y + box.y);
    if (_panel) _panel->addChild(field);
    return field;
}

void PanelScreenBase::onReady() {
    quarn::StateGpu::onReady();
    zt::Juggler::main().delayedCall([this] { enter(); }, ENTRY_DELAY, sharedFromThis());
}

void PanelScreenBase::enter() {
    // Skips the entry if an exit began during the delay, which would otherwise set these tweens
    // against the exit's, or if there is no panel to show.
    if (_exit.leaving() || !_panel) return;
    _entered = true;
    auto& j = zt::Juggler::main();
    // The dropping title starts 0.2 s late and takes 0.4 s, so it lands together with the panel
    // and the button at 0.6 s.
    if (_look.titleMotion == TitleMotion::Drop)
        j.tween(_titleBox, 0.4, {{zt::TweenProp::Y, _titleY}}, zt::Transitions::EASE_OUT, {}, 0.2);
    else
        j.tween(_titleBox, 0.6, {{zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::EASE_OUT);
    j.tween(_panel, 0.6, {{zt::TweenProp::Y, _panelY}, {zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::EASE_OUT);
    j.tween(_button, 0.6, {{zt::TweenProp::Y, _buttonY}, {zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::EASE_OUT);
}

void PanelScreenBase::leaveTo(const std::string& screen) {
    if (!_exit.begin(screen)) return;
    auto& j = zt::Juggler::main();
    const float H = static_cast<float>(G::stageHeight);
    // A screen without a panel has nothing to animate but still switches. Entry tweens are removed
    // before the new ones begin; a panel caught halfway through its fade keeps the alpha it had
    // and just drops.
    if (_panel) {
        for (zt::DisplayObject* o : {static_cast<zt::DisplayObject*>(_titleBox.get()),
                                     static_cast<zt::DisplayObject*>(_panel.get()),
                                     static_cast<zt::DisplayObject*>(_button.get())})
            j.removeTweens(o);
        if (_look.titleMotion == TitleMotion::Drop)
            j.tween(_titleBox, 0.6, {{zt::TweenProp::Y, _titleHiddenY}}, zt::Transitions::EASE_OUT);
        else
            j.tween(_titleBox, 0.4, {{zt::TweenProp::ALPHA, 0.f}}, zt::Transitions::EASE_OUT);
        j.tween(_panel, 0.3, {{zt::TweenProp::Y, H}}, zt::Transitions::EASE_OUT);
        j.tween(_button, 0.3, {{zt::TweenProp::Y, H + (_buttonY - _panelY)}}, zt::Transitions::EASE_OUT);
    }
    _exit.switchAfter(SWITCH_DELAY);
}

void PanelScreenBase::purge(zt::Event* e) {
    // The platform drops the screen's tweens and delayed calls as it leaves
    // the stage; the button's listeners go with the button.
    removeChildren(0, -1, true);
    // The members share ownership with the display list, so they are reset too. An empty _panel
    // also makes a later enter() return at once.
    _titleBox.reset();
    _title.reset();
    _panel.reset();
    _button.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
