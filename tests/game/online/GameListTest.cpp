// The online game list: how matches are sorted and labelled, what a row tap
// does, and the races between late replies, taps and leaving.
#include "game/online/OnlineScreenFixture.h"

namespace zt::game::test {
namespace {

using Row = OnlineGameSelectButton;

class GameListTest : public OnlineScreenFixture {};

TEST_F(GameListTest, MatchesAreListedByWhoseMoveItIsWithARowStateEach) {
    OnlinePlayedGamesManager::addGame(12);
    OnlinePlayedGamesManager::setGameResultsSeen(12, 1);
    nlohmann::json reply = nlohmann::json::array({
        match("11", "1001", "2002", 1, 2),  // Bo answered my set: results
        match("12", "3003", "1001", 2, 1),  // Cy's set, results of set 2 seen: play
        match("13", "1001", "5005", 2, 1),  // a random opponent, my nudge left
        match("14", "1001", "", 2, 1),      // still waiting for its random opponent
        match("15", "2002", "1001", 3, 1),  // an odd turn: nobody's move here
        match("x7", "1001", "2002", 1, 1),  // an id that is no number: refused
    });
    auto list0 = nlohmann::json(reply);
    list0[1]["p1g2Score"] = "50";
    list0[1]["p2g2Score"] = "40";
    auto* list = listWith(list0);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(veilUp);
    EXPECT_TRUE(list->hasHeader("Your Turn"));
    EXPECT_TRUE(list->hasHeader("Their Turn"));
    ASSERT_EQ(list->rows().size(), 5u);
    struct Expect {
        const char* id;
        const char* label;
        std::string state;
        const char* pill;
    };
    const Expect expected[] = {{"11", "Bo Nash", Row::RESULTS, "Results"},
                               {"12", "Cy Park", Row::PLAY, "Play"},
                               {"13", "Random Opponent", Row::NUDGE, "Nudge"},
                               {"14", "Random Opponent", Row::WAITING, "Waiting"},
                               {"15", "Bo Nash", Row::WAITING, "Waiting"}};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& row = *list->rows()[i];
        EXPECT_EQ(row.gameObj().id, expected[i].id);
        EXPECT_EQ(row.label(), expected[i].label) << expected[i].id;
        EXPECT_EQ(row.state(), expected[i].state) << expected[i].id;
        EXPECT_EQ(row.pillWord(), expected[i].pill) << expected[i].id;
    }
    EXPECT_EQ(list->rows()[0]->winLine(), "1 - 2") << "the friend's wins, then mine";
    EXPECT_EQ(list->rows()[2]->friendFBObj().id, "5005") << "the random opponent's id comes from the record";
    EXPECT_EQ(OnlinePlayedGamesManager::getGameResultsSeen(11), 0) << "every listed match is in the store";
    EXPECT_TRUE(list->messageTitle().empty());
}

TEST_F(GameListTest, NoMatchesShowTheWelcomeAndNoSocialNetworkHidesTheVeilAtOnce) {
    auto* list = listWith(nlohmann::json());
    EXPECT_EQ(list->messageTitle(), "Welcome!");
    EXPECT_TRUE(list->rows().empty());
    MainStateManager::state("MainMenu");
    settle();

    social->supported = false;
    enter<Online_GameList>("Online_GameList");
    EXPECT_FALSE(veilUp) << "nothing is requested, nothing to wait for";
    EXPECT_TRUE(open("getGames").empty());
}

TEST_F(GameListTest, ATurnStillQueuedIsSentBeforeTheListIsAsked) {
    OnlineSubmitQueue::add({"Ada Reed", Encode::encode("1001"), Encode::encode("2002"), "1|A|40", 40});
    ASSERT_EQ(open("submitScore").size(), 1u);
    auto* first = open("submitScore")[0];
    first->cancelled = true;  // that run ended before its reply
    OnlineSubmitQueue::reset();
    enter<Online_GameList>("Online_GameList");
    ASSERT_EQ(open("submitScore").size(), 1u);
    EXPECT_TRUE(open("getGames").empty()) << "the turn goes first";
    answer(open("submitScore")[0], "", false, 503);
    settle();
    ASSERT_EQ(open("getGames").size(), 1u) << "the list is built whatever the outcome";
    EXPECT_EQ(OnlineSubmitQueue::pending(), 1);
}

TEST_F(GameListTest, AMatchWithATurnInTheQueueShowsItSentAndCannotBePlayedAgain) {
    // Ada has answered Bo's set 1; the server has not got it yet and still
    // says it is her move. Cy's match has nothing queued.
    const auto reply = nlohmann::json::array({match("16", "2002", "1001", 2, 1), match("17", "3003", "1001", 2, 1)});
    OnlineSubmitQueue::add({"Ada Reed", Encode::encode("1001"), Encode::encode("2002"), "1|A|40", 40});
    answer(open("submitScore")[0], "", false, 503);
    for (int tries = 2; tries <= OnlineSubmitQueue::STUCK_AFTER_TRIES; ++tries) {
        SCOPED_TRACE(tries);
        auto* list = enter<Online_GameList>("Online_GameList");
        ASSERT_EQ(open("submitScore").size(), 1u) << "the list tries the queue first";
        answer(open("submitScore")[0], "", false, 503);
        settle();
        ASSERT_EQ(open("getGames").size(), 1u);
        answer(open("getGames")[0], reply.dump());
        settle(2);
        ASSERT_EQ(list->rows().size(), 2u);
        auto* cy = list->rows()[0].get();
        auto* bo = list->rows()[1].get();
        EXPECT_EQ(cy->gameObj().id, "17");
        EXPECT_EQ(cy->state(), Row::PLAY);
        EXPECT_TRUE(list->hasHeader("Their Turn")) << "Bo's match is his move while the turn goes out";
        EXPECT_EQ(bo->gameObj().id, "16");
        const bool stuck = tries == OnlineSubmitQueue::STUCK_AFTER_TRIES;
        EXPECT_EQ(bo->state(), stuck ? Row::NOT_SENT : Row::SENDING);
        EXPECT_EQ(bo->pillWord(), stuck ? "Not sent" : "Sending");
        ui->tapOn(*bo);
        settle(1);
        EXPECT_TRUE(open("getGame").empty()) << "nothing to play or nudge";
        EXPECT_FALSE(veilUp);
        EXPECT_TRUE(callsOf("submitNudge").empty());
        MainStateManager::state("MainMenu");
        settle();
    }
    // Once the turn is in, the match is the server's again.
    OnlineSubmitQueue::send();
    answer(open("submitScore")[0], "OK");
    auto* list = listWith(nlohmann::json::array({match("16", "2002", "1001", 2, 2)}));
    ASSERT_EQ(list->rows().size(), 1u);
    EXPECT_EQ(list->rows()[0]->state(), Row::PLAY);
}

TEST_F(GameListTest, AMatchWhoseOpponentCannotBeReadIsNotPlayedAndNoTurnGoesToAStranger) {
    auto record = match("16", "2002", "1001", 2, 1);
    record["p1ID"] = "&&not scrambled&&";
    auto* list = listWith(nlohmann::json::array({record}));
    ASSERT_EQ(list->rows().size(), 1u);
    ui->tapOn(*list->rows()[0]);
    settle(1);
    answer(open("getGame")[0], nlohmann::json::array({record}).dump());
    settle(2);
    EXPECT_EQ(screen(), "Online_GameList");
    EXPECT_FALSE(veilUp);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), std::string("Sorry! | ") + OnlineMultiplayerManager::UNKNOWN_OPPONENT_TEXT);
    EXPECT_TRUE(traced("cannot be read on this device"));
    EXPECT_TRUE(OnlineMultiplayerManager::questions().empty()) << "no turn to play";
}

