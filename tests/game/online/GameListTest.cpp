// The online game list: how matches are sorted and labelled, what a row tap
// does, and the races between late replies, taps and leaving.
#include "components/other/ListWindow.h"
#include "game/online/OnlineScreenFixture.h"
#include "quarn/text/TextField.h"

namespace zt::game::test {
namespace {

using Row = OnlineGameSelectButton;

// Runs the online game list against server replies given by hand. Entering it first sends a turn
// still in the queue and then asks for getGames; listWith enters and answers in one go. A row tap
// asks for that one match with getGame, and its reply decides whether to nudge or to start the
// turn. In the list, matches() holds the records, listed() the sorted entries that index into it,
// and rows() the views in the same order as listed(), null where no view is built. The submit
// queue and the store of played games are static, so tests fill them before entering.
class GameListTest : public OnlineScreenFixture {};

TEST_F(GameListTest, MatchesAreListedByWhoseMoveItIsWithARowStateEach) {
    OnlinePlayedGamesManager::addGame(12);
    // Marks the results of match 12 as seen before the list is loaded; without the mark its row
    // would have results to offer.
    OnlinePlayedGamesManager::setGameResultsSeen(12, 1);
    nlohmann::json reply = nlohmann::json::array({
        match("11", "1001", "2002", 1, 2),  // Bo answered my set: results
        match("12", "3003", "1001", 2, 1),  // Cy's set, results of set 2 seen: play
        match("13", "1001", "5005", 2, 1),  // a random opponent, my nudge left
        match("14", "1001", "", 2, 1),      // still waiting for its random opponent
        match("15", "2002", "1001", 3, 1),  // an odd turn: nobody's move here
        match("x7", "1001", "2002", 1, 1),  // an id that is no number: refused
    });
    // Parentheses copy the array. With braces the JSON library may wrap it in a second array
    // instead.
    auto list0 = nlohmann::json(reply);
    // Both scores of set 2 are in, so that set is finished. The seen mark from above is what turns
    // the row of match 12 to Play and not to Results.
    list0[1]["p1g2Score"] = "50";
    list0[1]["p2g2Score"] = "40";
    auto* list = listWith(list0);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(veilUp);
    EXPECT_TRUE(list->hasHeader("Your Turn"));
    EXPECT_TRUE(list->hasHeader("Their Turn"));
    // Six records went in and five are listed: "x7" is dropped, and the rest of the reply is still
    // used.
    ASSERT_EQ(list->listed().size(), 5u);
    ASSERT_EQ(list->rows().size(), 5u);
    struct Expect {
        const char* id;
        const char* label;
        std::string state;
        const char* pill;
    };
    // Matches 13 and 14 carry the same label. They differ in the opponent's id: 13 has one, so
    // there is somebody to nudge, while 14 has none and can only wait.
    const Expect expected[] = {{"11", "Bo Nash", Row::RESULTS, "Results"},
                               {"12", "Cy Park", Row::PLAY, "Play"},
                               {"13", "Random Opponent", Row::NUDGE, "Nudge"},
                               {"14", "Random Opponent", Row::WAITING, "Waiting"},
                               {"15", "Bo Nash", Row::WAITING, "Waiting"}};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& listed = list->listed()[i];
        // listed.match is an index into matches(), not a position in the list, since sorting by
        // whose move it is can change the order.
        EXPECT_EQ(list->matches()[listed.match].id, expected[i].id);
        EXPECT_EQ(OnlineRowBase::displayName(listed.opponent), expected[i].label) << expected[i].id;
        EXPECT_EQ(listed.state, expected[i].state) << expected[i].id;
        // A row shows its entry while it is built (in and near the window).
        if (const auto& row = list->rows()[i]) {
            EXPECT_EQ(row->gameObj().id, expected[i].id);
            EXPECT_EQ(row->label(), expected[i].label) << expected[i].id;
            EXPECT_EQ(row->state(), expected[i].state) << expected[i].id;
            EXPECT_EQ(row->pillWord(), expected[i].pill) << expected[i].id;
        }
    }
    ASSERT_NE(list->rows()[0], nullptr);
    EXPECT_EQ(list->rows()[0]->winLine(), "1 - 2") << "the friend's wins, then mine";
    EXPECT_EQ(list->listed()[2].opponent.id, "5005") << "the random opponent's id comes from the record";
    // 0 means the match is in the store with no results seen; a match the store does not know
    // gives -1.
    EXPECT_EQ(OnlinePlayedGamesManager::getGameResultsSeen(11), 0) << "every listed match is in the store";
    EXPECT_TRUE(list->messageTitle().empty());
}

TEST_F(GameListTest, NoMatchesShowTheWelcomeAndNoSocialNetworkHidesTheVeilAtOnce) {
    // A null JSON reply counts as an empty list, not as a failure: it shows the welcome and no
    // "Sorry!".
    auto* list = listWith(nlohmann::json());
    EXPECT_EQ(list->messageTitle(), "Welcome!");
    EXPECT_TRUE(list->listed().empty());
    MainStateManager::state("MainMenu");
    settle();

    // Without a social network there is no profile to ask matches for, so no getGames goes out and
    // no reply could ever take the veil down.
    social->supported = false;
    enter<Online_GameList>("Online_GameList");
    EXPECT_FALSE(veilUp) << "nothing is requested, nothing to wait for";
    EXPECT_TRUE(open("getGames").empty());
}

TEST_F(GameListTest, ATurnStillQueuedIsSentBeforeTheListIsAsked) {
    OnlineSubmitQueue::add({"Ada Reed", Encode::encode("1001"), Encode::encode("2002"), "1|A|40", 40});
    ASSERT_EQ(open("submitScore").size(), 1u);
    auto* first = open("submitScore")[0];
    // Takes the request off the open ones, so that the count after entering sees the new try
    // alone.
    first->cancelled = true;  // that run ended before its reply
    // Forgets the run under way but not the turn itself, much as a restart of the app would: the
    // list sends it again on entry.
    OnlineSubmitQueue::reset();
    enter<Online_GameList>("Online_GameList");
    ASSERT_EQ(open("submitScore").size(), 1u);
    EXPECT_TRUE(open("getGames").empty()) << "the turn goes first";
    // A failed try leaves the turn in the queue, as pending() shows below, and must still let the
    // list go on to getGames.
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
    // This is the first failure. Each entry into the list makes one more try, so the loop starts
    // at 2.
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
        // Cy's match comes second in the reply but first in the list: the queued turn moves Bo's
        // match down to "Their Turn".
        auto* cy = list->rows()[0].get();
        auto* bo = list->rows()[1].get();
        EXPECT_EQ(cy->gameObj().id, "17");
        EXPECT_EQ(cy->state(), Row::PLAY);
        EXPECT_TRUE(list->hasHeader("Their Turn")) << "Bo's match is his move while the turn goes out";
        EXPECT_EQ(bo->gameObj().id, "16");
        // True in the last pass alone: the row says "Sending" until the failures reach
        // STUCK_AFTER_TRIES, then "Not sent".
        const bool stuck = tries == OnlineSubmitQueue::STUCK_AFTER_TRIES;
        EXPECT_EQ(bo->state(), stuck ? Row::NOT_SENT : Row::SENDING);
        EXPECT_EQ(bo->pillWord(), stuck ? "Not sent" : "Sending");
        ui->tapOn(*bo);
        settle(1);
        // The server still names Ada as the one to move, so a tap that got through would let her
        // answer the same set twice.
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
    // Overwrites the encoded id with text that does not decode. The match is still listed; the
    // refusal comes once the tap has fetched it.
    record["p1ID"] = "&&not scrambled&&";
    auto* list = listWith(nlohmann::json::array({record}));
    ASSERT_EQ(list->rows().size(), 1u);
    ui->tapOn(*list->rows()[0]);
    settle(1);
    // The tap works on the fresh record, so this one has to carry the unreadable id as well.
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
    // Question 99 is not stored here, so the turn cannot be prepared until the download of newer
    // questions has ended.
    record["p1g1Answers"] = "1|A|40,99|B|30";
    auto* list = listWith(nlohmann::json::array({record}));
    ui->tapOn(*list->rows()[0]);
    settle(1);
    answer(open("getGame")[0], nlohmann::json::array({record}).dump());
    settle(1);
    // Runs the screen's time past the tap limit. The download's time-out sits on
    // DataFixture::calls, a clock of its own, so the download is still open afterwards.
    seconds(Online_GameList::ROW_TAP_TIME_LIMIT + 0.1);
    EXPECT_FALSE(veilUp);
    MainStateManager::state("MainMenu");
    settle();
    // Taken after the tap's own message, so the comparison below catches any box that the late end
    // of the download would add.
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
    // The nudge goes out after this reply and not on the tap: the fresh record has to show that it
    // is still Bo's move.
    answer(open("getGame")[0], nlohmann::json::array({match("13", "1001", "2002", 2, 1)}).dump());
    settle(1);
    EXPECT_FALSE(veilUp);
    EXPECT_EQ(nudgeRow->state(), Row::WAITING);
    ASSERT_EQ(callsOf("submitNudge").size(), 1u);
    EXPECT_EQ(callsOf("submitNudge")[0].get("gameID"), "13");
    EXPECT_EQ(callsOf("submitNudge")[0].get("p2ID"), Encode::encode("2002"));
    // A Waiting row still fetches its match when tapped, so the request needs an answer again.
    // What must not grow is the number of nudges.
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
    // Kept before the time runs out: once cancelled, the request can no longer be found among the
    // open ones.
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
    // Copied while the request is open. Leaving the screen cancels it, and the copy then delivers
    // the reply all the same, as a transport that was too late to stop would.
    auto done = games->done;
    MainStateManager::state("MainMenu");
    settle();
    EXPECT_TRUE(games->cancelled);
    done({true, nlohmann::json::array({match("16", "2002", "1001", 2, 1)}).dump(), "", 0});
    settle();
    EXPECT_EQ(screen(), "MainMenu");
    // -1 shows that match 16 never reached the store; a reply that had been read would have given
    // 0.
    EXPECT_EQ(OnlinePlayedGamesManager::getGameResultsSeen(16), -1) << "the late reply was not read";
}

TEST_F(GameListTest, NewGameHandsTheOpponentsOverOnlyAfterAReply) {
    // A value from an earlier visit. New Game is tapped before getGames is answered, so it must
    // stay: an empty list put in its place would offer friends who already have a match.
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
    // One entry for each match, in encoded form. Match 17 still waits for its random opponent and
    // adds an empty string.
    EXPECT_EQ(Online_FriendsList::existingGamesFriendIDs,
              (std::vector<std::string>{Encode::encode("2002"), ""}));
}

TEST_F(GameListTest, TheToggleLeadsToPassAndPlay) {
    auto* list = listWith(nlohmann::json());
    ui->tapOn(*list->toggle());
    settle(1);
    EXPECT_EQ(screen(), "PaP_NameEntry");
}

// Every built row is drawn exactly while it lies in the list's window.
void expectDrawnOnlyInTheWindow(Online_GameList& list) {
    // Works out from the scroll position and the height of the view which rows should show. As the
    // two sides must be equal, a row fails both when it is hidden inside the window and when it is
    // drawn outside it. Rows that are not built are skipped.
    const float s = list.list()->verticalScrollPosition(), h = list.list()->viewHeight();
    for (const auto& row : list.rows())
        if (row)
            EXPECT_EQ(row->drawn(), ListWindow::rowInWindow(s, h, row->y(), row->rowHeight())) << row->gameObj().id;
}

// rows() has one place per listed match however few are built, so its size says nothing; the
// places that are not null are counted.
std::size_t builtRows(const Online_GameList& list) {
    std::size_t n = 0;
    for (const auto& row : list.rows()) n += row != nullptr;
    return n;
}

TEST_F(GameListTest, ALongListBuildsOnlyTheRowsNearItsWindowAndKeepsEachRowsState) {
    constexpr int kMatches = 1000;
    auto reply = nlohmann::json::array();
    // Ids 100 to 1099, each with Bo to move, so a first tap on a row nudges.
    for (int i = 0; i < kMatches; ++i) reply.push_back(match(std::to_string(100 + i), "1001", "2002", 2, 1));
    auto* list = listWith(reply);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->listed().size(), std::size_t(kMatches));
    EXPECT_GT(builtRows(*list), 0u);
    EXPECT_LE(builtRows(*list), 8u) << "only the rows in and near the window exist";
    expectDrawnOnlyInTheWindow(*list);
    EXPECT_EQ(OnlinePlayedGamesManager::getGameResultsSeen(100), 0) << "every match is in the store";
    // 100 + 1000 - 1 = 1099, the last match, whose row is not built at this point: the store is
    // filled from the reply and not from the rows.
    EXPECT_EQ(OnlinePlayedGamesManager::getGameResultsSeen(100 + kMatches - 1), 0);

