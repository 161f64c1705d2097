// The game timer on stepped clocks: when "complete" comes, what pauses do,
// and how wide the fill is.
#include <cmath>

#include "components/progressBars/GameTimer.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "platform/assets/AssetManager.h"

namespace zt::game::test {
namespace {

// Runs the game timer on clocks that the tests step themselves, so that a completion can be pinned
// down to a single frame. Each test gets its timer from the helper, which puts it on the stage
// with a listener that counts completions and notes the clock at each. The tests then start, pause
// and resume it, and compare the noted time with the start instant. The count is shared by every
// timer a test builds, so a loop over cases must clear it.
class TimerTest : public TilesAndBarsFixture {
protected:
    std::shared_ptr<GameTimer> timer(float w = 400) {
        auto t = std::make_shared<GameTimer>(w, 20, ui->assets().getTexture("timerOrange"));
        ui->root().addChild(t);
        t->addEventListener(zt::Event::COMPLETE, [this](zt::Event&) {
            ++completes;
            completedAtMs = clocks.appMs();
        });
        frames(1);
        return t;
    }
    // Frames until `ms` of the application clock have passed since `fromMs`.
    void runUntil(double fromMs, double ms) {
        while (clocks.appMs() < fromMs + ms - 1e-6) frames(1);
    }
    int completes = 0;
    double completedAtMs = -1;
};

// The fill is 0.994 of the width: 0.994 * 400 = 397.6. The stripes advance by the texture width
// less 2, so a texture 22 wide would need ceil(397.6 / 20) = 20 of them.
TEST_F(TimerTest, TheStripesFillTheBarAndABuiltTimerStaysFull) {
    auto t = timer(400);
    const float tw = ui->assets().getTexture("timerOrange")->width();
    EXPECT_EQ(t->numStripes(), static_cast<int>(std::ceil(0.994f * 400 / (tw - 2))));
    EXPECT_FLOAT_EQ(t->fillWidth(), 0.994f * 400);
    t->pause();
    seconds(5);
    t->resume();
    seconds(40);
    EXPECT_EQ(completes, 0) << "never started";
    EXPECT_FLOAT_EQ(t->fillWidth(), 0.994f * 400);
}

TEST_F(TimerTest, CompletesOnceAtTheFirstFrameAfter2997SecondsOfPlay) {
    struct Case {
        const char* what;
        double pauseAt, pauseFor;  // seconds after the start; pauseFor 0: no pause
        double expected;           // seconds after the start instant
    };
    for (const Case& c : {Case{"no pause", 0, 0, 29.97}, Case{"5 s paused at 10 s", 10, 5, 34.97},
                          Case{"1 s paused at 29 s", 29, 1, 30.97}}) {
        completes = 0;
        auto t = timer();
        const double start = clocks.appMs();
        t->start(30);
        if (c.pauseFor > 0) {
            runUntil(start, c.pauseAt * 1000);
            t->pause();
            // This wait counts from the moment of the pause, the one before it from the start:
            // paused at 10 s for 5 s, completion moves from 29.97 to 34.97 s.
            runUntil(clocks.appMs(), c.pauseFor * 1000);
            t->resume();
        }
        seconds(40);
        EXPECT_EQ(completes, 1) << c.what;
        // It fires on the first frame at or past the point, within one frame.
        EXPECT_GE(completedAtMs - start, c.expected * 1000 - 1) << c.what;
        EXPECT_LT(completedAtMs - start, c.expected * 1000 + 1000.0 / 60 + 1) << c.what;
        EXPECT_FALSE(t->isRunning()) << c.what;
        t->start(30);
        seconds(2);
        EXPECT_EQ(completes, 1) << "a later start neither restarts nor completes again: " << c.what;
        t->removeFromParent(true);
    }
}

TEST_F(TimerTest, ASecondPauseOrResumeNeitherDropsNorAddsAPauseAgain) {
    auto t = timer();
    const double start = clocks.appMs();
    t->start(30);
    runUntil(start, 10000);
    t->pause();
    seconds(3);
    t->pause();  // keeps the 3 s so far
    seconds(2);
    t->resume();
    EXPECT_NEAR(t->totalPaused(), 5, 0.05);
    seconds(1);
    t->resume();  // adds nothing more
    EXPECT_NEAR(t->totalPaused(), 5, 0.05);
    seconds(30);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR((completedAtMs - start) / 1000, 34.97, 0.05);
}

// With no frame between pause and resume the clock has not moved, so the pause measures exactly 0.
TEST_F(TimerTest, APauseWithinOneFrameAddsNothingAndAPausedTimerNeverCompletes) {
    auto t = timer();
    t->start(30);
    seconds(10);
    t->pause();
    t->resume();
    EXPECT_EQ(t->totalPaused(), 0);
    // Brings the play time to 29.9 s, just short of 29.97, so a pause that failed to hold would
    // complete within a few frames.
    runUntil(clocks.appMs(), 19900);
    t->pause();
    seconds(60);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(t->isPaused());
}

TEST_F(TimerTest, HalfTheTimeLeavesHalfTheFillWhateverTheFrameRate) {
    auto t = timer(400);
    t->start(30);
    const double start = clocks.appMs();
    seconds(5);
    // Jumps to one frame before 15 s, and the next frame lands on the halfway point: 397.6 / 2 =
    // 198.8.
    clocks.skipMs(start + 15000 - clocks.appMs() - 1000.0 / 60);  // frames were dropped meanwhile
    frames(1);
    EXPECT_NEAR(t->fillWidth(), 0.994f * 400 / 2, 0.5);
    EXPECT_NEAR(t->fractionRemaining(), 0.5, 0.001);
}

TEST_F(TimerTest, LeavingTheStageStopsTheCount) {
    auto t = timer();
    t->start(30);
    seconds(1);
    t->removeFromParent(true);
    // 32 s since the start, past the 29.97 at which a staged timer completes.
    seconds(31);
    EXPECT_EQ(completes, 0);
}

}  // namespace
}  // namespace zt::game::test
