// The survey screens on a headless stage with the packaged assets: the start
// screen's refusal when too few questions remain, a whole run with its
// guards, the result's reward, clock stamp and reminder (each once), and the
// count-down screen.
#include "Platform.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/overlays/ErrorScreen.h"
#include "dataObjects/SurveyAnswerDO.h"
#include "fakes/FakeDeviceServices.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "gpuStates/survey/Survey_GameScreen.h"
#include "gpuStates/survey/Survey_Intro_Entry.h"
#include "gpuStates/survey/Survey_Intro_NoEntry.h"
#include "gpuStates/survey/Survey_ResultScreen.h"
#include "managers/LocalNotificationManager.h"
#include "managers/MainStateManager.h"
#include "managers/SurveyGameManager.h"
#include "managers/SurveyQuestionManager.h"
#include "managers/SurveySubmissionManager.h"
#include "utils/PercentEncoding.h"

namespace zt::game::test {
namespace {

// Drives the survey screens by state name and checks what they leave in the user database, the
// coin balance, the survey clock and the fake device's schedule. The fixture creates the question
// tables, starts the managers and registers five states, with an empty one in place of the main
// menu so that leaving a screen has somewhere to land. A test inserts questions, begins a run with
// SurveyGameManager::init, enters a state, then moves time on and taps. The managers are static,
// so a run survives a change of screen, and the fixture clears them before and after each test.
class MenuStandIn : public quarn::StateGpu {};

class SurveyScreensTest : public TilesAndBarsFixture {
protected:
    void SetUp() override {
        TilesAndBarsFixture::SetUp();
        SurveySubmissionManager::resetForTests();
        SurveyGameManager::resetForTests();
        sql(G::userDbPath(),
            {"CREATE TABLE playedSurveyQuestions (id INTEGER, answerID INTEGER, submitted INTEGER)",
             "CREATE TABLE remainingSurveyQuestions (id INTEGER, question TEXT, otherAnswers TEXT, enabled INTEGER, "
             "timestamp TEXT)"});
        SurveySubmissionManager::init();
        LocalNotificationManager::init();
        // Platform takes ownership of the fake; the raw pointer is kept so that tests can read
        // what was scheduled.
        auto dev = std::make_unique<zt::test::FakeDeviceServices>();
        device = dev.get();
        Platform::setDevice(std::move(dev));

        layer = std::make_shared<zt::Sprite>();
        auto bg = std::make_shared<zt::Sprite>();
        overlays = std::make_shared<zt::Sprite>();
        ui->root().addChild(bg);
        ui->root().addChild(layer);
        BackgroundUnderlay::init(bg.get());
        TopBar::init(&ui->root());
        // The overlay layer joins the root after the background, the screen layer and the top
        // bar's set-up, so the error box and the gift screen get a layer of their own, apart from
        // the one MainStateManager fills.
        ui->root().addChild(overlays);
        ErrorScreen::init(overlays.get());
        GiftCoinsScreen::init(overlays.get());
        // The strings are the names that state() takes and currentStateName() returns, so they
        // must match those used in the tests.
        MainStateManager::init(layer.get(), {quarn::stateClass<MenuStandIn>("MainMenu"),
                                             quarn::stateClass<Survey_Intro_Entry>("Survey_Intro_Entry"),
                                             quarn::stateClass<Survey_Intro_NoEntry>("Survey_Intro_NoEntry"),
                                             quarn::stateClass<Survey_GameScreen>("Survey_GameScreen"),
                                             quarn::stateClass<Survey_ResultScreen>("Survey_ResultScreen")});
    }
    // The static managers are cleared while the base fixture is still up. Once Platform is reset,
    // the device pointer must not be used.
    void TearDown() override {
        MainStateManager::reset();
        ErrorScreen::resetForTests();
        TopBar::resetForTests();
        BackgroundUnderlay::resetForTests();
        SurveySubmissionManager::resetForTests();
        SurveyGameManager::resetForTests();
        SurveyQuestionManager::setRandomIndex(nullptr);
        Platform::reset();
        TilesAndBarsFixture::TearDown();
    }
    // Writes rows straight into the table in the stored form, with the options percent-encoded:
    // the default becomes Yes%2CNo%2CMaybe. Ids and texts run from 1 to count (Q1, Q2 and so on)
    // and start at 1 again on each call, so a second call with a positive count would repeat ids.
    void addQuestions(int count, const std::string& options = "Yes,No,Maybe") {
        for (int i = 1; i <= count; ++i)
            sql(G::userDbPath(), {"INSERT INTO remainingSurveyQuestions VALUES (" + std::to_string(i) + ", 'Q" +
                                  std::to_string(i) + "', '" + PercentEncoding::escape(options) +
                                  "', 1, '2026-01-01 00:00:00')"});
    }
    template <typename S>
    S* screen() {
        // The first child of the layer is taken as the current screen. The result is null when the
        // layer is empty or holds another type, so callers assert it, and they ask again after a
        // change of state.
        return dynamic_cast<S*>(layer->numChildren() ? layer->getChildAt(0) : nullptr);
    }
    int played() { return SurveyQuestionManager::numPlayedQuestions(); }
    // A run of five answered as the question screen does, without the screen.
    void answerWholeRun() {
        // A failed ASSERT returns from this helper but does not end the calling test.
        ASSERT_TRUE(SurveyGameManager::init(5));
        for (int i = 0; i < 5; ++i) {
            // The answer goes in before nextQuestion, because the id is read from the question the
            // run currently stands on.
            SurveyQuestionManager::submitAnswer(SurveyGameManager::currentQuestion()->id, 0);
            SurveyGameManager::nextQuestion();
        }
        ASSERT_TRUE(SurveyGameManager::endOfGame());
    }

