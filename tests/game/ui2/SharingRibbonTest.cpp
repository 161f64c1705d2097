// The sharing ribbon: a tap that strays too far sends nothing, a disabled
// ribbon still taps, a long title keeps its box, the icon fits its area.
#include <array>
#include <cmath>

#include "components/other/SharingRibbon_Horizontal.h"
#include "components/other/SharingRibbon_Horizontal_NoCoins.h"
#include "game/ui2/Ui2Fixture.h"

namespace zt::game::test {
namespace {

// Builds sharing ribbons on the stage and checks how they take touches, dim and lay themselves
// out. Most tests get a ribbon with a coin line from coinRibbon, which also counts its TRIGGERED
// events in a counter shared by the whole test. Touches are then sent at fixed stage points, or
// the parts are measured, or the drawn pixels are compared. The fixed points fit only the default
// size and place, so a test that strays must keep those.
class SharingRibbonTest : public Ui2Fixture {
protected:
    std::shared_ptr<SharingRibbon_Horizontal> coinRibbon(float w = 200, float h = 50) {
        auto r = std::make_shared<SharingRibbon_Horizontal>(w, h, ui->assets().getTexture("giftRibbonTex"),
                                                            ui->assets().getTexture("giftIconTex"), "Grab it",
                                                            ui->assets().getTexture("coin"), 50);
        // At the default size the ribbon covers x 100 to 300 and y 100 to 150, which puts its
        // middle at (200, 125), the point the touches use.
        r->setPosition(100, 100);
        ui->root().addChild(r);
        r->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { ++triggered; });
        ui->frames(1);
        return r;
    }
    void strayAndEnd(float dx) {
        // From the ribbon's middle out past its right edge by dx, then back.
        auto& s = ui->stage();
        s.processTouch(1, zt::TouchPhase::BEGAN, 200, 125);
        // 300 is the ribbon's right edge, so dx is the distance outside it. The finger returns
        // before lifting, so a press that was dropped on the way must stay dropped.
        s.processTouch(1, zt::TouchPhase::MOVED, 300 + dx, 125);
        s.processTouch(1, zt::TouchPhase::MOVED, 200, 125);
        s.processTouch(1, zt::TouchPhase::ENDED, 200, 125);
    }
    int triggered = 0;
};

// At 50 outside (x = 350) the press still holds, at 60 it is dropped. The last case, with no
// stray, shows that the same ribbon works again after a drop.
TEST_F(SharingRibbonTest, APressDropsOnlyBeyondFiftyStagePixels) {
    auto r = coinRibbon();
    struct Case {
        float stray;
        int sends;
    } cases[] = {{50, 1}, {60, 0}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stray);
        triggered = 0;
        strayAndEnd(c.stray);
        EXPECT_EQ(triggered, c.sends);
        EXPECT_FLOAT_EQ(r->alpha(), 1.f);
        EXPECT_FALSE(r->pressed());
    }
}

