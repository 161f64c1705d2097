// The coins overlay's gift ribbon: claimable at the first start, the claim
// (+50, the overlay closes, the reminder 8888 only when notifications are on
// and offered), the count-down after a claim, and the count-down that turns
// claimable again while the overlay stays open.
#include "components/overlays/BuyCoinsScreen.h"
#include "components/popups/BuyCoinsPopup.h"
#include "game/ui2/Ui2Fixture.h"
#include "managers/CoinsManager.h"

namespace zt::game::test {
namespace {

// Opens the coins overlay on a test stage, taps its gift ribbon and follows the effects into the
// coin count, the shown messages and the device's reminders. The gift's state sits in the static
// GiftManager and in the user database, so set-up starts the manager before the overlay. Tests
// move the wait along by skipping the clock and advancing the delayed calls. The last two tests
// cover the count-down text and the message a caller can pass in.
class CoinsOverlayTest : public Ui2Fixture {
protected:
    void SetUp() override {
        Ui2Fixture::SetUp();
        GiftManager::init();
        BuyCoinsScreen::init(overlays.get());
    }
    void TearDown() override {
        BuyCoinsScreen::resetForTests();
        Ui2Fixture::TearDown();
    }
    // Null when no popup is open or when it is of another type, so showAndSettle asserts it before
    // a test uses it.
    BuyCoinsPopup* popup() const { return dynamic_cast<BuyCoinsPopup*>(BuyCoinsScreen::currentPopup()); }
    void showAndSettle() {
        BuyCoinsScreen::show("Buy Coins", "You need at least 100 coins to reveal this answer.");
        ui->seconds(1);
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_NE(popup(), nullptr);
    }
};

struct ClaimCase {
    const char* name;
    bool deviceOffers;
    bool playerAllows;
    bool scheduled;
};

TEST_F(CoinsOverlayTest, AClaimCreditsFiftyClosesAndSchedulesTheReminderOnlyWhenAllowed) {
    const ClaimCase cases[] = {{"offered and allowed", true, true, true},
                               {"switched off", true, false, false},
                               {"no notifications on the device", false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device->notifications = c.deviceOffers;
        LocalNotificationManager::setNotificationsEnabled(c.playerAllows);
        device->cancelled.clear();
        device->scheduled.clear();
        GiftManager::reset();
        // The stored claim date goes between reset and init, so that init finds no earlier claim
        // and each case starts with a waiting gift.
        sql(G::userDbPath(), {"DELETE FROM giftDate"});
        GiftManager::init();
        ASSERT_TRUE(GiftManager::isGiftWaiting());
        const auto coins = CoinsManager::numCoins();
        shown.clear();

        showAndSettle();
        ASSERT_TRUE(popup()->giftClaimable());
        EXPECT_EQ(popup()->giftRibbon()->text(), "Grab it");
        EXPECT_EQ(popup()->giftRibbon()->coinLine()->text(), "+50");
        // Fetched before the first tap, because that tap closes the overlay and the second must
        // hit the same ribbon while it slides out.
        auto* ribbon = popup()->giftRibbon();
        ui->tapOn(*ribbon);
        ui->tapOn(*ribbon);  // a second tap during the closing claims nothing

        EXPECT_EQ(CoinsManager::numCoins(), coins + 50);
        EXPECT_FALSE(BuyCoinsScreen::isShown());
        EXPECT_EQ(count("gift You've grabbed it! Gift: +50"), 1u);
        EXPECT_GE(count("top bar"), 2u);  // after the claim and on the hide
        if (c.scheduled) {
            ASSERT_EQ(device->scheduled.count(8888), 1u);
            const auto& n = device->scheduled.at(8888);
            // 43200 seconds are 12 hours, the same wait that the ribbon counts down from after a
            // claim.
            EXPECT_DOUBLE_EQ(n.firstDueSeconds, 43200);
            EXPECT_DOUBLE_EQ(n.intervalSeconds, 43200);
            EXPECT_EQ(n.tickerText, "Congratulations, You've earned 50coins. Click to play now!");
            EXPECT_EQ(n.title, "Congratulations, You've earned 50, Click to play now!");
            EXPECT_EQ(n.message, "Congratulations, You've earned 50, Click to play now!");
            EXPECT_EQ(n.payload["coins"], 50);
            EXPECT_EQ(n.payload["type"], "ONE_DAY");
            EXPECT_TRUE(n.payload.contains("name"));
            // Scheduling first cancels the reminder of the same id, once; the cases without a
            // reminder must not even cancel.
            EXPECT_EQ(device->cancelled, (std::vector<int>{8888}));
        } else {
            EXPECT_TRUE(device->scheduled.empty());
            EXPECT_TRUE(device->cancelled.empty());
        }
        ui->seconds(1);
        // The closed popup has been freed by now, so the next case opens its own.
        EXPECT_EQ(BuyCoinsScreen::contentCount(), 0);
    }
}

TEST_F(CoinsOverlayTest, AfterAClaimTheRibbonCountsDownAndTurnsClaimableWhileOpen) {
    showAndSettle();
    ui->tapOn(*popup()->giftRibbon());
    ui->seconds(1);
    const auto coins = CoinsManager::numCoins();

    showAndSettle();
    EXPECT_FALSE(popup()->giftClaimable());
    const std::string first = popup()->giftRibbon()->text();
    // Two texts are accepted because the clock may pass a second between the claim and this
    // reading.
    EXPECT_TRUE(first == "12:00:00" || first == "11:59:59") << first;
    // A tap on the counting ribbon claims nothing.
    ui->tapOn(*popup()->giftRibbon());
    EXPECT_EQ(CoinsManager::numCoins(), coins);
    EXPECT_TRUE(BuyCoinsScreen::isShown());

    // Skips all but two seconds of the wait, so the next frame must read 00:00:02.
    clocks.skipMs(G::GIFT_TIME_MS - 2000);
    ui->frames(1);
    EXPECT_EQ(popup()->giftRibbon()->text(), "00:00:02");
    // 2000 ms were left, so this ends 500 ms past the due time. The text stops at zero, and the
    // ribbon stays unclaimable until the manager's timed check has run.
    clocks.skipMs(2500);
    ui->frames(2);
    EXPECT_EQ(popup()->giftRibbon()->text(), "00:00:00");
    EXPECT_FALSE(popup()->giftClaimable());
    calls.advance(GiftManager::CHECK_SECONDS);  // the manager's own check finds the gift
    ui->frames(2);
    EXPECT_TRUE(popup()->giftClaimable());
    EXPECT_EQ(popup()->giftRibbon()->text(), "Grab it");
    EXPECT_TRUE(BuyCoinsScreen::isShown());
}

TEST(CoinsCountdownText, ShowsHoursMinutesSecondsOfTwoDigits) {
    // The four numbers are days, hours, minutes and seconds. (2, 23, 5, 9) gives 23:05:09: the
    // days are dropped and single digits get a leading zero, while negative parts read as zero.
    struct Case {
        CountdownDO c;
        const char* text;
    } cases[] = {{CountdownDO(0, 11, 59, 58), "11:59:58"},
                 {CountdownDO(0, 0, 0, 0), "00:00:00"},
                 {CountdownDO(-1, -3, -2, -5), "00:00:00"},
                 {CountdownDO(2, 23, 5, 9), "23:05:09"}};
    for (const auto& c : cases) EXPECT_EQ(BuyCoinsPopup::countdownText(c.c), c.text);
}

// A caller's reason (a reveal the coins do not cover) is shown: its title in
// the strip, its message beside the panel, readable; the counter's own
// opening shows the store alone, the panel centred.
TEST_F(CoinsOverlayTest, TheCallersTitleAndMessageAreShownBesideThePanel) {
    showAndSettle();
    EXPECT_EQ(popup()->header().title()->text(), "Buy Coins");
    ASSERT_NE(popup()->message(), nullptr);
    EXPECT_EQ(popup()->message()->text(), "You need at least 100 coins to reveal this answer.");
    EXPECT_GE(popup()->message()->laidOutFontSize(), 10 * static_cast<float>(G::scaleFactor));
    const zt::Rect message = popup()->message()->getBounds(nullptr), panel = popup()->panel()->getBounds(nullptr);
    // The message's right edge may touch the panel's left edge but not pass it.
    EXPECT_LE(message.right(), panel.x) << "beside the panel, not over it";
    EXPECT_GE(message.x, 0.f);

    BuyCoinsScreen::hide();
    ui->seconds(1);
    // Shown without arguments, the overlay falls back to the title Store and builds no message at
    // all, so message() is null rather than an empty text.
    BuyCoinsScreen::show();
    ui->seconds(1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->header().title()->text(), "Store");
    EXPECT_EQ(popup()->message(), nullptr);
    const zt::Rect centred = popup()->panel()->getBounds(nullptr);
    // The middle of the panel may be off by one pixel from the middle of the stage.
    EXPECT_NEAR(centred.x + centred.width / 2, G::stageWidth / 2.0, 1);
}

}  // namespace
}  // namespace zt::game::test
