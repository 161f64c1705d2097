/*
 * Stands in for a phone's services on a desktop. The dialog's result comes from an SDL message box
 * or, without a usable display, from the answer given at construction, and either way reaches the
 * caller through ServiceQueue. Notifications are only recorded in a map by id and traced; nothing
 * here fires them.
 */
#include "platform/device/DesktopDeviceServices.h"

#include <SDL.h>

#include <cstring>

#include "platform/app/Settings.h"
#include "platform/net/ServiceQueue.h"
#include "platform/util/Log.h"

namespace zt {

DesktopDeviceServices::DesktopDeviceServices(bool headlessAnswer) : _headlessAnswer(headlessAnswer) {}

std::unique_ptr<DesktopDeviceServices> DesktopDeviceServices::fromSettings(const Settings& settings) {
    // Only the exact text "yes" means yes; anything else is traced and counts as no.
    std::string answer = settings.get("headlessDialogAnswer");
    if (answer != "yes" && answer != "no")
        ZT_TRACE("DesktopDeviceServices.fromSettings", "headlessDialogAnswer is neither yes nor no; answering no");
    return std::make_unique<DesktopDeviceServices>(answer == "yes");
}

void DesktopDeviceServices::showYesNo(const YesNoDialog& dialog, std::function<void(bool)> answered) {
    bool yes = _headlessAnswer;
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver is null while SDL's video is not initialised; "dummy" and "offscreen" run without
    // a visible window.
    bool canShow = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
    if (canShow) {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, dialog.noLabel.c_str()},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, dialog.yesLabel.c_str()},
        };
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_INFORMATION;
        data.title = dialog.title.c_str();
        data.message = dialog.message.c_str();
        data.numbuttons = 2;
        data.buttons = buttons;
        // Stays -1 when the box is closed without a button, which then counts as no. If the box
        // cannot be shown at all, `yes` keeps the configured answer.
        int pressed = -1;
        if (SDL_ShowMessageBox(&data, &pressed) == 0) {
            yes = pressed == 1;
        } else {
            ZT_TRACE("DesktopDeviceServices.showYesNo", "no message box (", SDL_GetError(),
                     "); answering ", yes ? "yes" : "no");
        }
    } else {
        ZT_TRACE("DesktopDeviceServices.showYesNo", "\"", dialog.title, "\" answered ", yes ? "yes" : "no",
                 " (no display)");
    }
    // Posted rather than called, so the callback does not run inside showYesNo; it owns its copy
    // of the answer and the function, as the locals are gone by then.
    if (answered) ServiceQueue::post([answered = std::move(answered), yes] { answered(yes); });
}

void DesktopDeviceServices::scheduleRepeating(const LocalNotification& n) {
    // An existing entry with the same id is overwritten, so scheduling again replaces it.
    _scheduled[n.id] = n;
    ZT_TRACE("DesktopDeviceServices.scheduleRepeating", "notification ", n.id, " first due in ",
             n.firstDueSeconds, " s, then every ", n.intervalSeconds, " s: \"", n.title, "\"");
}

void DesktopDeviceServices::cancelNotification(int id) {
    // erase returns 0 for an unknown id, and then nothing is traced.
    if (_scheduled.erase(id)) ZT_TRACE("DesktopDeviceServices.cancelNotification", "notification ", id, " cancelled");
}

std::string DesktopDeviceServices::manufacturer() const { return std::string("Desktop ") + SDL_GetPlatform(); }

// Decided at build time by NDEBUG, not by whether a debugger is attached.
bool DesktopDeviceServices::debuggingRuntime() const {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void DesktopDeviceServices::setAudioPlaybackMode(const std::string& mode) {
    ZT_TRACE("DesktopDeviceServices.setAudioPlaybackMode", "\"", mode, "\" (nothing to do on a desktop)");
}

}  // namespace zt
