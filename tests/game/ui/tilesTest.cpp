// The answer tiles: the shared skin maker, the upper-cased label, the press
// rules and the skin changes of both kinds of tile.
#include "components/btns/AnswerButton.h"
#include "components/btns/AnswerButtonMultiplayer.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "platform/assets/AssetManager.h"

namespace zt::game::test {
namespace {

// An answer of the survey screens: an answer record with an id of its own.
struct SurveyAnswer : AnswerDO {
    // The base part gets rank 0, and the id lives only in this derived part, so it comes back only
    // if the tile hands on the very same object.
    SurveyAnswer(int id_, std::string text) : AnswerDO(0, std::move(text), 0), id(id_) {}
    int id;
};

// Puts tiles on the stage and collects the answers they send. Touches go to the stage phase by
// phase, so a test can look at a tile in the middle of a press.
class TilesTest : public TilesAndBarsFixture {
protected:
    zt::Texture::Ptr cap(const char* name) { return ui->assets().getTexture(name); }
    // Each call makes three new skins and stores them in the fixture, so the skin members belong
    // to the tile made last. The tile is placed at (100, 100), and what it sends is added to sent.
    std::shared_ptr<AnswerButton> tile(int rank, const std::string& text) {
        defaultSkin = AnswerButton::skinMaker(200, 60, cap("answerBtn_Blue"));
        wrongSkin = AnswerButton::skinMaker(200, 60, cap("answerBtn_Red"));
        correctSkin = AnswerButton::skinMaker(200, 60, cap("answerBtn_Green"));
        // The height given here is 50 but the skins are 60 high; the tile takes the size of its
        // skin and so covers y 100 to 160.
        auto t = std::make_shared<AnswerButton>(std::make_shared<AnswerDO>(rank, text, 10), 200, 50, defaultSkin,
                                                wrongSkin, correctSkin);
        t->setPosition(100, 100);
        ui->root().addChild(t);
        t->addEventListener(zt::Event::TRIGGERED, [this](zt::Event& e) {
            sent.push_back(e.dataAs<AnswerButtonBase::AnswerPtr>());
        });
        // A tile takes no touch before its first frame, so one is run before the tile is handed
        // out.
        frames(1);
        return t;
    }
    // Finger 1 by default; the tests that need a second finger call the stage directly.
    void touch(zt::TouchPhase phase, float x, float y) { ui->stage().processTouch(1, phase, x, y); }

