// The single-player screens on a headless stage with the packaged assets:
// taps on the question list (locks, drags, a second tap while leaving) and
// what the result screen records as soon as it is built.
#include <stdexcept>

#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/overlays/LevelUpScreen.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "components/other/PlayScore.h"
#include "gpuStates/singlePlayer/SinglePlayer_GameScreen.h"
#include "gpuStates/singlePlayer/SinglePlayer_QuestionSelect.h"
#include "gpuStates/singlePlayer/SinglePlayer_ResultScreen.h"
#include "gpuStates/singlePlayer/SinglePlayer_ThemeSelect.h"
#include "managers/CoinsManager.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "managers/QuestionManager.h"
#include "managers/MainStateManager.h"
#include "managers/XPManager.h"
#include "components/btns/TopBarCoinsButton.h"
#include "support/ReadableText.h"

namespace zt::game::test {
namespace {

// A screen whose constructor fails: the switcher falls back on the one shown.
class UnbuildableScreen : public quarn::StateGpu {
public:
    // Throwing here makes the switch fail while the new screen is being built, so the switcher has
    // no object of this type to show.
    UnbuildableScreen() { throw std::runtime_error("this screen cannot be built"); }
};

// Shares one small world between the tests: category 28 with the open question 30 and the locked
// question 31, and the four screens of the road registered with the switcher. Data passes between
// screens through their static fields, so a test can start in the middle of the road by filling
// questionDO or correctAnswers and then switching to the screen that reads them. Time moves when a
// test steps it, at 60 frames a second.
class SinglePlayerScreensTest : public TilesAndBarsFixture {
protected:
    void SetUp() override {
        TilesAndBarsFixture::SetUp();
        addTheme(G::mainDbPath(), 28, 1, "Everyday Life", 1, "2024-01-01 00:00:00");
        addQuestion(G::mainDbPath(), 30, 28, 1, "Open question", 1, "2024-01-01 00:00:00", 0);
        // The last argument is the lock in the content: 0 for the open question above, 1 for this
        // one. The fourth is the place in the list, so question 30 is row 0 and question 31 is row
        // 1.
        addQuestion(G::mainDbPath(), 31, 28, 2, "Locked question", 1, "2024-01-01 00:00:00", 1);
        layer = std::make_shared<zt::Sprite>();
        auto bg = std::make_shared<zt::Sprite>();
        // The background goes into the root before the layer, so it comes first in child order and
        // the screens lie over it.
        ui->root().addChild(bg);
        ui->root().addChild(layer);
        BackgroundUnderlay::init(bg.get());
        TopBar::init(&ui->root());
        MainStateManager::init(layer.get(), {quarn::stateClass<SinglePlayer_ThemeSelect>("SinglePlayer_ThemeSelect"),
                                             quarn::stateClass<SinglePlayer_QuestionSelect>("SinglePlayer_QuestionSelect"),
                                             quarn::stateClass<SinglePlayer_GameScreen>("SinglePlayer_GameScreen"),
                                             quarn::stateClass<SinglePlayer_ResultScreen>("SinglePlayer_ResultScreen")});
        // These fields are static and outlive a test, so what an earlier test handed over has to
        // be cleared. The list of found answers becomes an empty list and not null, so a result
        // screen opened without a game still has a list to read.
        SinglePlayer_QuestionSelect::themeDO.reset();
        SinglePlayer_GameScreen::questionDO.reset();
        SinglePlayer_ResultScreen::questionDO.reset();
        SinglePlayer_ResultScreen::correctAnswers = std::make_shared<AnswerList>();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the switcher goes while the top bar and the
        // background its screens were built with still exist, and the base fixture goes last.
        MainStateManager::reset();
        TopBar::resetForTests();
        BackgroundUnderlay::resetForTests();
        TilesAndBarsFixture::TearDown();
    }
    // Switches to the question list and steps 40 frames (two thirds of a second), so that rows are
    // measured and tapped where they come to rest. The result is null when another screen is in
    // the layer; callers assert on it first. The pointer does not own the screen, so fetch it
    // again after a switch.
    SinglePlayer_QuestionSelect* questionList() {
        MainStateManager::state("SinglePlayer_QuestionSelect");
        frames(40);  // the entry is over
        return dynamic_cast<SinglePlayer_QuestionSelect*>(layer->getChildAt(0));
    }
    // The result screen of question 30 with these found answers (of the top
    // five A|40,B|30,C|20,D|6,E|4), stored at the game's end as the game
    // screen does, or handed over without a game.
    SinglePlayer_ResultScreen* resultOf(const std::vector<int>& ranks, bool viaGameEnd) {
        auto q = QuestionManager::getQuestionByID(30);
        if (!q) return nullptr;
        auto top = AnswerGrid::topFiveAnswers(q->topFive);
        auto found = std::make_shared<AnswerList>();
        // Ranks count from 1 and the list from 0. The order given is kept as the order of finding:
        // {3, 1, 5} becomes C, A, E, worth 20 + 40 + 4 = 64 points.
        for (int r : ranks) found->push_back(top[r - 1]);
        // Has to come before the switch below, as the result screen settles the play while it is
        // being built. Without this call the screen itself does the recording.
        if (viaGameEnd) SinglePlayerResult::recordGameEnd(*q, found, false);
        SinglePlayer_ResultScreen::questionDO = *q;
        SinglePlayer_ResultScreen::correctAnswers = found;
        MainStateManager::state("SinglePlayer_ResultScreen");
        return dynamic_cast<SinglePlayer_ResultScreen*>(layer->getChildAt(0));
    }
    // Looks the counter up by name at each call, so tests ask again after a wait and check for
    // null before they read it.
    static TopBarCoinsButton* coinCounter() {
        return dynamic_cast<TopBarCoinsButton*>(TopBar::instance()->getChildByName(TopBar::COINS_BTN));
    }
    // The middle of an object in the coordinates that taps take: bounds starting at x 10 with a
    // width of 100 give 60. It holds for the moment of the call, so call it after scrolling and
    // not before.
    zt::Point centreOf(const zt::DisplayObject& o) {
        const zt::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    // The screen on show is child 0 of this sprite; the tests reach it there and cast it to the
    // type they expect.
    std::shared_ptr<zt::Sprite> layer;
};

TEST_F(SinglePlayerScreensTest, ALockedRowPlaysNothingAndAnOpenRowOpensItsQuestionOnce) {
    auto* list = questionList();
    ASSERT_TRUE(list);
    // SetUp cleared themeDO, so the list had to choose a category by itself, and 28 is the one in
    // the database.
    EXPECT_EQ(SinglePlayer_QuestionSelect::themeDO->id, 28) << "the fallback category";
    ASSERT_EQ(list->rows().size(), 2u);
    EXPECT_EQ(list->rows()[0]->rightText(), "Play");

    const auto locked = centreOf(*list->rows()[1]);
    ui->tap(locked.x, locked.y);
    // Longer than the 0.6 s the open row needs further down, so a switch started by the locked row
    // would have shown by now.
    seconds(1);
    EXPECT_FALSE(SinglePlayer_GameScreen::questionDO) << "a locked question is never handed over";
    EXPECT_EQ(MainStateManager::currentStateName(), "SinglePlayer_QuestionSelect");

    const auto open = centreOf(*list->rows()[0]);
    ui->tap(open.x, open.y);
    // The question is handed over on the tap itself, before the list has left; the switch follows
    // later.
    ASSERT_TRUE(SinglePlayer_GameScreen::questionDO);
    EXPECT_EQ(SinglePlayer_GameScreen::questionDO->id, 30);
    // A second tap while the list leaves changes nothing.
    frames(6);
    // Six frames are 0.1 s into the exit. Both rows are tapped, so neither the locked question nor
    // a second opening may replace question 30.
    ui->tap(locked.x, locked.y);
    ui->tap(open.x, open.y);
    seconds(0.5);
    EXPECT_EQ(MainStateManager::currentStateName(), "SinglePlayer_GameScreen");
    EXPECT_EQ(SinglePlayer_GameScreen::questionDO->id, 30);
}

TEST_F(SinglePlayerScreensTest, ATappedRowHandsOverTheWholeQuestionWithThePlayersUnlockAndLastPlay) {
    // The first row, locked in the content.
    addQuestion(G::mainDbPath(), 32, 28, -1, "Name%20a%20colour", 1, "2024-01-02 00:00:00", 1);
    // The content locks question 32, while the player's own database unlocks it and holds a play
    // of 70 points. Its place of -1 sorts it before question 30, which is why it is looked for in
    // row 0.
    sql(G::userDbPath(), {"INSERT INTO unlockedQuestions (id, locked) VALUES (32, 0)",
                          "INSERT INTO playedQuestions (questionID, score, stars) VALUES (32, 70, '1,2')"});
    auto* list = questionList();
    ASSERT_TRUE(list);
    const auto& row = list->rows()[0];
    ASSERT_TRUE(row);
    ASSERT_EQ(row->questionDO().id, 32);
    EXPECT_EQ(row->rightText(), "70");
    // The expected value is built apart from the list: the question from the content, with the
    // three fields that depend on the player set by hand.
    auto expected = QuestionManager::getQuestionByID(32);
    ASSERT_TRUE(expected);
    expected->locked = 0;  // unlocked by the player
    expected->score = 70;
    expected->stars = "1,2";
    const auto p = centreOf(*row);
    ui->tap(p.x, p.y);
    ASSERT_TRUE(SinglePlayer_GameScreen::questionDO);
    EXPECT_EQ(*SinglePlayer_GameScreen::questionDO, *expected);
    // The text was stored as Name%20a%20colour, so this also shows that it is decoded on the way.
    EXPECT_EQ(SinglePlayer_GameScreen::questionDO->question, "Name a colour");
    EXPECT_EQ(SinglePlayer_GameScreen::questionDO->topFive, "A|40,B|30,C|20,D|6,E|4");
    EXPECT_EQ(SinglePlayer_GameScreen::questionDO->otherAnswers, "F,G");
}

TEST_F(SinglePlayerScreensTest, TheCategoryListDrawsOnlyTheRowsInItsWindow) {
    for (int id = 40; id < 52; ++id)
        addTheme(G::mainDbPath(), id, id, "Category " + std::to_string(id), 1, "2024-01-01 00:00:00");
    MainStateManager::state("SinglePlayer_ThemeSelect");
    frames(40);
    auto* screen = dynamic_cast<SinglePlayer_ThemeSelect*>(layer->getChildAt(0));
    ASSERT_TRUE(screen);
    const auto& rows = screen->rows();
    // The twelve categories 40 to 51 and category 28 from SetUp.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_TRUE(rows[0]->drawn());
    EXPECT_EQ(rows[0]->countText(), "0/10") << "two questions of five stars each";
    EXPECT_FALSE(rows.back()->drawn());
    // Measured while the last row is undrawn and compared below while the first row is. If an
    // undrawn row lost its height, the scroll range would change during scrolling.
    const float before = screen->list()->maxVerticalScrollPosition();
    screen->list()->scrollToPosition(0, before);
    EXPECT_TRUE(rows.back()->drawn());
    EXPECT_FALSE(rows[0]->drawn());
    EXPECT_FLOAT_EQ(screen->list()->maxVerticalScrollPosition(), before) << "undrawn rows keep their height";
    // At the end of the list there are rows above the window and none below, so the top strip
    // shows and the bottom one does not. Back at position 0 the top strip has to go again.
    EXPECT_TRUE(screen->topStrip()->visible());
    EXPECT_FALSE(screen->bottomStrip()->visible());
    screen->list()->scrollToPosition(0, 0);
    EXPECT_TRUE(rows[0]->drawn());
    EXPECT_FALSE(screen->topStrip()->visible());
}

TEST_F(SinglePlayerScreensTest, TheQuestionListBuildsOnlyTheRowsNearItsWindow) {
    for (int i = 100; i < 400; ++i)
        addQuestion(G::mainDbPath(), i, 28, i, "Question " + std::to_string(i), 1, "2024-01-01 00:00:00", 0);
    auto* list = questionList();
    ASSERT_TRUE(list);
    // A reference to the list's own vector, so the checks after scrolling see rows appear and
    // vanish. It has one entry for each question, null while that row is not built; the category
    // list, in contrast, keeps its row objects and just stops drawing them.
    const auto& rows = list->rows();
    // The 300 questions added here and the two from SetUp.
    ASSERT_EQ(rows.size(), 302u);
    auto built = [&] { return std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r != nullptr; }); };
    ASSERT_TRUE(rows[0]);
    EXPECT_LT(built(), 12) << "a window's rows, not three hundred";
    EXPECT_FALSE(rows.back());
    // The list is as tall as every row from the start: 302 rows, 70 apart.
    const float u = static_cast<float>(G::scaleFactor);
    const float end = list->list()->maxVerticalScrollPosition();
    // The scroll range plus the window is the full height. The last row starts at 301 * 70 = 21070
    // units and is 60 high, with no gap after it: 21130 units, scaled by u.
    EXPECT_NEAR(end + list->list()->viewHeight(), 301 * 70 * u + 60 * u, 1);
    list->list()->scrollToPosition(0, end);
    ASSERT_TRUE(rows.back());
    // Question 399 has the highest place value, so it is the last row.
    EXPECT_EQ(rows.back()->questionDO().id, 399);
    EXPECT_FALSE(rows[0]) << "rows far out of the window are released";
    EXPECT_LT(built(), 12);
    EXPECT_FLOAT_EQ(list->list()->maxVerticalScrollPosition(), end);
    // A tap on a row built late plays its question (from its first frame).
    frames(2);
    const auto p = centreOf(*rows.back());
    // Both phases are sent with no frame between them, so the row has to take a touch that begins
    // and ends within one frame.
    ui->stage().processTouch(1, zt::TouchPhase::BEGAN, p.x, p.y);
    ui->stage().processTouch(1, zt::TouchPhase::ENDED, p.x, p.y);
    seconds(0.7);
    EXPECT_EQ(MainStateManager::currentStateName(), "SinglePlayer_GameScreen");
    EXPECT_EQ(SinglePlayer_GameScreen::questionDO->id, 399);
}

TEST_F(SinglePlayerScreensTest, ADragOfTheListThatEndsOnARowOpensNothing) {
    for (int i = 32; i < 40; ++i)
        addQuestion(G::mainDbPath(), i, 28, i, "More " + std::to_string(i), 1, "2024-01-01 00:00:00", 0);
    auto* list = questionList();
    ASSERT_TRUE(list);
    // Row 2 is question 32, which is open: a plain tap here would start it, so nothing but the
    // drag can keep it shut.
    const auto p = centreOf(*list->rows()[2]);
    ui->stage().processTouch(1, zt::TouchPhase::BEGAN, p.x, p.y);
    // Eight steps of 8 pixels move the finger 64 pixels up, with a frame after each so the list
    // can follow.
    for (int k = 1; k <= 8; ++k) {
        ui->stage().processTouch(1, zt::TouchPhase::MOVED, p.x, p.y - 8 * k);
        frames(1);
    }
    // The finger returns to where it began. Comparing the start with the end alone would take this
    // for a tap; the movement in between has to count.
    ui->stage().processTouch(1, zt::TouchPhase::MOVED, p.x, p.y);
    ui->stage().processTouch(1, zt::TouchPhase::ENDED, p.x, p.y);
    seconds(2);
    EXPECT_FALSE(SinglePlayer_GameScreen::questionDO);
    EXPECT_EQ(MainStateManager::currentStateName(), "SinglePlayer_QuestionSelect");
}

TEST_F(SinglePlayerScreensTest, TheResultScreenRecordsThePlayAsSoonAsItIsBuilt) {
    auto q = QuestionManager::getQuestionByID(30);
    ASSERT_TRUE(q);
    auto top = AnswerGrid::topFiveAnswers(q->topFive);  // A|40,B|30,C|20,D|6,E|4
    SinglePlayer_ResultScreen::questionDO = *q;
    // Found in the order C, A, E: 20 + 40 + 4 = 64 points.
    SinglePlayer_ResultScreen::correctAnswers = std::make_shared<AnswerList>(AnswerList{top[2], top[0], top[4]});
    MainStateManager::state("SinglePlayer_ResultScreen");
    auto* screen = dynamic_cast<SinglePlayer_ResultScreen*>(layer->getChildAt(0));
    ASSERT_TRUE(screen);
    // Saved, unlocked, paid and credited before the first frame: leaving at
    // once loses nothing.
    std::vector<QuestionDO> one{*q};
    // Fills the stored score and stars into the questions of the vector, the same way the question
    // list gets them.
    GameManager::getPlayedQuestionScores(one);
    EXPECT_EQ(one[0].score, 64);
    // The stars are the ranks found, in the order of finding and not sorted.
    EXPECT_EQ(one[0].stars, "3,1,5");
    // 64 points pay 7 coins on top of the 5000 at the start; 70 points also pay 7 and 100 pay 10
    // in the tests below. The rank bonus is not in the balance yet.
    EXPECT_EQ(CoinsManager::numCoins(), 5007);
    EXPECT_EQ(XPManager::totalXP(), 3);
    ASSERT_TRUE(screen->nextQuestion());
    // Question 31 is locked in the content; recording the play of question 30 opened it.
    EXPECT_EQ(screen->nextQuestion()->id, 31);
    EXPECT_EQ(screen->nextQuestion()->locked, 0);
    MainStateManager::state("SinglePlayer_QuestionSelect");
    frames(40);
    auto* list = dynamic_cast<SinglePlayer_QuestionSelect*>(layer->getChildAt(0));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rows()[0]->rightText(), "64");
    EXPECT_EQ(list->rows()[1]->rightText(), "Play") << "the next question is open now";
    // The play took the player from rank 1 to rank 2 (three experience):
    // leaving before the level-up sequence still pays its bonus.
    EXPECT_EQ(CoinsManager::numCoins(), 5007 + 20) << "paid once, with the rank's bonus";
}

