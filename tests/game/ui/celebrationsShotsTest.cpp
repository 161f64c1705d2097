// Pictures of the tiles, the timer, the user bar and the celebrations at the
// two reference sizes, written to $ZT_SHOT_DIR for people to look at (the
// tests check only that each scene builds and draws).
#include "components/bars/UserBar.h"
#include "components/btns/AnswerButton.h"
#include "components/btns/AnswerButtonMultiplayer.h"
#include "components/progressBars/GameTimer.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "platform/assets/AssetManager.h"
#include "support/ReadableText.h"

namespace zt::game::test {
namespace {

// Builds scenes of tiles, timers, user bars and celebrations, runs them to a telling moment and
// writes a picture of each. The tests run once per stage size; positions are given in layout units
// and turned into pixels by s(), so both sizes show the same arrangement. snap() is the common
// last step: it checks that the stage draws and its text is readable, then saves the picture.
// Scenes must therefore be in their final state, with touches held and animations under way,
// before snap() is called.
class CelebrationsShots : public TilesAndBarsFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        start(GetParam().first, GetParam().second);
        // A backdrop like the game screens' so the veils and glows can be judged.
        auto back = std::make_shared<zt::Quad>(ui->stage().stageWidth(), ui->stage().stageHeight(), 0x2A4C8C);
        ui->root().addChild(back);
    }
    // The snapshot only proves that drawing works and is freed at once; ui->shot() writes the
    // picture. Text is checked against a least size of 10 layout units.
    void snap(const std::string& name) {
        SDL_Surface* s = ui->stage().snapshot();
        ASSERT_NE(s, nullptr) << name;
        SDL_FreeSurface(s);
        EXPECT_TRUE(zt::test::readable(ui->stage(), 10 * static_cast<float>(G::scaleFactor))) << name;
        ui->shot(name);
    }
    float s() const { return static_cast<float>(G::scaleFactor); }
};

TEST_P(CelebrationsShots, AnswerTilesInTheirStates) {
    const float W = ui->stage().stageWidth();
    // Leaves 10 units free at each side of the stage.
    const float areaW = W - 20 * s();
    auto& a = ui->assets();
    // Skins are 2.5 units narrower than half the area, which makes a 5-unit gap between columns.
    // On a 480 stage at scale 1, half the area is 230 and a skin is 227.5 wide.
    auto blue = AnswerButton::skinMaker(areaW / 2 - 2.5f * s(), 60 * s(), a.getTexture("answerBtn_Blue"));
    auto red = AnswerButton::skinMaker(areaW / 2 - 2.5f * s(), 60 * s(), a.getTexture("answerBtn_Red"));
    auto green = AnswerButton::skinMaker(areaW / 2 - 2.5f * s(), 60 * s(), a.getTexture("answerBtn_Green"));
    auto orange = AnswerButton::skinMaker(areaW / 2 - 2.5f * s(), 60 * s(), a.getTexture("answerBtn_Orange"));
    const char* texts[] = {"Pizza", "a very long answer about cheese and ham", "Sushi", "tacos",
                           "Curry", "Pasta", "Salad", "Soup"};
    std::vector<std::shared_ptr<AnswerButtonBase>> tiles;
    for (int i = 0; i < 8; ++i) {
        // Tiles 0, 3 and 6 get 0 as first value; the others get i % 5 + 1, that is 2, 3, 5, 1 and
        // 3 for tiles 1, 2, 4, 5 and 7.
        auto answer = std::make_shared<AnswerDO>(i % 3 == 0 ? 0 : i % 5 + 1, texts[i], 10);
        std::shared_ptr<AnswerButtonBase> t;
        if (i < 6)
            t = std::make_shared<AnswerButton>(answer, std::floor(areaW / 2), 50 * s(), blue, red, green);
        else
            t = std::make_shared<AnswerButtonMultiplayer>(answer, std::floor(areaW / 2), 50 * s(), orange, green);
        // i % 2 is the column and the whole-number i / 2 the row. At scale 1 tile 7 lands in row
        // 3, at y = 40 + 3 * 65 = 235.
        t->setPosition(10 * s() + (i % 2) * (areaW / 2 + 2.5f * s()), 40 * s() + (i / 2) * 65 * s());
        ui->root().addChild(t);
        tiles.push_back(t);
    }
    frames(1);
    // The casts rely on the loop above: indexes below 6 are AnswerButton, 6 and 7 are
    // AnswerButtonMultiplayer. Tiles 1 and 2 hold a value above 0 and tile 3 holds 0, so both
    // cases are in the picture.
    static_cast<AnswerButton*>(tiles[1].get())->changeSkin();
    static_cast<AnswerButton*>(tiles[2].get())->changeSkin();
    static_cast<AnswerButton*>(tiles[3].get())->changeSkin();
    static_cast<AnswerButtonMultiplayer*>(tiles[7].get())->changeSkin();
    const zt::Rect b = tiles[4]->getBounds(nullptr);
    ui->stage().processTouch(1, zt::TouchPhase::BEGAN, b.x + 10, b.y + 10);  // one held down
    frames(1);
    snap("tiles");
    // Ends the touch only after the picture is taken, since a release would let the tile go.
    ui->stage().processTouch(1, zt::TouchPhase::ENDED, b.x + 10, b.y + 10);
}

