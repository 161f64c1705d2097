// The main menu on a headless stage with the game's own screens: the
// introduction before the first entry, the moments the buttons and the top
// bar become usable, the daily gift at the end of the entry, and where each
// button leads.
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/overlays/GiftCoinsScreen.h"
#include "components/overlays/IntroScreen.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "gpuStates/InitClass.h"
#include "gpuStates/MainMenu.h"
#include "managers/GiftManager.h"
#include "managers/MainStateManager.h"
#include "managers/SurveySubmissionManager.h"
#include "platform/display/Quad.h"
#include "utils/OneRowValue.h"

namespace zt::game::test {
namespace {

// A screen of a mode this test does not look into: it only has to be there.
class StandInScreen : public quarn::StateGpu {
public:
    StandInScreen() { addChild(std::make_shared<zt::Quad>(10, 10, 0x336699)); }
};

class MainMenuTest : public TilesAndBarsFixture {
protected:
    void SetUp() override {
        TilesAndBarsFixture::SetUp();
        addTheme(G::mainDbPath(), 28, 1, "Everyday Life", 1, "2024-01-01 00:00:00");
        addQuestion(G::mainDbPath(), 30, 28, 1, "Open question", 1, "2024-01-01 00:00:00", 0);
        SurveySubmissionManager::init();
        auto bg = std::make_shared<zt::Sprite>();
        screens = std::make_shared<zt::Sprite>();
        overlays = std::make_shared<zt::Sprite>();
        ui->root().addChild(bg);
        ui->root().addChild(screens);
        BackgroundUnderlay::init(bg.get());
        TopBar::init(&ui->root());
        ui->root().addChild(overlays);
        GiftCoinsScreen::init(overlays.get());
        IntroScreen::init(overlays.get());
        MainStateManager::init(screens.get(), InitClass::screenClasses());
    }
    void TearDown() override {
        MainStateManager::reset();
        GiftManager::reset();
        TilesAndBarsFixture::TearDown();
    }

    static void markIntroSeen() {
        IntroScreen::isIntroSeen();  // makes the stored row
        OneRowValue("introSeen", "introSeen", "TEXT", "false").writeText("true");
    }
    // The modes this test only needs to exist, where the game has not built them.
    static void standIn(const std::string& name) {
        auto* m = MainStateManager::manager();
        if (!m->isRegistered(name)) m->addState(quarn::stateClass<StandInScreen>(name));
    }
    // As at start-up: the menu is built, then the gift check runs (a first
    // run's gift is due at once), then the menu's first frame.
    MainMenu* enterMenu() {
        MainStateManager::state("MainMenu");
        GiftManager::init();
        frames(1);
        return dynamic_cast<MainMenu*>(MainStateManager::manager()->current());
    }
    // A later start with the gift already announced and put away.
    MainMenu* readyMenu() {
        markIntroSeen();
        auto* menu = enterMenu();
        seconds(1.5);
        if (GiftCoinsScreen::isShowing()) GiftCoinsScreen::hide();
        seconds(0.5);
        return menu;
    }
    static bool barTouchable() { return TopBar::instance() && TopBar::instance()->touchable(); }

