#pragma once
// The player's game-notifications switch, kept in the player database. Turning
// it off withdraws the scheduled reminders; turning it on schedules nothing
// (the next gift claim or completed survey schedules its reminder again).
namespace zt::game {

class LocalNotificationManager {
public:
    LocalNotificationManager() = delete;

    static constexpr int GIFT_NOTIFICATION_ID = 8888;
    static constexpr int SURVEY_NOTIFICATION_ID = 9999;

    // Start-up: makes sure `enableNotifications` has its row ("true").
    static void init();
    static bool isNotificationsEnabled();
    static void setNotificationsEnabled(bool enabled);
};

}  // namespace zt::game