    // The first row nudges and turns Waiting.
    ASSERT_NE(list->rows()[0], nullptr);
    ui->tapOn(*list->rows()[0]);
    settle(1);
    ASSERT_EQ(open("getGame").size(), 1u);
    answer(open("getGame")[0], nlohmann::json::array({match("100", "1001", "2002", 2, 1)}).dump());
    settle(1);
    EXPECT_EQ(list->rows()[0]->state(), Row::WAITING);
    ASSERT_EQ(callsOf("submitNudge").size(), 1u);

    // At the end the last rows exist and the first are gone; the list kept its height.
    const float end = list->list()->maxVerticalScrollPosition();
    list->list()->scrollToPosition(0, end);
    settle(1);
    EXPECT_EQ(list->list()->maxVerticalScrollPosition(), end);
    // The first row has been destroyed, so a pointer to it from before the scroll would dangle.
    // This test looks rows up by index each time for that reason.
    EXPECT_EQ(list->rows()[0], nullptr);
    ASSERT_NE(list->rows()[kMatches - 1], nullptr);
    EXPECT_TRUE(list->rows()[kMatches - 1]->drawn());
    EXPECT_LE(builtRows(*list), 8u);
    expectDrawnOnlyInTheWindow(*list);

    // Back at the top the first row is made again, still Waiting: it nudges
    // at most once per load.
    list->list()->scrollToPosition(0, 0);
    settle(1);
    ASSERT_NE(list->rows()[0], nullptr);
    // The new view has to take its state from the list's entry. Starting from the match record,
    // which still has Bo to move, it would say "Nudge" again.
    EXPECT_EQ(list->rows()[0]->state(), Row::WAITING);
    EXPECT_EQ(list->rows()[0]->pillWord(), "Waiting");
    ui->tapOn(*list->rows()[0]);
    settle(1);
    answer(open("getGame")[0], nlohmann::json::array({match("100", "1001", "2002", 2, 1)}).dump());
    settle(1);
    EXPECT_EQ(callsOf("submitNudge").size(), 1u);
}

