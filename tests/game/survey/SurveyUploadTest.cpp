// The survey answer upload: one answer in flight at a time, marked only when
// the reply names it, a time limit per answer, passes that never overlap and
// a pass asked for meanwhile that is not dropped.
#include "game/data/DataFixture.h"
#include "managers/SurveyQuestionManager.h"
#include "managers/SurveySubmissionManager.h"

namespace zt::game::test {
namespace {

// Drives the survey upload with a request hook that records each request in sent and keeps its
// Done callback, so the test decides when and how a request is answered. Answers are stored
// through SurveyQuestionManager, submitSurveyAnswersToDB starts a pass, and unsentAnswers shows
// what is left. Completing one request can make the manager send the next before reply returns, so
// consecutive replies go to different requests. The time limit is reached by advancing calls.
class SurveyUploadTest : public DataFixture {
protected:
    struct Sent {
        std::string questionID, answerID;
        ManagerServices::Done done;
        bool cancelled = false;
    };
    void SetUp() override {
        DataFixture::SetUp();
        // The manager's state is static, so a pass left running by one test would carry over into
        // the next; it is reset on both sides of each test.
        SurveySubmissionManager::resetForTests();
        sql(G::userDbPath(),
            {"CREATE TABLE playedSurveyQuestions (id INTEGER, answerID INTEGER, submitted INTEGER)",
             "CREATE TABLE remainingSurveyQuestions (id INTEGER, question TEXT, otherAnswers TEXT, enabled INTEGER, "
             "timestamp TEXT)"});
        ManagerServices::request() = [this](const std::string& url, const ManagerServices::Form* form,
                                            ManagerServices::Done done, std::string&) -> ManagerServices::Cancel {
            EXPECT_NE(url.find("submitSurveyAnswer.php"), std::string::npos);
            auto s = std::make_shared<Sent>();
            if (form) {
                EXPECT_EQ(form->size(), 2u) << "nothing but the two variables";
                for (const auto& [k, v] : *form) (k == "questionID" ? s->questionID : s->answerID) = v;
            }
            s->done = std::move(done);
            sent.push_back(s);
            // Cancelling only sets the flag and leaves done callable, which lets a test deliver a
            // reply after the request was closed. The closure shares ownership of the record.
            return [s] { s->cancelled = true; };
        };
    }
    void TearDown() override {
        SurveySubmissionManager::resetForTests();
        DataFixture::TearDown();
    }
    void answered(std::initializer_list<std::pair<int, int>> answers) {
        for (auto [q, a] : answers) SurveyQuestionManager::submitAnswer(q, a);
    }
    // The reply to the latest request.
    void reply(const std::string& body, bool ok = true) { sent.back()->done({ok, body, ok ? "" : "refused"}); }
    // Keeps the order unsentAnswers gives, so comparing with a list checks the sending order too.
    std::vector<int> unsentIds() {
        std::vector<int> ids;
        for (const auto& a : SurveySubmissionManager::unsentAnswers()) ids.push_back(a.questionID);
        return ids;
    }

    // Only grows during a test: its size is the number of requests so far and back() is the
    // latest.
    std::vector<std::shared_ptr<Sent>> sent;
};

TEST_F(SurveyUploadTest, AnswersGoOneAtATimeInTheOrderGivenAndAreMarkedByTheirReply) {
    answered({{11, 0}, {12, 3}, {13, 1}});
    SurveySubmissionManager::submitSurveyAnswersToDB();
    ASSERT_EQ(sent.size(), 1u) << "one answer in flight";
    EXPECT_EQ(sent[0]->questionID, "11");
    EXPECT_EQ(sent[0]->answerID, "0");
    // White space around the number, a decimal form and the plain number all count as naming the
    // question.
    reply(" 11\n");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]->questionID, "12");
    EXPECT_EQ(sent[1]->answerID, "3");
    reply("12.0");
    reply("13");
    EXPECT_FALSE(SurveySubmissionManager::passRunning());
    EXPECT_TRUE(unsentIds().empty());
    SurveySubmissionManager::submitSurveyAnswersToDB();
    EXPECT_EQ(sent.size(), 3u) << "nothing unsent: no request";
}

TEST_F(SurveyUploadTest, AnIoErrorOnTheSecondOfThreeEndsThePassAndTheNextSendsTheRestInOrder) {
    answered({{11, 0}, {12, 1}, {13, 2}});
    SurveySubmissionManager::submitSurveyAnswersToDB();
    reply("11");
    reply("", false);
    EXPECT_FALSE(SurveySubmissionManager::passRunning());
    // Still two requests: the failed answer was not retried at once and 13 was not tried after it.
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(unsentIds(), (std::vector<int>{12, 13}));
    SurveySubmissionManager::submitSurveyAnswersToDB();
    EXPECT_EQ(sent.back()->questionID, "12");
    reply("12");
    EXPECT_EQ(sent.back()->questionID, "13");
    reply("13");
    EXPECT_TRUE(unsentIds().empty());
}

