// The game-notifications switch: its first value, what turning it off
// withdraws, and that it lasts across starts.
#include "game/social/SocialFixture.h"
#include "managers/LocalNotificationManager.h"

namespace zt::game::test {
namespace {

// Checks the switch against a fake device that records what is scheduled and cancelled. Both
// reminders are scheduled before each test, so turning the switch off has something to withdraw.
// The value itself is kept in the player database, and calling init again stands for the next
// start.
class NotificationSwitchTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        LocalNotificationManager::init();
        for (int id : {LocalNotificationManager::GIFT_NOTIFICATION_ID, LocalNotificationManager::SURVEY_NOTIFICATION_ID})
            device->scheduleRepeating({id, 60, 60, "", "", "", {}});
    }
};

TEST_F(NotificationSwitchTest, ReadsTrueAtFirstStart) { EXPECT_TRUE(LocalNotificationManager::isNotificationsEnabled()); }

TEST_F(NotificationSwitchTest, TurningItOffWithdrawsBothRemindersAndLasts) {
    LocalNotificationManager::setNotificationsEnabled(false);
    // The comparison covers order as well as content: 8888 is withdrawn first, then 9999, each
    // once.
    EXPECT_EQ(device->cancelled, (std::vector<int>{8888, 9999}));
    EXPECT_TRUE(device->scheduled.empty());
    LocalNotificationManager::init();  // the next start keeps the stored value
    EXPECT_FALSE(LocalNotificationManager::isNotificationsEnabled());

    LocalNotificationManager::setNotificationsEnabled(true);
    EXPECT_TRUE(LocalNotificationManager::isNotificationsEnabled());
    EXPECT_TRUE(device->scheduled.empty()) << "turning it on schedules nothing";
}

TEST_F(NotificationSwitchTest, WithoutNotificationServicesOnlyTheSwitchChanges) {
    // The device now offers no notifications, so no cancel may reach it, but the choice must still
    // be stored.
    device->notifications = false;
    LocalNotificationManager::setNotificationsEnabled(false);
    EXPECT_TRUE(device->cancelled.empty());
    EXPECT_FALSE(LocalNotificationManager::isNotificationsEnabled());
}

TEST_F(NotificationSwitchTest, ATamperedValueReadsAsTheFirstStartValue) {
    // The text is written without scrambling and init is not called again. The trace line shows
    // that the query itself reads the row.
    sql(G::userDbPath(), {"UPDATE enableNotifications SET enableNotifications = 'garbage!' WHERE id = 1"});
    EXPECT_TRUE(LocalNotificationManager::isNotificationsEnabled());
    EXPECT_FALSE(traces.empty());
}

}  // namespace
}  // namespace zt::game::test