TEST_F(SinglePlayerScreensTest, TheResultScreenShowsThePlayOnTheTotalsAfterItAndItsGainComingIn) {
    // A play reaches the screen in two ways: already recorded at the game's end, or recorded by
    // the screen itself. What the player sees must be the same, so the same checks run on both.
    for (bool viaGameEnd : {true, false}) {
        SCOPED_TRACE(viaGameEnd ? "stored at the game's end" : "handed over without a game");
        // Leaves the result screen of the first pass before the records are put back, so its
        // leaving cannot touch the fresh state.
        MainStateManager::state("SinglePlayer_ThemeSelect");
        sql(G::userDbPath(), {"DELETE FROM playedQuestions"});
        startWithXP(0);
        // Adds the difference, so the balance is 5000 whatever the pass before left: from 5027 it
        // adds -27.
        CoinsManager::addCoins(5000 - CoinsManager::numCoins());
        auto* screen = resultOf({3, 1, 5}, viaGameEnd);  // 64 points: 7 coins, 3 experience
        ASSERT_TRUE(screen);
        EXPECT_EQ(CoinsManager::numCoins(), 5007);
        EXPECT_EQ(XPManager::totalXP(), 3);
        // The score is the total after the play; the rank bar starts from the
        // experience before it, and the counter from the balance before it.
        EXPECT_EQ(screen->userBar()->totalScore()->text(), "Score: 64");
        // Rank 2 needs 2 experience. The bar still shows 0 although 3 are already credited,
        // because it has the gain left to animate.
        EXPECT_EQ(screen->userBar()->rankScore()->text(), "0/2");
        ASSERT_TRUE(coinCounter());
        // The counter lags behind the balance on purpose: 5000 shown, 5007 stored, until the coin
        // lands.
        EXPECT_EQ(coinCounter()->shownCoins(), 5000);
        // At most 600 frames, or 10 s; the assertion after the loop tells a landed coin from a
        // wait that ran out.
        for (int i = 0; i < 600 && !screen->revealsEnabled(); ++i) frames(1);
        ASSERT_TRUE(screen->revealsEnabled()) << "the coin has landed";
        ASSERT_TRUE(coinCounter());
        // Compared with the live balance and not with 5007, so a rank bonus paid in the meantime
        // does not matter.
        EXPECT_EQ(coinCounter()->shownCoins(), CoinsManager::numCoins());
        for (int i = 0; i < 600 && screen->userBar()->isLevelingUp; ++i) frames(1);
        EXPECT_EQ(screen->userBar()->currentLevel().level, 2) << "the gain took the bar to the next rank";
    }
}

