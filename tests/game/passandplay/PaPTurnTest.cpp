// A pass-and-play turn on a headless stage: one pick per question, the
// 30-second budget that never counts the pauses between questions, the
// padding of a turn cut short by the time-out, and a finger still down
// when the time runs out.
#include "game/passandplay/PaPScreenFixture.h"

namespace zt::game::test {
namespace {

class PaPTurnTest : public PaPScreenFixture {
protected:
    // Starts a game only if none is running, so a test can first bring the game to the second
    // player. It runs a single frame, which leaves the whole entry for the test to time.
    PaP_GameScreen* turn() {
        // EXPECT is used because gtest's ASSERT macros return without a value and don't compile in
        // a function that returns a pointer.
        if (!PassAndPlayManager::isStarted()) EXPECT_TRUE(PassAndPlayManager::init(5, {"Ann", "Bob"}));
        MainStateManager::state("PaP_GameScreen");
        frames(1);  // the first frame: the entry starts
        return dynamic_cast<PaP_GameScreen*>(MainStateManager::manager()->current());
    }
    // Picks the first tile of the grid on screen.
    AnswerPtr pickFirst(PaP_GameScreen* s) {
        // Tile and answer are both taken before the tap, since the pick may move the turn on and
        // change the grid.
        const auto tile = s->grid()->tiles().front();
        const auto answer = tile->answer();
        tapOn(*tile);
        return answer;
    }
    // Looks a player up by seat, not by turn: 0 stays Ann after the turn has passed to Bob.
    static MultiplayerDO& player(int k) { return PassAndPlayManager::players()[k]; }
};

TEST_F(PaPTurnTest, FiveQuickPicksEndTheTurnWithTheClockStillNearlyFull) {
    auto* s = turn();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->title()->text(), "QUESTION 1/5");
    EXPECT_EQ(s->colours().timerStripes, "timerBlue");
    EXPECT_EQ(s->colours().tileCap, "answerBtn_Blue");
    EXPECT_EQ(count("question"), 1);
    // With the frame run by turn() this is about 1.42 s, just short of the start; the 0.2 s
    // further down carries the clock to about 1.62 s, past it.
    seconds(1.4);
    EXPECT_EQ(s->phase(), TimedTurnScreen::Phase::Entering);
    EXPECT_FALSE(s->grid()->live());
    pickFirst(s);
    EXPECT_TRUE(player(0).answers->empty()) << "nothing counts before the start at 1.5 s";
    seconds(0.2);
    ASSERT_EQ(s->phase(), TimedTurnScreen::Phase::Answering);

