// The online screens at the two reference sizes, and on a wide and a large
// screen, as the player sees them:
// the game list with rows in every state, empty and not loaded, the friends
// list with friends, empty and signed out, the intro, the waiting screen,
// the winner screen won, lost and drawn, a turn mid-play and both replays.
// Each shows what it is for, its buttons whole on the stage and every text
// readable; with $ZT_SHOT_DIR set a picture of each goes there for people to
// look at.
#include <algorithm>
#include <set>

#include "game/online/OnlineScreenFixture.h"
#include "gpuStates/multiplayer/online/Online_GameScreen.h"
#include "gpuStates/multiplayer/online/Online_ResultScreens.h"
#include "support/ReadableText.h"
#include "support/StageChecks.h"

namespace zt::game::test {
namespace {

using M = OnlineMultiplayerManager;

// Each test here runs once for every size the suite is given, so nothing in a test may count on
// one stage size; the checks take the size from G at the time they run.
class OnlineShots : public OnlineScreenAtSize {
protected:
    // After the screen has settled: each part named lies whole on the stage
    // and every text on show is readable (10 pixels at 480x320, in
    // proportion elsewhere); then the picture.
    void snap(const std::string& name, const std::vector<const zt::DisplayObject*>& parts) {
        // The checks judge the parts where they stand when they are called, so a part still
        // sliding in would count as off the stage. A screen that moves on by itself must go to
        // shoot directly, or it would have changed by then.
        settle(30);
        shoot(name, parts);
    }
    // The same checks and picture at this very moment (a screen mid-play).
    void shoot(const std::string& name, const std::vector<const zt::DisplayObject*>& parts) {
        const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
        // These are EXPECT and not ASSERT on purpose: one part off the stage still lets the others
        // be checked and the picture be taken, which is when the picture helps most.
        for (const zt::DisplayObject* p : parts) EXPECT_TRUE(zt::test::onStage(p, W, H)) << name;
        // The limit grows with the stage: at a scaleFactor of 2 a text must be at least 20 pixels.
        EXPECT_TRUE(zt::test::readable(ui->stage(), 10 * static_cast<float>(G::scaleFactor))) << name;
        ui->shot(name);
    }
    template <typename T>
    static T* current() {
        // Gives null when another screen is on show, so a test asserts the result before it uses
        // it.
        return dynamic_cast<T*>(MainStateManager::manager()->current());
    }
};

TEST_P(OnlineShots, GameListWithRowsInEveryState) {
    // The arguments are the match id, player 1, player 2, whose turn it is and the set. The player
    // at this device is 1001. Match 11 is at turn 1, set 2 with no results seen, which calls for
    // the replay of set 1 and so shows RESULTS; in 13 and 14 the turn is player 2's, and 14 has no
    // opponent yet, so it can only wait while 13 can be nudged.
    auto results = match("11", "1001", "2002", 1, 2);
    auto play = match("12", "3003", "1001", 2, 1);
    auto nudge = match("13", "1001", "5005", 2, 1);
    auto waiting = match("14", "1001", "", 2, 1);
    // The row has to be added first, because setGameResultsSeen changes a row but makes none. With
    // its results seen, match 12 has nothing left to replay and offers PLAY.
    OnlinePlayedGamesManager::addGame(12);
    OnlinePlayedGamesManager::setGameResultsSeen(12, 1);
    auto* list = listWith(nlohmann::json::array({results, play, nudge, waiting}));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows().size(), 4u);
    // Rows are made as they come near the view: scroll down to meet each.
    std::set<std::string> states;
    // Goes down one view height at a time, with the last step cut to the end of the list. With a
    // view of 200 and an end at 450 the stops are 0, 200, 400 and 450; a list that fits the view
    // has its end at 0 and is read once.
    for (float y = 0;; y = std::min(y + list->list()->viewHeight(), list->list()->maxVerticalScrollPosition())) {
        list->list()->scrollToPosition(0, y);
        settle(1);
        // rows() has an entry for every match from the start, but an entry is null until its row
        // has been made.
        for (const auto& row : list->rows())
            if (row) states.insert(row->state());
        if (y >= list->list()->maxVerticalScrollPosition()) break;
    }
    // Back to the top, so that the first row is in view again when the picture below checks it.
    list->list()->scrollToPosition(0, 0);
    settle(1);
    EXPECT_EQ(states, (std::set<std::string>{OnlineGameSelectButton::RESULTS, OnlineGameSelectButton::PLAY,
                                             OnlineGameSelectButton::NUDGE, OnlineGameSelectButton::WAITING}));
    EXPECT_TRUE(list->hasHeader("Your Turn"));
    EXPECT_TRUE(list->hasHeader("Their Turn"));
    snap("online_gamelist", {list->newGameButton(), list->toggle(), list->rows()[0].get()});
    // Each part of the test leaves through the main menu and enters a new list. The old pointer
    // must not be used after the switch, as its screen goes away with it; it is set again below.
    MainStateManager::state("MainMenu");
    settle();
    // This is a JSON null and not an empty array. The list takes it as a loaded answer without
    // matches and greets the player, unlike the failed request further down.
    list = listWith(nlohmann::json());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(list->messageTitle(), "Welcome!");
    snap("online_gamelist_empty", {list->newGameButton(), list->toggle()});
    MainStateManager::state("MainMenu");
    settle();
    list = enter<Online_GameList>("Online_GameList");
    ASSERT_NE(list, nullptr);
    // The screen is entered without the help of listWith, so its request is still open and can be
    // answered here as failed.
    answer(open("getGames")[0], "", false, 0);
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(list->messageTitle(), "Sorry!") << "the games could not be loaded, and the list says so";
    snap("online_gamelist_not_loaded", {list->newGameButton(), list->toggle()});
}

TEST_P(OnlineShots, FriendsListWithFriendsAndEmpty) {
    auto* friends = enter<Online_FriendsList>("Online_FriendsList");
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->rows().size(), 2u) << "the two friends who have the game";
    EXPECT_FALSE(friends->emptyStateShown());
    ASSERT_FALSE(friends->rows().empty());
    snap("online_friends", {friends->randomButton(), friends->rows()[0].get()});
    MainStateManager::state("MainMenu");
    settle();
    // The ids are compared in their encoded form and have to be in place before the screen is
    // entered. These two are the friends shown in the first part, so no one is left to list.
    Online_FriendsList::existingGamesFriendIDs =
        std::vector<std::string>{Encode::encode("2002"), Encode::encode("3003")};
    friends = enter<Online_FriendsList>("Online_FriendsList");
    ASSERT_NE(friends, nullptr);
    EXPECT_TRUE(friends->emptyStateShown()) << "every friend with the game has a match already";
    snap("online_friends_empty", {friends->randomButton()});
    MainStateManager::state("MainMenu");
    settle();
    // Set before entering, since the screen has to meet it while it is being built. The empty
    // state also shows when each friend has a match already, so it is the text checked below that
    // tells the two cases apart.
    social->supported = false;
    friends = enter<Online_FriendsList>("Online_FriendsList");
    ASSERT_NE(friends, nullptr);
    EXPECT_TRUE(friends->emptyStateShown());
    EXPECT_NE(friends->emptyText().find("not logged into Facebook"), std::string::npos) << friends->emptyText();
    snap("online_friends_signed_out", {friends->randomButton()});
}

