// Pictures of the online screens at the two reference sizes and on a wide
// and a large screen, written to $ZT_SHOT_DIR for people to look at: the
// game list with rows in every state, the friends list with friends and
// empty, the intro, the waiting screen and the winner screen won, lost and
// drawn.
#include "game/online/OnlineScreenFixture.h"
#include "gpuStates/multiplayer/online/Online_GameScreen.h"
#include "gpuStates/multiplayer/online/Online_ResultScreens.h"

namespace zt::game::test {
namespace {

using M = OnlineMultiplayerManager;

class OnlineShots : public OnlineScreenFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override { startAt(GetParam().first, GetParam().second); }
    void snap(const std::string& name) {
        settle(30);
        ui->shot(name);
    }
};

TEST_P(OnlineShots, GameListWithRowsInEveryState) {
    auto results = match("11", "1001", "2002", 1, 2);
    auto play = match("12", "3003", "1001", 2, 1);
    auto nudge = match("13", "1001", "5005", 2, 1);
    auto waiting = match("14", "1001", "", 2, 1);
    listWith(nlohmann::json::array({results, play, nudge, waiting}));
    snap("online_gamelist");
    MainStateManager::state("MainMenu");
    settle();
    listWith(nlohmann::json());
    snap("online_gamelist_empty");
}

TEST_P(OnlineShots, FriendsListWithFriendsAndEmpty) {
    enter<Online_FriendsList>("Online_FriendsList");
    snap("online_friends");
    MainStateManager::state("MainMenu");
    settle();
    Online_FriendsList::existingGamesFriendIDs =
        std::vector<std::string>{Encode::encode("2002"), Encode::encode("3003")};
    enter<Online_FriendsList>("Online_FriendsList");
    snap("online_friends_empty");
}

TEST_P(OnlineShots, IntroWaitingAndWinner) {
    auto g = OnlineGameDO::fromObject(match("16", "2002", "1001", 2, 1));
    Online_GameIntro::gameObj = g;
    M::initExisting(g, ada, FB_PlayerDO("2002", "Bo", "Nash"));
    enter<Online_GameIntro>("Online_GameIntro");
    snap("online_intro");

    for (int i = 0; i < 5; ++i) M::currentPlayer.addAnswer(AnswerDO(1, i % 2 ? "A" : "F", i % 2 ? 40 : 0));
    enter<Online_GameWaiting>("Online_GameWaiting");
    snap("online_waiting");

    struct Case {
        const char *name, *mine;
    };
    for (const Case c : {Case{"online_winner_win", "1|A|40,2|A|40,3|F|0,4|A|40,5|C|20"},
                         Case{"online_winner_loss", "1|F|0,2|F|0,3|F|0,4|F|0,5|C|20"},
                         Case{"online_winner_draw", "1|A|40,2|B|30,3|F|0,4|A|40,5|C|20"}}) {
        auto r = OnlineGameDO::fromObject(match("16", "2002", "1001", 2, 1));
        r.p2g1Answers = c.mine;
        M::initFinished(r, ada, FB_PlayerDO("2002", "Bo", "Nash"), 1);
        enter<Online_GameWinner>("Online_GameWinner");
        snap(c.name);
    }
}

TEST_P(OnlineShots, TurnMidPlayAndBothReplays) {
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
    seconds(1.6);
    auto* turn = dynamic_cast<Online_GameScreen*>(MainStateManager::manager()->current());
    ASSERT_NE(turn, nullptr);
    ASSERT_NE(turn->grid(), nullptr);
    ui->tapOn(*turn->grid()->tiles()[0]);
    seconds(1.2);
    ui->shot("online_turn");

    g.p2g1Answers = "1|A|40,2|F|0,3|C|20,4||0,5|B|30";
    M::initFinished(g, ada, FB_PlayerDO("2002", "Bo", "Nash"), 1);
    MainStateManager::state("Online_ResultScreen_2PLAYER");
    frames(1);
    seconds(4.5);
    ui->shot("online_replay_2player");

    M::initNew(5, ada, FB_PlayerDO("2002", "Bo", "Nash"));
    DataFixture::calls.advance(6);
    for (int i = 0; i < 5; ++i) M::currentPlayer.addAnswer(AnswerDO(1, "A", 40));
    MainStateManager::state("Online_ResultScreen_1PLAYER");
    frames(1);
    seconds(3.5);
    ui->shot("online_replay_1player");
}

INSTANTIATE_TEST_SUITE_P(Sizes, OnlineShots,
                         ::testing::Values(std::pair{480, 320}, std::pair{960, 640}, std::pair{1136, 640},
                                           std::pair{2048, 1536}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace zt::game::test
