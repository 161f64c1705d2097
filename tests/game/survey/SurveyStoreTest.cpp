// The survey question store: the server merge, the bounded random pick and
// the recording of answers.
#include <nlohmann/json.hpp>

#include <set>

#include "game/data/DataFixture.h"
#include "managers/SurveyQuestionManager.h"
#include "utils/PercentEncoding.h"

namespace zt::game::test {
namespace {

// Runs SurveyQuestionManager against real tables in the user database and reads the rows back with
// plain SQL. Questions come in through mergeRecords or are written directly by the fixture,
// getRandomQuestions draws from those enabled, and submitAnswer takes a question out of the
// remaining table and records it in the played one. The tables declare no unique key, so keeping
// one row per id is the manager's work, not the database's. The last test reaches the merge
// through init, with the network request replaced by a function that holds the callbacks.
class SurveyStoreTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        sql(G::userDbPath(),
            {"CREATE TABLE playedSurveyQuestions (id INTEGER, answerID INTEGER, submitted INTEGER)",
             "CREATE TABLE remainingSurveyQuestions (id INTEGER, question TEXT, otherAnswers TEXT, enabled INTEGER, "
             "timestamp TEXT)"});
    }
    void TearDown() override {
        // The index function is static state; left in place, it would steer the draws of later
        // tests in the same process.
        SurveyQuestionManager::setRandomIndex(nullptr);
        DataFixture::TearDown();
    }
    // Builds one record as the server sends it, with plain texts; the percent-encoding is the
    // merge's job.
    static nlohmann::json server(int id, const std::string& q, const std::string& options, int enabled,
                                 const std::string& ts) {
        return {{"id", id}, {"question", q}, {"otherAnswers", options}, {"enabled", enabled}, {"timestamp", ts}};
    }
    // Puts a row in without going through the merge, so a test can choose its starting state. The
    // question is encoded here, and the options are fixed at A%2CB, which decodes to A,B.
    void store(int id, const std::string& q, int enabled, const std::string& ts = "2026-01-01 00:00:00") {
        sql(G::userDbPath(), {"INSERT INTO remainingSurveyQuestions VALUES (" + std::to_string(id) + ", '" +
                              PercentEncoding::escape(q) + "', 'A%2CB', " + std::to_string(enabled) + ", '" + ts + "')"});
    }
    // One stored row with its texts as they lie in the table, still encoded.
    struct Row {
        std::string question, options, timestamp;
        int enabled;
    };
    // Returns a list so that a doubled id shows up as two rows and a missing one as none. std::get
    // throws if a column holds another type, so a NULL text or a textual enabled value fails the
    // test.
    std::vector<Row> rowsOf(int id) {
        std::vector<Row> out;
        for (const auto& r : query(G::userDbPath(), "SELECT * FROM remainingSurveyQuestions WHERE id = ?",
                                   {std::int64_t{id}})
                                 .rows)
            out.push_back({std::get<std::string>(*r.get("question")), std::get<std::string>(*r.get("otherAnswers")),
                           std::get<std::string>(*r.get("timestamp")),
                           static_cast<int>(std::get<std::int64_t>(*r.get("enabled")))});
        return out;
    }
};

TEST_F(SurveyStoreTest, TheMergeInsertsWithdrawnNewcomersAndMakesThemDrawableOnALaterChange) {
    SurveyQuestionManager::mergeRecords({server(7, "Tea or coffee?", "Tea,Coffee", 0, "2026-01-01 00:00:00")});
    auto rows = rowsOf(7);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].enabled, 0);
    EXPECT_EQ(rows[0].question, "Tea%20or%20coffee%3F") << "stored percent-encoded";
    EXPECT_EQ(rows[0].options, "Tea%2CCoffee");
    // The row exists but is not enabled, so there is nothing to draw.
    EXPECT_TRUE(SurveyQuestionManager::getRandomQuestions(1).empty());

    // The same id with a different timestamp changes the row in place: enabled goes from 0 to 1
    // and the options gain Water.
    SurveyQuestionManager::mergeRecords({server(7, "Tea or coffee?", "Tea,Coffee,Water", 1, "2026-02-01 00:00:00")});
    rows = rowsOf(7);
    ASSERT_EQ(rows.size(), 1u) << "never a second row of one id";
    EXPECT_EQ(rows[0].enabled, 1);
    EXPECT_EQ(rows[0].options, "Tea%2CCoffee%2CWater");
    auto drawn = SurveyQuestionManager::getRandomQuestions(1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].otherAnswers, "Tea,Coffee,Water") << "read back decoded";
}

