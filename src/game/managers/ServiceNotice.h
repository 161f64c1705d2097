#pragma once
// What a button says when the service it needs is missing on this device
// (no social network, no share sheet, no game service: every desktop run
// without the development backend). The message box tells the player why
// nothing else happens, instead of the button doing nothing.
#include <string>

namespace zt::game {

class ServiceNotice {
public:
    ServiceNotice() = delete;

    static inline const std::string TITLE = "Not Available";
    static inline const std::string SOCIAL_LOGIN = "Logging in with Facebook is not available on this device.";
    static inline const std::string SOCIAL_SHARE = "Sharing on Facebook is not available on this device.";
    static inline const std::string LEADERBOARD = "The leaderboard is not available on this device.";

    // The message box with TITLE and `message`; its OK closes it.
    static void show(const std::string& message);
};

}  // namespace zt::game
