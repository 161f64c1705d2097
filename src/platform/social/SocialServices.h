#pragma once
// Chooses the social-network stand-in of this run by the setting
// "socialBackend": "none" (the default: not supported, no share sheet) or
// "dev" (the development backend and share sheet).
#include <memory>

#include "platform/social/MicroblogSheet.h"
#include "platform/social/SocialNetwork.h"

namespace zt {

class Settings;

struct SocialServices {
    std::unique_ptr<SocialNetwork> network;
    std::unique_ptr<MicroblogSheet> microblog;

    static SocialServices fromSettings(const Settings& settings);
};

}  // namespace zt
