#pragma once
// The online turn model on a fresh player database and a small content
// database (questions 1 to 6, each with the top five A 40, B 30, C 20, D 6,
// E 4), with the social fixture's recorded requests and overlay hooks.
#include "game/social/SocialFixture.h"
#include "managers/OnlineMultiplayerManager.h"
#include "managers/OnlinePlayedGamesManager.h"
#include "managers/OnlineSubmitQueue.h"
#include "managers/QuestionManager.h"
#include "utils/apis/MultiplayerAPI.h"

namespace zt::game::test {

class OnlineFixture : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        auto db = G::mainDbPath();
        createContentTables(db);
        for (int id = 1; id <= 6; ++id) addQuestion(db, id, 3, id, "Question " + std::to_string(id), 1, "2024-01-01");
        OnlinePlayedGamesManager::init();
        OnlineSubmitQueue::init();
        OnlineMultiplayerManager::dispatcher().addEventListener(OnlineMultiplayerManager::INIT_COMPLETE,
                                                                [this](zt::Event&) { ++readies; });
        OnlineMultiplayerManager::dispatcher().addEventListener(OnlineMultiplayerManager::INIT_FAILED,
                                                                [this](zt::Event&) { ++failures; });
    }
    void TearDown() override {
        OnlineMultiplayerManager::reset();
        OnlineSubmitQueue::reset();
        QuestionManager::setRandomIndex(nullptr);
        SocialFixture::TearDown();
    }

    // The player (me) and a friend; `meFirst` makes me player 1 of the match.
    const FB_PlayerDO me{"1001", "Ada", "Reed"};
    const FB_PlayerDO friendB{"2002", "Bo", "Nash"};
    OnlineGameDO match(bool meFirst, int turn, int game) const {
        OnlineGameDO g("17", Encode::encode(meFirst ? me.id : friendB.id), Encode::encode(meFirst ? friendB.id : me.id));
        g.p1g1Score = g.p2g1Score = g.p1g2Score = g.p2g2Score = "-1";
        g.turn = turn;
        g.game = game;
        return g;
    }
    // The multiplayer requests sent so far, as their query variables.
    std::vector<zt::UrlVariables> serviceCalls() const {
        std::vector<zt::UrlVariables> out;
        for (const auto* s : sentTo(G::MULTIPLAYER_API)) {
            auto q = zt::UrlVariables::decode(s->url.substr(s->url.find('?') + 1));
            out.push_back(q ? *q : zt::UrlVariables());
        }
        return out;
    }
    std::vector<Sent*> openServiceCalls() {
        std::vector<Sent*> out;
        for (auto& s : sent)
            if (s.url.rfind(G::MULTIPLAYER_API, 0) == 0 && s.done && !s.cancelled) out.push_back(&s);
        return out;
    }
    // Answers the oldest unanswered service call.
    void answerService(const ManagerServices::Reply& reply) {
        for (auto& s : sent)
            if (s.url.rfind(G::MULTIPLAYER_API, 0) == 0 && s.done && !s.cancelled) {
                auto done = std::move(s.done);
                s.done = nullptr;
                done(reply);
                return;
            }
        ADD_FAILURE() << "no service call is open";
    }

    int readies = 0;
    int failures = 0;
};

}  // namespace zt::game::test
