// The content start-up: the writable copy of the packaged content database,
// the packaged merge and the survey tables of the player database.
#include "game/data/DataFixture.h"
#include "managers/QuestionManager.h"
#include "managers/ThemeManager.h"
#include "utils/ObjectMembers.h"
#include "utils/PercentEncoding.h"

#include <fstream>

namespace zt::game::test {
namespace {

// Builds a small package with two categories, two questions and two survey questions, and leaves
// the writable database to the start-up. A test calls startUp() once for a first launch and again
// for a later one, changing the package, the writable copy or the player database in between.
class ContentStartupTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        packaged = G::packagedDbPath();
        createContentTables(packaged);
        addTheme(packaged, 1, 1, "Food%20%26%20Drink", 1, "2024-01-10 09:00:00");
        addTheme(packaged, 2, 2, "Holidays", 1, "2024-01-10 09:00:00");
        addQuestion(packaged, 10, 1, 1, "Name%20a%20fruit", 1, "2024-01-10 09:00:00");
        addQuestion(packaged, 11, 1, 2, "Name%20a%20drink", 1, "2024-01-10 09:00:00");
        // The survey questions are in the packaged file too, but the start-up takes them to the
        // player database, where the tests look for them.
        sql(packaged, {"INSERT INTO surveyQuestions VALUES (100, 'Best%20pet%3F', 'Dog|0,Cat|0', 1, "
                       "'2024-01-10 09:00:00')",
                       "INSERT INTO surveyQuestions VALUES (101, 'Best%20season%3F', 'Summer,Winter', 1, "
                       "'2024-01-10 09:00:00')"});
    }
    // ThemeManager::init alone sets off the copy, the merge and the survey tables.
    void startUp() { ThemeManager::init(); }
    std::string column(const std::filesystem::path& file, const std::string& sqlText) {
        auto r = query(file, sqlText);
        if (!r.ok || r.empty()) return "<none>";
        return ObjectMembers::toText(r.rows.front(), r.rows.front().columns().front().first);
    }
    std::filesystem::path packaged;
};

TEST_F(ContentStartupTest, FirstStartCopiesThePackagedFileAndSeedsTheSurveyTables) {
    startUp();
    ASSERT_TRUE(std::filesystem::exists(G::mainDbPath()));
    EXPECT_EQ(ThemeManager::getAllThemes().size(), 2u);
    // The manager decodes the title, whereas the survey text below is read with plain SQL and
    // shows its stored form.
    EXPECT_EQ(ThemeManager::getAllThemes().front().title, "Food & Drink");
    EXPECT_EQ(QuestionManager::getAllQuestionIDs().size(), 2u);
    auto remaining = query(G::userDbPath(), "SELECT id, question FROM remainingSurveyQuestions ORDER BY id").rows;
    ASSERT_EQ(remaining.size(), 2u);
    EXPECT_EQ(ObjectMembers::toText(remaining[0], "question"), "Best%20pet%3F") << "stored percent-encoded";
    EXPECT_TRUE(query(G::userDbPath(), "SELECT * FROM playedSurveyQuestions").ok);
    // No temporary file is left beside the copy.
    int files = 0;
    // is_regular_file() adds 1 or 0. The total of 2 rules out leftovers of the copy as well as
    // journal files.
    for (auto& e : std::filesystem::directory_iterator(G::mainDbPath().parent_path())) files += e.is_regular_file();
    EXPECT_EQ(files, 2) << "main.db and user.db only";
}