TEST_F(SinglePlayerScreensTest, AResultScreenBuiltAgainByTheSwitchersFallbackRecordsNothingAgain) {
    MainStateManager::manager()->addState(quarn::stateClass<UnbuildableScreen>("UnbuildableScreen"));
    // Recorded at the game's end, so the screen has to take over the finished record and still
    // report its 7 coins as the gain.
    auto* screen = resultOf({1, 2}, true);  // 70 points: 7 coins; 2 experience reach rank 2 (20 coins)
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->coinsCredited(), 7);
    frames(30);
    // The failed switch answers false, and the result screen is built a second time from the same
    // static fields. Those fields still describe the play, so the record of it has to stop a
    // second payment.
    EXPECT_FALSE(MainStateManager::state("UnbuildableScreen"));
    ASSERT_EQ(MainStateManager::currentStateName(), "SinglePlayer_ResultScreen");
    // Fetched from the layer again: the earlier pointer belongs to the screen that was replaced.
    auto* rebuilt = dynamic_cast<SinglePlayer_ResultScreen*>(layer->getChildAt(0));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->coinsCredited(), 0);
    // The first screen was left after half a second, before its level-up sequence, so the 20 coins
    // of rank 2 were paid as it went.
    EXPECT_EQ(CoinsManager::numCoins(), 5000 + 7 + 20) << "the play once, the rank's bonus once";
    EXPECT_EQ(XPManager::totalXP(), 2);
    // It shows the totals as they stand: no gain to animate, no rank to celebrate.
    EXPECT_EQ(rebuilt->userBar()->currentLevel().level, 2);
    ASSERT_TRUE(coinCounter());
    EXPECT_EQ(coinCounter()->shownCoins(), 5027);
    // Long enough for a coin flight or a level-up to run through, had the rebuilt screen started
    // one.
    seconds(10);
    EXPECT_EQ(CoinsManager::numCoins(), 5027);
    MainStateManager::state("SinglePlayer_QuestionSelect");
    frames(2);
    EXPECT_EQ(CoinsManager::numCoins(), 5027);
    EXPECT_EQ(XPManager::totalXP(), 2);
}