    std::shared_ptr<zt::Sprite> screens, overlays;
};

TEST_F(MainMenuTest, OnTheFirstRunTheIntroductionComesFirstAndTheGiftIsAnnouncedWhenTheEntryEnds) {
    auto* menu = enterMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(IntroScreen::isShown()) << "the introduction shows on the menu's first frame";
    int frame = 0, completeAt = -1;
    IntroScreen::instance()->addEventListener(zt::Event::COMPLETE, [&](zt::Event&) { completeAt = frame; });
    seconds(2);
    EXPECT_FALSE(menu->singlePlayerButton()->touchable()) << "the menu waits under the introduction";
    EXPECT_FLOAT_EQ(menu->singlePlayerButton()->alpha(), 0);
    EXPECT_FALSE(barTouchable());
    IntroScreen::hide();
    for (; frame < 600 && completeAt < 0; ++frame) frames(1);
    ASSERT_GE(completeAt, 0);
    // The entry starts 0.1 s after "complete" and ends 1.3 s later with the gift.
    seconds(1.3);
    EXPECT_FALSE(GiftCoinsScreen::isShowing());
    EXPECT_FALSE(barTouchable());
    seconds(0.15);
    EXPECT_TRUE(menu->entryComplete());
    EXPECT_TRUE(barTouchable());
    ASSERT_TRUE(GiftCoinsScreen::isShowing()) << "the first gift is announced as the entry ends";
    EXPECT_EQ(GiftCoinsScreen::title()->text(), "Collect your gift in the store!");
}

TEST_F(MainMenuTest, OnALaterStartTheButtonsWorkFromSevenTenthsAndTheTopBarFromOnePointFourSeconds) {
    markIntroSeen();
    auto* menu = enterMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(IntroScreen::isShown());
    seconds(0.65);
    EXPECT_FALSE(menu->multiplayerButton()->touchable());
    seconds(0.1);
    for (auto* b : {menu->singlePlayerButton(), menu->multiplayerButton(), menu->surveyButton()})
        EXPECT_TRUE(b->touchable());
    EXPECT_FALSE(barTouchable());
    seconds(0.6);  // 1.35 s
    EXPECT_FALSE(barTouchable());
    EXPECT_FALSE(GiftCoinsScreen::isShowing());
    seconds(0.1);
    EXPECT_TRUE(barTouchable());
    EXPECT_TRUE(GiftCoinsScreen::isShowing()) << "a waiting gift is announced at the end of the entry";
    // Everything has arrived: the three buttons centred, 10 units apart, the
    // last 10 units above the bottom edge.
    const float W = 480, H = 320;
    auto* single = menu->singlePlayerButton();
    auto* multi = menu->multiplayerButton();
    auto* survey = menu->surveyButton();
    for (auto* b : {single, multi, survey}) {
        EXPECT_NEAR(b->x(), (W - b->width()) / 2, 0.5f);
        EXPECT_NEAR(b->alpha(), 1, 0.001f);
    }
    EXPECT_NEAR(survey->y() + survey->height(), H - 10, 0.5f);
    EXPECT_NEAR(multi->y() + multi->height(), survey->y() - 10, 0.5f);
    EXPECT_NEAR(single->y() + single->height(), multi->y() - 10, 0.5f);
}

TEST_F(MainMenuTest, EachButtonLeavesForItsScreenFourTenthsOfASecondAfterTheTap) {
    standIn("Online_GameList");
    standIn("Survey_Intro_Entry");
    standIn("Survey_Intro_NoEntry");
    struct Case {
        CurvedButton1* (MainMenu::*button)() const;
        const char* screen;
    } cases[] = {
        {&MainMenu::singlePlayerButton, "SinglePlayer_ThemeSelect"},
        {&MainMenu::multiplayerButton, "Online_GameList"},
        {&MainMenu::surveyButton, "Survey_Intro_Entry"},  // never surveyed: one is open
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        auto* menu = readyMenu();
        ASSERT_TRUE(menu);
        ui->tapOn(*(menu->*c.button)());
        seconds(0.35);
        EXPECT_EQ(MainStateManager::currentStateName(), "MainMenu");
        seconds(0.1);
        EXPECT_EQ(MainStateManager::currentStateName(), c.screen);
    }
}

TEST_F(MainMenuTest, TheSurveyOpensOneHundredAndEightyWholeMinutesAfterTheLast) {
    standIn("Survey_Intro_Entry");
    standIn("Survey_Intro_NoEntry");
    struct Case {
        double secondsAgo;
        const char* screen;
    } cases[] = {
        {179 * 60 + 59, "Survey_Intro_NoEntry"},
        {180 * 60, "Survey_Intro_Entry"},
        {-3600, "Survey_Intro_Entry"},  // the clock was set back an hour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen + std::string(" at ") + std::to_string(c.secondsAgo));
        auto* menu = readyMenu();
        ASSERT_TRUE(menu);
        SurveySubmissionManager::changeLastSurveyDate(clocks.wallMs() - c.secondsAgo * 1000);
        ui->tapOn(*menu->surveyButton());
        seconds(0.5);
        EXPECT_EQ(MainStateManager::currentStateName(), c.screen);
    }
}

}  // namespace
}  // namespace zt::game::test