    std::shared_ptr<zt::Sprite> layer, overlays;
    // Not owned; valid while Platform holds the fake that SetUp gave it.
    zt::test::FakeDeviceServices* device = nullptr;
};

TEST_F(SurveyScreensTest, StartWithTooFewQuestionsShowsTheMessageAndStays) {
    // One question short of the five a run needs.
    addQuestions(4);
    MainStateManager::state("Survey_Intro_Entry");
    auto* entry = screen<Survey_Intro_Entry>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->panelText()->text(), Survey_Intro_Entry::introText());
    EXPECT_EQ(Survey_Intro_Entry::introText(), "There are 5 questions.\nAnswer all 5 for 30 coins.");
    seconds(1.5);
    ui->tapOn(*entry->button());
    EXPECT_TRUE(ErrorScreen::isShowing());
    EXPECT_FALSE(entry->leaving());
    seconds(4.2);
    EXPECT_FALSE(ErrorScreen::isShowing()) << "the box hides itself";
    EXPECT_EQ(MainStateManager::currentStateName(), "Survey_Intro_Entry");
    // 99 is the date these tests find as long as no run has been stamped.
    EXPECT_DOUBLE_EQ(SurveySubmissionManager::getLastSurveyDate(), 99) << "the clock stays";
    addQuestions(0);
    // The fifth question, after Q1 to Q4, brings the store up to the number a run needs, so the
    // same button now leads on.
    sql(G::userDbPath(), {"INSERT INTO remainingSurveyQuestions VALUES (5, 'Q5', 'A', 1, 't')"});
    ui->tapOn(*entry->button());
    EXPECT_TRUE(entry->leaving()) << "Start may be tapped again";
    seconds(0.5);
    EXPECT_EQ(MainStateManager::currentStateName(), "Survey_GameScreen");
}

TEST_F(SurveyScreensTest, AWholeRunRecordsOneAnswerPerQuestionAndPaysOnceAtTheEnd) {
    // One question more than the run uses, so the run must end by its own length and not because
    // the store is empty.
    addQuestions(6);
    ASSERT_TRUE(SurveyGameManager::init(5));
    MainStateManager::state("Survey_GameScreen");
    auto* game = screen<Survey_GameScreen>();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->title()->text(), "QUESTION 1/5");
    EXPECT_TRUE(TopBar::leftButtons().empty()) << "no way back";
    frames(1);
    seconds(1.0);
    // This tap falls about 1.0 s after the screen opened and is ignored. The further 0.6 s below
    // brings the time to about 1.6 s, past the guard.
    ui->tapOn(*game->grid()->tiles()[0]);
    EXPECT_EQ(played(), 0) << "no pick in the first 1.5 s";
    seconds(0.6);
    const auto skin = game->skins().normal;
    for (int q = 1; q <= 5; ++q) {
        auto* grid = game->grid();
        ASSERT_EQ(grid->tiles().size(), 3u);
        EXPECT_EQ(game->title()->text(), "QUESTION " + std::to_string(q) + "/5");
        EXPECT_EQ(game->skins().normal, skin) << "the skins are made once";
        ASSERT_TRUE(SurveyGameManager::currentQuestion());
        // Copied, so that the id and text asked for stay at hand after the tap, even if the run's
        // current question changes.
        const QuestionDO shown = *SurveyGameManager::currentQuestion();
        EXPECT_EQ(game->questionText()->text(), shown.question) << "the run's current question is on show";
        auto tile = grid->tiles()[1];
        ui->tapOn(*tile);
        ui->tapOn(*grid->tiles()[0]);  // a second pick before the next question counts nothing
        // After question q there are exactly q stored answers, so the tap on the other tile added
        // no row. The checks below show that the stored option is the first pick's.
        EXPECT_EQ(played(), q);
        auto answer = query(G::userDbPath(), "SELECT answerID FROM playedSurveyQuestions WHERE id = ?",
                            {std::int64_t{shown.id}});
        ASSERT_EQ(answer.rows.size(), 1u);
        auto option = std::dynamic_pointer_cast<SurveyAnswerDO>(tile->answer());
        EXPECT_EQ(std::get<std::int64_t>(*answer.rows[0].get("answerID")), option->id);
        EXPECT_EQ(tile->shownSkin(), game->skins().picked);
        // 0.9 s is enough to bring up the next question. After the fifth, the wait is split into
        // 0.5 s, with the game screen still up, and 0.4 s, by which time the result screen has
        // replaced it.
        seconds(q < 5 ? 0.9 : 0.5);
    }
    EXPECT_EQ(MainStateManager::currentStateName(), "Survey_GameScreen");
    seconds(0.4);
    ASSERT_EQ(MainStateManager::currentStateName(), "Survey_ResultScreen");
    // The balance starts at 5000 and the run pays 30.
    EXPECT_EQ(CoinsManager::numCoins(), 5030);
    // The switch came within the last 0.4 s, so the stamp can be up to about 400 ms behind the
    // clock; the tolerance of 500 ms covers that.
    EXPECT_NEAR(SurveySubmissionManager::getLastSurveyDate(), clocks.wallMs(), 500) << "stamped at the switch";
    EXPECT_TRUE(GiftCoinsScreen::isShowing());
    // The count is asserted before the lookup below, since operator[] on a map would add an empty
    // entry for a missing id.
    ASSERT_EQ(device->scheduled.count(LocalNotificationManager::SURVEY_NOTIFICATION_ID), 1u);
    const auto& n = device->scheduled[LocalNotificationManager::SURVEY_NOTIFICATION_ID];
    // 180 * 60 is 10800 seconds, or three hours, both for the first reminder and for the repeat.
    EXPECT_DOUBLE_EQ(n.firstDueSeconds, 180 * 60);
    EXPECT_DOUBLE_EQ(n.intervalSeconds, 180 * 60);
    EXPECT_EQ(n.message, "Survey time! Take part and grab your 30 coin bonus now!");
    EXPECT_EQ(n.payload["coins"], 30);