TEST_F(SinglePlayerScreensTest, LeavingTheResultScreenAtAnyMomentPaysEveryRankPassedOnce) {
    LevelUpScreen::init(&ui->root());
    auto q = QuestionManager::getQuestionByID(30);
    ASSERT_TRUE(q);
    auto top = AnswerGrid::topFiveAnswers(q->topFive);  // 100 points: 10 coins
    // Five moments in the order in which they pass. AtOnce has no wait of its own below: Back is
    // tapped on the screen as built.
    enum class Leave { AtOnce, BeforeTheSequence, WhileTheBarFills, DuringACelebration, AfterTheSequence };
    for (Leave when : {Leave::AtOnce, Leave::BeforeTheSequence, Leave::WhileTheBarFills, Leave::DuringACelebration,
                       Leave::AfterTheSequence}) {
        const int phase = static_cast<int>(when);
        MainStateManager::state("SinglePlayer_ThemeSelect");
        frames(2);
        // Every pass expects the bonuses of ranks 2 and 3 afresh, so each one begins again from
        // rank 1.
        startWithXP(1);  // rank 1; five answers take it to rank 3 (20 + 30 coins)
        CoinsManager::addCoins(5000 - CoinsManager::numCoins());
        // Handed over without a game, so the extra coins for finding all five at a game's end are
        // not part of the sums below.
        SinglePlayer_ResultScreen::questionDO = *q;
        SinglePlayer_ResultScreen::correctAnswers = std::make_shared<AnswerList>(top);
        MainStateManager::state("SinglePlayer_ResultScreen");
        auto* screen = dynamic_cast<SinglePlayer_ResultScreen*>(layer->getChildAt(0));
        ASSERT_TRUE(screen);
        UserBar* userBar = screen->userBar();
        // Steps up to 1200 frames (20 s) and then returns the condition itself, so a wait that
        // runs out fails the assertion around it.
        auto until = [&](const std::function<bool()>& done) {
            for (int i = 0; i < 1200 && !done(); ++i) frames(1);
            return done();
        };
        // One second is well before the rank bar starts to move, which is 1.5 s after T.
        if (when == Leave::BeforeTheSequence) frames(60);
        if (when == Leave::WhileTheBarFills) ASSERT_TRUE(until([&] { return userBar->isLevelingUp; }));
        if (when == Leave::DuringACelebration) ASSERT_TRUE(until([] { return LevelUpScreen::isShowing(); }));
        if (when == Leave::AfterTheSequence) {
            // The start has to be waited for first: before the sequence isLevelingUp is false as
            // well, and the next wait would end at once.
            ASSERT_TRUE(until([&] { return userBar->isLevelingUp; }));
            ASSERT_TRUE(until([&] {
                // A celebration holds the bar until it is closed, so each one is closed as it
                // comes; ranks 2 and 3 bring one each.
                if (LevelUpScreen::isShowing()) LevelUpScreen::hide();
                return !userBar->isLevelingUp;
            }));
        }
        ASSERT_EQ(TopBar::leftButtons().size(), 1u);
        // Over a celebration the first tap ends it; Back follows at once,
        // while the bar goes on towards the next rank.
        if (LevelUpScreen::isShowing()) ui->tapOn(*TopBar::leftButtons()[0]);
        ui->tapOn(*TopBar::leftButtons()[0]);
        // Gives a payment that arrives late, from a sequence still running when the screen was
        // left, time to show up as a wrong balance.
        seconds(10);
        EXPECT_EQ(MainStateManager::currentStateName(), "SinglePlayer_QuestionSelect") << phase;
        EXPECT_EQ(CoinsManager::numCoins(), 5000 + 10 + 20 + 30) << "leaving in phase " << phase;
        EXPECT_EQ(LevelManager::rankPaid(), 3) << phase;
        // Runs the start of the level manager again on the stored state; rank 3 is already marked
        // as paid.
        LevelManager::init();  // and a later start pays nothing more
        EXPECT_EQ(CoinsManager::numCoins(), 5000 + 10 + 20 + 30) << "after a restart, phase " << phase;
        LevelUpScreen::hide();
    }
}