TEST_F(GameListTest, AListThatCannotBeLoadedSaysSoOnceAndPointsToRefresh) {
    struct Case {
        const char* what;
        // Called once the list is entered and its request is open; it makes that request fail in
        // the way the case names.
        std::function<void()> fail;
    };
    const Case cases[] = {
        {"the server is down", [this] { answer(open("getGames")[0], "", false, 0); }},
        {"the server fails", [this] { answer(open("getGames")[0], "oops", false, 500); }},
        {"a reply that is not JSON", [this] { answer(open("getGames")[0], "<html>busy</html>"); }},
        {"no reply in time",
         [this] {
             // Held across the time limit, so that the transport's own failure can still be
             // delivered to a request the list has given up. That second ending must not add a
             // second message.
             Sent* pending = open("getGames")[0];
             seconds(Online_GameList::GAMES_TIME_LIMIT + 0.1);
             EXPECT_TRUE(pending->cancelled);
             answer(pending, "", false, 0);  // the transport gives up later still
         }},
        {"the profile request fails", [this] { social->failRequest("me"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Recognised by the word "profile" in the case's text, so rewording that text would break
        // the case.
        const bool profile = std::string(c.what).find("profile") != std::string::npos;
        // Leaves the "me" request unanswered for fail() to end. getGames is not sent without a
        // profile, hence the check on it is skipped.
        if (profile) social->answers.erase("me");
        auto* list = enter<Online_GameList>("Online_GameList");
        ASSERT_NE(list, nullptr);
        if (!profile) ASSERT_EQ(open("getGames").size(), 1u);
        c.fail();
        settle(2);
        // Also runs past the list's safety timer, so that a message from that side would be
        // counted as well.
        seconds(Online_GameList::SAFETY_HIDE_SECONDS + 0.1);
        EXPECT_FALSE(veilUp);
        EXPECT_EQ(list->messageTitle(), "Sorry!");
        EXPECT_NE(list->messageText().find("could not be loaded"), std::string::npos) << list->messageText();
        EXPECT_NE(list->messageText().find("refresh"), std::string::npos) << list->messageText();
        // Counts the text fields that show this message. Two of them laid over each other would
        // look like one on the screen.
        int said = 0;
        for (const auto& child : list->children())
            if (auto* t = dynamic_cast<quarn::TextField*>(child.get()); t && t->text() == list->messageText()) ++said;
        EXPECT_EQ(said, 1);
        EXPECT_TRUE(list->listed().empty());
        MainStateManager::state("MainMenu");
        settle();
        // Puts the profile back for the next case, as all cases share the one fake network.
        social->answers["me"] = {{"id", "1001"}, {"first_name", "Ada"}, {"last_name", "Reed"}};
    }
}

TEST_F(GameListTest, InviteFriendsSaysWhyWhenItCannotInvite) {
    struct Case {
        const char* what;
        bool failDialog;
        const char* said;  // nullptr: nothing to say
    };
    const Case cases[] = {{"the dialog opens", false, nullptr},
                          {"the dialog fails", true, "could not be sent"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets how the fake network ends the dialog. The request itself is made in both cases; the
        // outcome alone decides whether a message follows.
        social->dialogOutcome = c.failDialog ? SocialEventKind::DialogFailed : SocialEventKind::DialogFinished;
        auto* list = listWith(nlohmann::json());
        ASSERT_NE(list->inviteButton(), nullptr);
        // Boxes and requests pile up over the cases; emptied here, the counts below belong to this
        // tap.
        boxes.clear();
        social->appRequests.clear();
        ui->tapOn(*list->inviteButton());
        settle(2);
        ASSERT_EQ(social->appRequests.size(), 1u);
        EXPECT_EQ(social->appRequests[0], (std::pair<std::string, std::string>{"Try out this app!", "Zentorra"}));
        if (c.said) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(c.said), std::string::npos) << boxes[0];
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        MainStateManager::state("MainMenu");
        settle();
    }
}

}  // namespace
}  // namespace zt::game::test