    // Leaving before the celebration ends takes nothing back and pays nothing more.
    auto* result = screen<Survey_ResultScreen>();
    ASSERT_TRUE(result);
    frames(2);
    // A little under three hours is left, and the display drops the fraction of a second, so it
    // reads 02:59:59 and not 03:00:00.
    EXPECT_EQ(result->countdown()->text(), "02:59:59");
    ASSERT_FALSE(TopBar::leftButtons().empty());
    ui->tapOn(*TopBar::leftButtons()[0]);  // the first tap ends the celebration
    EXPECT_FALSE(GiftCoinsScreen::isShowing());
    ui->tapOn(*TopBar::leftButtons()[0]);
    seconds(0.5);
    EXPECT_EQ(MainStateManager::currentStateName(), "MainMenu");
    EXPECT_EQ(CoinsManager::numCoins(), 5030);
    // A result screen entered again for the same run pays nothing.
    MainStateManager::state("Survey_ResultScreen");
    EXPECT_EQ(CoinsManager::numCoins(), 5030);
}

TEST_F(SurveyScreensTest, AnEmptyOptionListShowsOneBlankTileThatRecordsOptionZero) {
    addQuestions(5, "");
    ASSERT_TRUE(SurveyGameManager::init(5));
    MainStateManager::state("Survey_GameScreen");
    auto* game = screen<Survey_GameScreen>();
    frames(1);
    // 1.6 s passes the 1.5 s guard; an earlier tap would be ignored and the query below would find
    // no row.
    seconds(1.6);
    ASSERT_EQ(game->grid()->tiles().size(), 1u);
    EXPECT_EQ(game->grid()->tiles()[0]->answer()->answer, "");
    ui->tapOn(*game->grid()->tiles()[0]);
    auto r = query(G::userDbPath(), "SELECT answerID FROM playedSurveyQuestions");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(*r.rows[0].get("answerID")), 0);
}

TEST_F(SurveyScreensTest, WithNotificationsOffTheRewardStillComesAndNoReminderIsLeft) {
    LocalNotificationManager::setNotificationsEnabled(false);
    addQuestions(5);
    answerWholeRun();
    // Entering the result screen is what pays; the run played by the helper does not touch the
    // balance.
    MainStateManager::state("Survey_ResultScreen");
    EXPECT_EQ(CoinsManager::numCoins(), 5030);
    EXPECT_EQ(device->scheduled.count(LocalNotificationManager::SURVEY_NOTIFICATION_ID), 0u);
}

