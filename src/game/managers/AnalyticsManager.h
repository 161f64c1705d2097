#pragma once
// The analytics facade: screens and managers report what the player does by
// category and label. No analytics service is attached, so every call returns
// at once; the call sites, categories and labels are kept for when one is.
#include <string>

namespace zt::game {

class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    static inline const std::string PAGE = "Page";
    static inline const std::string STORE = "Store";
    static inline const std::string SHARE = "Share";
    static inline const std::string SPEND_COINS = "Spend_Coins";
    static inline const std::string USER = "User";
    static inline const std::string ERROR = "Error";

    static void init() {}
    static void trackEvent(const std::string& /*action*/, const std::string& /*label*/, int /*value*/ = -1) {}
    static void trackPage(const std::string& /*value*/) {}
    static void trackError(const std::string& /*error*/) {}
};

}  // namespace zt::game
