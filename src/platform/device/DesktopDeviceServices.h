#pragma once
// The device services of a desktop: the yes/no dialog is SDL's message box
// (or, where none can be shown, a configured answer); local notifications are
// kept in memory and traced; the network counts as reachable.
#include <map>
#include <memory>

#include "platform/device/DeviceServices.h"

namespace zt {

class DesktopDeviceServices : public DeviceServices {
public:
    // `headlessAnswer`: the answer of the dialog when no message box can be
    // shown (the dummy video driver of headless runs).
    explicit DesktopDeviceServices(bool headlessAnswer = false);

    // Reads "headlessDialogAnswer" ("yes" or "no").
    static std::unique_ptr<DesktopDeviceServices> fromSettings(const Settings& settings);

    void showYesNo(const YesNoDialog& dialog, std::function<void(bool)> answered) override;
    bool notificationsAvailable() const override { return true; }
    void scheduleRepeating(const LocalNotification& notification) override;
    void cancelNotification(int id) override;
    bool networkReachable() const override { return true; }
    std::string manufacturer() const override;
    bool debuggingRuntime() const override;
    void setAudioPlaybackMode(const std::string& mode) override;

    // The schedule, by id.
    const std::map<int, LocalNotification>& scheduled() const { return _scheduled; }

private:
    bool _headlessAnswer;
    std::map<int, LocalNotification> _scheduled;
};

}  // namespace zt
