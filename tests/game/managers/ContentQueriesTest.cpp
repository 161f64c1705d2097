// Content queries, the player's question records and the category scores.
#include "game/data/DataFixture.h"
#include "managers/GameManager.h"
#include "managers/QuestionManager.h"
#include "managers/ThemeManager.h"

#include <set>

namespace zt::game::test {
namespace {

// Sets up two categories whose positions run against their ids. Category 1 is offered and holds
// 10, 11 and 12, with 11 withdrawn and 12 locked by the content; category 2 is withdrawn, yet its
// question 20 is enabled. That mix lets the tests tell a question's own flag from its category's.
class ContentQueriesTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        auto db = G::mainDbPath();
        createContentTables(db);
        addTheme(db, 1, 2, "Food", 1, "2024-01-01 00:00:00");
        addTheme(db, 2, 1, "Old", 0, "2024-01-01 00:00:00");
        addQuestion(db, 10, 1, 1, "Fruit", 1, "2024-01-01 00:00:00");
        addQuestion(db, 11, 1, 2, "Withdrawn", 0, "2024-01-03 00:00:00");
        addQuestion(db, 12, 1, 3, "Drink", 1, "2024-01-02 00:00:00", 1);
        addQuestion(db, 20, 2, 1, "Dessert", 1, "2024-01-01 00:00:00");
        GameManager::init();
    }
    void TearDown() override {
        // The index source is static and outlives the test. One test installs a lambda that refers
        // to its local counter, which would dangle if it stayed.
        QuestionManager::setRandomIndex(nullptr);
        DataFixture::TearDown();
    }
};

TEST_F(ContentQueriesTest, ListsOnlyWhatTheContentOffers) {
    auto questions = QuestionManager::getAllThemeQuestions(1);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].id, 10);
    EXPECT_EQ(questions[1].id, 12);
    // The content query leaves the score at -1, meaning not played; real scores are filled in
    // separately by getPlayedQuestionScores.
    EXPECT_EQ(questions[0].score, -1);
    EXPECT_TRUE(QuestionManager::getAllThemeQuestions(99).empty());
    EXPECT_FALSE(QuestionManager::getQuestionByID(11)) << "a withdrawn question is not found";
    EXPECT_EQ(QuestionManager::getQuestionByID(12)->question, "Drink");
    EXPECT_EQ(QuestionManager::getAllQuestionIDs().size(), 4u) << "withdrawn ones included";
    EXPECT_EQ(ThemeManager::getAllThemeIDs(), std::vector<std::int32_t>{1});
    EXPECT_EQ(ThemeManager::getAllThemeIDs(true), (std::vector<std::int32_t>{2, 1})) << "ascending pos";
    EXPECT_FALSE(ThemeManager::getThemeByID(2));
    // Five stars for each of the two enabled questions; the withdrawn 11 adds none.
    EXPECT_EQ(ThemeManager::getThemeMaxStars(1), 10);
    EXPECT_EQ(ThemeManager::getThemeMaxStars(99), 0);
    EXPECT_EQ(QuestionManager::getNewestQuestion()->id, 11) << "withdrawn ones count for the newest";
}

// Question 10 is at position 1 and 11 at 2, but 11 is withdrawn, so the next is 12 at position 3.
// Its lock comes from the content until the player has a record for it, and then from that record.
TEST_F(ContentQueriesTest, NextQuestionSkipsWithdrawnOnesAndTakesThePlayersLock) {
    auto next = QuestionManager::getNextQuestion(*QuestionManager::getQuestionByID(10));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, 12);
    EXPECT_EQ(next->locked, 1);
    QuestionDO open = *next;
    open.locked = 0;
    // Writes to the player's own records; the content row keeps its lock of 1, so the 0 read below
    // can only come from the player.
    GameManager::updateUnlockedQuestion(open);
    EXPECT_EQ(QuestionManager::getNextQuestion(*QuestionManager::getQuestionByID(10))->locked, 0);
    EXPECT_FALSE(QuestionManager::getNextQuestion(*next)) << "the category's last question";
    // The flag stored is whatever the record holds, 1 included, one row per id.
    open.locked = 1;
    GameManager::updateUnlockedQuestion(open);
    auto rows = GameManager::getAllUnlockedQuestions();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].locked, 1);
}

// A draw picks among different texts, not ids. Fruit is enabled three times, beside Drink and
// Dessert, so asking for five gives three. Dessert shows that questions of a withdrawn category
// take part.
TEST_F(ContentQueriesTest, RandomDrawNeverRepeatsATextAndStopsAtTheNumberOfTexts) {
    auto db = G::mainDbPath();
    addQuestion(db, 30, 2, 2, "Fruit", 1, "2024-01-01 00:00:00");  // same text as 10, another id
    addQuestion(db, 31, 2, 3, "Fruit", 1, "2024-01-01 00:00:00");
    std::size_t turn = 0;
    // A fixed sequence in place of chance, always below n. With n at 5 it runs 0, 2, 4, 1, 3, and
    // since the counter carries on between rounds, they do not all start at the same place.
    QuestionManager::setRandomIndex([&](std::size_t n) { return (turn++ * 7) % n; });
    for (int round = 0; round < 20; ++round) {
        auto drawn = QuestionManager::getRandomQuestions(5);
        ASSERT_EQ(drawn.size(), 3u) << "three different texts among the enabled questions";
        std::set<std::string> texts;
        for (auto& q : drawn) {
            texts.insert(q.question);
            EXPECT_EQ(q.enabled, 1);
        }
        EXPECT_EQ(texts.size(), 3u);
    }
    EXPECT_EQ(QuestionManager::getRandomQuestions(2).size(), 2u);
    EXPECT_TRUE(QuestionManager::getRandomQuestions(0).empty());
    // With nothing enabled the draw has to end with an empty result rather than go on looking for
    // a text.
    sql(db, {"UPDATE questions SET enabled = 0"});
    EXPECT_TRUE(QuestionManager::getRandomQuestions(3).empty());
    EXPECT_FALSE(QuestionManager::getRandomQuestion());
}