TEST_F(SurveyStoreTest, AnEqualTimestampKeepsTheStoredTextsAndAnyOtherReplacesThem) {
    store(1, "Stored text", 1, "2026-01-01 00:00:00");
    store(2, "Drawable", 1, "2026-01-01 00:00:00");
    store(3, "Older on the server", 1, "2026-05-01 00:00:00");
    // The timestamps are compared for being different, not for being newer. Question 1 has the
    // same one and is skipped; question 2 has a later one and question 3 an earlier one (April
    // against the stored May), and both are updated.
    auto c = SurveyQuestionManager::mergeRecords({
        server(1, "Server text", "X", 1, "2026-01-01 00:00:00"),
        server(2, "Drawable", "A,B", 0, "2026-03-01 00:00:00"),  // withdrawn by the server
        server(3, "Replaced", "A", 1, "2026-04-01 00:00:00"),     // an earlier text replaces too
    });
    EXPECT_EQ(c.skipped, 1);
    EXPECT_EQ(c.updated, 2);
    EXPECT_EQ(rowsOf(1)[0].question, "Stored%20text");
    EXPECT_EQ(rowsOf(2)[0].enabled, 0) << "withdrawn, but the row stays";
    EXPECT_EQ(rowsOf(3)[0].question, "Replaced");
    // The draw is random, so it is repeated to give a withdrawn question more chances to show up.
    for (int i = 0; i < 5; ++i)
        for (const auto& q : SurveyQuestionManager::getRandomQuestions(1)) EXPECT_NE(q.id, 2);
}

TEST_F(SurveyStoreTest, AnsweredQuestionsAreLeftAloneAndARepeatedNewIdIsStoredOnce) {
    store(5, "Answer me", 1);
    // Answering removes question 5 from the remaining table, so the merge below can recognise it
    // only by its played row.
    SurveyQuestionManager::submitAnswer(5, 1);
    auto c = SurveyQuestionManager::mergeRecords({
        server(5, "Answer me", "A,B", 1, "2026-09-09 00:00:00"),
        server(8, "New", "A", 1, "2026-01-01 00:00:00"),
        server(8, "New again", "B", 1, "2026-01-02 00:00:00"),
        nlohmann::json("not a question"),
    });
    EXPECT_TRUE(rowsOf(5).empty()) << "an answered question never returns";
    ASSERT_EQ(rowsOf(8).size(), 1u);
    EXPECT_EQ(rowsOf(8)[0].question, "New%20again") << "the second entry is a change of the first";
    // Of the four entries, just the first record of question 8 counts as inserted: 5 is already
    // answered, the second 8 is an update and the bare string is passed over.
    EXPECT_EQ(c.inserted, 1);
    // Nothing the server leaves out is deleted.
    store(9, "Kept", 1);
    SurveyQuestionManager::mergeRecords({});
    EXPECT_EQ(rowsOf(9).size(), 1u);
}

TEST_F(SurveyStoreTest, AQuestionWithoutAPositiveIdIsNeverStored) {
    // Takes a valid record and swaps its id, so a rejection can be due to nothing but the id.
    auto withId = [](nlohmann::json id) {
        auto q = server(1, "No id", "A,B", 1, "2026-01-01 00:00:00");
        q["id"] = std::move(id);
        return q;
    };
    auto noId = server(1, "No id", "A,B", 1, "2026-01-01 00:00:00");
    noId.erase("id");
    // Seven records go in; the first six lack a positive id and are counted in one trace line, and
    // a bad one does not stop question 4 after it from being stored.
    auto c = SurveyQuestionManager::mergeRecords(
        {noId, withId(0), withId(-3), withId("x"), withId(nullptr), withId(""), server(4, "Kept", "A,B", 1, "t")});
    EXPECT_EQ(c.inserted, 1);
    auto all = query(G::userDbPath(), "SELECT id FROM remainingSurveyQuestions").rows;
    ASSERT_EQ(all.size(), 1u) << "no question 0 to draw";
    EXPECT_EQ(std::get<std::int64_t>(*all[0].get("id")), 4);
    EXPECT_TRUE(traced("6 question(s) of the reply have no positive id; skipped"));
}

