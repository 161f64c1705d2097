/*
 * Fills the empty service slots from the settings and leaves occupied ones alone, so a service set
 * beforehand survives creation.
 */
#include "Platform.h"

#include "platform/app/Settings.h"
#include "platform/device/DesktopDeviceServices.h"
#include "platform/games/UnsupportedGameService.h"
#include "platform/social/SocialServices.h"

namespace zt::game {

void Platform::createFromSettings(const zt::Settings& settings) {
    if (!_device) _device = zt::DesktopDeviceServices::fromSettings(settings);
    // One call makes both social services, so it runs if either is missing, and a half whose slot
    // is taken is dropped.
    if (!_social || !_microblog) {
        auto s = zt::SocialServices::fromSettings(settings);
        if (!_social) _social = std::move(s.network);
        if (!_microblog) _microblog = std::move(s.microblog);
    }
    if (!_games) _games = std::make_unique<zt::UnsupportedGameService>();
}

void Platform::reset() {
    _device.reset();
    _social.reset();
    _microblog.reset();
    _games.reset();
}

}  // namespace zt::game
