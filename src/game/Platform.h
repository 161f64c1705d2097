#pragma once
// The phone services of this run, made once at start-up from the settings
// (tests put fakes in their place): the device services (native dialog,
// local notifications, reachability), the social network with its microblog
// share sheet, and the game service.
#include <memory>

#include "platform/device/DeviceServices.h"
#include "platform/games/GameService.h"
#include "platform/social/MicroblogSheet.h"
#include "platform/social/SocialNetwork.h"

namespace zt {
class Settings;
}

namespace zt::game {

class Platform {
public:
    Platform() = delete;

    // Makes the desktop stand-ins chosen by the settings, for every service
    // not set yet.
    static void createFromSettings(const zt::Settings& settings);

    static zt::DeviceServices* device() { return _device.get(); }
    static zt::SocialNetwork* social() { return _social.get(); }
    static zt::MicroblogSheet* microblog() { return _microblog.get(); }
    static zt::GameService* games() { return _games.get(); }

    static void setDevice(std::unique_ptr<zt::DeviceServices> d) { _device = std::move(d); }
    static void setSocial(std::unique_ptr<zt::SocialNetwork> s) { _social = std::move(s); }
    static void setMicroblog(std::unique_ptr<zt::MicroblogSheet> m) { _microblog = std::move(m); }
    static void setGames(std::unique_ptr<zt::GameService> g) { _games = std::move(g); }
    // Forgets every service (tests).
    static void reset();

private:
    static inline std::unique_ptr<zt::DeviceServices> _device;
    static inline std::unique_ptr<zt::SocialNetwork> _social;
    static inline std::unique_ptr<zt::MicroblogSheet> _microblog;
    static inline std::unique_ptr<zt::GameService> _games;
};

}  // namespace zt::game
