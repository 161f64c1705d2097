// The question download's contract: exactly one "complete" per call, at most
// 6 s after it, with the reply merged before it.
#include <nlohmann/json.hpp>

#include "game/data/DataFixture.h"
#include "platform/anim/Juggler.h"
#include "managers/QuestionManager.h"
#include "managers/QuestionServerManager.h"
#include "managers/ThemeManager.h"
#include "managers/ThemeServerManager.h"

namespace zt::game::test {
namespace {

// Drives the question download through a recorded transport and counts the "complete" events it
// sends. SetUp stores two questions and puts a lambda in ManagerServices::request() that files
// each request as a Sent and leaves it unanswered. A test then starts a download, answers by
// calling sent[i]->done or moves the clock with calls.advance, and compares completes and the
// stored questions with what it expects. The theme download runs over the same recorder in the
// last test.
class QuestionSyncTest : public DataFixture {
protected:
    // Held by shared_ptr, because the cancel lambda handed to the code under test keeps a copy: it
    // may still set cancelled after a test has emptied sent. The form is copied out of the
    // pointer, and an empty optional means the request came without one.
    struct Sent {
        std::string url;
        std::optional<ManagerServices::Form> form;
        ManagerServices::Done done;
        bool cancelled = false;
    };
    void SetUp() override {
        DataFixture::SetUp();
        createContentTables(G::mainDbPath());
        addTheme(G::mainDbPath(), 1, 1, "Food", 1, "2024-01-01 00:00:00");
        // Question 1 has the later timestamp but the lower id, so a test can tell "newest by time"
        // (1) from "highest id" (2).
        addQuestion(G::mainDbPath(), 1, 1, 1, "Stored", 1, "2024-01-05 00:00:00");
        addQuestion(G::mainDbPath(), 2, 1, 2, "Older", 1, "2024-01-01 00:00:00");
        G::setServer("http://127.0.0.1:9");
        ManagerServices::request() = [this](const std::string& url, const ManagerServices::Form* form,
                                            ManagerServices::Done done, std::string&) -> ManagerServices::Cancel {
            auto s = std::make_shared<Sent>();
            s->url = url;
            if (form) s->form = *form;
            s->done = std::move(done);
            sent.push_back(s);
            // Cancelling just sets a flag. done stays callable, which lets a test play a transport
            // that answers after it was cancelled.
            return [s] { s->cancelled = true; };
        };
        // Registered with this as owner, so that TearDown can remove it by that key.
        QuestionServerManager::dispatcher().addEventListener("complete", [this](zt::Event&) { ++completes; }, this);
    }
    void TearDown() override {
        // The dispatcher is static and outlives the fixture; a listener left on it would count
        // into a destroyed object. This also removes the listeners a test adds with this as owner.
        QuestionServerManager::dispatcher().removeEventListenersOf(this);
        DataFixture::TearDown();
    }
    // Builds a list of one record in the server's style: numbers other than the id come as
    // strings, and topFive is percent-encoded, so "A%7C40" stands for "A|40".
    static std::string reply(int id, const std::string& text) {
        return nlohmann::json::array({{{"id", id}, {"themeID", "1"}, {"pos", "3"}, {"question", text},
                                       {"topFive", "A%7C40"}, {"enabled", "1"}, {"timestamp", "2024-02-01 00:00:00"}}})
            .dump();
    }
    std::vector<std::shared_ptr<Sent>> sent;
    int completes = 0;
};

TEST_F(QuestionSyncTest, AReplyIsMergedBeforeTheOneComplete) {
    bool mergedAtComplete = false;
    // Looks the question up inside the event itself. Looking after done() returns could not tell a
    // merge before the event from one after it.
    QuestionServerManager::dispatcher().addEventListener(
        "complete", [&](zt::Event&) { mergedAtComplete = QuestionManager::getQuestionByID(3).has_value(); }, this);
    QuestionServerManager::checkServerForQuestions();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->url, "http://127.0.0.1:9/appScripts/live/getAllQuestions.php");
    EXPECT_FALSE(sent[0]->form);
    sent[0]->done({true, reply(3, "New"), {}});
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(mergedAtComplete);
    // Goes well past the 6 s limit: a time-out still alive would raise completes to 2.
    calls.advance(10);
    EXPECT_EQ(completes, 1) << "the time-out was cancelled";
    EXPECT_EQ(calls.pending(), 0u);
}

TEST_F(QuestionSyncTest, EveryFailureEndsWithOneCompleteAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(Sent&)> answer;
        // Seconds until "complete" is due; 0 means it must come inside the call to answer.
        double wait;
    } cases[] = {
        {"an I/O error", [](Sent& s) { s.done({false, {}, "connection refused"}); }, 0},
        {"a reply that is not JSON", [](Sent& s) { s.done({true, "<html>busy</html>", {}}); }, 0},
        {"a JSON reply that is no list", [](Sent& s) { s.done({true, "42", {}}); }, 0},
        {"no reply at all", [](Sent&) {}, 6},
    };
    for (auto& c : cases) {
        // The cases share one fixture, so the count and the recorded requests start afresh each
        // time and sent[0] is this case's request.
        completes = 0;
        sent.clear();
        QuestionServerManager::checkServerForQuestions();
        c.answer(*sent[0]);
        if (c.wait > 0) {
            // 5.9 s and then 0.1 s close in on the limit from both sides: nothing may come before
            // 6 s, and the event must be there at 6 s.
            calls.advance(5.9);
            EXPECT_EQ(completes, 0) << c.what;
            calls.advance(0.1);
            EXPECT_TRUE(sent[0]->cancelled) << c.what;
        }
        EXPECT_EQ(completes, 1) << c.what;
        calls.advance(10);
        EXPECT_EQ(completes, 1) << c.what;
        // Still the two questions from SetUp: a failed download neither adds nor removes one.
        EXPECT_EQ(QuestionManager::getAllQuestionIDs().size(), 2u) << c.what;
    }
}

