#pragma once
// The start-up's hook for push notifications; no push service is attached.
namespace zt::game {

class PushNotificationManager {
public:
    PushNotificationManager() = delete;
    static void init() {}
};

}  // namespace zt::game
