#pragma once
// A single-line text input. A tap gives it the focus (on a phone the
// keyboard comes up: SDL_StartTextInput); typed text arrives as SDL text
// events, which the app loop hands to `TextInput::handleSdlEvent`. At most
// one input has the focus; giving it to another takes it from the first.
//
// Events on the input (not bubbling):
//   FOCUS_IN, FOCUS_OUT  the focus came / went
//   Event::CHANGE        the text changed (typing, backspace, setText)
//   ENTER                the enter key was pressed (the focus then goes)
// Typing beyond `maxChars` characters (code points) is refused; control
// characters are dropped (the input is one line).
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zt {

class TouchEvent;

class TextInput : public Sprite {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    static constexpr const char* ENTER = "enter";

    TextInput(float width, float height, std::string fontName = "Verdana", float fontSize = 12,
              std::uint32_t color = 0x000000);
    ~TextInput() override;

    const std::string& text() const { return _text; }
    // Sets the text (cut to maxChars); CHANGE when it differs.
    void setText(const std::string& text);
    // 0: no limit.
    std::size_t maxChars() const { return _maxChars; }
    void setMaxChars(std::size_t n);

    void setFocus();
    void clearFocus();
    bool hasFocus() const { return focused() == this; }
    static TextInput* focused();

    // The field that shows the text (font, colour, alignment can be changed).
    TextField& textField() { return *_field; }

    // Feeds one SDL event to the focused input: SDL_TEXTINPUT adds text,
    // Backspace removes the last character, Return / keypad Enter ends the
    // input. True when the event was used (nothing else should act on it).
    static bool handleSdlEvent(const SDL_Event& event);

    // Typing as the keyboard would deliver it (UTF-8), for the focused input.
    void typeText(const std::string& utf8);
    void pressBackspace();
    void pressEnter();

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void dispose() override;

private:
    void onTouch(TouchEvent& e);
    void showText();

    float _width, _height;
    std::string _text;
    std::size_t _maxChars = 0;
    std::shared_ptr<TextField> _field;
};

}  // namespace zt