TEST_F(SinglePlayerScreensTest, TheCoinOfThePlayFliesIntoTheCoinCounter) {
    auto q = QuestionManager::getQuestionByID(30);
    ASSERT_TRUE(q);
    auto top = AnswerGrid::topFiveAnswers(q->topFive);
    SinglePlayer_ResultScreen::questionDO = *q;
    SinglePlayer_ResultScreen::correctAnswers = std::make_shared<AnswerList>(AnswerList{top[0]});
    MainStateManager::state("SinglePlayer_ResultScreen");
    auto* screen = dynamic_cast<SinglePlayer_ResultScreen*>(layer->getChildAt(0));
    ASSERT_TRUE(screen);
    auto* counter = TopBar::instance()->getChildByName(TopBar::COINS_BTN);
    ASSERT_TRUE(counter);
    // Taken before the coin starts, as the place it has to reach.
    const zt::Point target = centreOf(*counter);
    int i = 0;
    while (!screen->coin() && i++ < 600) frames(1);
    ASSERT_TRUE(screen->coin()) << "one answer found: the coin flies";
    // Its flight is 0.2 s of growing, then 0.5 s of travel; near its end the
    // coin is over the counter's middle.
    frames(39);
    // 39 frames of a flight of 42 (0.7 s), so the coin still exists and is almost there; the 6
    // pixels of tolerance cover the rest of the way.
    ASSERT_TRUE(screen->coin());
    const zt::Point at = centreOf(*screen->coin());
    EXPECT_NEAR(at.x, target.x, 6) << "the counter is at the top, the middle of the screen at " << 240;
    EXPECT_NEAR(at.y, target.y, 6);
}

