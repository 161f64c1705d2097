/*
 * Checks that survey questions are served from the content database and that submitted answers end
 * up in the data folder's survey.db. Questions are inserted straight into the content database,
 * and answers are read straight from the answer store, so each check sees one side of the server
 * without relying on another route.
 */
#include <sqlite3.h>

#include "ServerTestSupport.h"
#include "platform/util/Json.h"

namespace zt {
namespace {

class SurveyRoutes : public test::ServerFixture {
protected:
    // The base SetUp comes first because it creates the surveyQuestions table. The server is
    // therefore already running when these rows go in.
    void SetUp() override {
        test::ServerFixture::SetUp();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path() / "content.db").string().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO surveyQuestions VALUES (4, 'Which%20pet%3F', 'Dog%2CCat', 1, "
                               "'2026-01-01 09:00:00');"
                               "INSERT INTO surveyQuestions VALUES (2, 'Tea%20or%20coffee%3F', 'Tea%2CCoffee', 0, "
                               "'2026-01-02 09:00:00');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    test::FetchResult submit(const UrlVariables& vars) {
        return test::fetch(HttpRequest(url("/appScripts/live/submitSurveyAnswer.php"), HttpMethod::POST, vars));
    }
    // Gives the answers in the order they were inserted. If the table does not exist, the prepare
    // fails, st stays null and the result is empty, which a caller sees as nothing stored.
    std::vector<std::pair<int, int>> stored() {
        std::vector<std::pair<int, int>> out;
        sqlite3* db = nullptr;
        if (sqlite3_open((dir.path() / "data" / "survey.db").string().c_str(), &db) != SQLITE_OK) return out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT questionID, answerID FROM surveyAnswers ORDER BY rowid", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) out.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
};

TEST_F(SurveyRoutes, TheSurveyQuestionsGoOutAsStoredWithdrawnOnesIncluded) {
    auto r = test::fetch(HttpRequest(url("/appScripts/live/getAllSurveyQuestions.php")));
    ASSERT_TRUE(r.completed);
    auto list = json::parse(r.body);
    ASSERT_TRUE(list && list->is_array());
    ASSERT_EQ(list->size(), 2u);
    // Question 2 was inserted after question 4 but comes first. Its texts are still
    // percent-encoded, and enabled is the number 0, not false.
    EXPECT_EQ((*list)[0], (nlohmann::json{{"id", 2}, {"question", "Tea%20or%20coffee%3F"}, {"otherAnswers", "Tea%2CCoffee"},
                                          {"enabled", 0}, {"timestamp", "2026-01-02 09:00:00"}}));
    EXPECT_EQ((*list)[1]["id"], 4);
}

TEST_F(SurveyRoutes, AnAnswerIsStoredAndAnsweredWithItsQuestionId) {
    auto r = submit({{"questionID", "4"}, {"answerID", "1"}});
    ASSERT_TRUE(r.completed);
    EXPECT_EQ(r.body, "4");
    // No question 17 exists in the content database; its answer is accepted and stored all the
    // same.
    ASSERT_TRUE(submit({{"questionID", "17"}, {"answerID", "0"}}).completed);
    EXPECT_EQ(stored(), (std::vector<std::pair<int, int>>{{4, 1}, {17, 0}}));
}

TEST_F(SurveyRoutes, AMissingOrUnreadableVariableIsRefusedAndStoresNothing) {
    // Two of these, 1.5 and the one with SQL after it, begin with a valid number. A parser that
    // stops at the first character it cannot use would take both as 1, so the whole text has to be
    // checked.
    const UrlVariables bad[] = {
        {{"answerID", "1"}},
        {{"questionID", "4"}},
        {{"questionID", "four"}, {"answerID", "1"}},
        {{"questionID", "4"}, {"answerID", "1.5"}},
        {{"questionID", ""}, {"answerID", "1"}},
        {{"questionID", "4"}, {"answerID", "1; DROP TABLE surveyAnswers"}},
    };
    for (const auto& vars : bad) {
        auto r = submit(vars);
        EXPECT_TRUE(r.failed) << vars.encode();
        EXPECT_EQ(r.error.status, 400) << vars.encode();
    }
    // Looked at once after all the refusals, so a row left by any of them fails here.
    EXPECT_TRUE(stored().empty());
}

}  // namespace
}  // namespace zt
