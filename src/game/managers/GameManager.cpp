#include "managers/GameManager.h"

#include <algorithm>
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
    return found.empty() ? db.exec(insert, insertValues) : db.exec(update, updateValues);
}
}  // namespace

namespace {
std::optional<GameManager::Notice>& startNotice() {
    static std::optional<GameManager::Notice> n;
    return n;
}
}  // namespace

bool GameManager::checkPlayerDatabase() {
    const auto file = G::userDbPath();
    if (Database::usable(file)) return false;
    if (!Database::moveAside(file)) {
        ZT_TRACE("GameManager.checkPlayerDatabase", "the broken player database stays where it is");
        return false;
    }
    Database fresh(file);
    const bool made = fresh.openSync() && fresh.quickCheck();
    fresh.dispose();
    ZT_TRACE("GameManager.checkPlayerDatabase", made ? "a new player database was made" : "no new player database");
    startNotice() = Notice{DATA_LOST_TITLE, DATA_LOST_MESSAGE};
    return true;
}

std::optional<GameManager::Notice> GameManager::takeStartNotice() { return std::exchange(startNotice(), std::nullopt); }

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

std::vector<ThemeDO> GameManager::getAllUnlockedThemes() {
    std::vector<ThemeDO> out;
    Database db(G::userDbPath());
    if (!db.openSync()) return out;
    for (const auto& row : db.querySync("SELECT id, locked FROM unlockedThemes").rows)
        out.emplace_back(M::toInt(row, "id"), 0, "", 0, M::toInt(row, "locked"));
    db.dispose();
    return out;
}

void GameManager::updateUnlockedQuestion(const QuestionDO& q) {
    Database db(G::userDbPath());
    if (!db.openSync()) return;
    updateUnlockedQuestion(db, q);
    db.dispose();
}

bool GameManager::updateUnlockedQuestion(Database& db, const QuestionDO& q) {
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
    for (const auto& row : r.rows) played.try_emplace(M::toInt(row, "questionID"), &row);
    for (auto& q : questions) {
        auto it = played.find(q.id);
        if (it == played.end()) continue;
        q.score = M::toInt(*it->second, "score");
        q.stars = M::toText(*it->second, "stars");
    }
}

std::int32_t GameManager::getThemeStarsGained(std::int32_t themeID) {
    auto questions = QuestionManager::getAllThemeQuestions(themeID);
    getPlayedQuestionScores(questions);
    std::int32_t stars = 0;
    for (const auto& q : questions) {
        if (q.stars.empty()) continue;
        stars += 1 + static_cast<std::int32_t>(std::count(q.stars.begin(), q.stars.end(), ','));
    }
    return stars;
}

}  // namespace zt::game
