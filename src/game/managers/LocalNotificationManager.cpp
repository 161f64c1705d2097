/*
 * Keeps the notifications switch as the text "true" or "false" in a one-row table and cancels the
 * two reminders when it is turned off.
 */
#include "managers/LocalNotificationManager.h"

#include "Platform.h"
#include "utils/OneRowValue.h"

namespace zt::game {
namespace {
const OneRowValue& stored() {
    static const OneRowValue v("enableNotifications", "enableNotifications", "TEXT", "true");
    return v;
}
}  // namespace

void LocalNotificationManager::init() { stored().ensure(); }

// Only the exact text "true" counts as on.
bool LocalNotificationManager::isNotificationsEnabled() { return stored().textOrDefault() == "true"; }

void LocalNotificationManager::setNotificationsEnabled(bool enabled) {
    zt::DeviceServices* device = Platform::device();
    if (!enabled && device && device->notificationsAvailable()) {
        device->cancelNotification(GIFT_NOTIFICATION_ID);
        device->cancelNotification(SURVEY_NOTIFICATION_ID);
    }
    // Stored even when no device service is there to cancel anything.
    stored().writeText(enabled ? "true" : "false");
}

}  // namespace zt::game
