/*
 * Keeps one pointer to the input that has the focus and routes SDL key and text events to it.
 * Typing, backspace and a lowered character limit all go through setText, which filters, cuts and
 * compares before it updates the field and label and sends CHANGE. A tap sets the focus; Enter,
 * leaving the stage, disposal or another input's setFocus ends it through clearFocus, which stops
 * SDL text input along with it.
 */
#include "platform/controls/TextInput.h"

#include <algorithm>

#include "platform/display/TouchEvent.h"
#include "platform/util/Log.h"
#include "platform/util/Text.h"

namespace zt {
namespace {

// The input holding the focus. A raw pointer: an input clears it when it
// loses the focus, leaves the stage or is destroyed.
TextInput* gFocused = nullptr;

// Filters whole code points, not bytes, so a multi-byte character is kept or dropped as one:
// "a\tb\n" becomes "ab".
std::string keepPrintable(const std::string& utf8) {
    std::u32string cps = text::decodeUtf8(utf8);
    std::erase_if(cps, [](char32_t c) { return c < 0x20 || c == 0x7F; });
    return text::encodeUtf8(cps);
}

}  // namespace

TextInput::TextInput(float width, float height, std::string fontName, float fontSize, std::uint32_t color)
    : _width(std::max(0.0f, width)), _height(std::max(0.0f, height)) {
    _field = std::make_shared<TextField>(_width, _height, "", std::move(fontName), fontSize, color, false, false);
    _field->setHAlign(HAlign::LEFT);
    _field->setVAlign(VAlign::CENTER);
    _field->setTouchable(false);
    addChild(_field);
    addEventListener(Event::TOUCH, [this](Event& e) {
        if (auto* t = dynamic_cast<TouchEvent*>(&e)) onTouch(*t);
    }, this);
    // Off the stage the input must not go on receiving what is typed.
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { clearFocus(); }, this);
}

// Resets the pointer by hand, since clearFocus would send FOCUS_OUT from an object already being
// destroyed.
TextInput::~TextInput() {
    if (gFocused == this) {
        gFocused = nullptr;
        SDL_StopTextInput();
    }
}

TextInput* TextInput::focused() { return gFocused; }

void TextInput::setMaxChars(std::size_t n) {
    _maxChars = n;
    if (_maxChars && text::length(_text) > _maxChars) setText(text::substr(_text, 0, _maxChars));
}

void TextInput::setText(const std::string& value) {
    std::string t = keepPrintable(value);
    if (_maxChars && text::length(t) > _maxChars) t = text::substr(t, 0, _maxChars);
    // Compared after filtering and cutting, so a value that differs only in what was dropped sends
    // no CHANGE.
    if (t == _text) return;
    _text = std::move(t);
    showText();
    dispatchEventWith(Event::CHANGE);
}

void TextInput::showText() {
    _field->setText(_text);
    setLabel(_text);
}

void TextInput::setFocus() {
    if (gFocused == this) return;
    // The old input lets go first: its FOCUS_OUT precedes our FOCUS_IN, and its SDL_StopTextInput
    // cannot undo the start below.
    if (gFocused) gFocused->clearFocus();
    gFocused = this;
    SDL_StartTextInput();
    dispatchEventWith(FOCUS_IN);
}

void TextInput::clearFocus() {
    if (gFocused != this) return;
    // Cleared before the event goes out, so a listener sees hasFocus() false and a nested
    // clearFocus returns at once.
    gFocused = nullptr;
    SDL_StopTextInput();
    dispatchEventWith(FOCUS_OUT);
}

void TextInput::typeText(const std::string& utf8) {
    if (!hasFocus()) return;
    std::string add = keepPrintable(utf8);
    if (_maxChars) {
        // Room is counted in code points after filtering: with a limit of 10 and 8 present, typing
        // 5 adds the first 2.
        const std::size_t have = text::length(_text);
        if (have >= _maxChars) return;
        add = text::substr(add, 0, _maxChars - have);
    }
    if (!add.empty()) setText(_text + add);
}

void TextInput::pressBackspace() {
    if (!hasFocus() || _text.empty()) return;
    setText(text::substr(_text, 0, text::length(_text) - 1));
}

void TextInput::pressEnter() {
    if (!hasFocus()) return;
    // Hold on to ourselves: a listener may remove (and release) this input.
    auto self = sharedFromThis();
    // Sent while the focus is still held. If a listener gives the focus to another input, the
    // clearFocus below does nothing.
    dispatchEventWith(ENTER);
    clearFocus();
}

bool TextInput::handleSdlEvent(const SDL_Event& event) {
    TextInput* input = gFocused;
    if (!input) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            input->typeText(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            return true;  // composition in progress; the result comes as text
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    input->pressBackspace();
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    input->pressEnter();
                    return true;
                default:
                    // Other keys are left to the caller even while an input has the focus; the
                    // characters they produce come separately as SDL_TEXTINPUT.
                    return false;
            }
        default:
            return false;
    }
}

void TextInput::onTouch(TouchEvent& e) {
    if (e.getTouch(this, TouchPhase::ENDED)) {
        const Touch* t = e.getTouch(this, TouchPhase::ENDED);
        const Point p = t->getLocation(this);
        // Only a release inside the rectangle counts, so a finger that slid off before lifting
        // gives no focus.
        if (Rect{0, 0, _width, _height}.contains(p)) setFocus();
    }
}

Rect TextInput::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect(Rect{0, 0, _width, _height});
}

DisplayObject* TextInput::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return Rect{0, 0, _width, _height}.contains(local) ? this : nullptr;
}

void TextInput::dispose() {
    clearFocus();
    Sprite::dispose();
}

}  // namespace zt
