/*
 * Runs the online screens against fakes and leaves the timing of every service reply to the test.
 * A screen's request goes through the ManagerServices hook into `sent`, where it waits; the test
 * finds it with open(), replies with answer(), and lets frames pass with settle() so that the
 * screen can react. startAt() does the whole setup for a given stage size, and TearDown() clears
 * the static state of managers and screens that would otherwise reach the next test. Pointers from
 * open() point into `sent`, so they hold only until another request is recorded.
 */
#pragma once
// The online screens on a headless stage with the packaged assets: the fake
// social network (signed in as Ada, with two friends who have the game and
// one who has not), every service request recorded and answered by the
// test, the busy veil and the message box recorded, and the screen switcher
// with the online screens (the others as plain stand-ins).
#include <memory>
#include <string>
#include <utility>

#include "Platform.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "fakes/FakeDeviceServices.h"
#include "fakes/FakeSocialNetwork.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "gpuStates/multiplayer/online/Online_FriendsList.h"
#include "gpuStates/multiplayer/online/Online_GameIntro.h"
#include "gpuStates/multiplayer/online/Online_GameList.h"
#include "gpuStates/multiplayer/online/Online_GameWaiting.h"
#include "gpuStates/multiplayer/online/Online_GameWinner.h"
#include "managers/Facebook.h"
#include "managers/MainStateManager.h"
#include "managers/OnlineMultiplayerManager.h"
#include "managers/OnlinePlayedGamesManager.h"
#include "managers/OnlineSubmitQueue.h"
#include "managers/QuestionManager.h"
#include "platform/net/ServiceQueue.h"
#include "platform/net/UrlVariables.h"
#include "utils/Encode.h"

namespace zt::game::test {

// Holds the fakes, the recorded traffic and the display layer for one test. Derived fixtures
// choose another stage size by overriding SetUp() and calling startAt() themselves.
class OnlineScreenFixture : public TilesAndBarsFixture {
protected:
    // One recorded request. It counts as open while `done` is set and `cancelled` is false;
    // answering clears `done`, but the entry stays, so the history remains complete.
    struct Sent {
        std::string url;
        ManagerServices::Done done;
        bool cancelled = false;
    };

