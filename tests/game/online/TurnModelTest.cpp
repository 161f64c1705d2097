// The online turn model: which move a match calls for, how each kind of turn
// is built from the match record and the content, and how a turn is sent.
#include "game/online/OnlineFixture.h"

namespace zt::game::test {
namespace {

using Move = OnlineMultiplayerManager::Move;
using M = OnlineMultiplayerManager;

class TurnModelTest : public OnlineFixture {};

TEST_F(TurnModelTest, TheTurnAndSetCycleDecidesEveryMove) {
    // `turn` says which player is to move and `game` which set the match is in. One row is one
    // state of a match, together with what the store knows about its results and the move that
    // must follow.
    struct Case {
        bool meFirst;
        int turn, game;
        bool set2Complete;
        int seen;  // -1: no row in the store
        Move move;
        bool replay;    // a replay of finished results
        int gameAfter;  // `game` of the turn's record once started (0: none)
    };
    // A replay is always of the set before the one to be answered. At turn 1, set 2, player 1
    // first sees set 1, so the started record has `game` 1; once that is seen, the same state
    // means answering set 2. Player 2 at set 1 sees set 2 first, but only if it is complete, as a
    // new match has none. A turn or set outside 1 and 2 is nobody's move.
    const Case cases[] = {
        {true, 1, 1, false, 0, Move::ChooseNewSet, false, 0},
        {false, 2, 2, true, 1, Move::ChooseNewSet, false, 0},
        {true, 1, 2, false, 0, Move::ReplaySet1, true, 1},
        {true, 1, 2, false, -1, Move::ReplaySet1, true, 1},
        {true, 1, 2, false, 1, Move::AnswerSet, false, 2},
        {false, 2, 1, false, 0, Move::AnswerSet, false, 1},  // a new match's player 2
        {false, 2, 1, true, 0, Move::ReplaySet2, true, 2},
        {false, 2, 1, true, -1, Move::ReplaySet2, true, 2},
        {false, 2, 1, true, 1, Move::AnswerSet, false, 1},
        {true, 2, 1, false, 0, Move::NotMine, false, 0},
        {false, 1, 2, false, 0, Move::NotMine, false, 0},
        {true, 0, 1, false, 0, Move::NotMine, false, 0},
        {false, 3, 1, false, 0, Move::NotMine, false, 0},
        {true, 1, 3, false, 0, Move::NotMine, false, 0},
        {false, 2, 0, false, 0, Move::NotMine, false, 0},
    };
    // Goes up inside the trace message, so the id below is one ahead of the number shown: case 0
    // has match 101. Each case needs an id of its own, because the store keeps its rows between
    // cases.
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << row++);
        auto g = match(c.meFirst, c.turn, c.game);
        g.id = std::to_string(100 + row);
        // Both sets hold an answered question so that every turn can start.
        g.p1g1Answers = g.p2g1Answers = g.p1g2Answers = g.p2g2Answers = "1|A|40,2|Z|0";
        // Only the scores make set 2 complete; its answers are filled in for every case and say
        // nothing about it.
        if (c.set2Complete) g.p1g2Score = g.p2g2Score = "40";
        // For -1 nothing is added, which must lead to the same move as results not yet seen.
        if (c.seen >= 0) {
            OnlinePlayedGamesManager::addGame(100 + row);
            OnlinePlayedGamesManager::setGameResultsSeen(100 + row, c.seen);
        }
        EXPECT_EQ(M::isMyTurn(g, me), c.move != Move::NotMine);
        ASSERT_EQ(M::moveFor(g, me), c.move);
        if (c.move == Move::NotMine || c.move == Move::ChooseNewSet) continue;
        // The counter runs on over all the cases, so each compares with its own starting value.
        int before = readies;
        M::startMove(c.move, g, me, friendB);
        EXPECT_EQ(readies, before + 1) << "ready before the call returns";
        EXPECT_EQ(M::toShowResultScreen, c.replay);
        ASSERT_TRUE(M::gameObj());
        EXPECT_EQ(M::gameObj()->game, c.gameAfter);
        // Starting a replay marks the results as seen. Where there was no row none is made, and
        // the store goes on giving -1.
        if (c.replay) EXPECT_EQ(OnlinePlayedGamesManager::getGameResultsSeen(100 + row), c.seen >= 0 ? 1 : -1);
    }
}

