// The result reveal's timetable in virtual time, and Skip's two rules:
// pass-and-play lets the steps already due run on and switches at the
// earliest switch; the cancelling rule (the online two-player replay) stops
// every pending step and switches 0.6 s after the last press.
#include "game/passandplay/PaPScreenFixture.h"

namespace zt::game::test {
namespace {

// A reveal of the pass-and-play game with the cancelling Skip rule.
class CancellingReveal : public ResultRevealScreen {
public:
    CancellingReveal() : ResultRevealScreen("CancellingReveal") {
        build(PassAndPlayManager::players(), SkipRule::CancelSteps);
    }

protected:
    const QuestionDO& currentQuestion() const override { return PassAndPlayManager::currentQuestion(); }
    int currentQuestionID() const override { return PassAndPlayManager::currentQuestionID(); }
    int numQuestions() const override { return PassAndPlayManager::numQuestions(); }
    void advance() override { PassAndPlayManager::nextQuestion(); }
    std::string target() const override { return "PaP_WinnerScreen"; }
};

class PaPRevealTest : public PaPScreenFixture {
protected:
    std::vector<quarn::StateClass> screens() override {
        auto s = PaPScreenFixture::screens();
        s.push_back(quarn::stateClass<CancellingReveal>("CancellingReveal"));
        return s;
    }
    // Enters the reveal; `now` counts virtual milliseconds from its first frame.
    ResultRevealScreen* reveal(const std::string& name = "PaP_ResultScreen") {
        playedGame({40, 0, 30, 6, 9}, {40, 25, 0, 0, 20});
        MainStateManager::state(name);
        frames(1);
        now = 1000.0 / 60;
        return dynamic_cast<ResultRevealScreen*>(MainStateManager::manager()->current());
    }
    // Runs frames until `ms` after the first frame.
    void until(double ms) {
        while (now + 1e-6 < ms) {
            frames(1);
            now += 1000.0 / 60;
        }
    }
    // Runs frames until the screen changes; the virtual time of the switch.
    double switchTime(double limitMs = 60000) {
        const std::string from = screen();
        while (screen() == from && now < limitMs) {
            frames(1);
            now += 1000.0 / 60;
        }
        return now;
    }
    int orbScore(ResultRevealScreen* s, int k) { return s->orbs()[k]->score(); }

    double now = 0;
};

// One frame of slack: a step runs on the first frame at or after its time.
constexpr double kFrame = 1000.0 / 60 + 1;

TEST_F(PaPRevealTest, WithoutSkipTheQuestionsComeEvery7Point8SecondsAndTheWinnerAt39Point4) {
    auto* s = reveal();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->title()->text(), "RESULTS 1/5");
    ASSERT_EQ(s->orbs().size(), 2u);
    EXPECT_EQ(s->orbs()[0]->nameText(), "Ann");
    EXPECT_EQ(orbScore(s, 0), 0);
    until(2600 - kFrame);
    EXPECT_EQ(s->carousel()->bars()[0]->answer().answer, "") << "the picks come at +2 s";
    until(2600 + kFrame);
    EXPECT_EQ(s->carousel()->bars()[0]->answer().answer, "pick 40");
    EXPECT_FALSE(s->carousel()->bars()[0]->scoreShown());
    until(3600 + kFrame);
    EXPECT_EQ(orbScore(s, 0), 40);
    EXPECT_EQ(orbScore(s, 1), 0);
    EXPECT_EQ(count("Correct_Answer_Correct_Answer"), 1);
    until(4600 + kFrame);
    EXPECT_EQ(orbScore(s, 1), 40);
    // Question 2 starts at 8.4 s; Bob's 25 comes at 12.4 s and Ann's 0 is a miss.
    until(8400 - kFrame);
    EXPECT_EQ(s->title()->text(), "RESULTS 1/5");
    until(8400 + kFrame);
    EXPECT_EQ(s->title()->text(), "RESULTS 2/5");
    EXPECT_EQ(PassAndPlayManager::currentQuestionID(), 2);
    EXPECT_EQ(s->questionText()->text(), PassAndPlayManager::questions()[1].question);
    until(12400 + kFrame);
    EXPECT_EQ(count("Wrong_Answer_Wrong_Answer"), 1);
    EXPECT_EQ(orbScore(s, 0), 40) << "a miss bursts but adds nothing";
    EXPECT_EQ(orbScore(s, 1), 65);
    until(31800 + kFrame);
    EXPECT_EQ(s->title()->text(), "RESULTS 5/5");
    until(35800 + kFrame);
    EXPECT_EQ(orbScore(s, 0), 85);
    EXPECT_EQ(orbScore(s, 1), 85);
    EXPECT_EQ(PassAndPlayManager::currentQuestionID(), 5) << "the cursor never passes the last question";
    const double at = switchTime();
    EXPECT_NEAR(at, 39400, kFrame);
    EXPECT_EQ(screen(), "PaP_WinnerScreen");
}

TEST_F(PaPRevealTest, SkipLetsTheStepsAlreadyDueRunAndSwitchesAtTheEarliestSwitch) {
    auto* s = reveal();
    ASSERT_TRUE(s);
    until(3500);
    tapOn(*s->skipButton());
    until(3800);
    EXPECT_EQ(orbScore(s, 0), 40) << "the first score step (3.6 s) still runs";
    EXPECT_EQ(count("Correct_Answer_Correct_Answer"), 1);
    tapOn(*s->skipButton());  // a second press 0.3 s later changes nothing about the switch
    const double at = switchTime();
    EXPECT_NEAR(at, 4100, kFrame);
    EXPECT_EQ(screen(), "PaP_WinnerScreen");
    until(5000);
    EXPECT_EQ(count("Correct_Answer_Correct_Answer"), 1) << "the second score step (4.6 s) never runs";
}

TEST_F(PaPRevealTest, SkipDuringTheFinalSlideOutStillSwitchesOnce) {
    auto* s = reveal();
    ASSERT_TRUE(s);
    until(39000);
    tapOn(*s->skipButton());
    EXPECT_NEAR(switchTime(), 39400, kFrame);
}

TEST_F(PaPRevealTest, TheCancellingRuleRunsNothingAfterAPressAndSwitchesAfterTheLastOne) {
    auto* s = reveal("CancellingReveal");
    ASSERT_TRUE(s);
    until(3500);
    tapOn(*s->skipButton());
    until(3700);
    tapOn(*s->skipButton());
    until(4150);
    EXPECT_EQ(screen(), "CancellingReveal") << "the second press moved the switch";
    EXPECT_EQ(orbScore(s, 0), 0) << "the score step due at 3.6 s was cancelled";
    EXPECT_EQ(count("Correct_Answer_Correct_Answer"), 0);
    EXPECT_NEAR(switchTime(), 4300, kFrame);
    EXPECT_EQ(screen(), "PaP_WinnerScreen");
}

TEST_F(PaPRevealTest, APurgedRevealLeavesNothingPending) {
    auto* s = reveal();
    ASSERT_TRUE(s);
    until(3700);
    std::weak_ptr<zt::DisplayObject> gone = s->sharedFromThis();
    MainStateManager::state("MainMenu");
    frames(1);
    EXPECT_TRUE(gone.expired()) << "the screen is freed";
    until(12000);
    EXPECT_EQ(count("Correct_Answer_Correct_Answer") + count("Wrong_Answer_Wrong_Answer"), 1);
    EXPECT_EQ(PassAndPlayManager::currentQuestionID(), 1);
}

}  // namespace
}  // namespace zt::game::test
