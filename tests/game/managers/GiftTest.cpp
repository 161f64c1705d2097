// The daily gift with stepped clocks: due at once on the first start, told
// once per waiting gift, 50 coins per claim, then 12 hours of counting.
#include "game/data/DataFixture.h"
#include "managers/CoinsManager.h"
#include "managers/GiftManager.h"

#include <cmath>

namespace zt::game::test {
namespace {

// Runs the gift manager on stepped clocks and replaces its message callback with one that records
// into shown. A test starts the manager with init, claims or asks for a check, then moves time
// with advance. The outcome is read from four places: the waiting flag, the coin balance, the
// recorded messages and the number of pending delayed calls. The coins are set up once before each
// test, so the 5000 of a first start is the balance that claims add to.
class GiftTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // The manager's state is static and would outlast the test object. Its pending check is
        // dropped here and again in TearDown, so no test starts with a check left by another.
        GiftManager::reset();
        // Title, label and amount are joined into one string, so one comparison covers the whole
        // message.
        ManagerServices::showGiftCoins() = [this](const std::string& title, const std::string& label, int coins) {
            shown.push_back(title + " / " + label + " " + std::to_string(coins));
        };
        CoinsManager::init();
    }
    void TearDown() override {
        GiftManager::reset();
        DataFixture::TearDown();
    }
    // The clocks are handed over too, so the wall time by which a gift falls due moves together
    // with the delayed checks.
    void advance(double seconds) { calls.advance(seconds, &clocks); }
    std::vector<std::string> shown;
};

TEST_F(GiftTest, TheFirstGiftIsDueAtOnceAndAnnouncedOnce) {
    GiftManager::init();
    EXPECT_TRUE(GiftManager::isGiftWaiting());
    EXPECT_EQ(calls.pending(), 0u) << "no check runs while a gift waits";
    GiftManager::checkForGift();
    GiftManager::checkForGift();
    advance(60);
    GiftManager::checkForGift();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Collect your gift in the store! / Gift: 50");
    EXPECT_EQ(CoinsManager::numCoins(), 5000) << "telling credits nothing";
}

TEST_F(GiftTest, AClaimCreditsFiftyAndStartsTwelveHoursOfCounting) {
    GiftManager::init();
    GiftManager::claimGift();
    EXPECT_EQ(CoinsManager::numCoins(), 5050);
    EXPECT_FALSE(GiftManager::isGiftWaiting());
    EXPECT_EQ(shown.back(), "You've grabbed it! / Gift: 50");
    EXPECT_DOUBLE_EQ(GiftManager::getLastGiftDate(), std::floor(clocks.wallMs()));
    CountdownDO c = GiftManager::getCountdownToNextGift();
    EXPECT_EQ(c.clockText(), "12:00:00");
    EXPECT_EQ(calls.pending(), 1u);
    GiftManager::checkForGift();
    EXPECT_EQ(shown.size(), 1u) << "nothing to tell while counting";
    // Counting goes on every 3 seconds until the next gift is due.
    advance(12 * 3600 - 10);
    EXPECT_FALSE(GiftManager::isGiftWaiting());
    // 43190 of the 43200 seconds have passed. These 13 pass the due moment by 3 more, so at least
    // one check falls on or after it.
    advance(13);
    EXPECT_TRUE(GiftManager::isGiftWaiting());
    GiftManager::checkForGift();
    EXPECT_EQ(shown.back(), "Collect your gift in the store! / Gift: 50") << "the next waiting gift is told again";
}

TEST_F(GiftTest, AClaimThatCannotStoreItsCoinsStoresNothingAndTheGiftStillWaits) {
    GiftManager::init();
    // The trigger stops updates only. The balance can still be read, so the failure comes at the
    // moment the credit is stored.
    sql(G::userDbPath(), {"CREATE TRIGGER broken BEFORE UPDATE ON coins BEGIN SELECT RAISE(ABORT, 'no room'); END"});
    GiftManager::claimGift();
    EXPECT_EQ(CoinsManager::numCoins(), 5000);
    EXPECT_TRUE(GiftManager::isGiftWaiting()) << "the moment was not kept without its coins";
    EXPECT_TRUE(shown.empty());
    sql(G::userDbPath(), {"DROP TRIGGER broken"});
    GiftManager::claimGift();
    EXPECT_EQ(CoinsManager::numCoins(), 5050);
    EXPECT_FALSE(GiftManager::isGiftWaiting());
}

TEST_F(GiftTest, MovingTheDeviceClockChangesTheWait) {
    GiftManager::init();
    GiftManager::claimGift();
    clocks.setWallMs(clocks.wallMs() + 12 * 3600 * 1000.0);  // set forward by 12 hours
    // The flag changes only when a check runs. At 2.9 seconds none has run since the clock was
    // moved; the next 0.1 completes the 3 seconds.
    advance(2.9);
    EXPECT_FALSE(GiftManager::isGiftWaiting());
    advance(0.1);
    EXPECT_TRUE(GiftManager::isGiftWaiting()) << "due at the next check";

    GiftManager::claimGift();
    clocks.setWallMs(clocks.wallMs() - 3600 * 1000.0);  // set back by an hour
    advance(3);
    // Right after the claim 12 hours remain; the hour back makes 13, and 3 seconds of counting
    // leave 12:59:57. With an unmoved clock this would read 11.
    EXPECT_EQ(GiftManager::lastCountdown().hours, 12) << "the wait is longer than 12 hours";
}

TEST_F(GiftTest, ASecondInitReplacesTheRunningCheck) {
    GiftManager::init();
    GiftManager::claimGift();
    ASSERT_EQ(calls.pending(), 1u);
    GiftManager::init();
    GiftManager::init();
    EXPECT_EQ(calls.pending(), 1u) << "one check at a time, however often the start-up runs";
    GiftManager::reset();
    EXPECT_EQ(calls.pending(), 0u);
}

TEST_F(GiftTest, ATamperedLastClaimReadsAsTheDefaultAndTheGiftIsDue) {
    GiftManager::init();
    GiftManager::claimGift();
    sql(G::userDbPath(), {"UPDATE giftDate SET date = 'not scrambled!' WHERE id = 1"});
    // The reset makes the next init start from the stored row and not from the moment kept in
    // memory by the claim.
    GiftManager::reset();
    GiftManager::init();
    EXPECT_DOUBLE_EQ(GiftManager::getLastGiftDate(), 99);
    EXPECT_TRUE(GiftManager::isGiftWaiting());
    EXPECT_TRUE(traced("giftDate"));
}

}  // namespace
}  // namespace zt::game::test
