// Every query the game runs on the content finds its rows through an index
// (or a primary key), checked with EXPLAIN QUERY PLAN on the packaged content
// database: the statements are the ones the managers really run, recorded
// while they run. An older writable copy gets the indexes it lacks.
#include <sqlite3.h>

#include <map>
#include <regex>
#include <set>

#include "game/data/DataFixture.h"
#include "managers/QuestionManager.h"
#include "managers/QuestionServerManager.h"
#include "managers/SurveyQuestionManager.h"
#include "managers/ThemeManager.h"
#include "support/TestSupport.h"
#include "utils/ObjectMembers.h"

namespace zt::game::test {
namespace {

// The text of every statement run, with the file of its connection.
std::map<std::string, std::string>& recorded() {
    // Keyed by the statement's text, so a query run many times is explained once. If the same text
    // runs on two files, the later file stays.
    static std::map<std::string, std::string> statements;
    return statements;
}
// The trace hook stays registered for the rest of the process and sees connections of other tests
// too; this flag limits the recording to the stretch a test asks for.
bool g_recording = false;

// For SQLITE_TRACE_STMT the third argument is the prepared statement. sqlite3_sql gives its text
// with the placeholders left in, so runs with different bound values share one entry, and the text
// can be prepared again for the plan.
int onTrace(unsigned, void*, void* p, void*) {
    auto* st = static_cast<sqlite3_stmt*>(p);
    if (g_recording && sqlite3_sql(st))
        recorded()[sqlite3_sql(st)] = sqlite3_db_filename(sqlite3_db_handle(st), "main");
    return 0;
}

// SQLite calls this for each connection as it opens, which is how the managers' own connections
// get traced without their help. Any result but SQLITE_OK would make the opening fail.
int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onTrace, nullptr);
    return SQLITE_OK;
}

// Returns the detail column of each plan row, such as "SEARCH questions USING INDEX ...". The
// placeholders can stay unbound, as the statement is explained and not run. The file has to be the
// one the statement ran on, since the plan depends on the indexes there.
std::vector<std::string> plan(const std::string& file, const std::string& statement) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + statement).c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    else
        out.push_back(std::string("cannot explain: ") + sqlite3_errmsg(db));
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// A statement (or a sub-select) that reads every (usable) row of a table
// may walk that table.
bool readsEveryRow(const std::string& statement, const std::string& step) {
    // Fits a plain read of a whole table, optionally limited to enabled rows and sorted. The ORDER
    // BY part would also swallow a LIMIT, hence the separate search for it: a query that wants
    // just the first few rows should find them through an index.
    static const std::regex whole(R"(^SELECT [^;]* FROM \w+( WHERE enabled = 1)?( ORDER BY [^;]*)?$)");
    if (std::regex_match(statement, whole) && statement.find("LIMIT") == std::string::npos) return true;
    std::smatch scanned;
    // The second exemption is for a bare scan of a table that a sub-select reads without a
    // condition, such as (SELECT id FROM questions). A sorting step doesn't fit the pattern and
    // gets no exemption here.
    static const std::regex scan(R"(^SCAN (\w+)$)");
    if (!std::regex_match(step, scanned, scan)) return false;
    return std::regex_search(statement, std::regex(R"(\(SELECT [\w, ]+ FROM )" + scanned[1].str() + R"(\))"));
}

// Works on a copy of the real packaged database, so the plans reflect the indexes that database
// has.
class ContentQueryPlanTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        std::filesystem::copy_file(zt::test::assetsDir() / "db" / "main.db", G::packagedDbPath());
        // The static makes the registration happen once per process, however many tests use the
        // fixture. It has to be in place before the managers open their connections, as
        // connections already open aren't traced.
        static bool registered = [] { return sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection)) == SQLITE_OK; }();
        ASSERT_TRUE(registered);
        recorded().clear();
    }
    void TearDown() override {
        // A failed ASSERT leaves the test before it can switch the recording off, so it is done
        // here as well.
        g_recording = false;
        DataFixture::TearDown();
    }
};