TEST_F(SharingRibbonTest, ADisabledRibbonIsDimmedButStillSends) {
    auto r = coinRibbon();
    r->disable();
    // The end and the stretcher are dimmed together, as one picture.
    EXPECT_FLOAT_EQ(r->band()->alpha(), 0.7f);
    // Both pieces hang under the band, which alone carries the 0.7. The title keeps full strength
    // so that it stays readable.
    EXPECT_EQ(r->ribbonEnd()->parent(), r->band());
    EXPECT_EQ(r->stretcher()->parent(), r->band());
    EXPECT_FLOAT_EQ(r->icon()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(r->coinIcon()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(r->title()->alpha(), 1.f);
    ui->tapOn(*r);
    EXPECT_EQ(triggered, 1);
}

TEST_F(SharingRibbonTest, NoSeamShowsWhereTheEndMeetsTheStretcherDimmedOrNot) {
    // A plain, dark backdrop makes uneven dimming visible. If the two pieces were dimmed
    // separately, the column they share would be covered twice, 1 - 0.3 x 0.3 = 0.91 instead of
    // 0.7, and would stand out.
    auto back = std::make_shared<zt::Quad>(ui->stage().stageWidth(), ui->stage().stageHeight(), 0x203050);
    ui->root().addChildAt(back, 0);
    for (bool dimmed : {false, true}) {
        SCOPED_TRACE(dimmed ? "dimmed" : "full strength");
        auto r = coinRibbon();
        if (dimmed) r->disable();
        ui->frames(1);
        SDL_Surface* shot = ui->stage().snapshot();
        ASSERT_NE(shot, nullptr);
        auto pixel = [shot](int x, int y) {
            // Rows are found by the pitch, which is in bytes and can be more than four times the
            // width.
            const auto* row = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch;
            return std::array<int, 3>{row[4 * x], row[4 * x + 1], row[4 * x + 2]};
        };
        // The column the two pieces share against the body just right of it,
        // on every row of the ribbon's middle half.
        const zt::Rect end = r->ribbonEnd()->getBounds(nullptr);
        // The last column of the end piece: with its right edge at 130 that is 129, which is
        // compared with 131, clear of the overlap.
        const int seam = static_cast<int>(std::lround(end.right())) - 1;
        int differing = 0;
        // The middle half leaves out the edges of the artwork; for a ribbon 50 high at y = 100
        // these are rows 112 to 136.
        for (int y = static_cast<int>(end.y + end.height / 4); y < static_cast<int>(end.y + 3 * end.height / 4); ++y) {
            const auto a = pixel(seam, y), b = pixel(seam + 2, y);
            for (int ch = 0; ch < 3; ++ch)
                if (std::abs(a[ch] - b[ch]) > 3) {
                    // A row counts once, however many channels differ, and differences up to 3
                    // pass as rounding in the blending.
                    ++differing;
                    break;
                }
        }
        // The snapshot is handed over to the caller, so it is freed here, after the last pixel is
        // read.
        SDL_FreeSurface(shot);
        EXPECT_EQ(differing, 0) << "the shared column at x = " << seam << " stands out";
        // The next ribbon is built at the same place and must not be drawn together with this one.
        ui->root().removeChild(r.get(), true);
    }
}

TEST_F(SharingRibbonTest, TheLayoutFollowsTheSizeAndALongTitleShrinksInItsBox) {
    auto r = coinRibbon(300, 60);
    EXPECT_NEAR(r->ribbonEnd()->height(), 60, 0.01);
    EXPECT_NEAR(r->stretcher()->x() + r->stretcher()->width(), 300, 0.01);
    EXPECT_NEAR(r->contentArea().height, 57, 0.01);
    EXPECT_EQ(r->coinLine()->text(), "+50");
    EXPECT_LE(r->icon()->width(), r->iconArea().width + 0.01f);
    EXPECT_GE(r->icon()->x(), r->iconArea().x - 0.01f);
    // Measured before the text changes: the box must keep its width and the font give way instead.
    const float boxW = r->title()->boxWidth(), size = r->title()->laidOutFontSize();
    r->setText("A far longer title than the box can hold at thirty points");
    EXPECT_FLOAT_EQ(r->title()->boxWidth(), boxW);
    EXPECT_LT(r->title()->laidOutFontSize(), size);

    auto plain = std::make_shared<SharingRibbon_Horizontal_NoCoins>(200, 49, ui->assets().getTexture("twitterRibbonTex"),
                                                                    ui->assets().getTexture("twitterIconTex"),
                                                                    "Tweet it");
    EXPECT_EQ(plain->coinLine(), nullptr);
    // With no coin line below it, the title's middle must lie at half the content height, to
    // within a pixel.
    EXPECT_NEAR(plain->title()->y() + plain->title()->boxHeight() / 2, plain->contentArea().height / 2, 1.0);
}

TEST_F(SharingRibbonTest, AnIconWiderThanItsAreaIsNarrowedToIt) {
    // A very short, wide ribbon: 80 % of its height would make the icon wider than a quarter.
    auto r = coinRibbon(60, 50);
    // For 60 by 50 that is about 40 against 15, so the width of the area has to win over the
    // height.
    EXPECT_LE(r->icon()->width(), r->iconArea().width + 0.01f);
}

}  // namespace
}  // namespace zt::game::test