TEST_F(QuestionSyncTest, AReplyAfterTheTimeOutIsIgnored) {
    QuestionServerManager::checkServerForQuestions();
    calls.advance(6);
    EXPECT_EQ(completes, 1);
    // The request was given up at 6 s, yet its done can still be called. The late reply must
    // neither send a second event nor store question 3.
    sent[0]->done({true, reply(3, "Late"), {}});
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(QuestionManager::getQuestionByID(3));
}

TEST_F(QuestionSyncTest, NewQuestionsAreAskedForAfterTheNewestStoredOne) {
    QuestionServerManager::checkServerForQuestions(true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->url, "http://127.0.0.1:9/appScripts/live/getAllNewQuestions.php");
    ASSERT_TRUE(sent[0]->form);
    // Question 1 is dated 5 January and question 2 1 January, so the id sent is 1, although 2 is
    // the higher id.
    EXPECT_EQ(*sent[0]->form, (ManagerServices::Form{{"usersNewestQuestionID", "1"}}));
    sql(G::mainDbPath(), {"DELETE FROM questions"});
    QuestionServerManager::checkServerForQuestions(true);
    EXPECT_EQ(*sent[1]->form, (ManagerServices::Form{{"usersNewestQuestionID", "0"}})) << "nothing stored";
}

TEST_F(QuestionSyncTest, TwoDownloadsUnderWayEachEndWithTheirOwnComplete) {
    QuestionServerManager::checkServerForQuestions();
    QuestionServerManager::checkServerForQuestions(true);
    // The later download is answered first. The earlier one must keep its own time-out, or its
    // event would never come and completes would stay at 1.
    sent[1]->done({true, reply(4, "Second"), {}});
    EXPECT_EQ(completes, 1);
    calls.advance(6);
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(QuestionManager::getQuestionByID(4));
}

TEST_F(QuestionSyncTest, ARequestThatCannotStartEndsAtTheTimeOut) {
    ManagerServices::request() = [](const std::string&, const ManagerServices::Form*, ManagerServices::Done,
                                    std::string& error) -> ManagerServices::Cancel {
        error = "no network";
        // There is no cancel function here, so the time-out has to end the download without
        // calling one. The error is traced at once, but "complete" still waits for the 6 s.
        return nullptr;
    };
    QuestionServerManager::checkServerForQuestions();
    EXPECT_TRUE(traced("Cannot load : no network"));
    EXPECT_EQ(completes, 0);
    calls.advance(6);
    EXPECT_EQ(completes, 1);
}

TEST_F(QuestionSyncTest, TheTimeOutRunsOnTheMainJuggler) {
    // Copied before connectPlatform and put back after it, so that requests still go to the
    // recorder whatever that call installs.
    auto fake = ManagerServices::request();
    ManagerServices::connectPlatform();
    ManagerServices::request() = fake;
    QuestionServerManager::checkServerForQuestions();
    zt::Juggler::main().advanceTime(5.9);
    EXPECT_EQ(completes, 0);
    zt::Juggler::main().advanceTime(0.1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(sent[0]->cancelled);
    // A reply that ends a download first removes its time-out from the juggler.
    QuestionServerManager::checkServerForQuestions();
    // Index 1, because the request that timed out is still sent[0]. The count then goes from 1 to
    // 2 and stays there for the next 10 s.
    sent[1]->done({true, reply(3, "New"), {}});
    zt::Juggler::main().advanceTime(10);
    EXPECT_EQ(completes, 2);
}

TEST_F(QuestionSyncTest, CategoryRepliesMergeByTheSameRules) {
    ThemeServerManager::checkServerForNewThemes();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->url, "http://127.0.0.1:9/appScripts/live/getThemes.php");
    // An object whose member values are the records; equal timestamp skips
    // even with a new title.
    sent[0]->done({true,
                   R"({"a": {"id": 1, "pos": 1, "title": "Renamed", "enabled": 1, "timestamp": "2024-01-01 00:00:00"},
                       "b": {"id": "2", "pos": "2", "title": "Sport%20%26%20Games", "enabled": "1",
                             "timestamp": "2024-02-01 00:00:00"}})",
                   {}});
    EXPECT_EQ(ThemeManager::getThemeByID(1)->title, "Food");
    // "%20" becomes a space and "%26" an ampersand. JSON parsing leaves such escapes alone, so the
    // merge has to decode them. This record also gives its numbers as strings, while record "a"
    // gives them as numbers.
    EXPECT_EQ(ThemeManager::getThemeByID(2)->title, "Sport & Games");
    EXPECT_EQ(completes, 0) << "the category download sends no event";
}

}  // namespace
}  // namespace zt::game::test
