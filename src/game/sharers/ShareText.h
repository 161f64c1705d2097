#pragma once
// What a post about the player's rank says and links to, built afresh at each
// share from the current rank, the total score and the link settings.
#include <string>

namespace zt::game {

class ShareText {
public:
    ShareText() = delete;

    // "I have reached rank Champ with a score of 120 on the #Zentorra app.
    // Can you beat me? " followed by the share link.
    static std::string build();

    // The link settings ("shareLink", "siteLink", "sharePictureLink").
    static std::string shareLink();
    static std::string siteLink();
    static std::string pictureLink();
};

}  // namespace zt::game
