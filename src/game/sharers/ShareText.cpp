/*
 * Puts the current level's name, the total score and the share link into one message. The links
 * are looked up by key in the global settings, so the keys here and there must match.
 */
#include "sharers/ShareText.h"

#include "managers/LevelManager.h"
#include "managers/ThemeManager.h"
#include "platform/app/Settings.h"

namespace zt::game {

std::string ShareText::shareLink() { return zt::Settings::global().get("shareLink"); }
std::string ShareText::siteLink() { return zt::Settings::global().get("siteLink"); }
std::string ShareText::pictureLink() { return zt::Settings::global().get("sharePictureLink"); }

std::string ShareText::build() {
    return "I have reached rank " + LevelManager::currentLevel().name + " with a score of " +
           std::to_string(ThemeManager::getTotalScore()) + " on the #Zentorra app. Can you beat me? " + shareLink();
}

}  // namespace zt::game