    std::vector<AnswerPtr> picked;
    for (int q = 1; q <= 5; ++q) {
        EXPECT_EQ(s->title()->text(), "QUESTION " + std::to_string(q) + "/5");
        seconds(0.1);
        picked.push_back(pickFirst(s));
        // The fifth pick has no pause after it and goes straight to Ending, so a full turn holds
        // four pauses.
        if (q < 5) {
            EXPECT_EQ(s->phase(), TimedTurnScreen::Phase::Pausing);
            EXPECT_TRUE(s->timer()->isPaused());
            seconds(0.8);
            EXPECT_EQ(s->phase(), TimedTurnScreen::Phase::Pausing) << "live again only 0.85 s after the pick";
            seconds(0.1);
        }
    }
    EXPECT_EQ(s->phase(), TimedTurnScreen::Phase::Ending);
    EXPECT_EQ(count("Correct_Answer_Correct_Answer"), 5) << "every pick sounds the same";
    ASSERT_EQ(player(0).answers->size(), 5u);
    // Both sides are dereferenced, so the records are compared by value and may be separate
    // objects.
    for (int k = 0; k < 5; ++k) EXPECT_EQ((*player(0).answers)[k], *picked[k]);
    // The budget counted only the live grid: about half a second of 30.
    EXPECT_GT(s->timer()->fractionRemaining(), 0.95);
    // Four pauses make 3.4 s; the tolerance of 0.1 s covers the rounding of each pause to whole
    // frames. The fraction above 0.95 means that less than 1.5 s of the 30 was used.
    EXPECT_NEAR(s->timer()->totalPaused(), 4 * 0.85, 0.1);
    EXPECT_EQ(PassAndPlayManager::currentPlayerIndex(), 1u) << "the turn's end hands on at once";
    EXPECT_EQ(PassAndPlayManager::currentQuestionID(), 1);
    // The two waits bracket the switch: it comes between 0.8 s and 0.9 s after the last pick,
    // although the game itself moved on to Bob at the pick.
    seconds(0.8);
    EXPECT_EQ(screen(), "PaP_GameScreen");
    seconds(0.1);
    EXPECT_EQ(screen(), "PaP_PromptScreen");
}

TEST_F(PaPTurnTest, ALongQuestionStaysAboveTheOrnamentAndTheTimerIsTwentyUnitsHigh) {
    // Three lines at least, on the shared turn screen of pass-and-play and online play.
    sql(G::mainDbPath(), {"UPDATE questions SET question = 'Name something people do every single morning before "
                          "they leave the house for work, school or anything else at night, number ' || id"});
    // The questions are lengthened before this call, because turn() starts the game that picks
    // them. The id at the end of the text keeps them distinct.
    auto* s = turn();
    ASSERT_TRUE(s);
    const float u = static_cast<float>(G::scaleFactor);
    EXPECT_FLOAT_EQ(s->timer()->height(), GameTimer::HEIGHT * u);
    EXPECT_GE(s->grid()->y(), s->timer()->y() + s->timer()->height()) << "the grid starts under the timer";

    const zt::Texture::Ptr stars = ui->assets().getTexture("stars");
    ASSERT_TRUE(stars);
    // Starts far below any real position, so the first star image found sets the top and min keeps
    // the higher of the two.
    float ornamentTop = 1e9f;
    int halves = 0;
    // The ornament is recognised by its texture size among the panel's children. Another panel
    // image of the same size would be counted too, and the check for exactly two halves would then
    // fail.
    for (const auto& c : s->panel()->children())
        if (auto* img = dynamic_cast<zt::Image*>(c.get()); img && img->texture() &&
                                                          img->texture()->width() == stars->width() &&
                                                          img->texture()->height() == stars->height()) {
            ++halves;
            ornamentTop = std::min(ornamentTop, img->getBounds(s->panel()).y);
        }
    ASSERT_EQ(halves, 2);
    const auto* q = s->questionText();
    // These bounds are relative to the text field, so q->y() is added to bring them into panel
    // coordinates, the same as the ornament's.
    const zt::Rect text = q->textBounds();
    ASSERT_GT(text.height, 0);
    // The drawn text and the field's full box are checked separately, as the text may be shorter
    // than its box.
    EXPECT_LE(q->y() + text.bottom(), ornamentTop + 0.5f) << "the question keeps clear of the stars";
    EXPECT_LE(q->y() + q->boxHeight(), ornamentTop + 0.5f);
}

TEST_F(PaPTurnTest, TheTimeOutPadsTheTurnAndTheCrowdGroansOnTheNextScreen) {
    auto* s = turn();
    ASSERT_TRUE(s);
    seconds(1.6);
    pickFirst(s);
    seconds(1);
    pickFirst(s);
    seconds(1);
    ASSERT_EQ(s->title()->text(), "QUESTION 3/5");
    // A finger comes down on a tile and stays down past the time-out.
    const auto tile = s->grid()->tiles().front();
    // The bounds are stored now so that the finger can lift at the very same spot after the turn
    // has ended.
    const zt::Rect b = tile->getBounds(nullptr);
    ui->stage().processTouch(3, zt::TouchPhase::BEGAN, b.x + b.width / 2, b.y + b.height / 2);
    // Live time so far is about 0.12 s before the first pick and 0.15 s after each of the two
    // pauses, some 0.42 s. Another 29.4 s makes about 29.82 s, still under the budget; the loop
    // below then has up to 30 frames, half a second, to cross 30 s.
    seconds(29.4);
    EXPECT_EQ(s->phase(), TimedTurnScreen::Phase::Answering) << "the pauses never count";
    for (int f = 0; f < 30 && s->phase() != TimedTurnScreen::Phase::Ending; ++f) frames(1);
    EXPECT_EQ(s->phase(), TimedTurnScreen::Phase::Ending) << "30 s of live grid have passed";
    ui->stage().processTouch(3, zt::TouchPhase::ENDED, b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(count("Time_Out_Time_Out_B"), 1);
    const auto& answers = *player(0).answers;
    ASSERT_EQ(answers.size(), 5u) << "the lifted finger recorded nothing";
    // The padding is a record of rank 0, no text and 0 points, so the total is that of the two
    // real picks alone.
    for (int k = 2; k < 5; ++k) EXPECT_EQ(answers[k], AnswerDO(0, "", 0)) << k;
    EXPECT_EQ(player(0).totalScore(), answers[0].score + answers[1].score);
    seconds(0.9);
    EXPECT_EQ(screen(), "PaP_PromptScreen");
    // The groan falls between 0.9 s and 1.1 s after the time-out, when the prompt screen is
    // already up. It is counted by prefix since several crowd sounds could be the one played.
    EXPECT_EQ(countStartingWith("crowd_lose_"), 0);
    seconds(0.2);
    EXPECT_EQ(countStartingWith("crowd_lose_"), 1) << "the groan outlives the turn screen";
}

TEST_F(PaPTurnTest, TheSecondTurnStartsOnQuestionOneInOrangeAndEndsInTheReveal) {
    ASSERT_TRUE(PassAndPlayManager::init(5, {"Ann", "Bob"}));
    // Ann's turn is filled with empty answers instead of being played. The order matters: after
    // nextPlayer the current player is Bob, and the padding would go to him.
    PassAndPlayManager::fillEmptyAnswers(PassAndPlayManager::currentPlayer());
    PassAndPlayManager::nextPlayer();
    auto* s = turn();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->colours().timerStripes, "timerOrange");
    EXPECT_EQ(s->colours().tileCap, "answerBtn_Orange");
    EXPECT_EQ(s->title()->text(), "QUESTION 1/5");
    EXPECT_EQ(s->questionText()->text(), PassAndPlayManager::questions()[0].question);
    // 1.5 s of entry, 30 s of budget and under 0.9 s to the switch come to about 32.4 s, so 33 s
    // ends on the next screen.
    seconds(33);  // no pick at all
    EXPECT_EQ(player(1).answers->size(), 5u);
    EXPECT_EQ(player(1).totalScore(), 0);
    EXPECT_TRUE(PassAndPlayManager::endOfGame());
    EXPECT_EQ(screen(), "PaP_ResultScreen");
}

TEST_F(PaPTurnTest, AGiftNoticeWaitsUntilTheTurnHasEnded) {
    int shown = 0;
    ManagerServices::showGiftCoins() = [&](const std::string&, const std::string&, int) { ++shown; };
    GiftManager::init();  // no claim stored yet: a gift is waiting
    ASSERT_TRUE(GiftManager::isGiftWaiting());
    auto* s = turn();
    ASSERT_TRUE(s);
    // A top-bar change is the moment at which a waiting gift is told, so this call would show it
    // if the turn did not hold it back.
    TopBar::changeButtons();
    EXPECT_EQ(shown, 0) << "held back while the turn runs";
    seconds(33);
    ASSERT_EQ(screen(), "PaP_PromptScreen");
    EXPECT_EQ(shown, 1) << "told at the next top-bar change, once";
    // A further change must stay silent, which shows that the notice was used up by the first
    // telling.
    TopBar::changeButtons();
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace zt::game::test
