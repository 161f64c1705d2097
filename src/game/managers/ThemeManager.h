#pragma once
// The categories of the writable content database and the player's scores
// in them; its `init` is the content start-up: the writable copy of the
// packaged content, the packaged merge, the survey tables, the downloads.
#include <cstdint>
#include <optional>
#include <vector>

#include "dataObjects/ThemeDO.h"

namespace zt::game {

class ThemeManager {
public:
    ThemeManager() = delete;

    // Start-up, first of the managers: copies the packaged content database
    // when there is no usable writable copy, otherwise merges the packaged
    // categories and questions into it; seeds the survey tables of the player
    // database; starts the category and question downloads.
    static void init();

    static std::vector<ThemeDO> getAllThemes(bool getDisabled = false);
    static std::vector<std::int32_t> getAllThemeIDs(bool getDisabled = false);
    static std::optional<ThemeDO> getThemeByID(std::int32_t id);
    // 5 stars per enabled question of the category.
    static std::int32_t getThemeMaxStars(std::int32_t themeID);
    // The saved scores of the category's enabled questions that were played.
    static std::int32_t getThemeScore(std::int32_t themeID);
    // getThemeScore over every category, withdrawn ones included.
    static std::int32_t getTotalScore();

    // The start-up steps, each on its own (init runs them in order).
    // Returns whether the writable copy was made (or made again) from the
    // packaged file.
    static bool ensureWritableCopy();
    static void mergePackagedContent();
    static void seedSurveyTables();
};

}  // namespace zt::game