TEST_F(TurnModelTest, AnsweringASetTakesTheOpponentsQuestionsAndScoresThemHere) {
    auto g = match(false, 2, 1);
    // Each answer is the question's id, the text and the points claimed. The points are worked out
    // again from the content on this device: A on question 3 is worth 40 and not 999, an unknown
    // text gets 0 and not 50, and a blank stays blank.
    g.p1g1Answers = "3|A|999,1|Nonsense|50,5||0";  // the opponent's claims are not trusted
    M::initExisting(g, me, friendB);
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(count("veil"), 1u);
    EXPECT_FALSE(veilUp);
    ASSERT_EQ(M::questions().size(), 3u);
    // The questions keep the order in which the opponent played them, here 3, 1, 5, so that the
    // answers of both sides match by position.
    EXPECT_EQ(M::questions()[0].id, 3);
    EXPECT_EQ(M::questions()[2].id, 5);
    EXPECT_EQ(M::numQuestions, 3);
    // Despite its name this is the place in the set, counted from 1; the question at that place
    // has the id 3.
    EXPECT_EQ(M::currentQuestionID(), 1);
    EXPECT_TRUE(M::currentPlayer.answers->empty());
    EXPECT_EQ(M::currentPlayer.questions->size(), 3u);
    auto opp = M::opponentPlayer();
    ASSERT_EQ(opp.answers->size(), 3u);
    EXPECT_EQ((*opp.answers)[0], AnswerDO(0, "A", 40));
    EXPECT_EQ((*opp.answers)[1], AnswerDO(0, "Nonsense", 0));
    EXPECT_EQ((*opp.answers)[2], AnswerDO(0, "", 0));
    EXPECT_EQ(opp.totalScore(), 40);
}

TEST_F(TurnModelTest, AReplayShowsBothSidesAndAShortListIsPaddedWithBlanks) {
    auto g = match(true, 1, 2);
    // Ada is player 1 and replays set 1. Her answers are worth 30 + 20 + 4 = 54 and give the set
    // its three questions.
    g.p1g1Answers = "1|B|30,2|C|20,4|E|4";  // mine
    g.p2g1Answers = "1|A|40";                // the opponent's, cut short
    M::initFinished(g, me, friendB, 1);
    ASSERT_EQ(readies, 1);
    EXPECT_TRUE(M::toShowResultScreen);
    EXPECT_EQ(M::currentPlayer.totalScore(), 54);
    auto opp = M::opponentPlayer();
    // The opponent's one answer is filled up to the length of the set, so a replay can read both
    // lists at every position.
    ASSERT_EQ(opp.answers->size(), 3u);
    EXPECT_EQ((*opp.answers)[1], AnswerDO(0, "", 0));
    EXPECT_EQ(opp.totalScore(), 40);
}