TEST_F(SurveyScreensTest, ARunWhoseAnswersWereNotStoredEarnsNothingAndLeavesTheClock) {
    addQuestions(5);
    ASSERT_TRUE(SurveyGameManager::init(5));
    // The store refuses the answers (its table is gone for the run).
    sql(G::userDbPath(), {"ALTER TABLE playedSurveyQuestions RENAME TO keptAside"});
    // The run moves on even though each answer is refused, so it reaches its end with nothing
    // recorded.
    for (int i = 0; i < 5; ++i) {
        SurveyQuestionManager::submitAnswer(SurveyGameManager::currentQuestion()->id, 0);
        SurveyGameManager::nextQuestion();
    }
    // The table is put back before the result screen opens, so the reward is withheld because no
    // answers are stored and not because the table cannot be read.
    sql(G::userDbPath(), {"ALTER TABLE keptAside RENAME TO playedSurveyQuestions"});
    ASSERT_TRUE(SurveyGameManager::endOfGame());
    ASSERT_EQ(played(), 0);
    MainStateManager::state("Survey_ResultScreen");
    EXPECT_EQ(CoinsManager::numCoins(), 5000);
    EXPECT_DOUBLE_EQ(SurveySubmissionManager::getLastSurveyDate(), 99) << "the survey stays open";
    EXPECT_FALSE(GiftCoinsScreen::isShowing());
    EXPECT_EQ(device->scheduled.count(LocalNotificationManager::SURVEY_NOTIFICATION_ID), 0u);
}

TEST_F(SurveyScreensTest, TheClockStampAndTheRewardAreStoredTogetherOrNotAtAll) {
    addQuestions(5);
    answerWholeRun();
    // The coins cannot be stored: the clock does not move either.
    sql(G::userDbPath(), {"CREATE TRIGGER refuseCoins BEFORE UPDATE ON coins BEGIN SELECT RAISE(ABORT, 'busy'); END"});
    // The trigger aborts any UPDATE on coins, so the payment fails; rewardRun reports false and
    // the date must still be the old one.
    EXPECT_FALSE(SurveyGameManager::rewardRun(clocks.wallMs()));
    sql(G::userDbPath(), {"DROP TRIGGER refuseCoins"});
    EXPECT_DOUBLE_EQ(SurveySubmissionManager::getLastSurveyDate(), 99);
    EXPECT_EQ(CoinsManager::numCoins(), 5000);
    // Once they can, both are stored, once.
    MainStateManager::state("Survey_ResultScreen");
    // The refused attempt did not use up the run: entering the result screen pays the 30 coins
    // now.
    EXPECT_EQ(CoinsManager::numCoins(), 5030);
    EXPECT_NEAR(SurveySubmissionManager::getLastSurveyDate(), clocks.wallMs(), 500);
    // The run has been paid by now, so a direct call is turned down and the balance stays at 5030.
    EXPECT_FALSE(SurveyGameManager::rewardRun(clocks.wallMs()));
    EXPECT_EQ(CoinsManager::numCoins(), 5030);
}

TEST_F(SurveyScreensTest, TheCountDownScreenCountsToThreeHoursAfterTheLastSurveyAndStopsAtZero) {
    // The last survey is placed three hours ago less 1500 ms, which leaves 1.5 s to count down.
    SurveySubmissionManager::changeLastSurveyDate(clocks.wallMs() - 3 * 3'600'000.0 + 1500);
    MainStateManager::state("Survey_Intro_NoEntry");
    auto* s = screen<Survey_Intro_NoEntry>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->countdown()->text(), "00:00:00") << "before the first frame";
    frames(1);
    // Just under 1.5 s remains after one frame, and whole seconds are shown, hence 1.
    EXPECT_EQ(s->countdown()->text(), "00:00:01");
    // About 0.3 s is left after this, which shows as zero although the time is not quite up.
    seconds(1.2);
    EXPECT_EQ(s->countdown()->text(), "00:00:00");
    // Well past the end, the text must hold at zero and not run into negative time.
    seconds(5);
    EXPECT_EQ(s->countdown()->text(), "00:00:00");
    EXPECT_EQ(MainStateManager::currentStateName(), "Survey_Intro_NoEntry") << "it never turns into the intro";
    ui->tapOn(*s->button());
    seconds(0.5);
    EXPECT_EQ(MainStateManager::currentStateName(), "MainMenu");
}

}  // namespace
}  // namespace zt::game::test
