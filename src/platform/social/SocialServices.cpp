/*
 * Builds the network and the share sheet together from one setting, so both are of the same kind
 * and neither pointer is null on return.
 */
#include "platform/social/SocialServices.h"

#include "platform/app/Settings.h"
#include "platform/social/DevMicroblogSheet.h"
#include "platform/social/DevSocialNetwork.h"
#include "platform/social/UnsupportedSocialNetwork.h"
#include "platform/util/Log.h"

namespace zt {

SocialServices SocialServices::fromSettings(const Settings& settings) {
    SocialServices s;
    std::string backend = settings.get("socialBackend");
    if (backend == "dev") {
        s.network = std::make_unique<DevSocialNetwork>(DevSocialConfig::fromSettings(settings));
        s.microblog = DevMicroblogSheet::fromSettings(settings);
        return s;
    }
    // An empty text counts as "none"; a different unknown one, such as "Dev", is traced and then
    // handled the same way.
    if (backend != "none" && !backend.empty())
        ZT_TRACE("SocialServices.fromSettings", "unknown socialBackend \"", backend, "\"; no social network");
    s.network = std::make_unique<UnsupportedSocialNetwork>();
    s.microblog = std::make_unique<UnavailableMicroblogSheet>();
    return s;
}

}  // namespace zt