// At 480x320 no text of the single-player road is drawn under 10 pixels:
// the lists with the user bar, the board in play and the result screen.
TEST_F(SinglePlayerScreensTest, EveryScreenOfTheRoadIsReadableAtTheReferenceSize) {
    const float least = 10;
    MainStateManager::state("SinglePlayer_ThemeSelect");
    seconds(1.5);
    EXPECT_TRUE(zt::test::readable(ui->stage(), least)) << "categories";
    // Called for its switch and its 40 frames; the returned list is not needed.
    questionList();
    seconds(1);
    EXPECT_TRUE(zt::test::readable(ui->stage(), least)) << "questions";
    SinglePlayer_GameScreen::questionDO = QuestionManager::getQuestionByID(30);
    MainStateManager::state("SinglePlayer_GameScreen");
    seconds(1);
    EXPECT_TRUE(zt::test::readable(ui->stage(), least)) << "the question";
    ui->tap(240, 160);
    // Play starts 3.5 s after the tap, so by now the board is open.
    seconds(4);
    EXPECT_TRUE(zt::test::readable(ui->stage(), least)) << "the board";
    SinglePlayer_ResultScreen::questionDO = QuestionManager::getQuestionByID(30);
    MainStateManager::state("SinglePlayer_ResultScreen");
    seconds(3);
    EXPECT_TRUE(zt::test::readable(ui->stage(), least)) << "the result";
}