TEST_F(GameListTest, ATurnPreparedTooLateForItsTapSaysNothingOnTheNextScreen) {
    // Bo's set names a question this device lacks: the turn model fetches
    // newer questions, and the tap's limit passes first.
    auto record = match("16", "2002", "1001", 2, 1);
    record["p1g1Answers"] = "1|A|40,99|B|30";
    auto* list = listWith(nlohmann::json::array({record}));
    ui->tapOn(*list->rows()[0]);
    settle(1);
    answer(open("getGame")[0], nlohmann::json::array({record}).dump());
    settle(1);
    seconds(Online_GameList::ROW_TAP_TIME_LIMIT + 0.1);
    EXPECT_FALSE(veilUp);
    MainStateManager::state("MainMenu");
    settle();
    const auto shown = boxes;
    DataFixture::calls.advance(10);  // the fetch of newer questions ends
    settle();
    EXPECT_EQ(boxes, shown);
    EXPECT_FALSE(veilUp);
    EXPECT_EQ(screen(), "MainMenu");
}

TEST_F(GameListTest, ARowOfTheOpponentsMoveNudgesOnceAndAPlayRowStartsTheTurn) {
    auto* list = listWith(nlohmann::json::array({match("13", "1001", "2002", 2, 1), match("16", "2002", "1001", 2, 1)}));
    auto* nudgeRow = rowNamed(list, "Bo Nash");
    ASSERT_NE(nudgeRow, nullptr);
    ui->tapOn(*nudgeRow);
    settle(1);
    EXPECT_TRUE(veilUp);
    ASSERT_EQ(open("getGame").size(), 1u);
    answer(open("getGame")[0], nlohmann::json::array({match("13", "1001", "2002", 2, 1)}).dump());
    settle(1);
    EXPECT_FALSE(veilUp);
    EXPECT_EQ(nudgeRow->state(), Row::WAITING);
    ASSERT_EQ(callsOf("submitNudge").size(), 1u);
    EXPECT_EQ(callsOf("submitNudge")[0].get("gameID"), "13");
    EXPECT_EQ(callsOf("submitNudge")[0].get("p2ID"), Encode::encode("2002"));
    ui->tapOn(*nudgeRow);
    settle(1);
    answer(open("getGame")[0], nlohmann::json::array({match("13", "1001", "2002", 2, 1)}).dump());
    settle(1);
    EXPECT_EQ(callsOf("submitNudge").size(), 1u) << "a row nudges at most once per load";

    // Bo's set 1 is mine to answer: the turn starts and the intro follows.
    auto* playRow = list->rows()[0].get();
    ASSERT_EQ(playRow->gameObj().id, "16");
    ui->tapOn(*playRow);
    settle(1);
    answer(open("getGame")[0], nlohmann::json::array({match("16", "2002", "1001", 2, 1)}).dump());
    settle(2);
    EXPECT_EQ(screen(), "Online_GameIntro");
    ASSERT_TRUE(Online_GameIntro::gameObj);
    EXPECT_EQ(Online_GameIntro::gameObj->id, "16");
    EXPECT_EQ(OnlineMultiplayerManager::questions().size(), 5u);
    EXPECT_FALSE(veilUp);
}

