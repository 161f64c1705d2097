// Every slide-down overlay and the category-complete overlay built on a
// headless stage at four screen sizes, each part checked to lie on the
// stage. With ZT_SHOT_DIR set, a PNG of each goes there for people to look at
// (the seven introduction pages, the ranks list with and without friends, the
// coins panel with a waiting and a counting-down gift).
#include "components/overlays/BuyCoinsScreen.h"
#include "components/overlays/IntroScreen.h"
#include "components/overlays/LoadingScreen.h"
#include "components/overlays/RankScreen.h"
#include "components/overlays/SettingsScreen.h"
#include "components/overlays/ShareScreen.h"
#include "components/overlays/ShowFacebookRanksScreen.h"
#include "components/overlays/ThemeCompleteScreen.h"
#include "components/popups/BuyCoinsPopup.h"
#include "components/popups/IntroPopup.h"
#include "components/popups/RankPopup.h"
#include "components/popups/SettingsPopup.h"
#include "components/popups/SharePopup.h"
#include "game/ui2/Ui2Fixture.h"
#include "support/ReadableText.h"
#include "support/StageChecks.h"

namespace zt::game::test {
namespace {

// Walks through the overlays one after another at a given stage size and checks that their parts
// fit, keep apart and can be read. Each overlay is a static host attached to the fixture's overlay
// layer; a step shows it, lets a second pass for the slide, fetches the current popup, checks and
// photographs it, then closes it before the next. The friend lists also need the fake social
// network to be logged in before the show and answered after it. Popup pointers hold only until
// the next show, so they are fetched again each time.
struct Size {
    int w, h;
};

// The size parameter reaches the stage through the two virtual getters, which the base fixture
// calls from SetUp, when the test object is complete and the overrides apply.
class OverlayShots : public Ui2Fixture, public ::testing::WithParamInterface<Size> {
protected:
    int stageWidth() const override { return GetParam().w; }
    int stageHeight() const override { return GetParam().h; }
    void SetUp() override {
        // Has to run first: it makes both the asset manager and the overlay layer used below.
        Ui2Fixture::SetUp();
        ui->assets().enqueue("assets/textures/1x/intro");
        bool done = false;
        ui->assets().loadQueue([&](double p) { done = p >= 1.0; });
        // Loading moves on only when advanced, so it is driven here until the progress reaches 1.
        // The cap keeps a load that never finishes from hanging the run.
        for (int i = 0; i < 100000 && !done; ++i) ui->assets().advance();
        GiftManager::init();
        BuyCoinsScreen::init(overlays.get());
        SettingsScreen::init(overlays.get());
        ShareScreen::init(overlays.get());
        ThemeCompleteScreen::init(overlays.get());
        RankScreen::init(overlays.get());
        ShowFacebookRanksScreen::init(overlays.get());
        LoadingScreen::init(overlays.get());
        IntroScreen::init(overlays.get());
    }
    void TearDown() override {
        // The hosts were given a plain pointer to the overlay layer, so they let go of it before
        // the base fixture frees that layer.
        BuyCoinsScreen::resetForTests();
        SettingsScreen::resetForTests();
        ShareScreen::resetForTests();
        ThemeCompleteScreen::resetForTests();
        RankScreen::resetForTests();
        ShowFacebookRanksScreen::resetForTests();
        LoadingScreen::resetForTests();
        IntroScreen::resetForTests();
        Ui2Fixture::TearDown();
    }