TEST_F(SinglePlayerScreensTest, AnEndRightAfterAllFiveKeepsThePlayAndTheReplayPaysNoBonusAgain) {
    auto playAllFive = [&] {
        auto q = QuestionManager::getQuestionByID(30);
        std::vector<QuestionDO> one{*q};
        // On the second run this brings in the score and stars of the first, as for a player who
        // picks the question again.
        GameManager::getPlayedQuestionScores(one);  // as the question list hands it over
        SinglePlayer_GameScreen::questionDO = one.front();
        MainStateManager::state("SinglePlayer_GameScreen");
        auto* game = dynamic_cast<SinglePlayer_GameScreen*>(layer->getChildAt(0));
        EXPECT_TRUE(game);
        if (!game) return;
        frames(60);
        ui->tap(240, 160);  // ends the question display
        seconds(3.6);
        auto* grid = game->grid();
        const zt::Rect view = grid->getBounds(nullptr);
        for (const auto& tile : game->answerButtons()) {
            // Rank 0 marks an answer outside the top five; the board has two of those.
            if (tile->answer()->rank == 0) continue;
            // A tile near the bottom cannot be scrolled to the top of the window, so the position
            // is capped: a tile at 500 with a range of 300 gives 300.
            grid->scrollToPosition(0, std::min(tile->y(), grid->maxVerticalScrollPosition()));
            frames(1);
            // Measured after the scroll and its frame, as both move the tile.
            const zt::Point c = centreOf(*tile);
            EXPECT_TRUE(view.contains(c));
            ui->tap(c.x, c.y);
        }
        EXPECT_EQ(game->game().endReason(), SinglePlayerGame::End::AllFound);
    };
    playAllFive();
    // The play with its coins (100 points: 10) and the bonus are stored the
    // moment the game ends...
    EXPECT_EQ(CoinsManager::numCoins(), 5000 + 10 + 10);
    // One for each answer. That is past the 2 of rank 2, yet its 20 coins are missing from the
    // balance above: the rank bonus comes with the result screen, not with the game's end.
    EXPECT_EQ(XPManager::totalXP(), 5);
    std::vector<QuestionDO> one{*QuestionManager::getQuestionByID(30)};
    GameManager::getPlayedQuestionScores(one);
    EXPECT_EQ(PlayScore::starEntries(one[0].stars), 5u);
    EXPECT_EQ(one[0].score, 100);
    // ...and the app ends there (the result screen never comes). The next
    // run replays the question: all five again pay no second bonus.
    playAllFive();
    // The last 10 are the coins of the replay; the bonus for all five appears once in the sum.
    EXPECT_EQ(CoinsManager::numCoins(), 5000 + 10 + 10 + 10);
}

