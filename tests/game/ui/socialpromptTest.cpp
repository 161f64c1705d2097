// The social-link prompt.
#include <gtest/gtest.h>

#include "components/overlays/ShowFacebookRanksScreen.h"
#include "topbarStageFixture.h"

using namespace zt::game;

namespace {

// Checks a prompt with two answers, shown through static calls: the login button sends COMPLETE,
// the other one CANCEL, and neither closes the prompt. The fixture counts both events on the
// class's dispatcher. When the show time runs out, the prompt closes without sending either. The
// fixture removes its listeners and resets the overlay after each test, as both would otherwise
// reach into the next one.
struct SocialPromptFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(ui.ok());
        ShowFacebookRanksScreen::init(&ui.root());
        auto& d = ShowFacebookRanksScreen::dispatcher();
        ids[0] = d.addEventListener(zt::Event::COMPLETE, [this](zt::Event&) { ++completes; });
        ids[1] = d.addEventListener(ShowFacebookRanksScreen::CANCEL, [this](zt::Event&) { ++cancels; });
    }
    void TearDown() override {
        // Both listeners capture this fixture, so they must be gone before it is destroyed.
        for (auto id : ids) ShowFacebookRanksScreen::dispatcher().removeEventListener(id);
        ShowFacebookRanksScreen::resetForTests();
    }
    // Shown with -1, so no auto-hide comes between the taps of a test. A call while the prompt is
    // up starts a new showing.
    void showAsTheRanksDo() {
        ShowFacebookRanksScreen::show("You vs. Your Friends",
                                      "Would you like to link with Facebook to see where your friends rank?", -1);
        ui.frames(2);
    }
    zt::test::UiStage ui{480, 320};
    int completes = 0, cancels = 0;
    zt::ListenerId ids[2] = {0, 0};
};

}  // namespace

TEST_F(SocialPromptFixture, EachButtonAnswersOnlyItsFirstPressOfAShowing) {
    showAsTheRanksDo();
    ui.tapOn(*ShowFacebookRanksScreen::loginButton());
    ui.tapOn(*ShowFacebookRanksScreen::loginButton());
    EXPECT_EQ(completes, 1);
    // Each button keeps count of its own press: the spent login button does not stop this one from
    // answering.
    ui.tapOn(*ShowFacebookRanksScreen::noThanksButton());
    ui.tapOn(*ShowFacebookRanksScreen::noThanksButton());
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(ShowFacebookRanksScreen::isShowing());
    showAsTheRanksDo();  // a new showing rearms both
    ui.tapOn(*ShowFacebookRanksScreen::noThanksButton());
    // One from the first showing and one from the second.
    EXPECT_EQ(cancels, 2);
}

TEST_F(SocialPromptFixture, ClosesItselfAfterItsTimeAndSendsNothing) {
    ShowFacebookRanksScreen::show("Title", "Message", 2);
    ui.seconds(2.1);
    EXPECT_FALSE(ShowFacebookRanksScreen::isShowing());
    // Both counts only go up, so a sum of 0 means that neither event was sent.
    EXPECT_EQ(completes + cancels, 0);
}

TEST_F(SocialPromptFixture, ANewShowReplacesTheOldOneAndItsAutoHide) {
    ShowFacebookRanksScreen::show("First", "Message", 1);
    ui.seconds(0.5);
    ShowFacebookRanksScreen::show("Second", "Message", -1);
    // The first prompt's 1 s would run out 0.5 s into the second showing; 3 s goes past it.
    ui.seconds(3);
    ASSERT_TRUE(ShowFacebookRanksScreen::isShowing());
    EXPECT_EQ(ShowFacebookRanksScreen::box()->titleField->text(), "Second");
}

TEST_F(SocialPromptFixture, LaysTheButtonsInsideTheBiggerBox) {
    showAsTheRanksDo();
    const ErrorScreenBox& b = *ShowFacebookRanksScreen::box();
    EXPECT_FLOAT_EQ(b.layout.width, 360);
    EXPECT_FLOAT_EQ(b.layout.height, 176);
    // The width is cut to a whole number: 0.92 * 360 = 331.2 becomes 331.
    EXPECT_FLOAT_EQ(b.titleField->boxWidth(), static_cast<float>(static_cast<int>(0.92f * 360)));
    EXPECT_FLOAT_EQ(b.messageField->y(), b.box.y);
    const auto* login = ShowFacebookRanksScreen::loginButton();
    const auto* no = ShowFacebookRanksScreen::noThanksButton();
    EXPECT_FLOAT_EQ(login->x(), b.box.x + 0.05f * b.box.width);
    // The login button is placed down from the message and the other one up from the bottom of the
    // box, each with a gap of 5% of the box's height. Nothing ties the two together, so the check
    // below makes sure that they do not overlap.
    EXPECT_NEAR(login->y(), b.messageField->y() + b.messageField->boxHeight() + 0.05f * b.box.height, 1e-3);
    EXPECT_NEAR(no->y() + no->buttonHeight(), b.box.bottom() - 0.05f * b.box.height, 1e-3);
    EXPECT_LE(login->y() + login->height(), no->y());
    ui.seconds(0.4);
    ui.shot("socialprompt");
}
