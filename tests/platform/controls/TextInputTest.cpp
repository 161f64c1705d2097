/*
 * Checks how a text input takes and loses the keyboard focus, and how typed text is filtered,
 * limited and reported. The fixture puts one input on a stage and records its events by name in
 * the order they arrive, so a test can compare whole sequences. Text comes in either as hand-made
 * SDL events through the static handleSdlEvent, which serves whichever input has the focus, or by
 * direct calls such as typeText. The focus is shared between inputs, so a test must not leave it
 * behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/TextInput.h"
#include "platform/display/Stage.h"

namespace zt {
namespace {

SDL_Event textEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and at most size - 1 bytes are copied, so the text stays terminated
    // even when utf8 is too long and gets cut.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

SDL_Event keyEvent(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = std::make_shared<TextInput>(100, 20);
        input->setMaxChars(8);
        stage.addChild(input);
        for (const char* type : {TextInput::FOCUS_IN, TextInput::FOCUS_OUT, TextInput::ENTER, Event::CHANGE})
            input->addEventListener(type, [this, type](Event&) { events.push_back(type); });
    }
    // The focus is static and could outlast the test. A focusOut sent here is still recorded
    // properly, whereas during destruction events would go first, being the last member declared.
    void TearDown() override { input->clearFocus(); }

    Stage stage{200, 100};
    std::shared_ptr<TextInput> input;
    std::vector<std::string> events;
};

TEST_F(TextInputTest, ATapGivesTheFocusAndTypingFillsIt) {
    EXPECT_FALSE(TextInput::handleSdlEvent(textEvent("x")));  // nobody has the focus
    stage.processTouch(1, TouchPhase::BEGAN, 10, 10);
    stage.processTouch(1, TouchPhase::ENDED, 10, 10);
    ASSERT_TRUE(input->hasFocus());
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_TRUE(TextInput::handleSdlEvent(textEvent("Ann")));
    EXPECT_TRUE(TextInput::handleSdlEvent(textEvent("é")));
    EXPECT_EQ(input->text(), "Anné");
    EXPECT_EQ(input->textField().text(), "Anné");
    EXPECT_TRUE(TextInput::handleSdlEvent(keyEvent(SDLK_BACKSPACE)));
    EXPECT_EQ(input->text(), "Ann");  // one character, not one byte
    EXPECT_FALSE(TextInput::handleSdlEvent(keyEvent(SDLK_ESCAPE)));  // the back key is not ours
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "change", "change", "change"}));
}

TEST_F(TextInputTest, TypingBeyondTheLimitIsRefused) {
    input->setFocus();
    input->typeText("Player 1");
    input->typeText("X");
    EXPECT_EQ(input->text(), "Player 1");
    // The limit is eight characters and "Player 1" has eight; this leaves seven, so of "23456"
    // just the 2 is taken.
    input->pressBackspace();
    input->typeText("23456");  // only one more fits
    EXPECT_EQ(input->text(), "Player 2");
    // Each of the first eight letters takes two bytes in UTF-8, so a limit in bytes would already
    // stop after four.
    input->setText("ÄÖÜäöüßéabc");
    EXPECT_EQ(input->text(), "ÄÖÜäöüßé");  // counted in characters
}

TEST_F(TextInputTest, EnterEndsTheInput) {
    input->setFocus();
    input->typeText("Bo");
    EXPECT_TRUE(TextInput::handleSdlEvent(keyEvent(SDLK_RETURN)));
    EXPECT_FALSE(input->hasFocus());
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Listeners for enter are called before those for focusOut.
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "change", "enter", "focusOut"}));
    input->typeText("more");  // without the focus nothing is typed
    EXPECT_EQ(input->text(), "Bo");
}

TEST_F(TextInputTest, OnlyOneInputHoldsTheFocus) {
    auto other = std::make_shared<TextInput>(100, 20);
    other->setY(50);
    stage.addChild(other);
    input->setFocus();
    input->typeText("one");
    other->setFocus();
    EXPECT_FALSE(input->hasFocus());
    EXPECT_TRUE(other->hasFocus());
    TextInput::handleSdlEvent(textEvent("two"));
    EXPECT_EQ(input->text(), "one");
    EXPECT_EQ(other->text(), "two");
    // The recording listeners sit on input alone, so this is the focusOut it sent when other took
    // over.
    EXPECT_EQ(events.back(), "focusOut");
    other->removeFromParent();  // leaving the stage drops the focus
    EXPECT_EQ(TextInput::focused(), nullptr);
}

TEST_F(TextInputTest, ControlCharactersAndBrokenTextAreDropped) {
    input->setFocus();
    input->typeText("a\tb\nc\x7f");
    EXPECT_EQ(input->text(), "abc");
    input->typeText("\xff");  // not UTF-8: a replacement character, not a crash
    EXPECT_EQ(input->text(), "abc\xEF\xBF\xBD");
}

TEST_F(TextInputTest, AnInputDestroyedWithTheFocusReleasesIt) {
    {
        // temp never joins a stage, so no removal can drop the focus; its destruction has to, or
        // the static pointer would dangle.
        auto temp = std::make_shared<TextInput>(10, 10);
        temp->setFocus();
        EXPECT_EQ(TextInput::focused(), temp.get());
    }
    EXPECT_EQ(TextInput::focused(), nullptr);
    EXPECT_FALSE(TextInput::handleSdlEvent(textEvent("x")));
}

}  // namespace
}  // namespace zt
