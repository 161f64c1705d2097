/*
 * Pairs a visible label with an invisible text input. A release gives the input the focus, the
 * input's events go through show, and show writes the name to the label. skinMaker makes the
 * capsule picture that a screen passes to the constructor.
 */
#include "components/btns/NameEntryButton.h"

#include "G.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "platform/display/Sprite.h"

namespace zt::game {

zt::Texture::Ptr NameEntryButton::skinMaker(float w, float h, const zt::Texture::Ptr& curveTex,
                                            const zt::Texture::Ptr& midTex) {
    if (!curveTex || !midTex) return zt::Texture::fromColor(1, 1, 0x000000, 0, ui::textureScale());
    zt::Sprite group;
    ui::capsuleCut(group, w, h, ui::cropped(curveTex, 0, 1), ui::cropped(midTex, 1, 1));
    return ui::preRenderOnce(group);
}

NameEntryButton::NameEntryButton(const std::string& text, float maxWidth, float maxHeight,
                                 zt::Texture::Ptr defaultSkinTex) {
    _skin = ui::makeImage(defaultSkinTex ? defaultSkinTex : zt::Texture::fromColor(1, 1, 0, 0, 1));
    addChild(_skin);

    _label = std::make_shared<quarn::TextField>(0.9f * maxWidth, 0.8f * maxHeight, text, "BitmapFont1",
                                                0.6f * maxHeight, 0xFFFFFF, true, false);
    _label->setAutoScale(true);
    _label->setHAlign(zt::HAlign::CENTER);
    _label->setVAlign(zt::VAlign::CENTER);
    // The margins centre the label box: a 200 x 50 field gets a 180 x 40 box at 10, 5.
    _label->setPosition(0.05f * maxWidth, 0.1f * maxHeight);
    _label->setTouchable(false);
    addChild(_label);

    // The input that takes the typing stays out of sight; the label shows it.
    _input = std::make_shared<zt::TextInput>(5, 0.8f * maxHeight);
    _input->setMaxChars(MAX_CHARS);
    _input->setPosition(maxWidth / 2, 0.1f * maxHeight);
    _input->setAlpha(0);
    _input->setTouchable(false);
    addChild(_input);
    _input->addEventListener(zt::Event::CHANGE, [this](zt::Event&) { show(_input->text()); }, this);
    _input->addEventListener(zt::TextInput::FOCUS_IN, [this](zt::Event&) {
        _input->setText("");
        // Called directly, so the label empties whether or not setText reports a change.
        show("");
    }, this);
    setLabel(text);
}

// Keeps the drawn text and the name set by setLabel the same; later changes of the name should
// come through here.
void NameEntryButton::show(const std::string& name) {
    _label->setText(name);
    setLabel(name);
}

void NameEntryButton::onReady() {
    PressableRow::onReady();
    startListening();
}

void NameEntryButton::released() {
    // Hold on: a listener of "triggered" may release this field.
    auto self = sharedFromThis();
    // Focus comes before the event: a listener may purge the field, and purge clears the focus,
    // which must not be taken again afterwards.
    _input->setFocus();
    dispatchEventWith(zt::Event::TRIGGERED, true);
}

void NameEntryButton::purge(zt::Event* e) {
    // The focus is given up while the input is still a child. The members keep their pointers, so
    // text() still has a label to read afterwards.
    _input->clearFocus();
    removeChildren(0, -1, true);
    PressableRow::purge(e);
}

}  // namespace zt::game