TEST_F(ContentStartupTest, TemporaryFilesOfAnInterruptedCopyAreRemovedAtStartUp) {
    const auto folder = G::mainDbPath().parent_path();
    // The folder is created here because the leftovers must lie there before the first start-up
    // has run.
    std::filesystem::create_directories(folder);
    for (const char* name : {"main.db.part1234", "main.db.part", "notes.txt"}) std::ofstream(folder / name) << "x";
    startUp();
    EXPECT_FALSE(std::filesystem::exists(folder / "main.db.part1234"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt")) << "only the copy's own leftovers go";
    // The leftovers don't get in the way of the new copy, which arrives complete.
    EXPECT_EQ(ThemeManager::getAllThemes().size(), 2u);
}

TEST_F(ContentStartupTest, MergeKeepsEqualAndNewerStoredRowsAndTakesLaterPackagedOnes) {
    startUp();
    // The server changed things after the package was built.
    sql(G::mainDbPath(), {"UPDATE themes SET title = 'Server%20title' WHERE id = 1",
                          "UPDATE questions SET question = 'Server%20fruit', timestamp = '2024-03-01 00:00:00' "
                          "WHERE id = 10",
                          "INSERT INTO questions VALUES (50, 1, 9, 'Only%20here', '', '', 0, 0, 1, "
                          "'2024-03-01 00:00:00')"});
    // A new package: question 11 is newer and locked and withdrawn; 12 is new.
    sql(packaged, {"UPDATE questions SET question = 'New%20drink', locked = 1, enabled = 0, "
                   "timestamp = '2024-02-01 00:00:00' WHERE id = 11",
                   "UPDATE questions SET question = 'Old%20fruit', timestamp = '2024-02-01 00:00:00' WHERE id = 10"});
    addQuestion(packaged, 12, 2, 1, "Name%20a%20beach", 1, "2024-02-01 00:00:00");
    // The second start merges into the existing file by timestamp. Category 1 has equal ones and
    // keeps the server's title; question 10 is stored with March against the package's February
    // and stays; question 11 goes from January to February and is replaced; question 12 has no row
    // and is inserted.
    startUp();
    EXPECT_EQ(ThemeManager::getThemeByID(1)->title, "Server title") << "equal timestamps keep the stored row";
    EXPECT_EQ(column(G::mainDbPath(), "SELECT question FROM questions WHERE id = 10"), "Server%20fruit")
        << "a stored row newer than the package stays";
    EXPECT_EQ(column(G::mainDbPath(), "SELECT question FROM questions WHERE id = 11"), "New%20drink");
    // An update takes the whole packaged row, flags included, not just the text.
    EXPECT_EQ(column(G::mainDbPath(), "SELECT locked FROM questions WHERE id = 11"), "1");
    EXPECT_EQ(column(G::mainDbPath(), "SELECT enabled FROM questions WHERE id = 11"), "0");
    EXPECT_EQ(column(G::mainDbPath(), "SELECT question FROM questions WHERE id = 12"), "Name%20a%20beach");
    // The merge goes through the packaged records and deletes nothing, so a question the package
    // doesn't know survives.
    EXPECT_EQ(column(G::mainDbPath(), "SELECT question FROM questions WHERE id = 50"), "Only%20here");
}

// All timestamps are equal on the second start, so each packaged record is skipped. The rows are
// compared column by column to catch a rewrite that would leave their number the same.
TEST_F(ContentStartupTest, ASecondStartWithUnchangedFilesChangesNothing) {
    startUp();
    auto before = query(G::mainDbPath(), "SELECT * FROM questions ORDER BY id").rows;
    auto surveyBefore = query(G::userDbPath(), "SELECT * FROM remainingSurveyQuestions ORDER BY id").rows;
    startUp();
    auto after = query(G::mainDbPath(), "SELECT * FROM questions ORDER BY id").rows;
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].columns(), before[i].columns());
    EXPECT_EQ(query(G::userDbPath(), "SELECT * FROM remainingSurveyQuestions ORDER BY id").rows.size(),
              surveyBefore.size());
}