TEST_F(TurnModelTest, ASetWithQuestionsThisDeviceLacksFetchesOnceThenTellsThePlayer) {
    auto g = match(false, 2, 1);
    // Question 77 is not on this device and x is no id at all. Either of them keeps the set from
    // being complete.
    g.p1g1Answers = "1|A|40,77|A|40,x|A|1";
    M::initExisting(g, me, friendB);
    EXPECT_EQ(readies, 0);
    ASSERT_EQ(sentTo(G::GET_ALL_NEW_QUESTIONS_URL).size(), 1u) << "newer questions are fetched first";
    EXPECT_TRUE(veilUp);
    // The fetch works but brings nothing new. The turn has to fail here, since asking again would
    // go round without end.
    sentTo(G::GET_ALL_NEW_QUESTIONS_URL)[0]->done({true, "[]", ""});
    EXPECT_EQ(readies, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(veilUp);
    EXPECT_EQ(sentTo(G::GET_ALL_NEW_QUESTIONS_URL).size(), 1u) << "only once";
    EXPECT_TRUE(M::questions().empty());
    EXPECT_EQ(M::currentQuestion(), nullptr);
    ASSERT_FALSE(shown.empty());
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // message begins.
    EXPECT_EQ(shown.back().rfind("box Sorry!", 0), 0u) << shown.back();
}

TEST_F(TurnModelTest, AFetchThatBringsTheMissingQuestionStartsTheTurn) {
    auto g = match(false, 2, 1);
    g.p1g1Answers = "1|A|40,77|B|30";
    M::initExisting(g, me, friendB);
    // The new question gives B 31 points, while the opponent's text claims 30. The 31 checked
    // below can therefore only come from the fetched content.
    nlohmann::json reply = nlohmann::json::array({{{"id", 77}, {"themeID", 3}, {"pos", 9}, {"question", "Q77"},
                                                   {"topFive", "B%7C31"}, {"otherAnswers", ""}, {"coinCost", 0},
                                                   {"locked", 0}, {"enabled", 1}, {"timestamp", "2025-01-01"}}});
    sentTo(G::GET_ALL_NEW_QUESTIONS_URL)[0]->done({true, reply.dump(), ""});
    EXPECT_EQ(readies, 1);
    ASSERT_EQ(M::questions().size(), 2u);
    EXPECT_EQ(M::questions()[1].id, 77);
    EXPECT_EQ((*M::opponentPlayer().answers)[1].score, 31);
}

TEST_F(TurnModelTest, ANewSetWaitsForNewerQuestionsAtMostSixSecondsThenDrawsFive) {
    // A new set has no match record yet, and the blank player stands for a random opponent. The
    // request for newer questions is left unanswered, so only the time limit can start the turn.
    M::initNew(G::NUM_ONLINE_QUESTIONS, me, FB_PlayerDO());
    EXPECT_TRUE(veilUp);
    EXPECT_FALSE(M::gameObj());
    EXPECT_EQ(readies, 0);
    calls.advance(6);
    EXPECT_EQ(readies, 1);
    EXPECT_FALSE(veilUp);
    EXPECT_EQ(M::questions().size(), 5u);
    EXPECT_EQ(M::numQuestions, 5);
    EXPECT_EQ(M::p2(), FB_PlayerDO());
}

TEST_F(TurnModelTest, ADrawOfTooFewQuestionsNeverStartsATurn) {
    // Leaves at most three questions to draw from, fewer than the five a set needs. The fetch
    // below brings no more, so the turn fails at once without waiting for the time limit.
    sql(G::mainDbPath(), {"UPDATE questions SET enabled = 0 WHERE id > 3"});
    M::initNew(G::NUM_ONLINE_QUESTIONS, me, friendB);
    sentTo(G::GET_ALL_NEW_QUESTIONS_URL)[0]->done({true, "[]", ""});
    EXPECT_EQ(readies, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(veilUp);
    EXPECT_EQ(M::currentQuestion(), nullptr);
}

TEST_F(TurnModelTest, TheCursorWrapsOnceAndATimeOutFillsBlanks) {
    auto g = match(false, 2, 1);
    g.p1g1Answers = "1|A|40,2|A|40,3|A|40,4|A|40,5|A|40";
    M::initExisting(g, me, friendB);
    // One question is answered before the time runs out, to show that filling up keeps what is
    // there and only adds the four that are missing.
    M::currentPlayer.addAnswer(AnswerDO(1, "A", 40));
    M::nextQuestion();
    EXPECT_EQ(M::currentQuestionID(), 2);
    // Time runs out on question 2.
    M::fillEmptyAnswers(M::currentPlayer);
    // This takes an index counted from 0, while currentQuestionID counts from 1. It puts the
    // cursor back on the first question, as before a replay.
    M::setCurrentQuestion(0);
    EXPECT_EQ(M::currentPlayer.answers->size(), 5u);
    EXPECT_EQ(M::currentPlayer.totalScore(), 40);
    // Blanks carry the id of their question too, so the text has all five entries and can be read
    // back by position.
    EXPECT_EQ(M::answersText(M::currentPlayer), "1|A|40,2||0,3||0,4||0,5||0");
    // Four steps lead from question 1 to question 5, which is not yet the end. The fifth goes back
    // to question 1 and sets playerFinished.
    for (int i = 0; i < 4; ++i) M::nextQuestion();
    EXPECT_FALSE(M::playerFinished);
    M::nextQuestion();
    EXPECT_TRUE(M::playerFinished);
    EXPECT_EQ(M::currentQuestionID(), 1);
}

TEST_F(TurnModelTest, ATurnIsSentWithTheSenderFirstAndAnEmptyIdForARandomOpponent) {
    M::initNew(G::NUM_ONLINE_QUESTIONS, me, FB_PlayerDO());
    calls.advance(6);
    // Only the first answer scores, so the total sent must be 40. All five are needed for a full
    // set.
    for (int i = 0; i < 5; ++i) M::currentPlayer.addAnswer(AnswerDO(i == 0 ? 1 : 0, i == 0 ? "A" : "F", i == 0 ? 40 : 0));
    M::submitScore();
    auto callsMade = serviceCalls();
    ASSERT_EQ(callsMade.size(), 1u);
    const auto& v = callsMade[0];
    EXPECT_EQ(v.get("action"), "submitScore");
    EXPECT_EQ(v.get("playerName"), "Ada Reed");
    EXPECT_EQ(v.get("p1ID"), Encode::encode(me.id));
    // Checked apart from its value: the variable has to be in the request with an empty text,
    // which is not the same as leaving it out.
    ASSERT_TRUE(v.get("p2ID").has_value());
    EXPECT_EQ(v.get("p2ID"), "");
    EXPECT_EQ(v.get("score"), "40");
    EXPECT_EQ(v.get("isIOSFree"), "true");
    EXPECT_EQ(v.get("answers"), M::answersText(M::currentPlayer));
}

TEST_F(TurnModelTest, OnlyANewSetForARandomOpponentGoesWithoutAnOpponent) {
    // A match's move whose opponent id could not be read on this device.
    M::startMove(M::Move::AnswerSet, match(false, 2, 1), me, FB_PlayerDO());
    // The move is stopped before a turn is built. An empty opponent id in the queue would mean a
    // random opponent, so the answers would go to a stranger instead of to this match.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(readies, 0);
    EXPECT_TRUE(traced("cannot be read on this device"));
    // Even a turn of a match that got that far is not sent as a random one.
    auto bos = match(false, 2, 1);
    bos.p1g1Answers = "1|A|40,2|B|30";
    // initExisting does not make that check and starts the turn, so submitScore has to make it
    // again.
    M::initExisting(bos, me, FB_PlayerDO());
    ASSERT_EQ(readies, 1);
    M::fillEmptyAnswers(M::currentPlayer);
    M::submitScore();
    EXPECT_TRUE(serviceCalls().empty());
    EXPECT_EQ(OnlineSubmitQueue::pending(), 0);
    // No place in the queue was given to this turn, so there is no status to show for it.
    EXPECT_EQ(M::submittedTurnStatus(), OnlineSubmitQueue::Status::None);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find(M::UNKNOWN_OPPONENT_TEXT), std::string::npos);
}

TEST_F(TurnModelTest, ATurnThatCannotBeKeptIsToldAtOnceAndNothingIsSent) {
    M::initNew(G::NUM_ONLINE_QUESTIONS, me, FB_PlayerDO());
    calls.advance(6);
    // The table must exist before a trigger can be put on it. The trigger then makes every INSERT
    // fail, as a full disk would.
    OnlineSubmitQueue::init();
    sql(G::userDbPath(), {"CREATE TRIGGER full BEFORE INSERT ON OnlineSubmitQueue "
                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END"});
    M::fillEmptyAnswers(M::currentPlayer);
    M::submitScore();
    // A turn is stored first and sent from there, so when storing fails the player has to be told,
    // as no later round could send it.
    EXPECT_TRUE(serviceCalls().empty()) << "a turn not kept is never sent";
    EXPECT_EQ(OnlineSubmitQueue::pending(), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find(M::NOT_KEPT_TEXT), std::string::npos);
}

TEST_F(TurnModelTest, TheMultiplayerRequestsCarryTheirVariables) {
    // The requests are only built and looked at here, not sent. The ids are already encoded when
    // they are passed in and must come out unchanged.
    auto nudge = MultiplayerAPI::submitNudge("Ada Reed", "17", "c2VuZGVy", "b3RoZXI=");
    EXPECT_EQ(nudge.url, G::MULTIPLAYER_API);
    EXPECT_EQ(nudge.method, zt::HttpMethod::GET);
    EXPECT_EQ(nudge.variables.get("action"), "submitNudge");
    EXPECT_EQ(nudge.variables.get("gameID"), "17");
    EXPECT_EQ(nudge.variables.get("p2ID"), "b3RoZXI=");
    EXPECT_EQ(nudge.variables.get("isIOSFree"), "true");
    auto one = MultiplayerAPI::getGame("17");
    EXPECT_EQ(one.variables.get("action"), "getGame");
    EXPECT_EQ(one.variables.get("gameID"), "17");
}

}  // namespace
}  // namespace zt::game::test