    void SetUp() override { startAt(480, 320); }
    // The order matters: the fakes and the recording hook are in place before the managers start,
    // and the managers before the screens are registered.
    void startAt(int w, int h) {
        TilesAndBarsFixture::start(w, h);
        G::setServer("http://127.0.0.1:9");
        for (int id = 1; id <= 6; ++id)
            addQuestion(G::mainDbPath(), id, 3, id, "Question " + std::to_string(id), 1, "2024-01-01 00:00:00");
        auto net = std::make_unique<zt::test::FakeSocialNetwork>();
        // Platform takes ownership of the fake below, so this raw pointer is kept for the test to
        // steer it. It is valid until Platform::reset() in TearDown(); the same goes for `device`.
        social = net.get();
        social->setLoggedIn(true);
        social->answers["me"] = {{"id", "1001"}, {"first_name", "Ada"}, {"last_name", "Reed"}};
        // Di has no "installed" entry at all, which is how a friend without the game appears in
        // this reply.
        social->answers["me/friends"] = {
            {"data",
             {{{"id", "2002"}, {"first_name", "Bo"}, {"last_name", "Nash"}, {"installed", true}},
              {{"id", "3003"}, {"first_name", "Cy"}, {"last_name", "Park"}, {"installed", true}},
              {{"id", "4004"}, {"first_name", "Di"}, {"last_name", "Lu"}}}}};
        Platform::setSocial(std::move(net));
        auto dev = std::make_unique<zt::test::FakeDeviceServices>();
        device = dev.get();
        Platform::setDevice(std::move(dev));
        Facebook::init("test-app", "db/user.db");
        // The hook only records and never replies by itself, so a request stays open until the
        // test answers it or its sender cancels it.
        ManagerServices::request() = [this](const std::string& url, const ManagerServices::Form*,
                                            ManagerServices::Done done, std::string&) -> ManagerServices::Cancel {
            sent.push_back({url, std::move(done)});
            // The cancel function keeps the index rather than a pointer, because `sent` may move
            // its elements when a later request is added.
            std::size_t at = sent.size() - 1;
            return [this, at] { sent[at].cancelled = true; };
        };
        OverlayHooks::showBusyVeil = [this] { veilUp = true; };
        OverlayHooks::hideBusyVeil = [this] { veilUp = false; };
        // Each box is stored as "title | message". Its duration and callback are dropped, so the
        // callback never runs here.
        OverlayHooks::showMessageBox = [this](const std::string& title, const std::string& message, double,
                                              std::function<void()>) { boxes.push_back(title + " | " + message); };
        // Hiding does nothing, so `boxes` keeps every message shown during the test.
        OverlayHooks::hideMessageBox = [] {};
        OnlinePlayedGamesManager::init();
        OnlineSubmitQueue::init();
        // These statics outlive a fixture, so they are cleared on the way in as well as in
        // TearDown().
        Online_FriendsList::existingGamesFriendIDs.reset();
        Online_GameIntro::gameObj.reset();

        layer = std::make_shared<zt::Sprite>();
        auto bg = std::make_shared<zt::Sprite>();
        ui->root().addChild(bg);
        ui->root().addChild(layer);
        BackgroundUnderlay::init(bg.get());
        TopBar::init(&ui->root());
        // States are looked up by these names. For those registered as plain StateGpu, screen()
        // still reports the name, but enter() with a specific screen type gives null.
        MainStateManager::init(layer.get(), {quarn::stateClass<quarn::StateGpu>("MainMenu"),
                                             quarn::stateClass<quarn::StateGpu>("PaP_NameEntry"),
                                             quarn::stateClass<Online_GameList>("Online_GameList"),
                                             quarn::stateClass<Online_FriendsList>("Online_FriendsList"),
                                             quarn::stateClass<Online_GameIntro>("Online_GameIntro"),
                                             quarn::stateClass<Online_GameWaiting>("Online_GameWaiting"),
                                             quarn::stateClass<Online_GameWinner>("Online_GameWinner"),
                                             quarn::stateClass<quarn::StateGpu>("Online_GameScreen"),
                                             quarn::stateClass<quarn::StateGpu>("Online_ResultScreen_2PLAYER")});
    }
    void TearDown() override {
        // The switcher goes first, so the screens are let go while the managers and the platform
        // they use still exist.
        MainStateManager::reset();
        TopBar::resetForTests();
        BackgroundUnderlay::resetForTests();
        OnlineMultiplayerManager::reset();
        OnlineSubmitQueue::reset();
        Online_GameWinner::reset();
        Online_FriendsList::existingGamesFriendIDs.reset();
        Online_GameIntro::gameObj.reset();
        Facebook::reset();
        while (zt::ServiceQueue::pending() > 0) zt::ServiceQueue::drain();
        // Comes after the queue has been emptied, because queued deliveries may still refer to the
        // fakes that are destroyed here.
        Platform::reset();
        TilesAndBarsFixture::TearDown();
    }

    // Lets the fakes deliver what they queued, a frame at a time.
    void settle(int n = 5) {
        // The queue is emptied before each frame, repeating as long as deliveries queue further
        // ones, so every frame sees all replies that are ready.
        for (int i = 0; i < n; ++i) {
            while (zt::ServiceQueue::pending() > 0) zt::ServiceQueue::drain();
            frames(1);
        }
    }
    // Gives null when the current screen is not a T, for example because the state led on to
    // another one, so callers check the result before using it.
    template <typename T>
    T* enter(const std::string& name) {
        MainStateManager::state(name);
        settle();
        return dynamic_cast<T*>(MainStateManager::manager()->current());
    }
    std::string screen() const { return MainStateManager::currentStateName(); }
    // A new set against Bo played with five top answers, then its replay
    // entered and run to its first question's reveal.
    void enterOnePlayerReplay() {
        // The replay screen is not among the states startAt() registers, so the test must register
        // it with the switcher before calling this. The match is started first, since the five
        // answers, 200 points in all, go to the manager's current player.
        OnlineMultiplayerManager::initNew(5, ada, FB_PlayerDO("2002", "Bo", "Nash"));
        DataFixture::calls.advance(6);
        for (int i = 0; i < 5; ++i) OnlineMultiplayerManager::currentPlayer.addAnswer(AnswerDO(1, "A", 40));
        MainStateManager::state("Online_ResultScreen_1PLAYER");
        frames(1);
        seconds(3.5);
    }