TEST_F(SurveyStoreTest, AQuestionKeepsItsFirstHundredOptionsAndTextsAreCut) {
    std::string options;
    // Builds 0,1,2 and so on up to 149, with a comma before each number but the first: 150
    // options.
    for (int i = 0; i < 150; ++i) options += (i ? "," : "") + std::to_string(i);
    std::string longText(600, 'x');
    // Question 5 breaks both limits, question 6 has one overlong option between two short ones,
    // and question 7 stays within both.
    SurveyQuestionManager::mergeRecords({server(5, longText, options, 1, "t"),
                                         server(6, "Fine", "A," + longText + ",C", 1, "t"),
                                         server(7, "Plain", "A,B", 1, "t")});
    auto all = query(G::userDbPath(), "SELECT id, question, otherAnswers FROM remainingSurveyQuestions ORDER BY id").rows;
    ASSERT_EQ(all.size(), 3u);
    // Rows are addressed by position: the query sorts by id, so 0, 1 and 2 are questions 5, 6 and
    // 7.
    auto decoded = [&](std::size_t row, const char* column) {
        return PercentEncoding::unescape(std::get<std::string>(*all[row].get(column)));
    };
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += (i ? "," : "") + std::to_string(i);
    EXPECT_EQ(decoded(0, "otherAnswers"), hundred);
    EXPECT_EQ(decoded(0, "question"), std::string(500, 'x'));
    // The limit of 500 applies to each option and not to the whole list, which is 504 characters
    // here; the option after the cut one survives.
    EXPECT_EQ(decoded(1, "otherAnswers"), "A," + std::string(500, 'x') + ",C");
    EXPECT_EQ(decoded(2, "otherAnswers"), "A,B");
    EXPECT_TRUE(traced("question 5 has 150 options; the first 100 are kept"));
    EXPECT_TRUE(traced("question 5: a text past 500 characters was cut there"));
    EXPECT_TRUE(traced("question 6: a text past 500 characters was cut there"));
    EXPECT_FALSE(traced("question 7"));
}

// A draw of five gives five questions or none, and what counts is the number of different texts,
// not of rows. Eight rows of one text give 0, while seven rows with the texts A to E give 5.
TEST_F(SurveyStoreTest, ThePickNeedsEnoughDifferentTexts) {
    struct Case {
        std::vector<std::string> texts;
        std::size_t expected;
    } cases[] = {
        {{"Same", "Same", "Same", "Same", "Same", "Same", "Same", "Same"}, 0},
        {{"A", "B", "C", "D"}, 0},
        {{"A", "B", "C", "D", "E"}, 5},
        {{"A", "A", "B", "B", "C", "D", "E"}, 5},
    };
    for (const auto& c : cases) {
        // The cases share one table, so the rows of the previous case have to go first.
        sql(G::userDbPath(), {"DELETE FROM remainingSurveyQuestions"});
        for (std::size_t i = 0; i < c.texts.size(); ++i) store(static_cast<int>(i + 1), c.texts[i], 1);
        // In the case with A to D, this row would be the fifth different text; the expected 0
        // shows that a withdrawn question does not count towards the five.
        store(99, "Withdrawn", 0);
        auto drawn = SurveyQuestionManager::getRandomQuestions(5);
        ASSERT_EQ(drawn.size(), c.expected) << c.texts.size();
        std::set<std::string> texts;
        for (const auto& q : drawn) {
            texts.insert(q.question);
            EXPECT_NE(q.id, 99);
        }
        EXPECT_EQ(texts.size(), drawn.size()) << "never two of one text";
    }
}

