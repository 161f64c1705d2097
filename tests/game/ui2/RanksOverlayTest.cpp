// The ranks overlay: the 36 rows with the player's own in the second look,
// the link prompt and its answers, the friends on their ranks' rows (the
// first at the right, only as many as fit), rows freeing and rebuilding their
// pictures as they scroll, and the user bar's rank icon opening it.
#include "components/bars/UserBar.h"
#include "components/other/FB_ImageLoader.h"
#include "components/overlays/LoadingScreen.h"
#include "components/overlays/RankScreen.h"
#include "components/overlays/ShowFacebookRanksScreen.h"
#include "components/popups/RankPopup.h"
#include "game/ui2/Ui2Fixture.h"

namespace zt::game::test {
namespace {

// Runs the ranks overlay against the fixture's fake social network and fake game server. A test
// picks the network's state first (unsupported, not linked, login cancelled or logged in), calls
// RankScreen::show() and then advances frames by hand, because the popup starts its work on its
// first frame. Cases without friends end in expectPlainList(); cases with friends go through
// answerFlow(), which plays the server's side. The hosts and the user bar's hook are static, so
// they are reset after each test.
class RanksOverlayTest : public Ui2Fixture {
protected:
    void SetUp() override {
        Ui2Fixture::SetUp();
        RankScreen::init(overlays.get());
        ShowFacebookRanksScreen::init(overlays.get());
    }
    void TearDown() override {
        RankScreen::resetForTests();
        ShowFacebookRanksScreen::resetForTests();
        UserBar::openRanksOverlay = nullptr;
        Ui2Fixture::TearDown();
    }
    // Null when nothing is shown, and also when the popup is of another type. The pointer is not
    // owned and must be fetched again after a new showing.
    RankPopup* popup() const { return dynamic_cast<RankPopup*>(RankScreen::currentPopup()); }
    // The ASSERT lines return from this helper alone, so the calling test goes on after a failure
    // here. It also checks that the waiting veil is down, which is how the cancelled login is seen
    // to have ended.
    void expectPlainList() {
        ASSERT_NE(popup(), nullptr);
        const auto& rows = popup()->rows();
        ASSERT_EQ(rows.size(), 36u);
        EXPECT_EQ(rows[0]->label()->text(), "1. Newbie");
        EXPECT_EQ(rows[35]->label()->text(), "36. Galactic");
        int mine = 0;
        for (const auto& r : rows) {
            // The bool adds 0 or 1, so the sum is the number of rows marked as the player's own.
            // Together with the check of row 0 it proves that no other row is marked.
            mine += r->isMyLevel();
            EXPECT_TRUE(r->pictures().empty());
        }
        EXPECT_EQ(mine, 1);
        EXPECT_TRUE(rows[0]->isMyLevel());
        EXPECT_EQ(rows[0]->rightEnd()->texture(), ui->assets().getTexture("rankBtn2_rightCurve"));
        EXPECT_EQ(rows[1]->rightEnd()->texture(), ui->assets().getTexture("rankBtn1_rightCurve"));
        EXPECT_FALSE(veilUp);
    }
    // Answers the three requests in the order they depend on each other: the player, the friends
    // list, then the game server's data for those friends. The list holds ids 1 to friends, while
    // reply may cover fewer; that is how a friend without data is made.
    void answerFlow(const nlohmann::json& reply, int friends) {
        social->answer("me", socialPerson("100", "Me"));
        nlohmann::json list = nlohmann::json::array();
        for (int i = 1; i <= friends; ++i) list.push_back(socialPerson(std::to_string(i), "F" + std::to_string(i)));
        social->answer("me/friends", {{"data", list}});
        // Looked up only after the friends list is answered. The check for empty guards back(),
        // which is undefined on an empty vector, and back() picks the latest request.
        auto all = sentTo(G::GET_FRIEND_DATA);
        ASSERT_FALSE(all.empty());
        all.back()->done({true, reply.dump(), ""});
    }
    // The id is encoded here but plain in the friends list, so a match also shows that the overlay
    // decodes or encodes ids consistently.
    static nlohmann::json entry(int id, int rank) {
        return {{"fbID", Encode::encode(std::to_string(id))}, {"rank", rank}, {"themeScores", ""}};
    }
};

TEST_F(RanksOverlayTest, WithoutTheSocialNetworkTheListComesAtOnceWithoutAPrompt) {
    social->supported = false;
    RankScreen::show();
    ui->frames(1);  // the entry step runs on the popup's first frame
    EXPECT_FALSE(ShowFacebookRanksScreen::isShowing());
    expectPlainList();
    EXPECT_NEAR(RankScreen::currentVeil() ? 1 : 0, 1, 0);
    ui->seconds(1);
    // This veil ends at 0.9, darker than the 0.85 that a host gets by default.
    EXPECT_NEAR(RankScreen::currentVeil()->alpha(), 0.9f, 0.001f);
}

TEST_F(RanksOverlayTest, NotLinkedNoThanksBuildsThePlainList) {
    RankScreen::show();
    ui->seconds(1);
    ASSERT_TRUE(ShowFacebookRanksScreen::isShowing());
    // No row is built while the question is open; the answer to the prompt triggers the list.
    EXPECT_TRUE(popup()->rows().empty());
    ui->tapOn(*ShowFacebookRanksScreen::noThanksButton());
    EXPECT_FALSE(ShowFacebookRanksScreen::isShowing());
    expectPlainList();
}

TEST_F(RanksOverlayTest, ACancelledLoginHidesTheVeilAndBuildsThePlainList) {
    social->loginOutcome = zt::SocialEventKind::LoginCancelled;
    RankScreen::show();
    ui->seconds(1);
    ui->tapOn(*ShowFacebookRanksScreen::loginButton());
    // The veil covers the wait between the tap and the login's outcome, which arrives during
    // drain().
    EXPECT_TRUE(veilUp);
    drain();
    expectPlainList();
}

TEST_F(RanksOverlayTest, FriendsStandOnTheirRanksRowsFirstAtTheRightAsManyAsFit) {
    social->setLoggedIn(true);
    RankScreen::show();
    ui->frames(1);
    EXPECT_TRUE(veilUp);
    // Five friends at rank 1 (more than fit), one at rank 2, one without data.
    answerFlow({entry(1, 1), entry(2, 1), entry(3, 1), entry(4, 1), entry(5, 1), entry(6, 2)}, 7);
    EXPECT_FALSE(veilUp);
    ASSERT_NE(popup(), nullptr);
    const auto& rows = popup()->rows();
    ASSERT_EQ(rows.size(), 36u);
    const auto& first = rows[0]->pictures();
    // Between two and four of the five friends may stand here, so the test does not depend on the
    // exact label width.
    ASSERT_GE(first.size(), 2u);
    EXPECT_LT(first.size(), 5u) << "only those that fit beside the label";
    EXPECT_GT(first[0]->x(), first[1]->x()) << "the first friend rightmost";
    EXPECT_EQ(first[0]->source(), "");
    EXPECT_EQ(rows[1]->pictures().size(), 1u);
    std::size_t shown = 0;
    for (const auto& r : rows) shown += r->pictures().size();
    // If three fit on row 0, the sum must be 4: those three and friend 6 on row 1. Friend 7 is
    // missing from the reply and adds nothing.
    EXPECT_EQ(shown, first.size() + 1) << "the friend with rank 0 is on no row";
}

TEST_F(RanksOverlayTest, RowsScrolledOutOfViewFreeTheirPicturesAndBuildThemAgain) {
    social->setLoggedIn(true);
    RankScreen::show();
    ui->frames(1);
    // The array is spelled out because a single object in braces may be taken as a copy of that
    // object instead of a list of one.
    answerFlow(nlohmann::json::array({entry(1, 1)}), 1);
    ui->seconds(1);
    auto* p = popup();
    ASSERT_NE(p, nullptr);
    auto* list = p->list();
    ASSERT_EQ(p->rows()[0]->pictures().size(), 1u);
    // A weak pointer, so that the test itself does not keep the picture alive.
    std::weak_ptr<FB_ImageLoader> before = p->rows()[0]->pictures()[0];
    list->scrollToPosition(0, list->maxVerticalScrollPosition());
    EXPECT_FALSE(p->rows()[0]->rowVisible());
    EXPECT_TRUE(p->rows()[0]->pictures().empty());
    EXPECT_EQ(p->rows()[0]->iconImage(), nullptr);
    // Removed display objects may be held until this queue is drained, so expiry can be checked
    // only afterwards.
    zt::Stage::drainReleaseQueue();
    EXPECT_TRUE(before.expired()) << "the hidden row's picture is freed";
    EXPECT_TRUE(p->rows()[35]->rowVisible());
    list->scrollToPosition(0, 0);
    EXPECT_TRUE(p->rows()[0]->rowVisible());
    ASSERT_EQ(p->rows()[0]->pictures().size(), 1u);
    EXPECT_FALSE(p->rows()[35]->rowVisible());
}

TEST_F(RanksOverlayTest, TheUserBarsRankIconOpensTheOverlay) {
    social->supported = false;
    ASSERT_TRUE(UserBar::openRanksOverlay);
    UserBar::openRanksOverlay();
    EXPECT_TRUE(RankScreen::isShown());
    ui->seconds(1);
    ui->tapOn(*popup()->header().closeButton());
    ui->seconds(1);
    EXPECT_EQ(RankScreen::contentCount(), 0);
}

TEST_F(RanksOverlayTest, AFramedPictureWithoutAddressKeepsAStillStarAndSendsNothing) {
    int completes = 0;
    for (const char* source : {"", "http://127.0.0.1:9/none.png"}) {
        SCOPED_TRACE(source);
        auto pic = std::make_shared<FB_ImageLoader>(60.f, nullptr, source);
        pic->addEventListener(zt::Event::COMPLETE, [&](zt::Event&) { ++completes; });
        ui->root().addChild(pic);
        ui->frames(10);
        ASSERT_NE(pic->star(), nullptr);
        const float turned = pic->star()->rotation();
        // *source is the first character, which is zero for an empty address, so the branch
        // separates an awaited picture from none.
        if (*source) EXPECT_NE(turned, 0.f) << "the star turns while a picture is awaited";
        else EXPECT_FLOAT_EQ(turned, 0.f);
        EXPECT_NEAR(pic->picture()->x(), 4 / G::scaleFactor, 1e-4);
        ui->root().removeChild(pic.get(), true);
    }
    EXPECT_EQ(completes, 0);
}

}  // namespace
}  // namespace zt::game::test