    zt::Texture::Ptr defaultSkin, wrongSkin, correctSkin;
    // Keeps the pointers and not copies, so a test can check that the same answer object came
    // back.
    std::vector<AnswerButtonBase::AnswerPtr> sent;
};

// A 40 x 60 cap: columns 0-36 red, 37-38 green (the piece's last two), 39 blue (dropped).
zt::Texture::Ptr stripedCap() {
    // Four bytes for each pixel, red, green, blue and alpha, row after row.
    std::vector<std::uint8_t> px(40 * 60 * 4);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 40; ++x) {
            // The pixel at x 1, y 1 starts at byte (1 * 40 + 1) * 4 = 164.
            std::uint8_t* p = &px[(y * 40 + x) * 4];
            p[0] = x < 37 ? 255 : 0;
            p[1] = (x == 37 || x == 38) ? 255 : 0;
            p[2] = x == 39 ? 255 : 0;
            p[3] = 255;
        }
    return zt::Texture::fromPixels(px, 40, 60);
}

// The 40 wide cap loses its last column, which leaves a piece of 39. At width 200 the left piece
// covers columns 0 to 38, its mirror image covers 161 to 199, and the green end columns are
// stretched between them. At width 78 = 2 * 39 the pieces meet with no middle, so columns 38 and
// 39 are both green.
TEST_F(TilesTest, TheSkinMakerCutsTwoCapsAndStretchesTheMiddle) {
    struct Case {
        float width;
        std::vector<std::pair<int, char>> samples;  // x, expected colour r/g
    };
    for (const Case& c : {Case{200, {{0, 'r'}, {35, 'r'}, {39, 'g'}, {100, 'g'}, {160, 'g'}, {164, 'r'}, {199, 'r'}}},
                          Case{78, {{0, 'r'}, {38, 'g'}, {39, 'g'}, {77, 'r'}}}}) {
        auto skin = AnswerButton::skinMaker(c.width, 60, stripedCap());
        ASSERT_TRUE(skin);
        EXPECT_EQ(skin->width(), c.width);
        EXPECT_EQ(skin->height(), 60);
        const auto px = skin->readPixels();
        // The pixels are read at the texture's native size, so a row is nativeWidth() long,
        // whatever width() says.
        const int w = skin->nativeWidth();
        for (auto [x, colour] : c.samples) {
            // Row 30 is halfway down the 60 rows.
            const std::uint8_t* p = &px[(30 * w + x) * 4];
            EXPECT_EQ(p[2], 0) << "the cap's last column never shows, x " << x << " width " << c.width;
            if (colour == 'r') EXPECT_GT(p[0], 200) << "cap at x " << x << " width " << c.width;
            if (colour == 'g') EXPECT_GT(p[1], 200) << "middle at x " << x << " width " << c.width;
        }
    }
    // The blank skin is 1 wide and not the 120 asked for, so a tile built on it would not have its
    // normal size.
    EXPECT_EQ(AnswerButtonMultiplayer::skinMaker(120, 50, nullptr)->width(), 1) << "no cap: a blank skin, no crash";
}

TEST_F(TilesTest, TheLabelIsUpperCasedAndALongAnswerShrinksIntoItsBox) {
    auto a = tile(1, "apple pie");
    EXPECT_EQ(a->label()->text(), "APPLE PIE");
    // fontSize() is the size asked for; laidOutFontSize() further down is what is left after
    // shrinking to fit.
    EXPECT_EQ(a->label()->fontSize(), 20);
    auto b = tile(0, "Crème brûlée with a very long list of toppings and sauces");
    // The accented letters take more than one byte in UTF-8, so upper-casing byte by byte as ASCII
    // would leave them small.
    EXPECT_EQ(b->label()->text(), "CRÈME BRÛLÉE WITH A VERY LONG LIST OF TOPPINGS AND SAUCES");
    EXPECT_LT(b->label()->laidOutFontSize(), 20);
    EXPECT_LE(b->label()->textBounds().height, b->label()->boxHeight());
    EXPECT_EQ(a->width(), defaultSkin->width()) << "the tile is as large as its skin";
}

// A press may leave the tile by some distance and still count, but not by more than about 50 px:
// 40 outside sends, 51 and 60 do not. Going too far ends the press for good, so coming back before
// the release sends nothing.
TEST_F(TilesTest, APressShrinksTheTileAndOnlyALiveReleaseSendsItsAnswer) {
    struct Case {
        const char* what;
        std::vector<std::pair<zt::TouchPhase, zt::Point>> touches;
        bool sends;
    };
    // From position (100, 100) and the 200 x 60 skin: the right edge is at 300 and the bottom at
    // 160.
    const float L = 100, T = 100, R = 300, B = 160;  // the tile on the stage
    for (const Case& c : std::vector<Case>{
             {"a tap inside", {{zt::TouchPhase::BEGAN, {150, 120}}, {zt::TouchPhase::ENDED, {150, 120}}}, true},
             {"a release 40 px outside",
              {{zt::TouchPhase::BEGAN, {150, 120}}, {zt::TouchPhase::MOVED, {R + 40, 120}}, {zt::TouchPhase::ENDED, {R + 40, 120}}},
              true},
             {"a stray 60 px outside and back",
              {{zt::TouchPhase::BEGAN, {150, 120}}, {zt::TouchPhase::MOVED, {150, B + 60}}, {zt::TouchPhase::MOVED, {150, 120}},
               {zt::TouchPhase::ENDED, {150, 120}}},
              false},
             {"a stray to the left", {{zt::TouchPhase::BEGAN, {150, 120}}, {zt::TouchPhase::MOVED, {L - 51, 120}}, {zt::TouchPhase::ENDED, {L - 51, 120}}},
              false},
             {"a stray above", {{zt::TouchPhase::BEGAN, {150, 120}}, {zt::TouchPhase::MOVED, {150, T - 51}}, {zt::TouchPhase::ENDED, {150, T - 51}}},
              false}}) {
        // The list belongs to the fixture and would still hold the answer of the case before.
        sent.clear();
        auto t = tile(2, "pear");
        for (auto [phase, at] : c.touches) touch(phase, at.x, at.y);
        EXPECT_EQ(sent.size(), c.sends ? 1u : 0u) << c.what;
        // However the press ended, the size and the place it changed must both be back.
        EXPECT_FLOAT_EQ(t->scaleX(), 1) << c.what;
        EXPECT_FLOAT_EQ(t->x(), 100) << c.what;
        EXPECT_FLOAT_EQ(t->y(), 100) << c.what;
        // Compares pointers: the listener gets the tile's own answer object.
        if (!sent.empty()) EXPECT_EQ(sent[0], t->answer()) << c.what;
        // The next case puts its tile in the same place, so this one has to leave the stage first.
        t->removeFromParent(true);
    }
}

TEST_F(TilesTest, WhilePressedTheTileShrinksTowardsItsCentreAndIgnoresASecondFinger) {
    auto t = tile(2, "pear");
    touch(zt::TouchPhase::BEGAN, 150, 120);
    EXPECT_TRUE(t->pressed());
    EXPECT_FLOAT_EQ(t->scaleX(), 0.98f);
    // While pressed, width() is the shrunken 196, and dividing by 0.98 gives back 200. One
    // hundredth of that is 2, so the tile runs from 102 to 298 and its centre stays at 200.
    EXPECT_NEAR(t->x(), 100 + 0.01f * t->width() / 0.98f, 0.01) << "the centre stays where it was";
    // The second finger goes down and up inside the tile while the first still holds it.
    ui->stage().processTouch(2, zt::TouchPhase::BEGAN, 160, 130);
    ui->stage().processTouch(2, zt::TouchPhase::ENDED, 160, 130);
    EXPECT_TRUE(sent.empty()) << "the second finger sends nothing";
    touch(zt::TouchPhase::ENDED, 150, 120);
    // The first finger's press has survived the second one and still sends its answer.
    EXPECT_EQ(sent.size(), 1u);
}

// Runs the same steps for two ways of losing a press: the stage cancelling its touches, and the
// tile being disabled.
TEST_F(TilesTest, ATileDisabledOrLeftByTheAppMidPressIsFullSizeAndTakesTheNextTouch) {
    for (bool byDeactivation : {true, false}) {
        sent.clear();
        auto t = tile(3, "fig");
        touch(zt::TouchPhase::BEGAN, 150, 120);
        ASSERT_TRUE(t->pressed());
        if (byDeactivation)
            ui->stage().cancelTouches();
        else
            t->enabled = false;  // the game ended under the finger
        // Checked with no frame in between: the press has to end within the call itself.
        EXPECT_FALSE(t->pressed());
        EXPECT_FLOAT_EQ(t->scaleX(), 1);
        EXPECT_FLOAT_EQ(t->x(), 100);
        // The finger that was down comes up late; its press is already over, so the release sends
        // nothing.
        touch(zt::TouchPhase::ENDED, 150, 120);
        EXPECT_TRUE(sent.empty());
        // Needed after the disabling; the other case never turned the tile off.
        t->enabled = true;
        touch(zt::TouchPhase::BEGAN, 150, 120);
        EXPECT_TRUE(t->pressed()) << "the next touch's start is taken";
        touch(zt::TouchPhase::ENDED, 150, 120);
        EXPECT_EQ(sent.size(), 1u);
        t->removeFromParent(true);
    }
}

TEST_F(TilesTest, ADisabledTileOrOneBeforeItsFirstFrameTakesNoTouch) {
    auto t = tile(1, "plum");
    t->enabled = false;
    touch(zt::TouchPhase::BEGAN, 150, 120);
    // Full size while the finger is down shows that no press was begun at all.
    EXPECT_FLOAT_EQ(t->scaleX(), 1);
    touch(zt::TouchPhase::ENDED, 150, 120);
    EXPECT_TRUE(sent.empty());

    // Built by hand because tile() would already run the first frame. It borrows the skins made by
    // the tile() call above.
    auto fresh = std::make_shared<AnswerButton>(std::make_shared<AnswerDO>(1, "fig", 5), 200, 50, defaultSkin,
                                                wrongSkin, correctSkin);
    fresh->setPosition(100, 200);
    ui->root().addChild(fresh);
    int got = 0;
    fresh->addEventListener(zt::Event::TRIGGERED, [&](zt::Event&) { ++got; });
    // This tile covers y 200 to 260, below the first one, so the tap can only meet this tile.
    ui->tap(150, 220);
    EXPECT_EQ(got, 0) << "before its first frame";
    frames(1);
    ui->tap(150, 220);
    EXPECT_EQ(got, 1);
}

TEST_F(TilesTest, ChangeSkinTurnsTopFiveGreenOthersRedAndTheOtherModesSelected) {
    // Ranks 1 and 3 are among the top answers and turn to the correct skin; rank 0 is an answer
    // outside them.
    for (auto [rank, expected] : {std::pair{3, 'c'}, {1, 'c'}, {0, 'w'}}) {
        auto t = tile(rank, "x");
        t->changeSkin();
        EXPECT_EQ(t->shownSkin(), expected == 'c' ? correctSkin : wrongSkin) << "rank " << rank;
        // The skin is the tile's lowest child. The same pointer after the second call shows that
        // it was not made again.
        const zt::DisplayObject* shown = t->getChildAt(0);
        t->changeSkin();
        EXPECT_EQ(t->getChildAt(0), shown) << "a second call rebuilds nothing";
        t->removeFromParent(true);
    }
    auto selected = AnswerButtonMultiplayer::skinMaker(200, 60, cap("answerBtn_Green"));
    auto answer = std::make_shared<SurveyAnswer>(77, "Tea");
    // This kind of tile has no right or wrong skin, only a normal and a selected one, so the
    // answer's rank plays no part.
    auto m = std::make_shared<AnswerButtonMultiplayer>(answer, 200, 50, defaultSkin, selected);
    m->setPosition(100, 100);
    ui->root().addChild(m);
    AnswerButtonBase::AnswerPtr got;
    m->addEventListener(zt::Event::TRIGGERED, [&](zt::Event& e) { got = e.dataAs<AnswerButtonBase::AnswerPtr>(); });
    frames(1);
    ui->tap(150, 120);
    m->changeSkin();
    EXPECT_EQ(m->shownSkin(), selected);
    ASSERT_TRUE(got);
    // The cast succeeds only if the object is still the SurveyAnswer; a copy made as a plain
    // AnswerDO would have lost the id and would give null here.
    auto* back = dynamic_cast<SurveyAnswer*>(got.get());
    ASSERT_NE(back, nullptr) << "the survey's own record comes back unchanged";
    EXPECT_EQ(back->id, 77);
}

TEST_F(TilesTest, LeavingTheStageKeepsTheScreensSkinsUsable) {
    auto t = tile(1, "kiwi");
    t->removeFromParent(true);
    // The removed tile can live on in the release queue and hold its skins, so the queue is
    // emptied before the references are counted.
    zt::Stage::drainReleaseQueue();
    // The skins are shared between tiles, and a tile may only drop its references; the one left is
    // the fixture's own.
    EXPECT_EQ(defaultSkin.use_count(), 1) << "the tile let go of the shared skin";
    EXPECT_FALSE(defaultSkin->readPixels().empty()) << "and did not destroy it";
    auto again = tile(0, "lime");
    again->changeSkin();
    frames(1);
}

}  // namespace
}  // namespace zt::game::test
