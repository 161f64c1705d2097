/*
 * Joins a shared press tracker to a picture and an optional label, both kept in one inner sprite,
 * so shrinking or fading acts on them together and leaves the button's own scale and alpha to its
 * user. The press calls showDown to change the look, and a tap dispatches the bubbling TRIGGERED
 * event. Labels come from one factory shared by all buttons and read at each rebuild, so it must
 * be installed before the buttons that need it are made.
 */
#include "platform/display/Button.h"

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Log.h"

namespace zt {
namespace {
Button::LabelFactory& labelFactory() {
    static Button::LabelFactory f;
    return f;
}
}  // namespace

void Button::setLabelFactory(LabelFactory factory) { labelFactory() = std::move(factory); }

Button::Button(Texture::Ptr upState, const std::string& text, Texture::Ptr downState)
    : _upState(std::move(upState)), _downState(std::move(downState)), _text(text) {
    if (!_upState) ZT_TRACE("Button.Button", "made without an up texture");
    // Chosen once: a down texture given later leaves 0.9 in place, but showDown prefers the
    // texture.
    _scaleWhenDown = _downState ? 1.0f : 0.9f;
    _contents = std::make_shared<Sprite>();
    _background = std::make_shared<Image>(_upState);
    _contents->addChild(_background);
    addChild(_contents);
    rebuildLabel();
    _press.setLook([this](bool down) { showDown(down); });
    _press.onTap([this] { dispatchEventWith(Event::TRIGGERED, true); });
    _press.listen();
}

Button::~Button() = default;

void Button::setText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    rebuildLabel();
}

void Button::rebuildLabel() {
    setLabel(_text);
    if (_labelObject) {
        _contents->removeChild(_labelObject.get(), true);
        _labelObject.reset();
    }
    if (_text.empty() || !labelFactory()) return;
    _labelObject = labelFactory()(_text, _background->quadWidth(), _background->quadHeight());
    if (_labelObject) {
        // Left touchable, the label would be hit instead of the background beneath it.
        _labelObject->setTouchable(false);
        _contents->addChild(_labelObject);
    }
}

void Button::setEnabled(bool e) {
    if (e == _enabled) return;
    _enabled = e;
    _press.setEnabled(e);
    _contents->setAlpha(e ? 1.f : _alphaWhenDisabled);
}

void Button::setAlphaWhenDisabled(float a) {
    _alphaWhenDisabled = a;
    if (!_enabled) _contents->setAlpha(a);
}

void Button::setUpState(Texture::Ptr t) {
    _upState = std::move(t);
    if (!_down) _background->setTexture(_upState);
}

void Button::setDownState(Texture::Ptr t) {
    _downState = std::move(t);
    if (_down && _downState) _background->setTexture(_downState);
}

void Button::showDown(bool down) {
    if (down == _down) return;
    _down = down;
    if (down) {
        if (_downState)
            _background->setTexture(_downState);
        else if (_scaleWhenDown != 1)
            _shrink.apply(*_contents, _scaleWhenDown);
    } else {
        // Both looks are undone, because setDownState may have brought in a texture during a press
        // that began by shrinking.
        _background->setTexture(_upState);
        _shrink.restore();
    }
}

}  // namespace zt