// The latest play counts, not the best one: 90 followed by 40 leaves 40 and its stars. Each
// question keeps a single row.
TEST_F(ContentQueriesTest, TheLastPlayReplacesTheStoredOne) {
    GameManager::updatePlayedQuestion(10, 90, "1,2,3");
    GameManager::updatePlayedQuestion(10, 40, "2");
    GameManager::updatePlayedQuestion(12, 0, "");
    auto questions = QuestionManager::getAllThemeQuestions(1);
    // Fills score and stars into the given records. A stored 0 must come back as 0 and not as -1,
    // since it means played without success.
    GameManager::getPlayedQuestionScores(questions);
    EXPECT_EQ(questions[0].score, 40);
    EXPECT_EQ(questions[0].stars, "2");
    EXPECT_EQ(questions[1].score, 0) << "played with nothing found";
    EXPECT_EQ(questions[1].stars, "");
    EXPECT_EQ(query(G::userDbPath(), "SELECT * FROM playedQuestions").rows.size(), 2u);
    std::vector<QuestionDO> none;
    // A list without questions is a valid request and stays empty.
    GameManager::getPlayedQuestionScores(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(ContentQueriesTest, StarsAndScoresCountEnabledQuestionsOnly) {
    GameManager::updatePlayedQuestion(10, 66, "1,3,5");
    GameManager::updatePlayedQuestion(11, 500, "1,2,3,4,5");  // withdrawn: counts nowhere
    GameManager::updatePlayedQuestion(20, 30, "2");             // in the withdrawn category
    // Stars are the number of entries in the list, so "1,3,5" gives 3 and not 9.
    EXPECT_EQ(GameManager::getThemeStarsGained(1), 3);
    EXPECT_EQ(ThemeManager::getThemeScore(1), 66);
    EXPECT_EQ(ThemeManager::getThemeScore(99), 0);
    // 66 from question 10 and 30 from question 20. The 500 of question 11 is left out because the
    // question itself is withdrawn, whatever its category.
    EXPECT_EQ(ThemeManager::getTotalScore(), 96) << "a withdrawn category's played questions still count";
}

TEST_F(ContentQueriesTest, TheTotalAddsUpTheCategoryScoresOfEveryStoredCategory) {
    // No category 77 is stored, so this enabled question belongs to nothing that the total walks
    // through.
    addQuestion(G::mainDbPath(), 31, 77, 1, "No category", 1, "2024-01-01 00:00:00");
    GameManager::updatePlayedQuestion(10, 66, "1,3,5");
    // Rows as an older game or another copy may have left them: two rows for
    // one question (the first counts), a -1 (never scored), a question whose
    // category is gone.
    sql(G::userDbPath(), {"INSERT INTO playedQuestions (questionID, score, stars) VALUES (12, 7, '')",
                          "INSERT INTO playedQuestions (questionID, score, stars) VALUES (12, 50, '')",
                          "INSERT INTO playedQuestions (questionID, score, stars) VALUES (20, -1, '')",
                          "INSERT INTO playedQuestions (questionID, score, stars) VALUES (31, 1000, '')"});
    // 66 for question 10 and 7 from the first row of question 12. Adding both of its rows would
    // give 123, and taking the last one 116.
    EXPECT_EQ(ThemeManager::getThemeScore(1), 73);
    EXPECT_EQ(ThemeManager::getTotalScore(), ThemeManager::getThemeScore(1) + ThemeManager::getThemeScore(2));
    // The fixed number guards against both sides of the line above being wrong alike. The -1
    // counts as nothing, where adding it would give 72, and the 1000 of the question without a
    // category stays out.
    EXPECT_EQ(ThemeManager::getTotalScore(), 73);
}

TEST_F(ContentQueriesTest, InitKeepsEveryStoredRecord) {
    GameManager::updatePlayedQuestion(10, 66, "1,3,5");
    GameManager::updateUnlockedQuestion(QuestionDO(12, 1, 3, "", "", "", 0, 0));
    sql(G::userDbPath(), {"INSERT INTO unlockedThemes VALUES (1, 0)"});
    // A second start on the same file: the tables are there already, and their rows must survive.
    GameManager::init();
    EXPECT_EQ(GameManager::getAllUnlockedQuestions().size(), 1u);
    EXPECT_EQ(GameManager::getAllUnlockedThemes().size(), 1u);
    EXPECT_EQ(GameManager::getThemeStarsGained(1), 3);
}

}  // namespace
}  // namespace zt::game::test