TEST_F(ContentQueryPlanTest, EveryContentQueryTheGameRunsUsesAnIndex) {
    // Switched on before ThemeManager::init so that the start-up merge's statements are checked
    // too.
    g_recording = true;
    ThemeManager::init();
    auto themes = ThemeManager::getAllThemes();
    ASSERT_FALSE(themes.empty());
    ThemeManager::getAllThemes(true);
    ThemeManager::getThemeByID(themes.front().id);
    ThemeManager::getThemeMaxStars(themes.front().id);
    auto questions = QuestionManager::getAllThemeQuestions(themes.front().id);
    ASSERT_FALSE(questions.empty());
    QuestionManager::getNextQuestion(questions.front());
    QuestionManager::getQuestionByID(questions.front().id);
    QuestionManager::getRandomQuestions(3);
    QuestionManager::getNewestQuestion();
    SurveyQuestionManager::getRandomQuestions(3);
    // A server reply that changes a stored question and brings a new one.
    QuestionServerManager::mergeRecords(
        {nlohmann::json{{"id", questions.front().id}, {"themeID", themes.front().id}, {"question", "Changed"},
                        {"timestamp", "2099-01-01 00:00:00"}},
         nlohmann::json{{"id", 999999}, {"themeID", themes.front().id}, {"question", "New"},
                        {"timestamp", "2099-01-01 00:00:00"}}});
    // Must be off before the loop: plan() opens traced connections of its own, and its EXPLAIN
    // statements would be added to the map while the loop walks it.
    g_recording = false;

    static const std::regex contentTable(R"(\b(themes|questions|surveyQuestions|remainingSurveyQuestions)\b)");
    int checked = 0;
    for (const auto& [statement, file] : recorded()) {
        if (!std::regex_search(statement, contentTable)) continue;
        // rfind with position 0 tests the beginning of the text. Inserts, table definitions and
        // transaction statements are passed over, as they don't look up rows by themselves.
        if (statement.rfind("SELECT", 0) != 0 && statement.rfind("UPDATE", 0) != 0 &&
            statement.rfind("DELETE", 0) != 0)
            continue;
        ++checked;
        for (const auto& step : plan(file, statement)) {
            // Two signs of a missing index: a SCAN that names no index, and a temporary B-tree,
            // which SQLite builds when it must sort or group by itself. "SCAN questions USING
            // INDEX ..." walks an index and passes.
            const bool walksTable = (step.rfind("SCAN ", 0) == 0 && step.find(" USING ") == std::string::npos) ||
                                    step.find("TEMP B-TREE") != std::string::npos;
            EXPECT_FALSE(walksTable && !readsEveryRow(statement, step)) << statement << "\n  plan: " << step;
        }
    }
    // Without a lower bound the test would also pass if the tracing recorded nothing at all.
    EXPECT_GE(checked, 8) << "the content queries were recorded";
}

TEST_F(ContentQueryPlanTest, AnOlderWritableCopyGetsTheIndexesAndKeepsItsRows) {
    // A copy made before the indexes existed, with a question of its own.
    std::filesystem::remove(G::packagedDbPath());
    createContentTables(G::packagedDbPath());
    addTheme(G::packagedDbPath(), 1, 1, "Food", 1, "2024-01-10 09:00:00");
    createContentTables(G::mainDbPath());
    addTheme(G::mainDbPath(), 1, 1, "Food", 1, "2024-01-10 09:00:00");
    addQuestion(G::mainDbPath(), 10, 1, 1, "Name%20a%20fruit", 1, "2024-05-10 09:00:00");

    // The start-up finds a usable writable file, so it adds the indexes to that file instead of
    // copying the packaged one over it.
    ThemeManager::init();

    auto indexes = query(G::mainDbPath(), "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
    std::set<std::string> names;
    for (const auto& row : indexes.rows) names.insert(ObjectMembers::toText(row, "name"));
    // The whole set is compared, so an extra index fails the test just as a missing one does.
    EXPECT_EQ(names, (std::set<std::string>{"questionsByTheme", "questionsByTimestamp", "themesByPos"}));
    // The package made here has no questions, so question 10 would be gone if the writable file
    // had been replaced.
    ASSERT_TRUE(QuestionManager::getQuestionByID(10).has_value()) << "no row is lost";
    EXPECT_EQ(QuestionManager::getNewestQuestion()->id, 10);
}

}  // namespace
}  // namespace zt::game::test
