/*
 * Exercises the pair of routes that store a player's rank and theme scores and return them for a
 * list of ids. Tests upload through one helper and read back through the other, so a refused
 * upload is judged both by its status and by what a later download shows. Ids are joined with
 * commas in a download request, so an id used here must not contain one.
 */
#include "ServerTestSupport.h"
#include "platform/util/Json.h"

namespace zt {
namespace {

class FriendDataRoutes : public test::ServerFixture {
protected:
    test::FetchResult submit(const UrlVariables& vars) {
        return test::fetch(HttpRequest(url("/appScripts/live/submitFriendData.php"), HttpMethod::POST, vars));
    }
    // Gives a null value when the reply is not JSON, so the caller's comparison fails instead of
    // reading a missing result.
    nlohmann::json download(const std::string& ids) {
        auto r = test::fetch(HttpRequest(url("/appScripts/live/getFriendData.php"), HttpMethod::POST,
                                         {{"friendIDs", ids}}));
        EXPECT_TRUE(r.completed);
        auto v = json::parse(r.body);
        return v ? *v : nlohmann::json();
    }
};

TEST_F(FriendDataRoutes, UploadedDataComesBackForThoseIdsExactlyAsSent) {
    ASSERT_TRUE(submit({{"fbID", "QUJD+w=="}, {"rank", "7"}, {"themeScores", "3,120|7,0"}}).completed);
    ASSERT_TRUE(submit({{"fbID", "REVG"}, {"rank", "1"}, {"themeScores", ""}}).completed);
    // The third id was never uploaded. It adds neither a row nor an error, so two rows come back.
    auto list = download("QUJD+w==,REVG,bm9ib2R5");
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 2u);
    // The rank is sent as text and returned as a number, while the id keeps its + and = signs
    // through the form encoding.
    EXPECT_EQ(list[0], (nlohmann::json{{"fbID", "QUJD+w=="}, {"rank", 7}, {"themeScores", "3,120|7,0"}}));
    EXPECT_EQ(list[1], (nlohmann::json{{"fbID", "REVG"}, {"rank", 1}, {"themeScores", ""}}));
}

TEST_F(FriendDataRoutes, ALaterUploadReplacesTheEarlierOne) {
    ASSERT_TRUE(submit({{"fbID", "QUJD"}, {"rank", "3"}, {"themeScores", "3,10"}}).completed);
    ASSERT_TRUE(submit({{"fbID", "QUJD"}, {"rank", "4"}, {"themeScores", "3,20|7,5"}}).completed);
    auto list = download("QUJD");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["rank"], 4);
    EXPECT_EQ(list[0]["themeScores"], "3,20|7,5");
}

TEST_F(FriendDataRoutes, NoFriendsGiveAnEmptyList) {
    EXPECT_EQ(download(""), nlohmann::json::array());
    EXPECT_EQ(download("bm9ib2R5"), nlohmann::json::array());
}

TEST_F(FriendDataRoutes, BadUploadsAreRefusedAndNothingIsStored) {
    // Ranks 0 and 37 are both out of range. "3,1|" has nothing after the bar, and "3" is a theme
    // without a score.
    const UrlVariables bad[] = {
        {{"rank", "7"}, {"themeScores", ""}},                        // no id
        {{"fbID", ""}, {"rank", "7"}, {"themeScores", ""}},          // empty id
        {{"fbID", "QUJD"}, {"themeScores", ""}},                     // no rank
        {{"fbID", "QUJD"}, {"rank", "seven"}, {"themeScores", ""}},  // unreadable rank
        {{"fbID", "QUJD"}, {"rank", "0"}, {"themeScores", ""}},      // no such rank
        {{"fbID", "QUJD"}, {"rank", "37"}, {"themeScores", ""}},
        {{"fbID", "QUJD"}, {"rank", "7"}},                           // no scores
        {{"fbID", "QUJD"}, {"rank", "7"}, {"themeScores", "3,x"}},   // unreadable score
        {{"fbID", "QUJD"}, {"rank", "7"}, {"themeScores", "3,1|"}},
        {{"fbID", "QUJD"}, {"rank", "7"}, {"themeScores", "3"}},
    };
    for (const auto& vars : bad) {
        auto r = submit(vars);
        EXPECT_TRUE(r.failed) << vars.encode();
        EXPECT_EQ(r.error.status, 400) << vars.encode();
    }
    // Nearly all the bad uploads name this id, so a row stored by one of them would show here.
    EXPECT_EQ(download("QUJD"), nlohmann::json::array());
    // Leaving the list out is an error, unlike sending an empty one, which gives an empty list.
    auto missing = test::fetch(HttpRequest(url("/appScripts/live/getFriendData.php"), HttpMethod::POST));
    EXPECT_EQ(missing.error.status, 400);
}

TEST_F(FriendDataRoutes, TextsThatLookLikeSqlAreStoredAsPlainValues) {
    const std::string id = "x'); DROP TABLE friendData; --";
    ASSERT_TRUE(submit({{"fbID", id}, {"rank", "2"}, {"themeScores", ""}}).completed);
    // A second upload after the odd one shows that the table still takes and returns rows.
    ASSERT_TRUE(submit({{"fbID", "REVG"}, {"rank", "5"}, {"themeScores", ""}}).completed);
    auto list = download(id + ",REVG");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["fbID"], id);
}

}  // namespace
}  // namespace zt