TEST_F(SinglePlayerScreensTest, TheGameEndsAtTheTimeOutAndHandsOnWhatWasFound) {
    SinglePlayer_GameScreen::questionDO = QuestionManager::getQuestionByID(30);
    MainStateManager::state("SinglePlayer_GameScreen");
    auto* game = dynamic_cast<SinglePlayer_GameScreen*>(layer->getChildAt(0));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->answerButtons().size(), 7u);  // five top answers, two others
    EXPECT_FLOAT_EQ(game->timer()->height(), 20 * static_cast<float>(G::scaleFactor)) << "the timer bar is 20 units high";
    frames(60);
    ui->tap(240, 160);  // ends the question display at 1 s
    EXPECT_TRUE(game->displayEnded());
    // The two waits enclose the start: not yet at 3.4 s after the display, playing at 3.6 s.
    seconds(3.4);
    EXPECT_FALSE(game->game().playing());
    seconds(0.2);
    ASSERT_TRUE(game->game().playing()) << "play starts 3.5 s after the display ends";
    // One top answer found (a tile in view), then no more taps until the time runs out.
    const zt::Rect view = game->grid()->getBounds(nullptr);
    // The board is not scrolled here, so a tile counts when its centre is inside the window; the
    // loop stops after one tap.
    for (const auto& tile : game->answerButtons()) {
        const zt::Point c = centreOf(*tile);
        if (tile->answer()->rank != 0 && view.contains(c)) {
            ui->tap(c.x, c.y);
            break;
        }
    }
    ASSERT_EQ(game->game().correctAnswers()->size(), 1u);
    // Play is about 29.6 s old here and still running; the loop below allows one more second for
    // the time to run out.
    seconds(29.5);
    EXPECT_FALSE(game->game().ended());
    for (int i = 0; i < 60 && !game->game().ended(); ++i) frames(1);
    EXPECT_EQ(game->game().endReason(), SinglePlayerGame::End::TimeOut);
    // Compares the two shared pointers, so the result screen must hold the same list and not an
    // equal copy.
    EXPECT_EQ(SinglePlayer_ResultScreen::correctAnswers, game->game().correctAnswers()) << "the very list";
    // Taps after the end count nothing.
    for (const auto& tile : game->answerButtons()) ui->tapOn(*tile);
    EXPECT_EQ(game->game().correctAnswers()->size(), 1u);
    // Counts frames from the end of the game to the switch: 2.4 s at 60 a second are 144. The
    // limit of 600 keeps a missing switch from hanging the test.
    int framesToSwitch = 0;
    while (MainStateManager::currentStateName() == "SinglePlayer_GameScreen" && framesToSwitch < 600) {
        frames(1);
        ++framesToSwitch;
    }
    EXPECT_EQ(MainStateManager::currentStateName(), "SinglePlayer_ResultScreen");
    EXPECT_NEAR(framesToSwitch, 144, 2) << "the switch comes 2.4 s after the end";
}

TEST_F(SinglePlayerScreensTest, BackDuringTheQuestionDisplayReturnsAtOnceWithNothingSaved) {
    SinglePlayer_GameScreen::questionDO = QuestionManager::getQuestionByID(30);
    MainStateManager::state("SinglePlayer_GameScreen");
    // Half a second in, while the question is still on display.
    frames(30);
    ASSERT_EQ(TopBar::leftButtons().size(), 1u);
    ui->tapOn(*TopBar::leftButtons()[0]);
    frames(1);
    EXPECT_EQ(MainStateManager::currentStateName(), "SinglePlayer_QuestionSelect");
    std::vector<QuestionDO> one{*QuestionManager::getQuestionByID(30)};
    GameManager::getPlayedQuestionScores(one);
    // A score of -1 stands for a question without a stored play, which differs from a play of 0
    // points.
    EXPECT_EQ(one[0].score, -1);
    EXPECT_EQ(CoinsManager::numCoins(), 5000);
}

}  // namespace
}  // namespace zt::game::test
