// Online turns against the development server's multiplayer service: two
// players take turns through the turn model and the submit queue, and a turn
// played while the server is away reaches it once it is back, exactly once;
// a set answered twice is refused.
#include "DevServer.h"
#include "game/online/OnlineFixture.h"
#include "platform/net/Http.h"
#include "platform/util/Json.h"

namespace zt::game::test {
namespace {

using M = OnlineMultiplayerManager;

class OnlinePlayServerTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        ManagerServices::connectPlatform();
        ManagerServices::delayedCall() = [this](std::function<void()> fn, double s) { return calls.add(std::move(fn), s); };
        // The server scores turns by the same content as the players.
        ASSERT_TRUE(server.start({.contentDb = G::mainDbPath(), .dataDir = temp.path() / "server"}));
        G::setServer(server.baseUrl());
    }
    void TearDown() override {
        for (int i = 0; i < 100 && zt::Http::activeCount() > 0; ++i) zt::Http::waitAndPump(20);
        server.stop();
        OnlineFixture::TearDown();
    }
    template <typename Done>
    void pumpUntil(Done done) {
        // Generous: a loaded machine (or a sanitizer build) answers slowly.
        for (int i = 0; i < 1500 && !done(); ++i) zt::Http::waitAndPump(20);
    }
    nlohmann::json gamesOf(const FB_PlayerDO& who) {
        std::optional<ManagerServices::Reply> reply;
        std::string error;
        ManagerServices::request()(MultiplayerAPI::urlOf(MultiplayerAPI::getGames(Encode::encode(who.id))), nullptr,
                                   [&](const ManagerServices::Reply& r) { reply = r; }, error);
        pumpUntil([&] { return reply.has_value(); });
        if (!reply || reply->body.empty()) return nlohmann::json::array();
        auto v = zt::json::parse(reply->body);
        return v ? *v : nlohmann::json();
    }
    // Plays the ready turn: the top answer "A" (40) on the first `hits`
    // questions, the wrong "F" on the rest; then sends it and waits.
    void playAndSend(int hits) {
        for (std::size_t i = 0; i < M::questions().size(); ++i)
            M::currentPlayer.addAnswer(int(i) < hits ? AnswerDO(1, "A", 40) : AnswerDO(0, "F", 0));
        M::submitScore();
        pumpUntil([] { return OnlineSubmitQueue::pending() == 0; });
        ASSERT_EQ(OnlineSubmitQueue::pending(), 0);
    }
    void waitReady(int expected) {
        pumpUntil([&] { return readies >= expected; });
        ASSERT_EQ(readies, expected);
    }

    zt::dev::DevServer server;
};

TEST_F(OnlinePlayServerTest, TwoPlayersTakeTurnsAndTheServerCountsTheWin) {
    M::initNew(G::NUM_ONLINE_QUESTIONS, me, friendB);
    waitReady(1);
    playAndSend(1);
    auto list = gamesOf(friendB);
    ASSERT_EQ(list.size(), 1u);
    auto g = OnlineGameDO::fromObject(list[0]);
    EXPECT_EQ(g.p1g1Score, "40");
    EXPECT_EQ(g.turn, 2);
    EXPECT_EQ(g.game, 1);

    // Bo answers Ada's set on a device of its own.
    ASSERT_EQ(M::moveFor(g, friendB), M::Move::AnswerSet);
    M::startMove(M::moveFor(g, friendB), g, friendB, me);
    waitReady(2);
    EXPECT_EQ(M::questions().size(), 5u);
    EXPECT_EQ(M::opponentPlayer().totalScore(), 40);
    playAndSend(3);
    g = OnlineGameDO::fromObject(gamesOf(me)[0]);
    EXPECT_EQ(g.p2g1Score, "120");
    EXPECT_EQ(g.p2WinCount, 1);
    EXPECT_EQ(g.p1WinCount, 0);
    EXPECT_EQ(g.turn, 2);
    EXPECT_EQ(g.game, 2);
    EXPECT_EQ(M::moveFor(g, friendB), M::Move::ChooseNewSet);
    EXPECT_EQ(M::moveFor(g, me), M::Move::NotMine);
}

TEST_F(OnlinePlayServerTest, ASetAnsweredTwiceIsRefusedAndNotStoredAsTheNextSet) {
    M::initNew(G::NUM_ONLINE_QUESTIONS, me, friendB);
    waitReady(1);
    playAndSend(1);
    const auto stale = OnlineGameDO::fromObject(gamesOf(friendB)[0]);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        M::startMove(M::Move::AnswerSet, stale, friendB, me);
        waitReady(1 + time);
        playAndSend(1 + time);  // other picks: no retry of the first
    }
    EXPECT_EQ(OnlineSubmitQueue::takeRefused(), 1) << "the second answer is refused and dropped";
    auto g = OnlineGameDO::fromObject(gamesOf(me)[0]);
    EXPECT_EQ(g.p2g1Score, "80");
    EXPECT_EQ(g.p2g2Score, "-1") << "no set 2 was made of it";
    EXPECT_EQ(g.turn, 2);
    EXPECT_EQ(g.game, 2);
}

TEST_F(OnlinePlayServerTest, ATurnPlayedWhileTheServerIsAwayIsSentOnceItIsBack) {
    M::initNew(G::NUM_ONLINE_QUESTIONS, me, friendB);
    waitReady(1);
    const int port = server.port();
    server.stop();
    for (std::size_t i = 0; i < M::questions().size(); ++i) M::currentPlayer.addAnswer(AnswerDO(1, "A", 40));
    M::submitScore();
    pumpUntil([] { return zt::Http::activeCount() == 0; });
    EXPECT_EQ(OnlineSubmitQueue::pending(), 1) << "the turn is kept";

    ASSERT_TRUE(server.start({.port = port, .contentDb = G::mainDbPath(), .dataDir = temp.path() / "server"}));
    bool ended = false, allSent = false;
    OnlineSubmitQueue::send(5, [&](bool all) {
        ended = true;
        allSent = all;
    });
    pumpUntil([&] { return ended; });
    EXPECT_TRUE(allSent);
    OnlineSubmitQueue::send();  // a further round has nothing to send
    pumpUntil([] { return zt::Http::activeCount() == 0; });
    auto list = gamesOf(me);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["p1g1Score"], "200");
    EXPECT_EQ(list[0]["turn"], 2);
}

}  // namespace
}  // namespace zt::game::test