TEST_F(SurveyStoreTest, ThePickIsInTheOrderDrawn) {
    for (int id = 1; id <= 5; ++id) store(id, "Q" + std::to_string(id), 1);
    // Always the last row still in the pool: 5, 4, 3, 2, 1.
    SurveyQuestionManager::setRandomIndex([](std::size_t n) { return n - 1; });
    auto drawn = SurveyQuestionManager::getRandomQuestions(5);
    ASSERT_EQ(drawn.size(), 5u);
    // drawn[0] is question 5 and drawn[4] is question 1, so a result sorted by id would fail.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(drawn[k].id, 5 - k);
}

TEST_F(SurveyStoreTest, AnAnswerWithdrawsTheQuestionAndCounts) {
    // Six questions, so that five are left once number 3 is answered. With five, the draw would
    // come back empty and the loop below would check nothing.
    for (int id = 1; id <= 6; ++id) store(id, "Q" + std::to_string(id), 1);
    EXPECT_EQ(SurveyQuestionManager::numPlayedQuestions(), 0);
    SurveyQuestionManager::submitAnswer(3, 2);
    EXPECT_EQ(SurveyQuestionManager::numPlayedQuestions(), 1);
    for (int i = 0; i < 5; ++i)
        for (const auto& q : SurveyQuestionManager::getRandomQuestions(5)) EXPECT_NE(q.id, 3);
    auto played = query(G::userDbPath(), "SELECT id, answerID, submitted FROM playedSurveyQuestions");
    ASSERT_EQ(played.rows.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(*played.rows[0].get("answerID")), 2);
    // A new answer is stored as not yet submitted; answerSubmittedToDB then sets the flag to 1 on
    // the same row.
    EXPECT_EQ(std::get<std::int64_t>(*played.rows[0].get("submitted")), 0);
    SurveyQuestionManager::answerSubmittedToDB(3);
    played = query(G::userDbPath(), "SELECT submitted FROM playedSurveyQuestions");
    EXPECT_EQ(std::get<std::int64_t>(*played.rows[0].get("submitted")), 1);
}

TEST_F(SurveyStoreTest, TheFetchMergesAReplyAndGivesUpAfterSixSecondsOrOnBadReplies) {
    // Each init adds one callback, so the index is the number of the fetch: 0 is answered, 1 times
    // out, 2 gets a bad reply.
    std::vector<ManagerServices::Done> pending;
    int cancelled = 0;
    ManagerServices::request() = [&](const std::string& url, const ManagerServices::Form* form,
                                     ManagerServices::Done done, std::string&) -> ManagerServices::Cancel {
        EXPECT_NE(url.find("getAllSurveyQuestions.php"), std::string::npos);
        EXPECT_EQ(form, nullptr) << "a GET without variables";
        pending.push_back(std::move(done));
        // Cancelling is just counted and the callback stays in the list, which lets the test
        // deliver a reply after the time-out.
        return [&] { ++cancelled; };
    };
    G::setServer("http://127.0.0.1:1");
    SurveyQuestionManager::init();
    ASSERT_EQ(pending.size(), 1u);
    pending[0]({true, R"([{"id": "4", "question": "Q", "otherAnswers": "A,B", "enabled": "1", "timestamp": "t"}])", ""});
    EXPECT_EQ(rowsOf(4).size(), 1u) << "numbers as decimal text are read";

    // No reply in 6 seconds: the request is closed and a late reply ignored.
    SurveyQuestionManager::init();
    // This also goes past the first fetch's six seconds. The count of 1 shows that a fetch already
    // answered is not cancelled.
    calls.advance(6);
    EXPECT_EQ(cancelled, 1);
    // The reply is well formed and would be merged in time, so the missing row is due to its
    // lateness alone.
    pending[1]({true, R"([{"id": 6, "question": "Late", "otherAnswers": "", "enabled": 1, "timestamp": "t"}])", ""});
    EXPECT_TRUE(rowsOf(6).empty());

    // Not JSON: nothing merged.
    SurveyQuestionManager::init();
    pending[2]({true, "<html>oops</html>", ""});
    // The table still takes and returns rows after the bad reply.
    store(1, "Kept", 1);
    EXPECT_EQ(rowsOf(1).size(), 1u);
    EXPECT_TRUE(traced("not a JSON list"));
}

}  // namespace
}  // namespace zt::game::test