TEST_P(OnlineShots, IntroWaitingAndWinner) {
    // Ada is player 2 here and it is her turn in set 1, so she answers the questions Bo has
    // already played.
    auto g = OnlineGameDO::fromObject(match("16", "2002", "1001", 2, 1));
    // The intro takes its match from this static while the turn model holds the players, so both
    // are filled before the screen is entered.
    Online_GameIntro::gameObj = g;
    M::initExisting(g, ada, FB_PlayerDO("2002", "Bo", "Nash"));
    auto* intro = enter<Online_GameIntro>("Online_GameIntro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->opponentOrb()->nameText(), "Bo");
    snap("online_intro", {intro->playButton(), intro->playerOrb(), intro->opponentOrb(), intro->title()});

    // Odd steps give an A for 40 and even steps an F for 0. Of the five, steps 1 and 3 are odd,
    // which makes the 80 that the orb shows below.
    for (int i = 0; i < 5; ++i) M::currentPlayer.addAnswer(AnswerDO(1, i % 2 ? "A" : "F", i % 2 ? 40 : 0));
    auto* waiting = enter<Online_GameWaiting>("Online_GameWaiting");
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->playerOrb()->scoreText(), "80");
    snap("online_waiting", {waiting->continueButton(), waiting->playerOrb(), waiting->opponentOrb()});

    // Each case changes only Ada's answers and leaves Bo's as the fixture made them. Hers add up
    // to 140 for the win, 20 for the loss and 130 for the draw, so the draw holds only while Bo's
    // set is worth 130.
    struct Case {
        const char *name, *mine, *title;
    };
    for (const Case c : {Case{"online_winner_win", "1|A|40,2|A|40,3|F|0,4|A|40,5|C|20", "You win!"},
                         Case{"online_winner_loss", "1|F|0,2|F|0,3|F|0,4|F|0,5|C|20", "You lose!"},
                         Case{"online_winner_draw", "1|A|40,2|B|30,3|F|0,4|A|40,5|C|20", "It's a Draw!"}}) {
        // A new record for each case, with Ada's answers in the p2 field because she is player 2
        // of this match. The model is filled before the screen is entered.
        auto r = OnlineGameDO::fromObject(match("16", "2002", "1001", 2, 1));
        r.p2g1Answers = c.mine;
        M::initFinished(r, ada, FB_PlayerDO("2002", "Bo", "Nash"), 1);
        auto* winner = enter<Online_GameWinner>("Online_GameWinner");
        ASSERT_NE(winner, nullptr) << c.name;
        EXPECT_EQ(winner->title()->text(), c.title);
        snap(c.name, {winner->title(), winner->finishButton(), winner->middleButton(), winner->shareButton(),
                      winner->playerOrb(), winner->opponentOrb()});
    }
}

