/*
 * Plays matches against the multiplayer service over HTTP and checks the state it reports back.
 * The fixture first adds questions to the content database, then small helpers turn each action
 * into a GET request and parse the reply. Tests submit as players A, B and C in a fixed order,
 * because each accepted submit moves the match on and decides what the next one means. Refusals
 * are checked by status and by comparing the match list before and after.
 */
#include <sqlite3.h>

#include "MultiplayerService.h"
#include "ServerTestSupport.h"
#include "platform/util/Json.h"
#include "utils/Encode.h"

namespace zt {
namespace {

class MultiplayerRoutes : public test::ServerFixture {
protected:
    void SetUp() override {
        // The base set-up must come first: the inserts below need the questions table to exist
        // already, and sqlite3_open would quietly create an empty database if the file were
        // absent.
        test::ServerFixture::SetUp();
        // Three more questions, so that a set holds the game's five.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path() / "content.db").string().c_str(), &db), SQLITE_OK);
        for (int id : {33, 34, 35}) {
            // The question and its answers are stored percent-encoded. The answer list decodes to
            // Sofa|30,Bed|20,Desk|10,Lamp|5,Rug|4, each answer with its points.
            const std::string row = "INSERT INTO questions VALUES (" + std::to_string(id) +
                                    ", 7, 2, 'Name%20a%20thing', 'Sofa%7C30%2CBed%7C20%2CDesk%7C10%2CLamp%7C5%2CRug%7C4', "
                                    "'Moon', 0, 0, 1, '2026-03-02 09:00:00')";
            // EXPECT rather than ASSERT, so that a failed insert still reaches the close below.
            EXPECT_EQ(sqlite3_exec(db, row.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(db);
    }

    // Player ids travel scrambled: social-network user ids, which are numbers.
    const std::string A = game::Encode::encode("100001"), B = game::Encode::encode("100002"),
                      C = game::Encode::encode("100003");

    test::FetchResult call(UrlVariables vars) {
        return test::fetch(HttpRequest(url(dev::MultiplayerService::PATH), HttpMethod::GET, vars));
    }
    // An empty "to" asks for a random opponent. The result is returned unchecked, so callers can
    // test for refusals as well as success.
    test::FetchResult submit(const std::string& from, const std::string& to, const std::string& answers,
                             const std::string& score = "0") {
        return call({{"action", "submitScore"}, {"playerName", "Some One"}, {"p1ID", from}, {"p2ID", to},
                     {"answers", answers}, {"score", score}, {"isIOSFree", "true"}});
    }
    test::FetchResult nudge(const std::string& id, const std::string& from, const std::string& to) {
        return call({{"action", "submitNudge"}, {"playerName", "Some One"}, {"gameID", id}, {"p1ID", from},
                     {"p2ID", to}, {"isIOSFree", "true"}});
    }
    // An empty body counts as no matches. A body that does not parse gives null, which equals no
    // array, so comparisons with a list fail instead of passing by accident.
    nlohmann::json games(const std::string& player) {
        auto r = call({{"action", "getGames"}, {"playerID", player}});
        EXPECT_TRUE(r.completed);
        if (r.body.empty()) return nlohmann::json::array();
        auto v = json::parse(r.body);
        return v ? *v : nlohmann::json();
    }
    // The reply is an array holding the match. Anything else, an empty array included, comes back
    // as null.
    nlohmann::json game(const std::string& id) {
        auto r = call({{"action", "getGame"}, {"gameID", id}});
        EXPECT_TRUE(r.completed) << r.error.status;
        auto v = json::parse(r.body);
        return v && v->is_array() && !v->empty() ? (*v)[0] : nlohmann::json();
    }
};

// Set questions: 30 (Tea 31, Coffee 25, ...) and 31 (Apple 30, Banana 20, ...),
// then 33, 34 and 35 answered with nothing.
const std::string kRest = ",33||0,34||0,35||0";
// Each entry is question id, answer and points, and a set's total is the sum of the points: 25 +
// 30 = 55 for kSetB1. These strings are built in the order written, so kRest must stay above them.
const std::string kSetA1 = "30|Tea|31,31|Bread|0" + kRest;      // 31
const std::string kSetB1 = "30|Coffee|25,31|Apple|30" + kRest;  // 55
// The same five questions with 31 before 30. The order is part of what makes a set, so this counts
// as a different set from kSetB1.
const std::string kSetB2 = "31|Pear|10,30||0" + kRest;          // 10
// A new set is never the set its chooser has just answered: that is the
// same turn sent twice.
const std::string kSetA2 = "30|Milk|5,31|Kiwi|4" + kRest;       // 9

TEST_F(MultiplayerRoutes, AMatchMovesThroughTheTurnAndSetCycle) {
    EXPECT_EQ(games(A), nlohmann::json::array());
    struct Step {
        std::string from, to, answers;
        int turn, game, p1Wins, p2Wins;
        std::string p1g1, p2g1, p1g2, p2g2;  // the four totals after the step
    };
    // "turn" is the player to move, "game" the set in play, and -1 a total not yet played. After
    // answering set 1, B keeps the turn and chooses set 2. In the fourth step A scores 5 + 31 = 36
    // against 10 and wins set 2. The fifth starts set 1 afresh: A's total becomes 9, B's returns
    // to -1, and the totals of set 2 stay.
    const Step steps[] = {
        {A, B, kSetA1, 2, 1, 0, 0, "31", "-1", "-1", "-1"},  // A starts and chooses set 1
        {B, A, kSetB1, 2, 2, 0, 1, "31", "55", "-1", "-1"},  // B answers set 1 and wins it
        {B, A, kSetB2, 1, 2, 0, 1, "31", "55", "-1", "10"},  // B chooses set 2
        {A, B, "31|Plum|5,30|Tea|31" + kRest, 1, 1, 1, 1, "31", "55", "36", "10"},  // A answers set 2
        {A, B, kSetA2, 2, 1, 1, 1, "9", "-1", "36", "10"},   // A chooses a new set 1
    };
    for (const auto& s : steps) {
        auto r = submit(s.from, s.to, s.answers, "999");  // the sent score is not trusted
        ASSERT_TRUE(r.completed) << s.answers << " " << r.error.status;
        auto list = games(A);
        ASSERT_EQ(list.size(), 1u);
        const auto& m = list[0];
        // Whoever started the match stays player 1, even after steps where B is the sender and so
        // goes out as p1ID.
        EXPECT_EQ(m["p1ID"], A);
        EXPECT_EQ(m["p2ID"], B);
        EXPECT_EQ(m["turn"], s.turn) << s.answers;
        EXPECT_EQ(m["game"], s.game) << s.answers;
        EXPECT_EQ(m["p1WinCount"], s.p1Wins) << s.answers;
        EXPECT_EQ(m["p2WinCount"], s.p2Wins) << s.answers;
        // The totals are JSON strings while the turn and win counts are numbers, and the
        // comparison tells the two apart.
        EXPECT_EQ(m["p1g1Score"], s.p1g1) << s.answers;
        EXPECT_EQ(m["p2g1Score"], s.p2g1) << s.answers;
        EXPECT_EQ(m["p1g2Score"], s.p1g2) << s.answers;
        EXPECT_EQ(m["p2g2Score"], s.p2g2) << s.answers;
        // Both players get the same record, not one turned round to their own side.
        EXPECT_EQ(games(B), list);
    }
    auto m = games(B)[0];
    EXPECT_EQ(m["p1g1Answers"], kSetA2);
    // Choosing a new set 1 also clears B's old answers to it.
    EXPECT_EQ(m["p2g1Answers"], "");
    EXPECT_EQ(m["p2g2Answers"], kSetB2);
    EXPECT_TRUE(m["id"].is_string());
    EXPECT_EQ(game(m["id"]), m);
}

TEST_F(MultiplayerRoutes, OutOfTurnAndForeignQuestionsAreRefusedAndChangeNothing) {
    ASSERT_TRUE(submit(A, B, kSetA1).completed);
    auto before = games(A);
    // These answers differ from the ones just stored, so this is not taken as a retry, which would
    // be accepted.
    EXPECT_EQ(submit(A, B, "30|Tea|31,31|Pear|10").error.status, 409);  // A's move is over
    EXPECT_EQ(submit(B, A, "31|Apple|30,30|Tea|31").error.status, 409);  // other order
    EXPECT_EQ(submit(B, A, "30|Tea|31").error.status, 409);              // fewer questions
    EXPECT_EQ(games(A), before);
}

TEST_F(MultiplayerRoutes, ASecondAnswerToASetAlreadyAnsweredIsRefusedNotTakenAsTheNextSet) {
    ASSERT_TRUE(submit(A, B, kSetA1).completed);
    ASSERT_TRUE(submit(B, A, kSetB1).completed);
    auto once = games(A);
    // It is still B's move, so the turn alone would let this through as set 2. It is refused
    // because its questions, in the same order, are those of the set B has just answered, although
    // the first answer differs.
    EXPECT_EQ(submit(B, A, "30|Tea|31,31|Apple|30" + kRest).error.status, 409) << "set 1 played again on B's device";
    EXPECT_EQ(games(A), once);
    ASSERT_TRUE(submit(B, A, kSetB2).completed) << "a set of B's own is still taken";
    EXPECT_EQ(games(A)[0]["p2g2Answers"], kSetB2);
}

TEST_F(MultiplayerRoutes, AnIdenticalRetryIsAnsweredOkAndAppliedOnce) {
    ASSERT_TRUE(submit(A, B, kSetA1).completed);
    ASSERT_TRUE(submit(B, A, kSetB1).completed);
    auto once = games(A);
    // The first submit already moved the match to set 2 with B still to move. The resend must be
    // recognised by its identical answers, or the win would be counted twice.
    auto again = submit(B, A, kSetB1);
    EXPECT_TRUE(again.completed) << again.error.status;
    EXPECT_EQ(games(A), once);
    EXPECT_EQ(once[0]["p2WinCount"], 1);
}

TEST_F(MultiplayerRoutes, NudgesAreSpentOncePerPassOfTheTurn) {
    ASSERT_TRUE(submit(A, B, kSetA1).completed);
    auto id = games(A)[0]["id"].get<std::string>();
    // Passing the turn to B gives A one nudge to spend while waiting.
    EXPECT_EQ(games(A)[0]["p1Nudges"], 1);
    EXPECT_EQ(nudge(id, B, A).error.status, 409);  // B is to move: nothing to nudge
    EXPECT_EQ(nudge(id, A, C).error.status, 409);  // not the other player
    // C has no place in this match, which is 403. The next id is well formed but names no match,
    // which is 404.
    EXPECT_EQ(nudge(id, C, A).error.status, 403);
    EXPECT_EQ(nudge("999", A, B).error.status, 404);
    EXPECT_TRUE(nudge(id, A, B).completed);
    EXPECT_EQ(games(A)[0]["p1Nudges"], 0);
    EXPECT_EQ(nudge(id, A, B).error.status, 409);  // spent
    // This answer leaves the turn with B. Only the set chosen next passes it to A and gives B a
    // nudge.
    ASSERT_TRUE(submit(B, A, kSetB1).completed);
    ASSERT_TRUE(submit(B, A, kSetB2).completed);    // the turn passes to A
    EXPECT_EQ(games(A)[0]["p2Nudges"], 1);
    EXPECT_TRUE(nudge(id, B, A).completed);
}

TEST_F(MultiplayerRoutes, ARandomOpponentIsSomeoneKnownWithoutAMatchElseTheNextToAsk) {
    ASSERT_TRUE(submit(A, B, kSetA1).completed);  // A and B know each other already
    ASSERT_TRUE(submit(A, "", kSetB2).completed);  // nobody else known: it waits
    auto waiting = games(A);
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[1]["p2ID"], "");
    // Asking for matches can also assign a waiting one, so the order matters: B asks first and
    // must not receive it.
    EXPECT_EQ(games(B).size(), 1u);  // B has a match with A: not given to B
    // This first request makes C known to the service and hands it the waiting match at once.
    auto forC = games(C);
    ASSERT_EQ(forC.size(), 1u);
    EXPECT_EQ(forC[0]["p1ID"], A);
    EXPECT_EQ(forC[0]["p2ID"], C);
    // C can answer it by naming A.
    EXPECT_TRUE(submit(C, A, "31|Apple|30,30|Tea|31" + kRest).completed);
    EXPECT_EQ(games(C)[0]["game"], 2);

    // B now asks for a random opponent: A has a match with B, C is known.
    ASSERT_TRUE(submit(B, "", kSetA1).completed);
    auto forB = games(B);
    // One match with A and one with C. C was given to B straight away, without having to ask
    // again.
    ASSERT_EQ(forB.size(), 2u);
    EXPECT_EQ(forB[1]["p2ID"], C);
}

TEST_F(MultiplayerRoutes, BadRequestsAreRefusedAndStoreNothing) {
    // Each request breaks one rule: a missing or empty player id, a match id or score that is not
    // a number, an unknown action, a malformed question id, a match against oneself, or a missing
    // field. Leaving p2ID out is refused, unlike sending it empty, which asks for a random
    // opponent.
    const UrlVariables bad[] = {
        {{"action", "getGames"}},
        {{"action", "getGames"}, {"playerID", ""}},
        {{"action", "getGame"}, {"gameID", "one"}},
        {{"action", "getGame"}},
        {{"action", "fly"}},
        {{"action", "submitScore"}, {"playerName", "X"}, {"p1ID", A}, {"p2ID", B}, {"answers", kSetA1}, {"score", "x"},
         {"isIOSFree", "true"}},
        {{"action", "submitScore"}, {"playerName", "X"}, {"p1ID", A}, {"answers", kSetA1}, {"score", "1"},
         {"isIOSFree", "true"}},
        {{"action", "submitScore"}, {"playerName", "X"}, {"p1ID", A}, {"p2ID", B}, {"answers", "x|Tea|31"},
         {"score", "1"}, {"isIOSFree", "true"}},
        {{"action", "submitScore"}, {"playerName", "X"}, {"p1ID", A}, {"p2ID", A}, {"answers", kSetA1},
         {"score", "1"}, {"isIOSFree", "true"}},
        {{"action", "submitScore"}, {"p1ID", A}, {"p2ID", B}, {"answers", kSetA1}, {"score", "1"},
         {"isIOSFree", "true"}},
        {{"action", "submitNudge"}, {"playerName", "X"}, {"gameID", "1"}, {"p1ID", A}, {"isIOSFree", "true"}},
    };
    for (const auto& vars : bad) EXPECT_EQ(call(vars).error.status, 400) << vars.encode();
    EXPECT_EQ(games(A), nlohmann::json::array());
    EXPECT_EQ(games(B), nlohmann::json::array());
}

TEST_F(MultiplayerRoutes, ASetThePlayerChoosesIsRefusedUnlessTheGameCanPlayIt) {
    std::string huge;
    // Builds 400 entries that alternate between questions 30 and 31: 30|Tea|31,31|Tea|31 and so
    // on.
    for (int i = 0; i < 400; ++i) huge += (i ? "," : "") + std::to_string(30 + i % 2) + "|Tea|31";
    // The last three sets have the right length of five, so only the question named in the label
    // can cause the refusal.
    const struct {
        const char* what;
        std::string answers;
    } bad[] = {
        {"fewer questions", "30|Tea|31,31|Bread|0"},
        {"more questions", kSetA1 + ",32||0"},
        {"hundreds of entries", huge},
        {"a question twice", "30|Tea|31,30|Tea|31,33||0,34||0,35||0"},
        {"a question the content does not hold", "30|Tea|31,99|Tea|31,33||0,34||0,35||0"},
        {"a question the content has withdrawn", "30|Tea|31,32|Kitchen|40,33||0,34||0,35||0"},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(submit(A, B, c.answers).error.status, 400) << c.what << ": a new match";
        EXPECT_EQ(submit(A, "", c.answers).error.status, 400) << c.what << ": a random opponent";
    }
    EXPECT_EQ(games(A), nlohmann::json::array());

    // The same for the next set of a match: B answers A's, then chooses its own.
    ASSERT_TRUE(submit(A, B, kSetA1).completed);
    // This leaves B to choose set 2, so the sets below are judged as a choice and get 400, not the
    // 409 of a move out of turn.
    ASSERT_TRUE(submit(B, A, kSetB1).completed);
    auto before = games(A);
    for (const auto& c : bad) EXPECT_EQ(submit(B, A, c.answers).error.status, 400) << c.what << ": set 2";
    EXPECT_EQ(games(A), before);
    // The refusals did not use up B's move.
    EXPECT_TRUE(submit(B, A, kSetB2).completed);
}

TEST_F(MultiplayerRoutes, PlayerIdsThatAreNotScrambledNumbersAreRefused) {
    // The first two are scrambled properly but do not hold a plain number, and the third is not
    // scrambled at all. The last has a leading space, which many number parsers skip, so the whole
    // text has to be checked.
    const std::string notNumbers[] = {game::Encode::encode("robin"), game::Encode::encode("12a"), "not base64!",
                                      game::Encode::encode(" 1")};
    for (const auto& id : notNumbers) {
        // Each id is tried as sender, as opponent and as the player asking for matches.
        EXPECT_EQ(submit(id, B, kSetA1).error.status, 400) << id;
        EXPECT_EQ(submit(A, id, kSetA1).error.status, 400) << id;
        EXPECT_EQ(call({{"action", "getGames"}, {"playerID", id}}).error.status, 400) << id;
    }
    EXPECT_EQ(games(A), nlohmann::json::array());
    EXPECT_EQ(games(B), nlohmann::json::array());
}

TEST_F(MultiplayerRoutes, TextsThatLookLikeSqlAreStoredAsPlainValues) {
    // The quotes and comment marks would change a statement built by joining text. The answers
    // avoid | and the comma, which separate the fields and entries.
    const std::string sly = "30|x' OR '1'='1|0,31|'); DROP TABLE matches; --|0" + kRest;
    ASSERT_TRUE(submit(A, B, sly).completed);
    auto list = games(A);
    ASSERT_EQ(list.size(), 1u);
    // The text must come back character for character, and reading it also shows that the matches
    // are still there.
    EXPECT_EQ(list[0]["p1g1Answers"], sly);
    EXPECT_EQ(games(B), list);
}

}  // namespace
}  // namespace zt
