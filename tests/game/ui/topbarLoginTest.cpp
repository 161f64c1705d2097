// The top bar's social login button.
#include <gtest/gtest.h>

#include "components/bars/TopBar.h"
#include "game/social/SocialFixture.h"
#include "topbarStageFixture.h"

using namespace zt::game;

namespace {

struct TopBarLoginFixture : test::SocialFixture {
    void SetUp() override {
        test::SocialFixture::SetUp();
        ASSERT_TRUE(ui.ok());
        TopBar::init(&ui.root());
    }
    void TearDown() override {
        TopBar::resetForTests();
        test::SocialFixture::TearDown();
    }
    zt::test::UiStage ui{480, 320};
};

}  // namespace

TEST_F(TopBarLoginFixture, ALoginThroughTheBarRemovesItsButtonAndTheNextButtonsCloseUp) {
    TopBar::changeButtons({TopBarButtonDO(TopBar::FACEBOOK_BTN), TopBarButtonDO(TopBar::ABOUT_BTN)},
                          {TopBarButtonDO(TopBar::COINS_BTN)});
    ASSERT_EQ(TopBar::leftButtons().size(), 2u);
    ui.tapOn(*TopBar::leftButtons()[0]);
    EXPECT_EQ(social->logins.size(), 1u);
    drain();
    ASSERT_TRUE(Facebook::isAuthenticated());
    ASSERT_EQ(TopBar::leftButtons().size(), 1u);
    EXPECT_EQ(TopBar::leftButtons()[0]->name(), TopBar::ABOUT_BTN);
    EXPECT_FLOAT_EQ(TopBar::leftButtons()[0]->x(), 0);
    // Logged in, the descriptor is gone for good: later refreshes keep it out.
    TopBar::refresh();
    EXPECT_EQ(TopBar::instance()->getChildByName(TopBar::FACEBOOK_BTN), nullptr);
}

TEST_F(TopBarLoginFixture, ALoginThatFailsLeavesTheButtonAndTheNextLoginStillRefreshes) {
    social->loginOutcome = zt::SocialEventKind::LoginFailed;
    TopBar::changeButtons({TopBarButtonDO(TopBar::FACEBOOK_BTN)}, {});
    ui.tapOn(*TopBar::leftButtons()[0]);
    drain();
    ASSERT_EQ(TopBar::leftButtons().size(), 1u);
    // Someone else logs in later: the bar still drops its button once.
    social->loginOutcome = zt::SocialEventKind::LoggedIn;
    Facebook::login();
    drain();
    EXPECT_EQ(social->logins.size(), 2u);
    EXPECT_TRUE(Facebook::isAuthenticated());
    EXPECT_TRUE(TopBar::leftButtons().empty());
    // The login was its only entry: the bar is empty now.
    EXPECT_TRUE(TopBar::bounds().isEmpty());
}