TEST_F(ContentStartupTest, AnsweredSurveyQuestionsNeverReturn) {
    startUp();
    // An answered question is recorded among the played ones and taken out of the remaining ones.
    // To the merge it then looks like a question without a row, which would be inserted, so the
    // played table has to be consulted as well.
    sql(G::userDbPath(), {"INSERT INTO playedSurveyQuestions VALUES (100, 2, 0)",
                          "DELETE FROM remainingSurveyQuestions WHERE id = 100"});
    startUp();
    EXPECT_EQ(column(G::userDbPath(), "SELECT COUNT(*) FROM remainingSurveyQuestions WHERE id = 100"), "0");
    // Question 101 was not answered and is still waiting.
    EXPECT_EQ(column(G::userDbPath(), "SELECT COUNT(*) FROM remainingSurveyQuestions"), "1");
}

// Survey texts follow the same rule of the later moment: question 101 moves from January to May,
// so its stored text is replaced although it lies in the player database.
TEST_F(ContentStartupTest, LaterPackagedSurveyQuestionsReplaceTheStoredTexts) {
    startUp();
    sql(packaged, {"UPDATE surveyQuestions SET question = 'Best%20bird%3F', timestamp = '2024-05-01 00:00:00' "
                   "WHERE id = 101"});
    startUp();
    EXPECT_EQ(column(G::userDbPath(), "SELECT question FROM remainingSurveyQuestions WHERE id = 101"),
              "Best%20bird%3F");
}

// That the file exists isn't enough to keep it. The cases go from a file that is no database to
// one whose tables have the right names but lack columns, and each must end in a new copy of the
// package.
TEST_F(ContentStartupTest, AWritableFileWithoutTheTablesAndColumnsTheGameReadsIsCopiedAgain) {
    struct Case {
        const char* what;
        // Damages the writable file after a good start, so that the next start-up has to notice
        // it.
        std::function<void()> spoil;
    } cases[] = {
        {"empty file", [] { std::ofstream(G::mainDbPath(), std::ios::trunc).close(); }},
        {"partial bytes", [] { std::ofstream(G::mainDbPath(), std::ios::trunc) << "SQLite format 3"; }},
        {"database without tables", [] { sql(G::mainDbPath(), {"DROP TABLE questions"}); }},
        {"questions without the columns the game reads",
         [] {
             sql(G::mainDbPath(), {"DROP TABLE questions", "CREATE TABLE questions (id INTEGER PRIMARY KEY, question TEXT)",
                                   "INSERT INTO questions VALUES (10, 'Name%20a%20fruit')"});
         }},
        {"categories without their columns",
         [] { sql(G::mainDbPath(), {"DROP TABLE themes", "CREATE TABLE themes (id INTEGER PRIMARY KEY)"}); }},
    };
    for (auto& c : cases) {
        // Removing the file gives each case an intact copy to spoil, whatever the case before left
        // behind.
        std::filesystem::remove(G::mainDbPath());
        startUp();
        c.spoil();
        startUp();
        EXPECT_EQ(QuestionManager::getAllQuestionIDs().size(), 2u) << c.what;
        EXPECT_EQ(ThemeManager::getAllThemes().size(), 2u) << c.what;
        // In the case with the short questions table, question 10 is present with its text, so an
        // id alone would prove little. The answers can come only from the package.
        EXPECT_EQ(QuestionManager::getQuestionByID(10)->topFive, "A|40,B|30,C|20,D|6,E|4") << c.what;
    }
}

// A missing package is reported in the trace, but the start-up doesn't stop there: the content
// lists are empty and the survey tables are still made in the player database.
TEST_F(ContentStartupTest, WithoutThePackagedFileTheStartGoesOnWithoutContent) {
    std::filesystem::remove(packaged);
    startUp();
    EXPECT_TRUE(traced("FATAL ERROR - The Embedded Database Does not exist!!"));
    // Opening a missing file for writing could create an empty database, which a later start would
    // take for the package.
    EXPECT_FALSE(std::filesystem::exists(packaged)) << "the packaged file is opened read-only, never created";
    EXPECT_TRUE(ThemeManager::getAllThemes().empty());
    EXPECT_TRUE(query(G::userDbPath(), "SELECT * FROM remainingSurveyQuestions").ok);
}

}  // namespace
}  // namespace zt::game::test
