// The widgets every two-player screen shares, on a headless stage with the
// packaged assets: the player orb, the multiplayer result bar and the page
// dots.
#include <cmath>

#include "components/bars/M_ResultBar.h"
#include "components/carousel/CarouselIndicator.h"
#include "components/other/PlayerOrb.h"
#include "game/ui/tilesAndBarsFixture.h"

namespace zt::game::test {
namespace {

// Builds orbs and bars on the stage of the base fixture. The root keeps them as children, so a
// widget lives on even when a test holds no pointer to it.
class TwoPlayerWidgetsTest : public TilesAndBarsFixture {
protected:
    zt::Texture::Ptr tex(const char* name) { return ui->assets().getTexture(name); }
    // The frame after adding lets the orb go through its first frame on stage before a test looks
    // at it.
    std::shared_ptr<PlayerOrb> orb(const std::string& name, float w = 150, float h = 150) {
        auto o = std::make_shared<PlayerOrb>(w, h, tex("p1_Orb"), MultiplayerDO(0, name, nullptr));
        ui->root().addChild(o);
        ui->frames(1);
        return o;
    }
    // The tag tells the two players' bars apart; tests with a single bar keep the default.
    std::shared_ptr<M_ResultBar> bar(const AnswerDO& a, const char* tag = "P1") {
        auto b = std::make_shared<M_ResultBar>(tag, a, 400, 50, tex("top5_MainCurve"), tex("top5_LeftCurve"));
        ui->root().addChild(b);
        ui->frames(1);
        return b;
    }
};

TEST_F(TwoPlayerWidgetsTest, AnOrbShowsItsNameOrQuestionMarksAndStartsAtZero) {
    EXPECT_EQ(orb("")->nameText(), "????");
    EXPECT_EQ(orb("Z")->nameText(), "Z");
    auto o = orb("Ann");
    EXPECT_EQ(o->scoreText(), "0");
    EXPECT_EQ(o->score(), 0);
    EXPECT_TRUE(o->bursts().empty());
}

TEST_F(TwoPlayerWidgetsTest, EveryScoreWriteBurstsAndATextThatIsNoNumberReadsZero) {
    auto o = orb("Ann");
    o->setScoreText("waiting");
    // The score is read back from the text, and a text that is no number counts as 0. Adding 7 to
    // it therefore gives 7.
    EXPECT_EQ(o->score(), 0);
    o->setScore(o->score() + 7);
    EXPECT_EQ(o->scoreText(), "7");
    o->setScore(12);
    o->setScore(o->score() + 0);
    EXPECT_EQ(o->scoreText(), "12");
    // Four writes went before: "waiting", 7, 12 and 12 + 0.
    EXPECT_EQ(o->bursts().size(), 4u) << "the same number again still bursts";
    // Each score burst sits right under the score text; the winner burst behind everything.
    const auto& b = o->bursts().back();
    // A higher child index is drawn later, so a burst one index below the score line sits directly
    // behind it.
    EXPECT_EQ(o->getChildIndex(b.get()) + 1, o->getChildIndex(o->scoreLine()));
    o->showWinner();
    // Index 0 is drawn first, behind the orb's other parts. The winner burst leaves the score as
    // it was.
    EXPECT_EQ(o->getChildIndex(o->bursts().back().get()), 0);
    EXPECT_EQ(o->scoreText(), "12");
}

TEST_F(TwoPlayerWidgetsTest, AnOrbNeverGrowsAbove163Units) {
    auto tall = orb("Ann", 400, 500);
    // The limit is 163 units with half a unit of tolerance. An orb asked for at 400 by 500 has to
    // shrink in both directions, while one of 100 by 100 keeps within its size.
    EXPECT_LE(tall->height(), 163.5f);
    EXPECT_LT(tall->width(), 400);
    auto small = orb("Bob", 100, 100);
    EXPECT_LE(small->width(), 100.5f);
    EXPECT_LE(small->height(), 100.5f);
}

TEST_F(TwoPlayerWidgetsTest, APurgedOrbLeavesNoBurstRunning) {
    auto o = orb("Ann");
    o->setScore(5);
    ui->seconds(0.1);
    o->setScore(9);
    // Weak pointers watch the bursts without keeping them alive, so a burst may be freed with the
    // orb.
    std::vector<std::weak_ptr<zt::ParticleSystem>> fired(o->bursts().begin(), o->bursts().end());
    ui->seconds(0.1);
    // Particles must be in the air before the removal, or the checks after it would prove nothing.
    EXPECT_GT(o->bursts().back()->numParticles(), 0u);
    ui->root().removeChild(o.get(), true);
    ui->frames(1);
    EXPECT_TRUE(o->bursts().empty());
    for (auto& w : fired) {
        auto b = w.lock();
        // A freed burst has nothing left to check. One that is still held elsewhere must be off
        // the stage, empty and no longer emitting.
        if (!b) continue;
        EXPECT_EQ(b->parent(), nullptr);
        EXPECT_EQ(b->numParticles(), 0u);
        EXPECT_FALSE(b->isEmitting());
    }
}

TEST_F(TwoPlayerWidgetsTest, ABarHidesItsScoreUntilTheRevealAndAgainAfterANewPick) {
    auto b = bar(AnswerDO(0, "", 0));
    EXPECT_EQ(b->answerLine()->text(), "");
    EXPECT_FALSE(b->scoreShown());
    b->markAsCorrect();
    EXPECT_TRUE(b->scoreShown());
    EXPECT_EQ(b->scoreImage()->label(), "0") << "a blank pick reveals 0";
    EXPECT_FLOAT_EQ(b->scoreImage()->scaleX(), 0) << "it pops from nothing";
    // 0.45 s is enough for the pop to reach full size.
    ui->seconds(0.45);
    EXPECT_NEAR(b->scoreImage()->scaleX(), 1, 1e-3);

    b->changeAnswer(AnswerDO(2, "Garden gnome", 31));
    EXPECT_EQ(b->answerLine()->text(), "GARDEN GNOME");
    // A new answer hides the score again, so the 0 revealed for the old pick is never shown beside
    // the new one.
    EXPECT_FALSE(b->scoreShown());
    b->markAsCorrect();
    EXPECT_EQ(b->scoreImage()->label(), "31");
    EXPECT_TRUE(b->scoreShown());
}

TEST_F(TwoPlayerWidgetsTest, ARevealedBarIsDrawnAboveTheOtherAndItsBurstIsGoneASecondLater) {
    auto upper = bar(AnswerDO(1, "Dog", 40), "P1");
    auto lower = bar(AnswerDO(1, "Dog", 40), "P2");
    upper->markAsCorrect();
    // With two bars on the root, index 1 is the top. The upper bar was added first and stood at 0,
    // so its reveal lifts it; the lower bar's reveal then takes the top back.
    EXPECT_EQ(ui->root().getChildIndex(upper.get()), 1);
    lower->markAsCorrect();
    EXPECT_EQ(ui->root().getChildIndex(lower.get()), 1);
    EXPECT_TRUE(lower->hasBurst());
    ui->seconds(0.5);
    EXPECT_TRUE(lower->hasBurst());
    // 0.5 + 0.55 = 1.05 s since the reveal, just past the second after which the burst is removed.
    ui->seconds(0.55);
    EXPECT_FALSE(lower->hasBurst());

    upper->markAsCorrect();
    ui->seconds(0.5);
    // The bar leaves half a second after its reveal, while the removal of its burst is still
    // pending. The purge has to clear the burst itself and cancel that call, which would otherwise
    // reach a bar no longer in use.
    ui->root().removeChild(upper.get(), true);
    EXPECT_FALSE(upper->hasBurst()) << "a bar purged after its reveal leaves no burst behind";
    EXPECT_FALSE(zt::Juggler::main().containsDelayedCalls(upper.get()));
}

TEST_F(TwoPlayerWidgetsTest, TheDotsPopInLightOneAtATimeAndShrinkAway) {
    auto dots = std::make_shared<CarouselIndicator>(5, 12);
    ui->root().addChild(dots);
    ASSERT_EQ(dots->dots().size(), 5u);
    EXPECT_FLOAT_EQ(dots->dots()[0]->alpha(), 0) << "invisible until the first frame";
    // Five dots of 12 and four gaps of 10 make 100 units; from one dot to the next it is 12 + 10 =
    // 22.
    EXPECT_FLOAT_EQ(dots->rowWidth(), 5 * 12 + 4 * 10);
    EXPECT_FLOAT_EQ(dots->dots()[1]->x() - dots->dots()[0]->x(), 22);
    ui->frames(1);
    // The dots start one after another. After 0.7 s the last is not yet at its resting alpha, 0.15
    // s later they all are.
    ui->seconds(0.7);
    EXPECT_LT(dots->dots()[4]->alpha(), CarouselIndicator::OFF_ALPHA) << "the last dot is still popping in";
    ui->seconds(0.15);
    for (const auto& d : dots->dots()) EXPECT_FLOAT_EQ(d->alpha(), CarouselIndicator::OFF_ALPHA);

    // Alphas are rounded to hundredths, so the small errors a tween leaves don't break the exact
    // comparison of the lists.
    auto alphas = [&] {
        std::vector<float> a;
        for (const auto& d : dots->dots()) a.push_back(std::round(d->alpha() * 100) / 100);
        return a;
    };
    const float off = std::round(CarouselIndicator::OFF_ALPHA * 100) / 100;
    dots->turnOn(1);
    ui->seconds(0.35);
    // Dots are numbered from 1 here: turning on 2 lights index 1 and dims dot 1 again. The 0.35 s
    // lets the fade finish before the alphas are read.
    dots->turnOn(2);
    ui->seconds(0.35);
    EXPECT_EQ(alphas(), (std::vector<float>{off, 1, off, off, off}));
    // Number 0 stands for no dot, so it just dims the lit one.
    dots->turnOn(0);
    ui->seconds(0.35);
    EXPECT_EQ(alphas(), (std::vector<float>{off, off, off, off, off})) << "no dot lit";

    dots->animOut();
    // Leaving runs in the reverse order of popping in: the last dot is gone while the first is
    // still visible. After 0.85 s in all they have shrunk to nothing.
    ui->seconds(0.45);
    EXPECT_FLOAT_EQ(dots->dots()[4]->alpha(), 0) << "the last dot goes first";
    EXPECT_GT(dots->dots()[0]->alpha(), 0);
    ui->seconds(0.4);
    for (const auto& d : dots->dots()) EXPECT_FLOAT_EQ(d->scaleX(), 0);
}

}  // namespace
}  // namespace zt::game::test