TEST_F(GameListTest, ARowTapThatGetsNoAnswerEndsWithTheVeilDownAndAMessage) {
    auto* list = listWith(nlohmann::json::array({match("16", "2002", "1001", 2, 1)}));
    ui->tapOn(*list->rows()[0]);
    settle(1);
    ASSERT_EQ(open("getGame").size(), 1u);
    auto* pending = open("getGame")[0];
    seconds(Online_GameList::ROW_TAP_TIME_LIMIT + 0.1);
    EXPECT_FALSE(veilUp);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().rfind("Sorry!", 0), 0u);
    EXPECT_TRUE(pending->cancelled);
    EXPECT_EQ(screen(), "Online_GameList");
}

TEST_F(GameListTest, ARepliesArrivingAfterThePlayerLeftDoNothing) {
    enter<Online_GameList>("Online_GameList");
    ASSERT_EQ(open("getGames").size(), 1u);
    Sent* games = open("getGames")[0];
    auto done = games->done;
    MainStateManager::state("MainMenu");
    settle();
    EXPECT_TRUE(games->cancelled);
    done({true, nlohmann::json::array({match("16", "2002", "1001", 2, 1)}).dump(), "", 0});
    settle();
    EXPECT_EQ(screen(), "MainMenu");
    EXPECT_EQ(OnlinePlayedGamesManager::getGameResultsSeen(16), -1) << "the late reply was not read";
}

TEST_F(GameListTest, NewGameHandsTheOpponentsOverOnlyAfterAReply) {
    Online_FriendsList::existingGamesFriendIDs = std::vector<std::string>{"earlier"};
    auto* list = enter<Online_GameList>("Online_GameList");
    ASSERT_NE(list, nullptr);
    ui->tapOn(*list->newGameButton());
    settle(1);
    EXPECT_EQ(screen(), "Online_FriendsList");
    EXPECT_EQ(Online_FriendsList::existingGamesFriendIDs, std::vector<std::string>{"earlier"});

    list = listWith(nlohmann::json::array({match("16", "2002", "1001", 2, 1), match("17", "1001", "", 2, 1)}));
    ui->tapOn(*list->newGameButton());
    settle(1);
    EXPECT_EQ(Online_FriendsList::existingGamesFriendIDs,
              (std::vector<std::string>{Encode::encode("2002"), ""}));
}

TEST_F(GameListTest, TheToggleLeadsToPassAndPlay) {
    auto* list = listWith(nlohmann::json());
    ui->tapOn(*list->toggle());
    settle(1);
    EXPECT_EQ(screen(), "PaP_NameEntry");
}

}  // namespace
}  // namespace zt::game::test
