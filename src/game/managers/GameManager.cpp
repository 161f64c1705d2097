/*
 * Keeps the player's own records in the player database: unlock flags and the last play per
 * question. Start-up first checks the file, which may put a new one in its place and leave a
 * notice for the interface to take, and then creates this class's three tables. After that, each
 * call opens its own connection and gives it up at the end, while the overloads that take a
 * Database run inside whatever transaction their caller holds. Star totals join the question rows
 * of QuestionManager with the stored plays in memory.
 */
#include "managers/GameManager.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "G.h"
#include "managers/QuestionManager.h"
#include "platform/util/Log.h"
#include "quarn/utils/database/Database.h"
#include "utils/ObjectMembers.h"

namespace zt::game {
namespace {
using M = ObjectMembers;

// Look up, then update in place or insert. A lookup that fails writes
// nothing, so a broken read never adds a second row for one key.
bool upsert(Database& db, const char* where, const std::string& lookup, const std::vector<DbValue>& key,
            const std::string& update, const std::vector<DbValue>& updateValues, const std::string& insert,
            const std::vector<DbValue>& insertValues) {
    auto found = db.querySync(lookup, key);
    if (!found.ok) {
        ZT_TRACE(where, "not stored: the lookup failed");
        return false;
    }
    // The tables declare neither `unlockedQuestions.id` nor `playedQuestions.questionID` unique,
    // so this choice is what keeps one row per key. The lookup only tells whether a row exists;
    // the update changes every row of that key.
    return found.empty() ? db.exec(insert, insertValues) : db.exec(update, updateValues);
}
}  // namespace

namespace {
// Holds one notice for the whole run; setting a second replaces the first.
std::optional<GameManager::Notice>& startNotice() {
    static std::optional<GameManager::Notice> n;
    return n;
}
}  // namespace

namespace {
// Every table of the player database with the columns the game reads and
// writes in it. A table of one of these names that lacks a column would
// refuse every write to it for good.
struct PlayerTable {
    const char* name;
    std::vector<const char*> columns;
};
// Keep this list in step with the queries and the CREATE TABLE statements. A column added here
// makes an existing file whose table lacks it count as wrong, so the player's file is moved aside
// at the next start.
const std::vector<PlayerTable>& playerTables() {
    static const std::vector<PlayerTable> t = {
        {"coins", {"id", "count"}},
        {"initialGiftCoinsReceived", {"id", "initialGiftCoinsReceived"}},
        {"xp", {"id", "count"}},
        {"rankBonusPaid", {"id", "level"}},
        {"gameBadges", {"id", "count"}},
        {"giftDate", {"id", "date"}},
        {"surveyTakenDate", {"id", "date"}},
        {"enableNotifications", {"id", "enableNotifications"}},
        {"introSeen", {"id", "introSeen"}},
        {"fbUser", {"id", "fbID"}},
        {"unlockedThemes", {"id", "locked"}},
        {"unlockedQuestions", {"id", "locked"}},
        {"playedQuestions", {"id", "questionID", "score", "stars"}},
        {"playedSurveyQuestions", {"id", "answerID", "submitted"}},
        {"remainingSurveyQuestions", {"id", "question", "otherAnswers", "enabled", "timestamp"}},
        {"OnlineSubmitQueue", {"seq", "playerName", "p1ID", "p2ID", "answers", "score"}},
        {"OnlinePlayedGames", {"gameID", "seenResults"}},
    };
    return t;
}

// Whether a table of the game's names in the file lacks a column the game
// uses (a missing table is made at start-up). A read that fails proves
// nothing, so it finds nothing wrong.
bool hasWrongTables(const std::filesystem::path& file) {
    Database db(file);
    if (!db.openSync()) return false;
    bool wrong = false;
    for (const auto& table : playerTables()) {
        auto r = db.columnsOf(table.name);
        if (!r.ok || r.empty()) continue;
        if (const char* column = Database::missingColumn(r, table.columns)) {
            ZT_TRACE("GameManager.checkPlayerDatabase", "the table ", table.name, " lacks its column ", column);
            // One lacking column settles it, since the file is replaced as a whole and not table
            // by table.
            wrong = true;
            break;
        }
    }
    db.dispose();
    return wrong;
}
}  // namespace

bool GameManager::checkPlayerDatabase() {
    const auto file = G::userDbPath();
    const auto state = Database::inspect(file);
    bool replaced = false;
    // The column check opens the file, so it runs only on one already found sound. Any other state
    // leaves the file where it is.
    if (state == Database::FileState::Broken || (state == Database::FileState::Sound && hasWrongTables(file))) {
        if (Database::moveAside(file)) {
            Database fresh(file);
            // Only the trace line depends on this result. The old file is already aside, so the
            // notice is set and true is returned either way.
            const bool made = fresh.openSync() && fresh.quickCheck();
            fresh.dispose();
            ZT_TRACE("GameManager.checkPlayerDatabase", made ? "a new player database was made" : "no new player database");
            startNotice() = Notice{DATA_LOST_TITLE, DATA_LOST_MESSAGE};
            replaced = true;
        } else {
            ZT_TRACE("GameManager.checkPlayerDatabase", "the broken player database stays where it is");
        }
    }
    // Nothing the player does can be kept: say so once, rather than lose
    // every play without a word.
    if (!Database::writable(file)) {
        ZT_TRACE("GameManager.checkPlayerDatabase", "the player database cannot be written; progress is not saved");
        startNotice() = Notice{NOT_SAVED_TITLE, NOT_SAVED_MESSAGE};
    }
    return replaced;
}

std::optional<GameManager::Notice> GameManager::takeStartNotice() { return std::exchange(startNotice(), std::nullopt); }

// IF NOT EXISTS leaves a present table as it is, whatever its columns, so `checkPlayerDatabase`
// has to come first.
void GameManager::init() {
    Database db(G::userDbPath());
    if (!db.openSync()) return;
    db.exec("CREATE TABLE IF NOT EXISTS unlockedThemes (id INTEGER, locked INTEGER)");
    db.exec("CREATE TABLE IF NOT EXISTS unlockedQuestions (id INTEGER, locked INTEGER)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS playedQuestions (id INTEGER PRIMARY KEY AUTOINCREMENT, questionID INTEGER, "
        "score INTEGER, stars TEXT)");
    db.dispose();
}

// A database that does not open gives the same empty list as a table without rows.
std::vector<ThemeDO> GameManager::getAllUnlockedThemes() {
    std::vector<ThemeDO> out;
    Database db(G::userDbPath());
    if (!db.openSync()) return out;
    for (const auto& row : db.querySync("SELECT id, locked FROM unlockedThemes").rows)
        out.emplace_back(M::toInt(row, "id"), 0, "", 0, M::toInt(row, "locked"));
    db.dispose();
    return out;
}

// The result is dropped here; a caller that must know whether the flag was stored uses the
// overload with a connection.
void GameManager::updateUnlockedQuestion(const QuestionDO& q) {
    Database db(G::userDbPath());
    if (!db.openSync()) return;
    updateUnlockedQuestion(db, q);
    db.dispose();
}

bool GameManager::updateUnlockedQuestion(Database& db, const QuestionDO& q) {
    // Values bind by position: the update takes `locked` before `id`, the insert `id` before
    // `locked`.
    return upsert(db, "GameManager.updateUnlockedQuestion", "SELECT id FROM unlockedQuestions WHERE id = ? LIMIT 1",
                  {std::int64_t{q.id}}, "UPDATE unlockedQuestions SET locked = ? WHERE id = ?",
                  {std::int64_t{q.locked}, std::int64_t{q.id}},
                  "INSERT INTO unlockedQuestions (id, locked) VALUES (?, ?)", {std::int64_t{q.id}, std::int64_t{q.locked}});
}

std::vector<QuestionDO> GameManager::getAllUnlockedQuestions() {
    std::vector<QuestionDO> out;
    Database db(G::userDbPath());
    if (!db.openSync()) return out;
    for (const auto& row : db.querySync("SELECT id, locked FROM unlockedQuestions").rows) {
        QuestionDO q;
        q.id = M::toInt(row, "id");
        q.locked = M::toInt(row, "locked");
        out.push_back(std::move(q));
    }
    db.dispose();
    return out;
}

void GameManager::updatePlayedQuestion(std::int32_t questionID, std::int32_t score, const std::string& stars) {
    Database db(G::userDbPath());
    if (!db.openSync()) return;
    updatePlayedQuestion(db, questionID, score, stars);
    db.dispose();
}

bool GameManager::updatePlayedQuestion(Database& db, std::int32_t questionID, std::int32_t score,
                                       const std::string& stars) {
    // The insert leaves out `id`, so SQLite numbers the rows in the order questions are first
    // played; a replay keeps its row and number.
    return upsert(db, "GameManager.updatePlayedQuestion", "SELECT id FROM playedQuestions WHERE questionID = ? LIMIT 1",
           {std::int64_t{questionID}}, "UPDATE playedQuestions SET score = ?, stars = ? WHERE questionID = ?",
           {std::int64_t{score}, stars, std::int64_t{questionID}},
           "INSERT INTO playedQuestions (questionID, score, stars) VALUES (?, ?, ?)",
           {std::int64_t{questionID}, std::int64_t{score}, stars});
}

void GameManager::getPlayedQuestionScores(std::vector<QuestionDO>& questions) {
    if (questions.empty()) return;
    Database db(G::userDbPath());
    if (!db.openSync()) return;
    // One read of every played row instead of one lookup per question.
    auto r = db.querySync("SELECT questionID, score, stars FROM playedQuestions ORDER BY id");
    db.dispose();
    std::unordered_map<std::int32_t, const DbRow*> played;
    // The map points into `r.rows`, so `r` must outlive it. The first row of a question wins: with
    // rows 4 and 9 both for question 12, row 4 is used.
    for (const auto& row : r.rows) played.try_emplace(M::toInt(row, "questionID"), &row);
    for (auto& q : questions) {
        auto it = played.find(q.id);
        // A question never played keeps the score and stars it came with.
        if (it == played.end()) continue;
        q.score = M::toInt(*it->second, "score");
        q.stars = M::toText(*it->second, "stars");
    }
}

std::int32_t GameManager::getThemeStarsGained(std::int32_t themeID) {
    auto questions = QuestionManager::getThemeQuestionRows(themeID);
    getPlayedQuestionScores(questions);
    std::int32_t stars = 0;
    for (const auto& q : questions) {
        // Without this check an empty text, which has no commas, would count as one star.
        if (q.stars.empty()) continue;
        // Stars are the comma-separated items of the text: "a,b,c" has two commas and adds 1 + 2 =
        // 3.
        stars += 1 + static_cast<std::int32_t>(std::count(q.stars.begin(), q.stars.end(), ','));
    }
    return stars;
}

}  // namespace zt::game