    // Every named part lies within the stage (a pixel of slack for rounding).
    void expectOnStage(const zt::DisplayObject* o, const char* what) {
        EXPECT_TRUE(zt::test::onStage(o, static_cast<float>(G::stageWidth), static_cast<float>(G::stageHeight)))
            << what;
    }
    // Every text on show is readable (10 pixels at 480x320, in proportion
    // elsewhere); then the picture for people to look at.
    void shotReadable(const std::string& name) {
        // The limit grows with the stage: at a scale factor of 2 a text must be laid out at 20
        // pixels or more.
        EXPECT_TRUE(zt::test::readable(ui->stage(), 10 * static_cast<float>(G::scaleFactor))) << name;
        ui->shot(name);
    }
    // Two parts do not overlap.
    void expectApart(const zt::DisplayObject* a, const zt::DisplayObject* b, const char* what) {
        const zt::Rect ra = a->getBounds(nullptr), rb = b->getBounds(nullptr);
        // Rectangles overlap only if they do so on both axes. The comparisons are strict, so parts
        // that just touch, one ending at x = 10 and the other starting there, count as apart.
        const bool overlap = ra.x < rb.x + rb.width && rb.x < ra.x + ra.width && ra.y < rb.y + rb.height &&
                             rb.y < ra.y + ra.height;
        EXPECT_FALSE(overlap) << what;
    }
    template <typename Host>
    void close() {
        Host::hide();
        // Gives the slide-out time to finish and free the popup, so the next overlay is checked
        // and photographed alone. The introduction, for one, needs more than 0.7 seconds.
        ui->seconds(1);
    }
    static nlohmann::json person(const std::string& id, const std::string& first) { return socialPerson(id, first); }
    // Logged in; answers the flow's requests with three friends.
    void answerFlow(const std::string& scores) {
        social->answer("me", person("100", "Me"));
        social->answer("me/friends", {{"data", {person("1", "Ann"), person("2", "Bob"), person("3", "Cid")}}});
        auto all = sentTo(G::GET_FRIEND_DATA);
        ASSERT_FALSE(all.empty());
        nlohmann::json reply = nlohmann::json::array();
        int i = 0;
        // Ann and Bob get rank 1 and Cid rank 2, which the ranks list must show as two pictures in
        // its first row and one in its second.
        for (const char* id : {"1", "2", "3"})
            reply.push_back({{"fbID", Encode::encode(id)}, {"rank", i++ < 2 ? 1 : 2}, {"themeScores", scores}});
        // The flow runs twice in the test, so the newest request is the one to answer.
        all.back()->done({true, reply.dump(), ""});
    }
};

TEST_P(OverlayShots, EveryOverlayFitsTheStage) {
    // Coins: a waiting gift, then a counting-down one.
    BuyCoinsScreen::show();
    ui->seconds(1);
    // The cast gives null if another kind of popup is up, and the assertion then stops the test
    // before the pointer is used.
    auto* coins = dynamic_cast<BuyCoinsPopup*>(BuyCoinsScreen::currentPopup());
    ASSERT_NE(coins, nullptr);
    for (auto* r : {coins->giftRibbon(), coins->tweetRibbon(), coins->shareRibbon()}) {
        expectOnStage(r, "coins ribbon");
        EXPECT_GE(r->height(), 30 * G::scaleFactor) << "a ribbon large enough to read and tap";
    }
    expectOnStage(coins->panel(), "coins panel");
    shotReadable("coins_waiting");
    // Taking the waiting gift starts the countdown, so the same panel shown again has its other
    // look.
    ui->tapOn(*coins->giftRibbon());
    ui->seconds(1);
    BuyCoinsScreen::show();
    ui->seconds(1);
    shotReadable("coins_countdown");
    // Sent by a reveal the coins do not cover: the reason stands beside the panel.
    BuyCoinsScreen::show("Buy Coins", "You need at least 100 coins to reveal this answer.");
    ui->seconds(1);
    // Fetched again, because this show brings a popup with a message and the earlier pointer may
    // no longer be valid.
    coins = dynamic_cast<BuyCoinsPopup*>(BuyCoinsScreen::currentPopup());
    ASSERT_NE(coins, nullptr);
    expectOnStage(coins->panel(), "coins panel beside a message");
    expectOnStage(coins->message(), "the caller's message");
    shotReadable("coins_reveal_refused");
    close<BuyCoinsScreen>();

    SettingsScreen::show();
    ui->seconds(1);
    auto* settings = dynamic_cast<SettingsPopup*>(SettingsScreen::currentPopup());
    ASSERT_NE(settings, nullptr);
    expectOnStage(settings->panel(), "settings panel");
    // The casts give the list a single element type, whatever classes the toggles have.
    for (auto* t : {static_cast<zt::DisplayObject*>(settings->musicToggle()),
                    static_cast<zt::DisplayObject*>(settings->sfxToggle()),
                    static_cast<zt::DisplayObject*>(settings->notificationsToggle())}) {
        expectOnStage(t, "settings toggle");
        expectApart(t, settings->tweetRibbon(), "toggle and tweet ribbon");
        expectApart(t, settings->shareRibbon(), "toggle and share ribbon");
    }
    expectApart(settings->tweetRibbon(), settings->shareRibbon(), "the two ribbons");
    shotReadable("settings");
    close<SettingsScreen>();

    ShareScreen::show();
    ui->seconds(1);
    auto* share = dynamic_cast<SharePopup*>(ShareScreen::currentPopup());
    ASSERT_NE(share, nullptr);
    expectOnStage(share->panel(), "share panel");
    expectOnStage(share->tweetRibbon(), "share tweet ribbon");
    expectOnStage(share->shareRibbon(), "share share ribbon");
    shotReadable("share");
    close<ShareScreen>();

    IntroScreen::show();
    ui->seconds(1);
    auto* intro = dynamic_cast<IntroPopup*>(IntroScreen::currentPopup());
    ASSERT_NE(intro, nullptr);
    expectOnStage(intro->panel(), "intro panel");
    expectOnStage(intro->nextButton(), "intro next");
    for (int page = 1; page <= IntroPopup::PAGE_COUNT; ++page) {
        shotReadable("intro_page" + std::to_string(page));
        // Seven pages need six taps: "Next" on the last page would close the introduction before
        // its picture is taken.
        if (page < IntroPopup::PAGE_COUNT) {
            ui->tapOn(*intro->nextButton());
            // Taps are ignored during the cross-fade, so a shorter wait could lose the next one
            // and photograph two pages mixed.
            ui->seconds(0.5);
        }
    }
    close<IntroScreen>();

    // Ranks without the social network, then linked with three friends.
    social->supported = false;
    RankScreen::show();
    ui->seconds(1);
    auto* ranks = dynamic_cast<RankPopup*>(RankScreen::currentPopup());
    ASSERT_NE(ranks, nullptr);
    ASSERT_EQ(ranks->rows().size(), 36u);
    EXPECT_EQ(ranks->rows()[0]->label()->text(), "1. Newbie");
    EXPECT_EQ(ranks->rows()[35]->label()->text(), "36. Galactic");
    expectOnStage(ranks->list(), "ranks list");
    shotReadable("ranks_no_friends");
    close<RankScreen>();

    social->supported = true;
    // Set before the show, as the overlay starts asking for friends only for a player who is
    // logged in.
    social->setLoggedIn(true);
    RankScreen::show();
    // Lets the overlay send its first request, which the answers below need.
    ui->frames(1);
    answerFlow("");
    ui->seconds(1);
    ranks = dynamic_cast<RankPopup*>(RankScreen::currentPopup());
    ASSERT_NE(ranks, nullptr);
    ASSERT_EQ(ranks->rows().size(), 36u);
    EXPECT_EQ(ranks->rows()[0]->pictures().size(), 2u);
    EXPECT_EQ(ranks->rows()[1]->pictures().size(), 1u);
    // The requests are all answered, so the busy veil must be down; left up, it would also cover
    // the picture.
    EXPECT_FALSE(veilUp);
    shotReadable("ranks_friends");
    close<RankScreen>();

    // Category complete: the login prompt, then the friends' scores.
    social->setLoggedIn(false);
    const ThemeDO theme(3, 0, "World Capitals");
    ThemeCompleteScreen::show("Completed Category!", theme);
    ui->seconds(1);
    expectOnStage(ThemeCompleteScreen::prompt(), "category prompt");
    expectOnStage(ThemeCompleteScreen::rankIcon(), "category rank icon");
    shotReadable("category_complete_prompt");
    social->setLoggedIn(true);
    // Shown again over the prompt, now logged in, so the friends' scores must take the prompt's
    // place.
    ThemeCompleteScreen::show("Completed Category!", theme);
    answerFlow("3,120|4,7");
    ui->seconds(1);
    ASSERT_NE(ThemeCompleteScreen::topFriends(), nullptr);
    EXPECT_EQ(ThemeCompleteScreen::topFriends()->rows().size(), 3u);
    expectOnStage(ThemeCompleteScreen::topFriends(), "category top friends");
    shotReadable("category_complete_friends");
    // Nothing is photographed after this, so there is no wait for the slide-out; TearDown clears
    // the host.
    ThemeCompleteScreen::hide();
}

// Two sizes of the same 3:2 shape at different scales, then a wider and a squarer stage, where a
// layout tied to one shape would push parts off the edge.
INSTANTIATE_TEST_SUITE_P(Screens, OverlayShots,
                         ::testing::Values(Size{480, 320}, Size{960, 640}, Size{1136, 640}, Size{800, 600}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are joined with an "x", as in 480x320.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace zt::game::test
