/*
 * Starts one download whose reply handler merges the records against the category IDs, disabled
 * ones included; the IDs are read when the reply is handled, not at the start.
 */
#include "managers/ThemeServerManager.h"

#include "G.h"
#include "managers/ContentDownload.h"
#include "managers/ContentMerge.h"
#include "managers/ThemeManager.h"

namespace zt::game {

void ThemeServerManager::checkServerForNewThemes() {
    ContentDownload::start(
        "ThemeServerManager.checkServerForNewThemes", G::GET_ALL_THEMES_URL, nullptr,
        [](const std::vector<nlohmann::json>& records) {
            ContentMerge::mergeReply<ThemeDO>(records, ThemeManager::getAllThemeIDs(true));
        },
        nullptr);
}

}  // namespace zt::game
