#pragma once
// Scriptable device services for tests: dialogs wait for the test's answer
// (or answer by themselves when `dialogAnswer` is set); notifications are
// kept by id; the device facts are plain fields.
#include <functional>
#include <map>
#include <optional>

#include "platform/device/DeviceServices.h"

namespace zt::test {

class FakeDeviceServices : public DeviceServices {
public:
    // --- script ---
    bool notifications = true;
    bool reachable = true;
    std::string manufacturerText = "Fake Desktop";
    bool debugging = false;
    // Answer every dialog later by itself; none: pending until answerDialog().
    std::optional<bool> dialogAnswer;

    // --- what the game did ---
    std::vector<YesNoDialog> dialogs;
    std::map<int, LocalNotification> scheduled;
    std::vector<int> cancelled;
    std::vector<std::string> audioModes;

    // Answers the oldest dialog still waiting; false when none waits.
    bool answerDialog(bool yes);
    std::size_t pendingDialogs() const { return _pending.size(); }

    void showYesNo(const YesNoDialog& dialog, std::function<void(bool)> answered) override;
    bool notificationsAvailable() const override { return notifications; }
    void scheduleRepeating(const LocalNotification& n) override { scheduled[n.id] = n; }
    void cancelNotification(int id) override {
        cancelled.push_back(id);
        scheduled.erase(id);
    }
    bool networkReachable() const override { return reachable; }
    std::string manufacturer() const override { return manufacturerText; }
    bool debuggingRuntime() const override { return debugging; }
    void setAudioPlaybackMode(const std::string& mode) override { audioModes.push_back(mode); }

private:
    std::vector<std::function<void(bool)>> _pending;
};

}  // namespace zt::test
