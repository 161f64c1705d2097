// The seen-results store's life cycle and the queue that carries every
// turn to the multiplayer service.
#include "game/online/OnlineFixture.h"

namespace zt::game::test {
namespace {

using Store = OnlinePlayedGamesManager;
using Queue = OnlineSubmitQueue;

class SeenStoreTest : public OnlineFixture {};

TEST_F(SeenStoreTest, AMatchGoesFromNewToReplayedAndBackWhenThePlayerAnswers) {
    // The store answers with three values: -1 when there is no value to read, 0 when the results
    // are still to be replayed and 1 when the player has seen them.
    EXPECT_EQ(Store::getGameResultsSeen(5), -1);
    Store::setGameResultsSeen(5, 1);
    EXPECT_EQ(Store::getGameResultsSeen(5), -1) << "no row is made by a change";
    Store::addGame(5);
    EXPECT_EQ(Store::getGameResultsSeen(5), 0);
    Store::setGameResultsSeen(5, 1);
    Store::addGame(5);
    EXPECT_EQ(Store::getGameResultsSeen(5), 1) << "adding again changes nothing";
    Store::setGameResultsSeen(5, 0);
    EXPECT_EQ(Store::getGameResultsSeen(5), 0);
    EXPECT_EQ(query(G::userDbPath(), "SELECT * FROM OnlinePlayedGames WHERE gameID = 5").rows.size(), 1u);
    EXPECT_EQ(Store::getGameResultsSeen(6), -1) << "other matches stay apart";
}

TEST_F(SeenStoreTest, WithoutItsTableTheStoreGivesNothingAndKeepsGoing) {
    // Without the table the calls below must do nothing and give -1 instead of stopping the game.
    // Store::init then makes the table again, and the store works as before.
    sql(G::userDbPath(), {"DROP TABLE OnlinePlayedGames"});
    Store::addGame(5);
    Store::setGameResultsSeen(5, 1);
    EXPECT_EQ(Store::getGameResultsSeen(5), -1);
    Store::init();
    Store::addGame(5);
    EXPECT_EQ(Store::getGameResultsSeen(5), 0);
}

TEST_F(SeenStoreTest, AWholeListIsEnteredAtOnceKeepingWhatTheStoreHolds) {
    Store::addGame(5);
    Store::setGameResultsSeen(5, 1);
    Store::addGame(6);
    // A row of an older version that holds no number reads as no value.
    sql(G::userDbPath(), {"INSERT INTO OnlinePlayedGames (gameID, seenResults) VALUES (8, 'x')"});
    // The list names 7 twice and is in no order. Rows that exist keep their value, so 5 stays 1
    // and 6 stays 0; 7 and 9 are new and begin at 0. Match 8 has a row whose value is no number,
    // so it reads as -1 and is not overwritten.
    const auto seen = Store::addGames({5, 7, 6, 7, 8, 9});
    EXPECT_EQ(seen, (std::unordered_map<std::int64_t, std::int32_t>{{5, 1}, {6, 0}, {7, 0}, {8, -1}, {9, 0}}));
    // Counts the rows themselves, since the map above would look the same if 7 had been entered
    // twice.
    for (std::int64_t id : {5, 6, 7, 8, 9})
        EXPECT_EQ(query(G::userDbPath(), "SELECT * FROM OnlinePlayedGames WHERE gameID = ?", {id}).rows.size(), 1u)
            << "one row for match " << id;
    EXPECT_EQ(Store::getGameResultsSeen(7), 0);
    EXPECT_EQ(Store::getGameResultsSeen(5), 1);
    EXPECT_TRUE(Store::addGames({}).empty());

    sql(G::userDbPath(), {"DROP TABLE OnlinePlayedGames"});
    // Every match asked for is still in the answer, so a caller can look up its id without a
    // special case for a broken store.
    EXPECT_EQ(Store::addGames({5, 6}), (std::unordered_map<std::int64_t, std::int32_t>{{5, -1}, {6, -1}}))
        << "without its table nothing is stored and nothing reads as seen";
}

class SubmitQueueTest : public OnlineFixture {
protected:
    // The fields are the player's name, the sender's id, the opponent's id, the answers and the
    // score. All turns made here have the same two players, so the queue takes them as one match,
    // and only the answers tell them apart.
    static Queue::Turn turn(const std::string& answers) { return {"Ada Reed", "c2VuZGVy", "b3RoZXI=", answers, 40}; }
    // The answers of every call made so far, oldest first, including calls already replied to. A
    // call without answers shows as a question mark, so it spoils the comparison and cannot be
    // overlooked.
    std::vector<std::string> sentAnswers() const {
        std::vector<std::string> out;
        for (const auto& v : serviceCalls()) out.push_back(v.get("answers").value_or("?"));
        return out;
    }
};

TEST_F(SubmitQueueTest, TurnsGoInTheOrderPlayedAndLeaveOnlyWhenTaken) {
    // Adding a turn starts the sending without a call to send. The second turn only joins the
    // queue, as one call is open at a time.
    Queue::add(turn("1|A|40"));
    Queue::add(turn("2|A|40"));
    EXPECT_EQ(sentAnswers(), (std::vector<std::string>{"1|A|40"})) << "the second waits for the first";
    // A turn that is on its way still counts as pending until the service has taken it.
    EXPECT_EQ(Queue::pending(), 2);
    answerService({true, "OK", ""});
    EXPECT_EQ(sentAnswers(), (std::vector<std::string>{"1|A|40", "2|A|40"}));
    answerService({true, "OK", ""});
    EXPECT_EQ(Queue::pending(), 0);
}

TEST_F(SubmitQueueTest, AFailedSendKeepsTheTurnForTheNextRoundExactlyOnce) {
    struct Case {
        ManagerServices::Reply reply;
        const char* what;
    };
    // A reply holds whether it worked, the body, the error text and the HTTP status, where 0 means
    // that no HTTP answer came. 408 and 429 are here with the server errors, because a later try
    // can succeed, unlike the refusals in the next test.
    const Case failures[] = {{{false, "", "connection refused", 0}, "I/O error"},
                             {{false, "", "not found", 404}, "404"},
                             {{false, "", "request time-out", 408}, "408"},
                             {{false, "", "too many requests", 429}, "429"},
                             {{false, "", "server error", 500}, "500"},
                             {{false, "", "server error", 503}, "503"}};
    for (const auto& c : failures) {
        SCOPED_TRACE(c.what);
        // All cases share one queue, so each has to end with it empty, or the counts of the next
        // would be wrong.
        Queue::add(turn("1|A|40"));
        answerService(c.reply);
        EXPECT_EQ(Queue::pending(), 1);
        bool allSent = false;
        int ends = 0;
        // The first number is the time limit in seconds. The function is called when the round
        // ends or the limit is reached, whichever comes first, and must be called once only.
        Queue::send(5, [&](bool all) {
            ++ends;
            allSent = all;
        });
        answerService({true, "OK", ""});
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(allSent);
        EXPECT_EQ(Queue::pending(), 0);
        // Goes well past the limit of five seconds, to show that the timer does nothing once the
        // round has ended.
        calls.advance(10);
        EXPECT_EQ(ends, 1) << "the time limit does not call again";
        EXPECT_TRUE(openServiceCalls().empty());
    }
}

TEST_F(SubmitQueueTest, ARefusedTurnIsDroppedTracedAndCountedForThePlayer) {
    // With these answers the service has turned the turn down for good, and sending it again would
    // not help. It must leave the queue, or it would hold back the later turns of its match for
    // ever.
    for (int status : {400, 403, 409}) {
        SCOPED_TRACE(status);
        Queue::add(turn("1|A|40"));
        Queue::add(turn("2|A|40"));
        answerService({false, "", "refused", status});
        EXPECT_EQ(Queue::pending(), 1);
        EXPECT_TRUE(traced("refused"));
        // Taking the count also sets it back to 0, so the player is told once about each refused
        // turn.
        EXPECT_EQ(Queue::takeRefused(), 1);
        EXPECT_EQ(Queue::takeRefused(), 0);
        EXPECT_EQ(sentAnswers().back(), "2|A|40") << "the next one goes on";
        answerService({true, "OK", ""});
        EXPECT_EQ(Queue::pending(), 0);
    }
}

TEST_F(SubmitQueueTest, AFailingTurnHoldsBackItsOwnMatchOnlyAndIsReportedStuckAfterSomeTries) {
    // The first id is the one turn() uses, so Bo has two turns in the queue and Cy one.
    const std::string bo = "b3RoZXI=", cy = "Y3k=";
    // add gives back the turn's place in the queue, by which its status can be asked for later.
    const auto first = Queue::add(turn("1|A|40"));
    Queue::add(turn("2|A|40"));
    Queue::add({"Ada Reed", "c2VuZGVy", cy, "3|A|40", 40});
    Queue::add({"Ada Reed", "c2VuZGVy", "", "4|A|40", 40});
    for (int round = 1; round <= Queue::STUCK_AFTER_TRIES; ++round) {
        SCOPED_TRACE(round);
        // The first round was started by add; each later one needs a call to send.
        if (round > 1) Queue::send();
        // Each round makes three calls: Bo's first turn, Cy's and the one for a random opponent.
        // Bo's second turn gets no call, because sending it before the first would break the order
        // within the match.
        answerService({false, "", "server error", 500});
        EXPECT_EQ(sentAnswers().back(), "3|A|40") << "Bo's second turn waits behind the first; Cy's goes";
        answerService({false, "", "server error", 500});
        EXPECT_EQ(sentAnswers().back(), "4|A|40") << "a random opponent's turn is a match of its own";
        answerService({false, "", "server error", 500});
        EXPECT_TRUE(openServiceCalls().empty()) << "each turn once a round";
        // The status changes in the very round in which the number of tries reaches the limit. The
        // turn stays in the queue even then and is still tried in later rounds.
        const auto expected = round < Queue::STUCK_AFTER_TRIES ? Queue::Status::Sending : Queue::Status::Stuck;
        EXPECT_EQ(Queue::statusOfTurn(first), expected);
        // The map is keyed by the opponent's id. The turn for a random opponent has none and is
        // left out, though it is pending as well.
        EXPECT_EQ(Queue::waitingMatches("c2VuZGVy"),
                  (std::map<std::string, Queue::Status>{{bo, expected}, {cy, expected}}));
    }
    EXPECT_EQ(sentAnswers().size(), std::size_t(3 * Queue::STUCK_AFTER_TRIES));
    EXPECT_TRUE(Queue::waitingMatches("c2VuZGVy").count(bo));
    EXPECT_TRUE(Queue::waitingMatches("someone else").empty());

    // A turn reported as stuck is not given up. With the service working again, one round sends
    // all four, and Bo's second turn follows as soon as his first has been taken.
    Queue::send();
    answerService({true, "OK", ""});
    EXPECT_EQ(sentAnswers().back(), "2|A|40") << "in the order played within the match";
    answerService({true, "OK", ""});
    answerService({true, "OK", ""});
    answerService({true, "OK", ""});
    EXPECT_EQ(Queue::pending(), 0);
    EXPECT_EQ(Queue::statusOfTurn(first), Queue::Status::None);
    EXPECT_TRUE(Queue::waitingMatches("c2VuZGVy").empty());
}

TEST_F(SubmitQueueTest, ATakenTurnWhoseCopyCannotBeRemovedIsNotSentAgainInThatRun) {
    // The trigger makes every DELETE on the table fail, so a turn the service has taken stays
    // behind as a row.
    sql(G::userDbPath(), {"CREATE TRIGGER keepTurns BEFORE DELETE ON OnlineSubmitQueue BEGIN "
                          "SELECT RAISE(ABORT, 'disk full'); END"});
    const auto place = Queue::add(turn("1|A|40"));
    Queue::add(turn("2|A|40"));
    answerService({true, "OK", ""});
    answerService({true, "OK", ""});
    EXPECT_TRUE(openServiceCalls().empty());
    EXPECT_TRUE(traced("could not be removed"));
    // The rows are still in the table, so only what the queue remembers during this run keeps them
    // from being sent again.
    for (int i = 0; i < 3; ++i) Queue::send();
    EXPECT_EQ(sentAnswers(), (std::vector<std::string>{"1|A|40", "2|A|40"})) << "one try each, in that run";
    EXPECT_EQ(Queue::pending(), 0) << "the service has them";
    EXPECT_EQ(Queue::statusOfTurn(place), Queue::Status::None);

    sql(G::userDbPath(), {"DROP TRIGGER keepTurns"});
    // The reset clears that memory, so both rows count as waiting and go out once more. This time
    // they can be deleted, and the table ends up empty.
    Queue::reset();  // the next run
    Queue::send();
    answerService({true, "OK", ""});
    answerService({true, "OK", ""});
    EXPECT_EQ(query(G::userDbPath(), "SELECT * FROM OnlineSubmitQueue").rows.size(), 0u);
}

TEST_F(SubmitQueueTest, ASlowServiceEndsTheWaitAtTheTimeLimitWhileTheTurnGoesOn) {
    Queue::add(turn("1|A|40"));
    int ends = 0;
    bool allSent = true;
    // add has already started a round, so this call joins it and makes no second request; it only
    // adds a limit of three seconds and someone to tell.
    Queue::send(3, [&](bool all) {
        ++ends;
        allSent = all;
    });
    EXPECT_EQ(serviceCalls().size(), 1u) << "one round at a time";
    calls.advance(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(allSent);
    // The late reply still takes the turn out of the queue, but the caller has had its answer and
    // is not called again.
    answerService({true, "OK", ""});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Queue::pending(), 0);
}

TEST_F(SubmitQueueTest, TurnsWaitingFromAnEarlierRunAreSentOnTheNextRound) {
    Queue::add(turn("1|A|40"));
    // The reset forgets the open call, while the turn itself is kept in the table and so is still
    // pending afterwards. The old calls are marked as cancelled so that the reply below goes to
    // the new one.
    Queue::reset();  // the run ends before any reply
    for (auto* s : openServiceCalls()) s->cancelled = true;
    EXPECT_EQ(Queue::pending(), 1);
    Queue::send();
    ASSERT_EQ(openServiceCalls().size(), 1u);
    answerService({true, "OK", ""});
    EXPECT_EQ(Queue::pending(), 0);
    // Looks through all the traces for the sender's id, which must never be written there.
    EXPECT_EQ(traces.end(), std::find_if(traces.begin(), traces.end(), [](const std::string& t) {
                  return t.find("c2VuZGVy") != std::string::npos;
              })) << "no id in the trace";
}

}  // namespace
}  // namespace zt::game::test
