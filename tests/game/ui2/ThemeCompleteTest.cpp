// The category-complete overlay: the player's figures on the category, the
// login prompt and its answers, the friends' top three after the flow, and
// replacing, closing and a late login that changes nothing.
#include "components/overlays/LoadingScreen.h"
#include "components/overlays/ThemeCompleteScreen.h"
#include "game/ui2/Ui2Fixture.h"
#include "managers/GameManager.h"

namespace zt::game::test {
namespace {

// Only the id and first name are given, so `installed` keeps its default of true: everyone made
// here counts as a friend who has the game.
nlohmann::json person(const std::string& id) { return socialPerson(id, "F" + id); }

// Runs the overlay on a headless stage with one known category, id 3, whose two questions have
// both been played. Tests that need friends log in before `showIt` and then feed the replies
// through `answerFlow`; the others stay logged out and get the login prompt.
class ThemeCompleteTest : public Ui2Fixture {
protected:
    void SetUp() override {
        Ui2Fixture::SetUp();
        createContentTables(G::mainDbPath());
        addTheme(G::mainDbPath(), 3, 0, "World Capitals", 1, "2024-01-01 00:00:00");
        addQuestion(G::mainDbPath(), 31, 3, 0, "Q1", 1, "2024-01-01 00:00:00");
        addQuestion(G::mainDbPath(), 32, 3, 1, "Q2", 1, "2024-01-01 00:00:00");
        GameManager::init();
        // The two results add up to the category's score: 70 + 24 = 94, the figure the score test
        // expects. Changing either number means changing that test as well.
        GameManager::updatePlayedQuestion(31, 70, "");
        GameManager::updatePlayedQuestion(32, 24, "");
        ThemeCompleteScreen::init(overlays.get());
    }
    void TearDown() override {
        // The screen was given the overlay layer as a bare pointer, and `Ui2Fixture::TearDown`
        // releases that layer. The reset therefore has to come first.
        ThemeCompleteScreen::resetForTests();
        Ui2Fixture::TearDown();
    }
    void showIt() {
        ThemeCompleteScreen::show("Completed Category!", ThemeDO(3, 0, "World Capitals"));
        // A second of stage time passes before a test looks at the panel or taps on it.
        ui->seconds(1);
    }
    // Answers the flow with five friends' scores on categories 3 and 4.
    void answerFlow() {
        // The replies follow the order in which the flow asks: first the player, then the friends,
        // and only then is there a friend-data request to answer.
        social->answer("me", person("100"));
        social->answer("me/friends", {{"data", {person("1"), person("2"), person("3"), person("4"), person("5")}}});
        auto all = sentTo(G::GET_FRIEND_DATA);
        // A failed ASSERT leaves only this helper, not the calling test, so the test's own checks
        // still run afterwards and may fail too.
        ASSERT_FALSE(all.empty());
        // Each text lists "category,score" pairs parted by "|". For category 3 this gives 10, 90,
        // none, 40 and 75. The 999 and the 50 belong to category 4 and must not show, so the top
        // three are 90, 75 and 40.
        const char* scores[] = {"3,10", "3,90|4,999", "4,50", "3,40", "3,75"};
        nlohmann::json reply = nlohmann::json::object();
        // The reply is an object keyed by position, while the ids start at 1 and are scrambled.
        // Entry "1", for instance, belongs to friend "2" and carries "3,90|4,999". The ids must
        // match those in the friends' answer above for the scores to find their owners.
        for (int i = 0; i < 5; ++i)
            reply[std::to_string(i)] = {{"fbID", Encode::encode(std::to_string(i + 1))}, {"rank", 3},
                                        {"themeScores", scores[i]}};
        all.back()->done({true, reply.dump(), ""});
    }
};

TEST_F(ThemeCompleteTest, ShowsTheCategoryScoreAndTheRankIconSizedToTheArea) {
    showIt();
    ASSERT_NE(ThemeCompleteScreen::scoreText(), nullptr);
    EXPECT_EQ(ThemeCompleteScreen::scoreText()->text(), "94");
    EXPECT_EQ(ThemeCompleteScreen::categoryName()->text(), "World Capitals");
    auto* icon = ThemeCompleteScreen::rankIcon();
    ASSERT_NE(icon, nullptr);
    // The icon may be at most 100 units wide at the stage's scale; the extra 0.01 only absorbs
    // rounding.
    EXPECT_LE(icon->width(), 100 * G::scaleFactor + 0.01);
    // The icon's right edge lies 10 units left of the score's start less 20 units.
    EXPECT_NEAR(ThemeCompleteScreen::scoreText()->x() - (icon->x() + icon->width()), 20 * G::scaleFactor, 0.5);
}

TEST_F(ThemeCompleteTest, LoggedOutItOffersTheLoginAndNoThanksCloses) {
    showIt();
    auto* prompt = ThemeCompleteScreen::prompt();
    ASSERT_NE(prompt, nullptr);
    ui->tapOn(*prompt->noThanksButton());
    EXPECT_FALSE(ThemeCompleteScreen::isShowing());
    ThemeCompleteScreen::hide();  // hidden: nothing
    EXPECT_FALSE(ThemeCompleteScreen::isShowing());
}

TEST_F(ThemeCompleteTest, LoggedInTheTopThreeFriendsOnTheCategoryReplaceTheRankIcon) {
    social->setLoggedIn(true);
    showIt();
    // The veil covers the screen from the show until the friend data has arrived. It is checked on
    // both sides of `answerFlow` to catch one that never rises or never falls.
    EXPECT_TRUE(veilUp);
    EXPECT_EQ(ThemeCompleteScreen::prompt(), nullptr);
    answerFlow();
    EXPECT_FALSE(veilUp);
    EXPECT_EQ(ThemeCompleteScreen::rankIcon(), nullptr);
    ASSERT_NE(ThemeCompleteScreen::playerPicture(), nullptr);
    auto* top = ThemeCompleteScreen::topFriends();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->title()->text(), "Top Friends:");
    ASSERT_EQ(top->rows().size(), 3u);
    EXPECT_EQ(top->rows()[0]->scoreText()->text(), "90");
    EXPECT_EQ(top->rows()[1]->scoreText()->text(), "75");
    // The fourth score on the category, 10, is cut off by the limit of three rows.
    EXPECT_EQ(top->rows()[2]->scoreText()->text(), "40");
    EXPECT_NEAR(ThemeCompleteScreen::scoreText()->x(),
                ThemeCompleteScreen::playerPicture()->x() + 70 * G::scaleFactor, 0.5);
}

TEST_F(ThemeCompleteTest, ClosingWhileTheFlowWaitsForALoginLeavesNothingForALateLogin) {
    // Without a preset outcome the login stays open after the tap, so the test itself decides when
    // the cancellation and the late login arrive.
    social->loginOutcome = std::nullopt;
    showIt();
    ui->tapOn(*ThemeCompleteScreen::prompt()->loginButton());
    EXPECT_TRUE(veilUp);
    social->deliver(zt::SocialEventKind::LoginCancelled);
    EXPECT_FALSE(veilUp);
    ASSERT_NE(ThemeCompleteScreen::prompt(), nullptr) << "the panel stays as it was";
    ui->tapOn(*ThemeCompleteScreen::closeButton());
    EXPECT_FALSE(ThemeCompleteScreen::isShowing());
    social->setLoggedIn(true);
    social->deliver(zt::SocialEventKind::LoggedIn);
    // Had the closed overlay's flow still been listening, the late login would have made it ask
    // the network for the player.
    EXPECT_TRUE(social->graphCalls.empty());
    EXPECT_FALSE(veilUp);
}

TEST_F(ThemeCompleteTest, AShowWhileShowingReplacesTheOverlayAtOnce) {
    showIt();
    // The first showing's score is marked: a new one may well reuse its memory.
    ThemeCompleteScreen::scoreText()->setName("first showing");
    // No stage time is stepped after this second show, so the checks below hold only if the old
    // overlay is replaced at once and not after a closing animation.
    ThemeCompleteScreen::show("Completed Category!", ThemeDO(3, 0, "Again"));
    ASSERT_NE(ThemeCompleteScreen::scoreText(), nullptr);
    EXPECT_NE(ThemeCompleteScreen::scoreText()->name(), "first showing");
    EXPECT_EQ(ThemeCompleteScreen::categoryName()->text(), "Again");
    EXPECT_EQ(ThemeCompleteScreen::parts()->numChildren() > 0, true);
}

}  // namespace
}  // namespace zt::game::test
