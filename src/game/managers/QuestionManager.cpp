/*
 * Turns rows of the `questions` table into QuestionDO values. Most lookups go through select,
 * which reads a chosen set of columns; the id list and the newest question open the database
 * themselves and read single members of a row. Whether withdrawn rows count is decided in each
 * query's own WHERE clause, not centrally. Both random lookups share one draw, whose index source
 * setRandomIndex replaces.
 */
#include "managers/QuestionManager.h"

#include <unordered_set>

#include "G.h"
#include "managers/GameManager.h"
#include "quarn/utils/database/Database.h"
#include "utils/ObjectMembers.h"
#include "utils/RecordQuery.h"

namespace zt::game {
namespace {

constexpr const char* kColumns =
    "id, themeID, pos, question, topFive, otherAnswers, coinCost, locked, enabled, timestamp";

// What a row of a category's list shows.
constexpr const char* kRowColumns = "id, themeID, pos, question, locked, enabled";

// `where` is joined to the SQL as it stands and may carry ORDER BY and LIMIT, so callers here pass
// fixed text only; changing values go in `values`, one for each `?` in order.
std::vector<QuestionDO> select(const std::string& where, const std::vector<DbValue>& values,
                               const char* columns = kColumns) {
    return readRecords<QuestionDO>(G::mainDbPath(), std::string("SELECT ") + columns + " FROM questions " + where,
                                   values);
}

constexpr const char* kThemeQuestions = "WHERE themeID = ? AND enabled = 1 ORDER BY pos, id";


}  // namespace

void QuestionManager::setRandomIndex(RandomIndex fn) { RandomDraw::questions().setIndex(std::move(fn)); }

std::vector<std::int32_t> QuestionManager::getAllQuestionIDs() {
    std::vector<std::int32_t> out;
    Database db(G::mainDbPath());
    // A database that doesn't open gives an empty list, which the caller can't tell from an empty
    // table.
    if (!db.openSync()) return out;
    for (const auto& row : db.querySync("SELECT id FROM questions").rows) out.push_back(ObjectMembers::toInt(row, "id"));
    db.dispose();
    return out;
}

std::vector<QuestionDO> QuestionManager::getAllThemeQuestions(std::int32_t themeID) {
    return select(kThemeQuestions, {std::int64_t{themeID}});
}

std::vector<QuestionDO> QuestionManager::getThemeQuestionRows(std::int32_t themeID) {
    return select(kThemeQuestions, {std::int64_t{themeID}}, kRowColumns);
}

std::optional<QuestionDO> QuestionManager::getNextQuestion(const QuestionDO& current) {
    // With enabled positions 1, 2 and 5, the question after 2 is 5, and after 5 there is none: the
    // search doesn't wrap.
    auto next = select("WHERE themeID = ? AND enabled = 1 AND pos > ? ORDER BY pos, id LIMIT 1",
                       {std::int64_t{current.themeID}, std::int64_t{current.pos}});
    if (next.empty()) return std::nullopt;
    QuestionDO q = next.front();
    // The content row's own `locked` stays when the player's list has no entry with this id.
    for (const auto& own : GameManager::getAllUnlockedQuestions())
        if (own.id == q.id) q.locked = own.locked;
    return q;
}

std::optional<QuestionDO> QuestionManager::getQuestionByID(std::int32_t id) {
    auto found = select("WHERE id = ? AND enabled = 1 LIMIT 1", {std::int64_t{id}});
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<QuestionDO> QuestionManager::getRandomQuestions(std::int32_t amount) {
    std::vector<QuestionDO> result;
    if (amount <= 0) return result;
    // The fixed order gives each index a fixed meaning, so a test's index source draws the same
    // questions from the same content.
    auto pool = select("WHERE enabled = 1 ORDER BY id", {});
    // Drawing every enabled row with equal chance and drawing again on a text
    // already drawn is the same as drawing from the rows whose text is not
    // drawn yet: those rows leave the pool, so the draw always ends.
    std::unordered_set<std::string> texts;
    while (static_cast<std::int32_t>(result.size()) < amount && !pool.empty()) {
        std::size_t i = RandomDraw::questions()(pool.size());
        QuestionDO drawn = pool[i];
        // The text must be noted before the move below, which may leave `drawn` without it.
        texts.insert(drawn.question);
        result.push_back(std::move(drawn));
        // This removes the drawn row along with its duplicates. For texts A, A, B and an amount of
        // 3, drawing A leaves only B, and the result ends with two questions.
        std::erase_if(pool, [&](const QuestionDO& q) { return texts.count(q.question) != 0; });
    }
    return result;
}

std::optional<QuestionDO> QuestionManager::getRandomQuestion() {
    auto one = getRandomQuestions(1);
    if (one.empty()) return std::nullopt;
    return one.front();
}

std::optional<QuestionDO> QuestionManager::getNewestQuestion() {
    Database db(G::mainDbPath());
    if (!db.openSync()) return std::nullopt;
    // The id settles equal timestamps: of ids 7 and 9 with the same one, 9 is returned.
    auto r = db.querySync("SELECT id, timestamp FROM questions ORDER BY timestamp DESC, id DESC LIMIT 1");
    db.dispose();
    if (r.empty()) return std::nullopt;
    QuestionDO q;
    q.id = ObjectMembers::toInt(r.rows.front(), "id");
    q.timestamp = ObjectMembers::toText(r.rows.front(), "timestamp");
    return q;
}

}  // namespace zt::game
