#pragma once
// The player's own records about the content: questions (and categories)
// whose lock the player changed, and the last play of every question. Plain
// tables of the player database, not scrambled.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dataObjects/QuestionDO.h"
#include "dataObjects/ThemeDO.h"

namespace zt::game {

class Database;

class GameManager {
public:
    GameManager() = delete;

    // Start-up, before anything opens the player database: a file SQLite
    // reports as corrupt or not a database, one whose quick integrity check
    // finds damage, or one whose tables lack columns the game uses, is moved
    // aside (kept beside it under a dated name, never deleted) and a new one
    // is made. A file that another connection holds is only waited for, and
    // kept. When the file or its folder cannot be written, nothing the player
    // does can be kept. Either way the player is told once, by
    // `takeStartNotice`. Returns whether the file was replaced.
    static bool checkPlayerDatabase();
    // The message about the player database found at start-up, once (then
    // nothing).
    struct Notice {
        std::string title;
        std::string message;
    };
    static std::optional<Notice> takeStartNotice();
    static inline const std::string DATA_LOST_TITLE = "Progress reset";
    static inline const std::string DATA_LOST_MESSAGE =
        "Your saved game could not be read, so a new one was started. The old file was kept.";
    static inline const std::string NOT_SAVED_TITLE = "Progress not saved";
    static inline const std::string NOT_SAVED_MESSAGE =
        "Your progress cannot be saved on this device, because the game's data folder cannot be written.";

    // Start-up: creates `unlockedThemes`, `unlockedQuestions` and
    // `playedQuestions` when missing.
    static void init();
    // Every `unlockedThemes` row as a ThemeDO with only `id` and `locked`.
    static std::vector<ThemeDO> getAllUnlockedThemes();
    // Stores the question's `locked` flag under its id (update or insert).
    static void updateUnlockedQuestion(const QuestionDO& questionDO);
    // The same on a connection the caller holds open (inside its transaction
    // with the play that unlocks it); returns whether it was stored.
    static bool updateUnlockedQuestion(Database& db, const QuestionDO& questionDO);
    // Every `unlockedQuestions` row as a QuestionDO with only `id` and `locked`.
    static std::vector<QuestionDO> getAllUnlockedQuestions();
    // The last play replaces the stored one (update or insert).
    static void updatePlayedQuestion(std::int32_t questionID, std::int32_t score, const std::string& stars);
    // The same on a connection the caller holds open (inside its transaction
    // with the credits of the play); returns whether it was stored.
    static bool updatePlayedQuestion(Database& db, std::int32_t questionID, std::int32_t score,
                                     const std::string& stars);
    // Sets `score` and `stars` of every listed question that has a played row.
    static void getPlayedQuestionScores(std::vector<QuestionDO>& questions);
    // The number of stars gained over the category's enabled questions.
    static std::int32_t getThemeStarsGained(std::int32_t themeID);
};

}  // namespace zt::game
