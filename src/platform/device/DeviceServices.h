#pragma once
// What the game asks of the phone itself: the native yes/no dialog, repeating
// local notifications, network reachability and a few facts about the
// runtime. Outcomes come back on the main thread, after the call returned.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zt {

class Settings;

struct YesNoDialog {
    std::string title;
    std::string message;
    std::string yesLabel = "Yes";
    std::string noLabel = "No";
};

// One repeating local notification as scheduled.
struct LocalNotification {
    int id = 0;
    double firstDueSeconds = 0;  // from the moment it was scheduled
    double intervalSeconds = 0;
    std::string tickerText;
    std::string title;
    std::string message;
    nlohmann::json payload;
};

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // The native dialog; `answered(true)` for yes, false for no or dismissal.
    virtual void showYesNo(const YesNoDialog& dialog, std::function<void(bool yes)> answered) = 0;

    // Whether the device offers local notifications at all.
    virtual bool notificationsAvailable() const = 0;
    // Schedules (or replaces) the repeating notification with this id.
    virtual void scheduleRepeating(const LocalNotification& notification) = 0;
    // Withdraws the notification with this id; unknown ids are ignored.
    virtual void cancelNotification(int id) = 0;

    virtual bool networkReachable() const = 0;
    // The manufacturer text; the game treats one containing "iOS" as iOS.
    virtual std::string manufacturer() const = 0;
    virtual bool debuggingRuntime() const = 0;
    // "ambient" on iOS; nothing to do on a desktop.
    virtual void setAudioPlaybackMode(const std::string& mode) = 0;
};

}  // namespace zt