    // The open service calls with this action, oldest first.
    std::vector<Sent*> open(const std::string& action) {
        std::vector<Sent*> out;
        for (auto& s : sent) {
            // Answered and cancelled requests are skipped, as are those to other addresses. rfind
            // with position 0 tests whether the URL begins with the service address.
            if (!s.done || s.cancelled || s.url.rfind(G::MULTIPLAYER_API, 0) != 0) continue;
            auto q = zt::UrlVariables::decode(s.url.substr(s.url.find('?') + 1));
            if (q && q->get("action") == action) out.push_back(&s);
        }
        return out;
    }
    // Unlike open(), this also includes answered and cancelled calls, and it returns copies, so
    // the result stays valid when further requests are recorded.
    std::vector<zt::UrlVariables> callsOf(const std::string& action) const {
        std::vector<zt::UrlVariables> out;
        for (const auto& s : sent) {
            if (s.url.rfind(G::MULTIPLAYER_API, 0) != 0) continue;
            auto q = zt::UrlVariables::decode(s.url.substr(s.url.find('?') + 1));
            if (q && q->get("action") == action) out.push_back(*q);
        }
        return out;
    }
    static void answer(Sent* s, const std::string& body, bool ok = true, int status = 0) {
        // The callback is moved out and the entry marked as answered before it runs. It may send
        // another request, which can move the elements of `sent` and leave `s` dangling, so
        // nothing touches `s` afterwards.
        auto done = std::move(s->done);
        s->done = nullptr;
        done({ok, body, ok ? "" : "failed", status});
    }

    // A match between the player (Ada, 1001) and someone, by places.
    static nlohmann::json match(const std::string& id, const std::string& p1, const std::string& p2, int turn,
                                int game) {
        // An empty id stays an empty string instead of being encoded, so a match with an unfilled
        // place can be described. All four scores start at "-1", even though player 1's first set
        // already has answers worth 130 points; a test that needs other values changes them in the
        // result.
        return {{"id", id},           {"p1ID", p1.empty() ? "" : Encode::encode(p1)},
                {"p2ID", p2.empty() ? "" : Encode::encode(p2)},
                {"p1g1Score", "-1"},  {"p2g1Score", "-1"},
                {"p1g2Score", "-1"},  {"p2g2Score", "-1"},
                {"p1g1Answers", "1|A|40,2|B|30,3|F|0,4|A|40,5|C|20"},
                {"p2g1Answers", ""},  {"p1g2Answers", ""},
                {"p2g2Answers", ""},  {"p1WinCount", 2},
                {"p2WinCount", 1},    {"p1Nudges", 1},
                {"p2Nudges", 0},      {"turn", turn},
                {"game", game},       {"timestamp", ""}};
    }
    // Enters the game list and answers its games request.
    Online_GameList* listWith(const nlohmann::json& reply) {
        auto* list = enter<Online_GameList>("Online_GameList");
        auto games = open("getGames");
        EXPECT_EQ(games.size(), 1u);
        // A null reply is sent as an empty body, which differs from an empty array, sent as "[]".
        // The check for an empty list is needed because a failed EXPECT does not stop the
        // function.
        if (!games.empty()) answer(games[0], reply.is_null() ? "" : reply.dump());
        settle(2);
        return list;
    }
    // Returns the first row with this label, passing over empty slots, or null when there is none.
    // The row still belongs to the list.
    OnlineGameSelectButton* rowNamed(Online_GameList* list, const std::string& label) {
        for (auto& r : list->rows())
            if (r && r->label() == label) return r.get();
        return nullptr;
    }

    zt::test::FakeSocialNetwork* social = nullptr;
    zt::test::FakeDeviceServices* device = nullptr;
    std::vector<Sent> sent;
    std::vector<std::string> boxes;
    bool veilUp = false;
    std::shared_ptr<zt::Sprite> layer;
    const FB_PlayerDO ada{"1001", "Ada", "Reed"};
};

// The screens the online layouts are checked at: the two reference sizes, a
// wide phone and a large tablet.
inline auto onlineScreenSizes() {
    return ::testing::Values(std::pair{480, 320}, std::pair{960, 640}, std::pair{1136, 640}, std::pair{2048, 1536});
}
// Test names may hold only letters, digits and underscores, so the two numbers are joined with an
// "x".
inline std::string screenSizeName(const ::testing::TestParamInfo<std::pair<int, int>>& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

// An online screen test run once at each of those sizes.
class OnlineScreenAtSize : public OnlineScreenFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Calls startAt() directly instead of the base SetUp(), which would first build everything at
    // 480 by 320.
    void SetUp() override { startAt(GetParam().first, GetParam().second); }
};

}  // namespace zt::game::test