TEST_P(CelebrationsShots, TimerRunningAndPaused) {
    const float W = ui->stage().stageWidth();
    auto orange = std::make_shared<GameTimer>(W - 20 * s(), 20 * s(), ui->assets().getTexture("timerOrange"));
    auto blue = std::make_shared<GameTimer>(W - 20 * s(), 20 * s(), ui->assets().getTexture("timerBlue"));
    orange->setPosition(10 * s(), 100 * s());
    blue->setPosition(10 * s(), 160 * s());
    ui->root().addChild(orange);
    ui->root().addChild(blue);
    frames(1);
    orange->start(30);
    blue->start(30);
    // Both timers run for 9 s, then only orange goes on for 6. In the picture orange has used 15
    // of 30 s, leaving 0.5, and blue 9, leaving 0.7.
    seconds(9);
    blue->pause();
    seconds(6);
    snap("timer_running_and_paused");
    EXPECT_LT(orange->fractionRemaining(), blue->fractionRemaining());
}

TEST_P(CelebrationsShots, UserBarAtSeveralRanks) {
    for (auto [level, extra] : {std::pair{1, 1}, {2, 3}, {18, 40}, {36, 120}}) {
        // Levels count from 1 and the table from 0, hence level - 1. The extra points put each bar
        // a little way into its level.
        setXP(LevelManager::levels().at(level - 1).minXP + extra);
        // XP is global, so it is set before each bar is built.
        auto b = std::make_shared<UserBar>();
        // The chained choice maps levels 1, 2, 18 and 36 to rows 0 to 3.
        b->setY(40 * s() + (level == 1 ? 0 : level == 2 ? 1 : level == 18 ? 2 : 3) * (b->height() + 10 * s()));
        ui->root().addChild(b);
    }
    frames(2);
    snap("userbar_ranks");
}

TEST_P(CelebrationsShots, EachCelebrationMidAnimation) {
    GiftCoinsScreen::init(&ui->root());
    Top5AnsweredScreen::init(&ui->root());
    FBLoggedInScreen::init(&ui->root());
    LevelUpScreen::init(&ui->root());
    auto bar = std::make_shared<UserBar>();
    // Index 1 puts the bar just above the backdrop and below the overlays that were added before
    // it.
    ui->root().addChildAt(bar, 1);
    frames(1);

    GiftCoinsScreen::show("Collect your gift in the store!", "Gift:", 50);
    // 0.4 s in, the celebration is still animating, and each one is hidden before the next so the
    // pictures do not mix.
    seconds(0.4);
    snap("celebration_gift_coins");
    GiftCoinsScreen::hide();

    Top5AnsweredScreen::show("Well Done!", "Reward:", 10, 3);
    seconds(0.4);
    snap("celebration_top5");
    Top5AnsweredScreen::hide();

    FBLoggedInScreen::show("", "Logged into Facebook");
    seconds(0.4);
    snap("celebration_logged_in");
    FBLoggedInScreen::hide();

    setXP(5);
    bar->updateLevel();
    // The level-up does not appear at once after updateLevel(), so frames run until it does; after
    // 600 the assertion below fails instead of the loop running on.
    for (int i = 0; i < 600 && !LevelUpScreen::isShowing(); ++i) frames(1);
    ASSERT_TRUE(LevelUpScreen::isShowing());
    seconds(0.4);
    snap("celebration_level_up");
    LevelUpScreen::hide();
}

INSTANTIATE_TEST_SUITE_P(Sizes, CelebrationsShots,
                         ::testing::Values(std::pair{480, 320}, std::pair{960, 640}),
                         [](const auto& info) {
                             // Names the runs 480x320 and 960x640; test names may hold only
                             // letters, digits and underscores, so the sizes are joined with an x.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace zt::game::test
