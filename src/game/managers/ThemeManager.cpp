/*
 * Prepares the game's writable content database at start-up and answers theme and score queries
 * from it and from the player database. The start-up path clears leftovers of interrupted copies,
 * checks or replaces the writable copy, adds indexes, merges packaged rows into a copy that was
 * already usable, seeds the survey tables and then asks the server for newer themes and questions.
 * The steps share no memory: state passes between them through the database files, so their order
 * matters. The queries open their own connection for each call and fall back to an empty or zero
 * result when it cannot be opened.
 */
#include "managers/ThemeManager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>

#include "G.h"
#include "dataObjects/QuestionDO.h"
#include "managers/ContentIndexes.h"
#include "managers/ContentMerge.h"
#include "managers/GameManager.h"
#include "managers/QuestionManager.h"
#include "managers/QuestionServerManager.h"
#include "managers/ThemeServerManager.h"
#include "platform/util/Log.h"
#include "quarn/utils/database/Database.h"
#include "utils/ObjectMembers.h"
#include "utils/PercentEncoding.h"
#include "utils/RecordQuery.h"

namespace fs = std::filesystem;

namespace zt::game {
namespace {

constexpr const char* kThemeColumns = "id, pos, title, coinCost, locked, enabled, timestamp";

// The clause is joined into the SQL as it stands, so callers pass fixed text there and hand
// changing values over as bound parameters for its ? marks. It may also hold just an ORDER BY.
std::vector<ThemeDO> selectThemes(const std::string& where, const std::vector<DbValue>& values) {
    return readRecords<ThemeDO>(G::mainDbPath(), std::string("SELECT ") + kThemeColumns + " FROM themes " + where,
                                values);
}

// The columns the game reads from each table of the writable copy.
struct ContentTable {
    const char* name;
    std::vector<const char*> columns;
};
// This list decides whether an existing copy is kept: a column added here makes a copy without it
// count as incomplete, and ensureWritableCopy then replaces the whole file.
const std::vector<ContentTable>& contentTables() {
    static const std::vector<ContentTable> t = {
        {"themes", {"id", "pos", "title", "coinCost", "locked", "enabled", "timestamp"}},
        {"questions",
         {"id", "themeID", "pos", "question", "topFive", "otherAnswers", "coinCost", "locked", "enabled", "timestamp"}},
    };
    return t;
}

// Whether the file is a readable content database whose tables have every
// column the game reads (an empty file, a foreign one or one from another
// layout has not).
bool hasContentTables(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    Database db(file, Database::Mode::ReadOnly);
    if (!db.openSync()) return false;
    // Stays true when the loop stops at a busy table, so the file then counts as complete and is
    // kept.
    bool complete = true;
    for (const auto& table : contentTables()) {
        auto r = db.columnsOf(table.name);
        // A copy that another connection holds is only busy, never replaced.
        if (r.busy()) break;
        // A table that cannot be read is reported through its first column, so a missing table and
        // a missing column both end in the same refusal.
        const char* column = r.ok ? Database::missingColumn(r, table.columns) : table.columns.front();
        if (column) {
            ZT_TRACE("ThemeManager.init", "the writable content database lacks ", table.name, ".", column);
            complete = false;
            break;
        }
    }
    db.dispose();
    return complete;
}

// Copies to a temporary file beside the target and renames it into place, so
// an interrupted copy never leaves a partial database under the real name.
bool copyIntoPlace(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // An error here is not looked at on its own; without the directory the copy below fails and
    // reports it.
    fs::create_directories(to.parent_path(), ec);
    fs::path tmp = to;
    // The random number keeps two copies from sharing a temporary name, and the ".part" in front
    // of it is what removeInterruptedCopies searches for. Change both together.
    tmp += ".part" + std::to_string(std::random_device{}());
    if (!fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec)) {
        ZT_TRACE("ThemeManager.init", "could not copy the packaged content database: ", ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    // Source and target lie in the same directory, so this is a plain rename, and it replaces an
    // unfit file already standing there.
    fs::rename(tmp, to, ec);
    if (ec) {
        ZT_TRACE("ThemeManager.init", "could not move the content database into place: ", ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// A copy cut short (the game killed mid-copy) leaves its temporary file
// behind: remove every one beside the target before anything else.
void removeInterruptedCopies(const fs::path& to) {
    std::error_code ec;
    const std::string prefix = to.filename().string() + ".part";
    // A directory that does not exist yet sets the error code, and the loop ends before its first
    // round.
    for (fs::directory_iterator it(to.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The name must be longer than the prefix, since a real temporary file has at least one
        // digit after ".part". The database itself lacks the prefix and is passed over.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // A separate error code, so that one file that cannot be removed does not end the search
        // for the others.
        std::error_code rm;
        if (fs::remove(it->path(), rm))
            ZT_TRACE("ThemeManager.init", "removed the temporary file of an interrupted copy: ", name);
    }
}

// A writable copy made by an older version lacks the newer indexes.
void addMissingIndexes(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    Database db(file);
    if (!db.openSync()) return;
    for (const char* index : kContentIndexes)
        if (!db.exec(index)) ZT_TRACE("ThemeManager.init", "could not add an index to the content database");
    db.dispose();
}

// The packaged file is opened read-only: it is never created or changed.
template <typename Record>
std::vector<Record> readPackaged(const char* sql) {
    return readRecords<Record>(G::packagedDbPath(), sql, {}, Database::Mode::ReadOnly);
}

}  // namespace

// Returns true only when a new copy was put in place; false covers both a usable copy that was
// kept and a failure.
bool ThemeManager::ensureWritableCopy() {
    const fs::path writable = G::mainDbPath();
    const fs::path packaged = G::packagedDbPath();
    removeInterruptedCopies(writable);
    std::error_code ec;
    bool exists = fs::exists(writable, ec);
    if (exists && hasContentTables(writable)) return false;
    // Without a packaged file the present copy stays, even one that failed the check.
    if (!fs::exists(packaged, ec)) {
        ZT_TRACE("ThemeManager.init", "FATAL ERROR - The Embedded Database Does not exist!!");
        return false;
    }
    if (exists) ZT_TRACE("ThemeManager.init", "the writable content database lacks what the game reads; copying it again");
    return copyIntoPlace(packaged, writable);
}

void ThemeManager::mergePackagedContent() {
    auto themes = readPackaged<ThemeDO>("SELECT * FROM themes ORDER BY pos, id");
    auto questions = readPackaged<QuestionDO>("SELECT * FROM questions ORDER BY pos, id");
    Database db(G::mainDbPath());
    if (!db.openSync()) return;
    ContentMerge::mergePackaged(db, themes);
    ContentMerge::mergePackaged(db, questions);
    db.dispose();
}

// Brings the packaged survey questions into the player database, one decision for each question,
// inside one transaction. It can run at each start: tables and index are created only when
// missing.
void ThemeManager::seedSurveyTables() {
    auto survey = readPackaged<QuestionDO>("SELECT * FROM surveyQuestions");
    Database db(G::userDbPath());
    if (!db.openSync()) return;
    db.exec("CREATE TABLE IF NOT EXISTS playedSurveyQuestions (id INTEGER, answerID INTEGER, submitted INTEGER)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS remainingSurveyQuestions (id INTEGER, question TEXT, otherAnswers TEXT, "
        "enabled INTEGER, timestamp TEXT)");
    db.exec("CREATE INDEX IF NOT EXISTS remainingSurveyQuestionsById ON remainingSurveyQuestions (id)");
    Transaction tx(db);
    for (const auto& q : survey) {
        tx.record([&] {
            auto found = db.querySync("SELECT timestamp FROM remainingSurveyQuestions WHERE id = ? LIMIT 1",
                                      {std::int64_t{q.id}});
            if (!found.ok) return false;
            // Empty means that no remaining row has this id, which differs from a row whose
            // timestamp is an empty text.
            std::optional<std::string> stored;
            if (!found.empty()) stored = ObjectMembers::toText(found.rows.front(), "timestamp");
            // Texts are stored percent-encoded in this table, by the server merge as well, so both
            // writers must keep to it.
            std::string question = PercentEncoding::escape(q.question);
            std::string other = PercentEncoding::escape(q.otherAnswers);
            switch (ContentMerge::packagedRule(stored, q.timestamp)) {
                case ContentMerge::Action::Insert:
                    return db.exec(
                        "INSERT INTO remainingSurveyQuestions (id, question, otherAnswers, enabled, timestamp) "
                        "VALUES (?, ?, ?, ?, ?)",
                        {std::int64_t{q.id}, question, other, std::int64_t{q.enabled}, q.timestamp});
                case ContentMerge::Action::Update:
                    return db.exec(
                        "UPDATE remainingSurveyQuestions SET question = ?, otherAnswers = ?, enabled = ?, "
                        "timestamp = ? WHERE id = ?",
                        {question, other, std::int64_t{q.enabled}, q.timestamp, std::int64_t{q.id}});
                case ContentMerge::Action::Skip: return true;
            }
            return true;
        });
    }
    // An answered survey question never returns.
    tx.record([&] {
        // The loop looks only at the remaining table. If question 7 was answered, its row there is
        // gone and the loop may insert it again; this removes it before the commit, so readers
        // never see it.
        return db.exec("DELETE FROM remainingSurveyQuestions WHERE id IN (SELECT id FROM playedSurveyQuestions)");
    });
    tx.commit();
    db.dispose();
}

void ThemeManager::init() {
    std::error_code ec;
    // Taken before ensureWritableCopy, because afterwards a fresh copy looks the same as an old
    // one. A fresh copy already holds the packaged rows and needs no merge.
    bool existed = fs::exists(G::mainDbPath(), ec) && hasContentTables(G::mainDbPath());
    ensureWritableCopy();
    addMissingIndexes(G::mainDbPath());
    if (existed) mergePackagedContent();
    seedSurveyTables();
    ThemeServerManager::checkServerForNewThemes();
    QuestionServerManager::checkServerForQuestions(false);
}

// With getDisabled true the list holds enabled and disabled themes together, not the disabled ones
// alone.
std::vector<ThemeDO> ThemeManager::getAllThemes(bool getDisabled) {
    return selectThemes(getDisabled ? "ORDER BY pos, id" : "WHERE enabled = 1 ORDER BY pos, id", {});
}

std::vector<std::int32_t> ThemeManager::getAllThemeIDs(bool getDisabled) {
    std::vector<std::int32_t> ids;
    for (const auto& t : getAllThemes(getDisabled)) ids.push_back(t.id);
    return ids;
}

// A disabled theme is reported like an unknown id, with an empty result.
std::optional<ThemeDO> ThemeManager::getThemeByID(std::int32_t id) {
    auto found = selectThemes("WHERE id = ? AND enabled = 1 LIMIT 1", {std::int64_t{id}});
    if (found.empty()) return std::nullopt;
    return found.front();
}

// Five stars for each enabled question: 12 enabled questions give 60, a theme without any gives 0.
std::int32_t ThemeManager::getThemeMaxStars(std::int32_t themeID) {
    Database db(G::mainDbPath());
    if (!db.openSync()) return 0;
    auto r = db.querySync("SELECT COUNT(*) AS n FROM questions WHERE themeID = ? AND enabled = 1",
                          {std::int64_t{themeID}});
    db.dispose();
    return r.empty() ? 0 : 5 * ObjectMembers::toInt(r.rows.front(), "n");
}

// The rows come without their scores; GameManager fills these in on the same list. A score of -1
// is left out of the sum, so 3, -1 and 5 give 8, not 7.
std::int32_t ThemeManager::getThemeScore(std::int32_t themeID) {
    auto questions = QuestionManager::getThemeQuestionRows(themeID);
    GameManager::getPlayedQuestionScores(questions);
    // Done wide and saturated: a stored score from elsewhere cannot wrap
    // the sum around.
    std::int64_t sum = 0;
    for (const auto& q : questions)
        if (q.score != -1) sum += q.score;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

std::int32_t ThemeManager::getTotalScore() {
    // One sum in the database, as getThemeScore adds up each category: the
    // first row played of every enabled question of a stored category, each
    // score taken as a 32-bit number, -1 (not scored) left out. Read row by
    // row it would read every question of every category.
    Database db(G::userDbPath());
    if (!db.openSync()) return 0;
    double total = 0;
    // The plays and the questions lie in two database files; attaching the second lets one
    // statement join them.
    if (db.exec("ATTACH DATABASE ? AS content", {G::mainDbPath().string()})) {
        auto r = db.querySync(
            "SELECT TOTAL(s) AS total FROM (SELECT MAX(-2147483648, MIN(2147483647, CAST(p.score AS INTEGER))) AS s "
            "FROM playedQuestions p JOIN content.questions q ON q.id = p.questionID AND q.enabled = 1 "
            "JOIN content.themes t ON t.id = q.themeID "
            "WHERE p.id IN (SELECT MIN(id) FROM playedQuestions GROUP BY questionID)) WHERE s != -1");
        // TOTAL yields a floating-point number even when no row matches (0.0), where SUM would
        // yield NULL or an integer, so reading a double fits.
        if (!r.empty())
            if (const auto* d = std::get_if<double>(r.rows.front().get("total"))) total = *d;
        db.exec("DETACH DATABASE content");
    } else {
        ZT_TRACE("ThemeManager.getTotalScore", "the content database cannot be read; the total counts nothing");
    }
    db.dispose();
    return static_cast<std::int32_t>(std::clamp<double>(total, INT32_MIN, INT32_MAX));
}

}  // namespace zt::game