TEST_P(OnlineShots, TurnMidPlayAndBothReplays) {
    // The switcher is set up again with just the screens this test needs. The turn and the replays
    // are the real ones; the list, the waiting screen and the winner screen are plain states that
    // only have to exist under their names, so that a switch to them works.
    MainStateManager::reset();
    MainStateManager::init(layer.get(), {quarn::stateClass<quarn::StateGpu>("Online_GameList"),
                                         quarn::stateClass<Online_GameScreen>("Online_GameScreen"),
                                         quarn::stateClass<Online_ResultScreen_1PLAYER>("Online_ResultScreen_1PLAYER"),
                                         quarn::stateClass<Online_ResultScreen_2PLAYER>("Online_ResultScreen_2PLAYER"),
                                         quarn::stateClass<quarn::StateGpu>("Online_GameWaiting"),
                                         quarn::stateClass<quarn::StateGpu>("Online_GameWinner")});
    auto g = OnlineGameDO::fromObject(match("16", "2002", "1001", 2, 1));
    M::initExisting(g, ada, FB_PlayerDO("2002", "Bo", "Nash"));
    MainStateManager::state("Online_GameScreen");
    frames(1);
    // The grid is not there from the first frame, so the test lets the opening steps pass before
    // it taps.
    seconds(1.6);
    auto* turn = current<Online_GameScreen>();
    ASSERT_NE(turn, nullptr);
    ASSERT_NE(turn->grid(), nullptr);
    ui->tapOn(*turn->grid()->tiles()[0]);
    // One tap is one answer. In this time the screen goes on to question 2 by itself, so the title
    // and the model have to agree that one question is done.
    seconds(1.2);
    EXPECT_EQ(turn->title()->text(), "QUESTION 2/5");
    EXPECT_EQ(M::currentPlayer.answers->size(), 1u);
    // The picture below uses the first two tiles, so a shorter grid must stop the test here.
    ASSERT_GE(turn->grid()->tiles().size(), 2u);
    // The grid's first row (the rest scroll into view).
    shoot("online_turn", {turn->timer(), turn->panel(), turn->title(), turn->grid()->tiles()[0].get(),
                          turn->grid()->tiles()[1].get()});

    // Ada's side of the set, with question 4 left blank, so the replay has to cope with an answer
    // that has no text. Her total is 40 + 0 + 20 + 0 + 30 = 90.
    g.p2g1Answers = "1|A|40,2|F|0,3|C|20,4||0,5|B|30";
    M::initFinished(g, ada, FB_PlayerDO("2002", "Bo", "Nash"), 1);
    MainStateManager::state("Online_ResultScreen_2PLAYER");
    frames(1);
    // Late enough for the first score step, which falls at 3.6 s, and early enough that the replay
    // is still on question 1.
    seconds(4.5);
    auto* replay2 = current<Online_ResultScreen_2PLAYER>();
    ASSERT_NE(replay2, nullptr);
    EXPECT_EQ(replay2->title()->text(), "RESULTS 1/5");
    ASSERT_EQ(replay2->orbs().size(), 2u);
    shoot("online_replay_2player", {replay2->skipButton(), replay2->carousel(), replay2->orbs()[0].get(),
                                    replay2->orbs().back().get()});

    // replay2 belongs to the screen being left and must not be used from here on.
    enterOnePlayerReplay();
    auto* replay1 = current<Online_ResultScreen_1PLAYER>();
    ASSERT_NE(replay1, nullptr);
    EXPECT_EQ(replay1->title()->text(), "RESULTS 1/5");
    // A set that no opponent has answered yet shows only the player's own orb.
    ASSERT_EQ(replay1->orbs().size(), 1u);
    shoot("online_replay_1player", {replay1->skipButton(), replay1->carousel(), replay1->orbs()[0].get()});
}

// The tests above are parameterised and run only through this line, once for each size. The name
// function has to give each size a different name, as GoogleTest does not accept two alike.
INSTANTIATE_TEST_SUITE_P(Sizes, OnlineShots, onlineScreenSizes(), screenSizeName);

}  // namespace
}  // namespace zt::game::test
