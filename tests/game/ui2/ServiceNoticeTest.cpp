// Buttons whose service is missing on this device (no social network, no
// game service) say so in the message box instead of doing nothing.
#include "components/bars/TopBar.h"
#include "components/overlays/ThemeCompleteScreen.h"
#include "game/ui2/Ui2Fixture.h"
#include "managers/GameManager.h"
#include "managers/ServiceNotice.h"

namespace zt::game::test {
namespace {

// Takes both services away, then uses buttons that need them and reads what the fixture recorded.
// The social network is marked unsupported and the game service is created without a back-end, so
// a tap has to end in ServiceNotice's message box. Theme 3 is stored before GameManager starts and
// is the theme the category-complete case shows.
class ServiceNoticeTest : public Ui2Fixture {
protected:
    void SetUp() override {
        Ui2Fixture::SetUp();
        social->supported = false;
        GamesSocialManager::create(nullptr, false);  // the back-end without a service
        TopBar::init(&ui->root());
        createContentTables(G::mainDbPath());
        addTheme(G::mainDbPath(), 3, 0, "World Capitals", 1, "2024-01-01 00:00:00");
        GameManager::init();
        ThemeCompleteScreen::init(overlays.get());
    }
    void TearDown() override {
        ThemeCompleteScreen::resetForTests();
        TopBar::resetForTests();
        Ui2Fixture::TearDown();
    }
    // Builds the recorded line for a notice, which has to match in title, message and the trailing
    // -1.
    static std::string box(const std::string& message) { return "box " + ServiceNotice::TITLE + " | " + message + " -1"; }
};

TEST_F(ServiceNoticeTest, EachButtonWithoutItsServiceSaysSoAndOkClosesTheBox) {
    struct Case {
        const char* what;
        std::function<void()> tap;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"the top bar's Login",
         [this] {
             TopBar::changeButtons({TopBarButtonDO(TopBar::FACEBOOK_BTN)}, {});
             ui->tapOn(*TopBar::leftButtons()[0]);
         },
         ServiceNotice::SOCIAL_LOGIN},
        {"\"Login with Facebook\" on the category-complete prompt",
         [this] {
             ThemeCompleteScreen::show("Completed Category!", ThemeDO(3, 0, "World Capitals"));
             ui->seconds(1);
             // Leaves only this lambda on failure; the loop then still reports the missing box
             // under the case's name.
             ASSERT_NE(ThemeCompleteScreen::prompt(), nullptr);
             ui->tapOn(*ThemeCompleteScreen::prompt()->loginButton());
         },
         ServiceNotice::SOCIAL_LOGIN},
        {"a share ribbon", [] { FacebookSharer::startShare(); }, ServiceNotice::SOCIAL_SHARE},
        {"the leaderboard icon", [] { LeaderboardLook::start("board", 120); },
         ServiceNotice::LEADERBOARD},
    };
    for (const Case& c : cases) {
        // The first two cases expect the same message, so without this the second would count 2
        // instead of 1.
        shown.clear();
        c.tap();
        drain();
        EXPECT_EQ(count(box(c.message)), 1u) << c.what;
        EXPECT_FALSE(veilUp) << c.what << ": no veil stays up";
        ASSERT_TRUE(okOfBox) << c.what;
        okOfBox();
        EXPECT_EQ(count("box hidden"), 1u) << c.what;
        // Cleared so that the next case cannot pass its check with the OK handler of this one.
        okOfBox = nullptr;
    }
    EXPECT_TRUE(social->logins.empty()) << "nothing was asked of the missing network";
}

}  // namespace
}  // namespace zt::game::test