TEST_F(SurveyUploadTest, OnlyAReplyNamingTheSentQuestionMarksIt) {
    answered({{11, 0}, {12, 1}});
    // 4294967307 is 2^32 + 11, which would read as 11 if cut to 32 bits, and -11 would match if
    // its sign were lost.
    for (const std::string body : {"12", "0", "eleven", "", "4294967307", "-11"}) {
        SurveySubmissionManager::submitSurveyAnswersToDB();
        ASSERT_EQ(sent.back()->questionID, "11") << body;
        reply(body);  // names another answer, or none
        // A reply with the wrong number does not end the pass as a failed request does: 12 is sent
        // next, and this reply marks it.
        reply("12");
        EXPECT_EQ(unsentIds(), (std::vector<int>{11})) << body;
        // Puts 12 back to unsent so that each round starts with both answers; otherwise the next
        // round's second reply would have no request for 12 to answer.
        sql(G::userDbPath(), {"UPDATE playedSurveyQuestions SET submitted = 0 WHERE id = 12"});
    }
    EXPECT_TRUE(traced("instead of 11"));
}

TEST_F(SurveyUploadTest, AReplyThatNamesNoQuestionNeverMarksAnAnswer) {
    // An answer stored under question 0 (by an older version) is sent like
    // any other; a reply that is no number reads as 0 but marks nothing.
    answered({{0, 2}});
    for (const std::string body : {"server error, not stored", "", "0", " 0 "}) {
        SurveySubmissionManager::submitSurveyAnswersToDB();
        ASSERT_EQ(sent.back()->questionID, "0") << body;
        reply(body);
        EXPECT_EQ(unsentIds(), (std::vector<int>{0})) << body << ": the answer stays unsent";
    }
}

TEST_F(SurveyUploadTest, AHungRequestIsClosedAtItsTimeLimitAndItsLateReplyIgnored) {
    answered({{11, 0}, {12, 1}});
    SurveySubmissionManager::submitSurveyAnswersToDB();
    calls.advance(SurveySubmissionManager::ANSWER_TIMEOUT_SECONDS - 0.5);
    EXPECT_TRUE(SurveySubmissionManager::passRunning());
    // Brings the total to exactly the limit, so the request must be closed on reaching it, not
    // some time later.
    calls.advance(0.5);
    EXPECT_TRUE(sent[0]->cancelled);
    EXPECT_FALSE(SurveySubmissionManager::passRunning()) << "the pass ends; the rest waits";
    EXPECT_EQ(sent.size(), 1u);
    sent[0]->done({true, "11", ""});
    EXPECT_EQ(unsentIds(), (std::vector<int>{11, 12})) << "a reply after the limit marks nothing";
    // The next pass sends both, the hung one first.
    SurveySubmissionManager::submitSurveyAnswersToDB();
    EXPECT_EQ(sent.back()->questionID, "11");
    reply("11");
    reply("12");
    EXPECT_TRUE(unsentIds().empty());
}

TEST_F(SurveyUploadTest, APassAskedForWhileOneRunsFollowsItWithoutSendingAnAnswerTwiceAtOnce) {
    answered({{11, 0}});
    SurveySubmissionManager::submitSurveyAnswersToDB();
    answered({{12, 1}, {13, 2}});  // a survey finished while the start-up pass waits
    SurveySubmissionManager::submitSurveyAnswersToDB();
    SurveySubmissionManager::submitSurveyAnswersToDB();
    EXPECT_EQ(sent.size(), 1u) << "passes never overlap";
    // The follow-up pass starts inside this call, so the request for 12 is already recorded when
    // it returns.
    reply("11");
    ASSERT_EQ(sent.size(), 2u) << "the asked-for pass follows";
    EXPECT_EQ(sent[1]->questionID, "12");
    reply("12");
    reply("13");
    EXPECT_TRUE(unsentIds().empty());
    EXPECT_FALSE(SurveySubmissionManager::passRunning());
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(SurveyUploadTest, WithoutAServerThePassEndsAndTheAnswersStayUnsent) {
    // Replaces the recording hook with one that sets the error, returns an empty Cancel and never
    // calls Done. The pass therefore has to end on the failed start itself, with no reply and no
    // time passing.
    ManagerServices::request() = [](const std::string&, const ManagerServices::Form*, ManagerServices::Done,
                                    std::string& error) -> ManagerServices::Cancel {
        error = "offline";
        return {};
    };
    answered({{11, 0}, {12, 1}});
    SurveySubmissionManager::submitSurveyAnswersToDB();
    EXPECT_FALSE(SurveySubmissionManager::passRunning());
    EXPECT_EQ(unsentIds(), (std::vector<int>{11, 12}));
}

}  // namespace
}  // namespace zt::game::test
