/*
 * Exercises the routes that hand out themes and questions by sending HTTP requests to a
 * development server and comparing the JSON that comes back. The fixture tests expect two themes
 * and three questions, with ids 30, 31 and 32. A route either completes with a JSON list or fails
 * with a status: 400 for an id it cannot read, 500 when there is no database. The last test starts
 * a server of its own, because it needs a path where no database exists.
 */
#include "ServerTestSupport.h"
#include "platform/util/Json.h"

namespace zt {
namespace {

using ContentRoutes = test::ServerFixture;

TEST_F(ContentRoutes, ThemesComeAsAListOfRowObjectsWithTextsStillEncoded) {
    auto r = test::fetch(HttpRequest(url("/appScripts/live/getThemes.php")));
    ASSERT_TRUE(r.completed);
    auto list = *json::parse(r.body);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 2u);
    // Comparing whole objects also catches an extra or missing column, or a number sent as text.
    // The title keeps its percent-encoding; decoded it would read "Food & Drink".
    EXPECT_EQ(list[0], (nlohmann::json{{"id", 3}, {"pos", 1}, {"title", "Food%20%26%20Drink"}, {"coinCost", 0},
                                       {"locked", 0}, {"enabled", 1}, {"timestamp", "2026-01-01 09:00:00"}}));
    EXPECT_EQ(list[1]["id"], 7);
}

TEST_F(ContentRoutes, AllQuestionsIncludeWithdrawnOnesWithEveryColumn) {
    auto r = test::fetch(HttpRequest(url("/appScripts/live/getAllQuestions.php")));
    ASSERT_TRUE(r.completed);
    auto list = *json::parse(r.body);
    ASSERT_EQ(list.size(), 3u);
    for (const char* column : {"id", "themeID", "pos", "question", "topFive", "otherAnswers", "coinCost", "locked",
                               "enabled", "timestamp"})
        EXPECT_TRUE(list[0].contains(column)) << column;
    // %7C is the bar and %2C the comma, so the decoded text starts "Tea|31,Coffee|25".
    EXPECT_EQ(list[0]["topFive"], "Tea%7C31%2CCoffee%7C25%2CCocoa%7C12%2CSoup%7C8%2CMilk%7C5");
    EXPECT_EQ(list[2]["enabled"], 0);
}

TEST_F(ContentRoutes, NewQuestionsAreThoseChangedAfterTheNamedOne) {
    struct Case {
        std::string newest;
        std::vector<int> ids;
    } cases[] = {
        {"30", {31, 32}}, {"31", {32}}, {"32", {}},
        {"0", {30, 31, 32}},  // an id the server does not know: everything
        {"-1", {30, 31, 32}},
    };
    for (const auto& c : cases) {
        auto r = test::fetch(HttpRequest(url("/appScripts/live/getAllNewQuestions.php"), HttpMethod::POST,
                                         {{"usersNewestQuestionID", c.newest}}));
        ASSERT_TRUE(r.completed) << c.newest;
        std::vector<int> ids;
        auto list = json::parse(r.body);
        ASSERT_TRUE(list);
        for (const auto& q : *list) ids.push_back(q["id"]);
        // The order counts too: after 30 the reply must be 31, then 32.
        EXPECT_EQ(ids, c.ids) << c.newest;
    }
}

TEST_F(ContentRoutes, NewQuestionsWithoutAReadableIdAreRefused) {
    // Starting with digits is not enough: "30 OR 1=1" and "3.5" are refused as a whole. The last
    // value is a plain number but too large for 32 bits.
    for (const UrlVariables& vars : {UrlVariables{}, UrlVariables{{"usersNewestQuestionID", ""}},
                                     UrlVariables{{"usersNewestQuestionID", "abc"}},
                                     UrlVariables{{"usersNewestQuestionID", "30 OR 1=1"}},
                                     UrlVariables{{"usersNewestQuestionID", "3.5"}},
                                     UrlVariables{{"usersNewestQuestionID", "99999999999"}}}) {
        auto r = test::fetch(HttpRequest(url("/appScripts/live/getAllNewQuestions.php"), HttpMethod::POST, vars));
        EXPECT_TRUE(r.failed) << vars.encode();
        EXPECT_EQ(r.error.status, 400) << vars.encode();
    }
}

TEST(ContentRoutesWithoutDatabase, AnswerWithAServerErrorInsteadOfAnEmptyList) {
    test::TempDir dir;
    // The server starts even though its database is missing; the failure only shows in the reply
    // to a request.
    dev::DevServer server({0, dir.path() / "missing.db", dir.path() / "data"});
    ASSERT_TRUE(server.running());
    auto r = test::fetch(HttpRequest(server.baseUrl() + "/appScripts/live/getThemes.php"));
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.error.status, 500);
    // Checked after the request, since opening the database to answer it must not leave a new file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.db")) << "the content database is never created";
}

}  // namespace
}  // namespace zt
