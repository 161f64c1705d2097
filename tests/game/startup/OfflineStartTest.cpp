// With no server set the game is offline: it says so once when it reads its
// settings, and the downloads of the start-up end quietly without sending.
#include "G.h"
#include "game/data/DataFixture.h"
#include "managers/QuestionServerManager.h"
#include "platform/app/Settings.h"
#include "platform/net/Http.h"
#include "platform/net/ServiceQueue.h"

namespace zt::game::test {
namespace {

// Uses the platform's real request path with an empty server address and counts the "complete"
// events of the question downloads.
class OfflineStartTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        createContentTables(G::mainDbPath());
        ManagerServices::connectPlatform();
        // Set after connectPlatform, so this version is the one in force. The time-outs land in
        // calls, which the tests never advance, so a download cannot end through them.
        ManagerServices::delayedCall() = [this](std::function<void()> fn, double s) { return calls.add(std::move(fn), s); };
        QuestionServerManager::dispatcher().addEventListener("complete", [this](zt::Event&) { ++completes; }, this);
    }
    void TearDown() override {
        // The listener is removed before the queue is emptied, so late outcomes no longer reach
        // the counter.
        QuestionServerManager::dispatcher().removeEventListenersOf(this);
        while (zt::ServiceQueue::pending() > 0) zt::ServiceQueue::drain();
        DataFixture::TearDown();
    }
    int completes = 0;
};

TEST_F(OfflineStartTest, TheGameSaysOnceThatItIsOfflineAndItsDownloadsEndQuietly) {
    zt::Settings settings{{"server", ""}, {"scramblerKey", "mirvak417"}};
    G::init(settings);
    QuestionServerManager::checkServerForQuestions();
    QuestionServerManager::checkServerForQuestions(true);
    // A single pump has to finish both downloads.
    zt::Http::pump();
    EXPECT_EQ(completes, 2) << "each download ends on the next frame, without waiting for its time-out";
    // Counts over the whole start: reading the settings and two downloads together may give one
    // line, so the downloads must add none.
    int offlineLines = 0;
    for (const auto& t : traces) {
        if (t.find("offline") != std::string::npos) ++offlineLines;
        EXPECT_EQ(t.find("request failed"), std::string::npos) << t;
        EXPECT_EQ(t.find("no server address"), std::string::npos) << t;
    }
    EXPECT_EQ(offlineLines, 1);
}

TEST_F(OfflineStartTest, ACancelledOfflineRequestAnswersNothing) {
    G::setServer("");
    int answers = 0;
    std::string error;
    auto cancel = ManagerServices::request()(G::GET_ALL_THEMES_URL, nullptr,
                                             [&](const ManagerServices::Reply& r) {
                                                 ++answers;
                                                 EXPECT_FALSE(r.ok);
                                                 EXPECT_EQ(r.error, ManagerServices::OFFLINE);
                                             },
                                             error);
    // A request that is never sent still returns a usable Cancel.
    ASSERT_TRUE(cancel);
    auto second = ManagerServices::request()(G::GET_ALL_QUESTIONS_URL, nullptr,
                                             [&](const ManagerServices::Reply&) { answers += 10; }, error);
    // Cancelled before the pump, which is when offline answers are delivered.
    second();
    zt::Http::pump();
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace zt::game::test
