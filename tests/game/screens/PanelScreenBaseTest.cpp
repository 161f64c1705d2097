// The panel screen shared by the survey intros and result and the
// pass-and-play rules and hand-over: layout bands, the entry with a dropping
// or fading title, and an exit whose first switch wins and that never starts
// towards a screen that cannot be entered.
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "game/ui/tilesAndBarsFixture.h"
#include "gpuStates/PanelScreenBase.h"
#include "managers/MainStateManager.h"
#include "managers/OverlayHooks.h"

namespace zt::game::test {
namespace {

// The settings are static because the state manager constructs the screen and a test can't pass
// arguments. The constructor reads motion, so that must be set before entering; target is read at
// the tap and can change while the screen is up.
class DropScreen : public PanelScreenBase {
public:
    static inline TitleMotion motion = TitleMotion::Drop;
    static inline int buttonTaps = 0;
    static inline std::string target = "Other";
    DropScreen() {
        // Home goes to "Other" whatever target holds, which gives the tests a second exit besides
        // the main button.
        TopBar::changeButtons({TopBarButtonDO(TopBar::HOME_BTN, [this] { leaveTo("Other"); })},
                              {TopBarButtonDO(TopBar::SETTINGS_BTN)});
        Look look;
        look.title = "Survey";
        look.buttonLabel = "Start";
        look.titleMotion = motion;
        // Must come before addPanelText, which puts its text on the panel made here.
        build(look);
        text = addPanelText("There are 5 questions.");
    }
    std::shared_ptr<quarn::TextField> text;

protected:
    void onButton() override {
        // Counted before leaveTo, so the number tells how many taps the base class let through,
        // even when the exit is then refused.
        ++buttonTaps;
        leaveTo(target);
    }
};

class OtherScreen : public quarn::StateGpu {};

class PanelScreenBaseTest : public TilesAndBarsFixture {
protected:
    void SetUp() override {
        TilesAndBarsFixture::SetUp();
        layer = std::make_shared<zt::Sprite>();
        auto bg = std::make_shared<zt::Sprite>();
        ui->root().addChild(bg);
        ui->root().addChild(layer);
        BackgroundUnderlay::init(bg.get());
        TopBar::init(&ui->root());
        MainStateManager::init(layer.get(), {quarn::stateClass<DropScreen>("Panel"),
                                             quarn::stateClass<OtherScreen>("Other")});
        // Statics outlive a test, so a value changed by one would leak into the next. Setting them
        // after init is early enough, as enter() is what creates the screen.
        DropScreen::motion = PanelScreenBase::TitleMotion::Drop;
        DropScreen::buttonTaps = 0;
        DropScreen::target = "Other";
    }
    // The screen goes first, while the top bar and the background it was built with are still
    // there; the base fixture goes last.
    void TearDown() override {
        MainStateManager::reset();
        TopBar::resetForTests();
        BackgroundUnderlay::resetForTests();
        TilesAndBarsFixture::TearDown();
    }
    // Runs no frames, so a test can watch the entry from its start. The screen is already in the
    // layer when state() returns.
    DropScreen* enter() {
        MainStateManager::state("Panel");
        return dynamic_cast<DropScreen*>(layer->getChildAt(0));
    }
    std::shared_ptr<zt::Sprite> layer;
};

TEST(PanelScreenButtonHeight, SixtyUnitsUnlessThePanelBandIsTooShortForTwoButtons) {
    EXPECT_FLOAT_EQ(PanelScreenBase::buttonHeight(150, 1), 60);
    // The gaps grow with the scale as well: (300 - 60) / 2 = 120, the same 60 units at scale 2.
    EXPECT_FLOAT_EQ(PanelScreenBase::buttonHeight(300, 2), 120);
    EXPECT_FLOAT_EQ(PanelScreenBase::buttonHeight(149, 1), 59);  // (149 - 30) / 2, fraction dropped
    // (125 - 30) / 2 = 47.5, cut to 47.
    EXPECT_FLOAT_EQ(PanelScreenBase::buttonHeight(125, 1), 47);
    // (20 - 30) / 2 would be negative, so the height is raised to 1.
    EXPECT_FLOAT_EQ(PanelScreenBase::buttonHeight(20, 1), 1) << "never empty";
}

TEST_F(PanelScreenBaseTest, TheBandsStackUnderTheTopBarAndThePiecesArriveAfterTheEntryDelay) {
    auto* s = enter();
    ASSERT_TRUE(s);
    const float H = static_cast<float>(G::stageHeight);
    frames(1);
    EXPECT_FALSE(s->entered());
    EXPECT_GE(s->panel()->y(), H) << "hidden below the stage";
    EXPECT_LT(s->titleBox()->y() + s->titleBox()->height(), 0.f) << "hidden above";
    // The entry happens between the first frame and about 0.52 s; the further 0.7 s lets the
    // pieces come to rest before their places are measured.
    seconds(0.5);
    EXPECT_TRUE(s->entered());
    seconds(0.7);
    const float barBottom = TopBar::bounds().bottom();
    // Bounds against nullptr are in stage coordinates. The pieces have different parents, so their
    // own y() values could not be compared.
    const zt::Rect title = s->title()->getBounds(nullptr);
    const zt::Rect panel = s->panel()->getBounds(nullptr);
    const zt::Rect button = s->button()->getBounds(nullptr);
    // The title keeps 25 scaled units from the top bar; the pixel of slack here and below allows
    // for rounding.
    EXPECT_GE(title.y, barBottom + 25 * static_cast<float>(G::scaleFactor) - 1);
    EXPECT_LE(title.bottom(), panel.y + 1);
    EXPECT_LE(panel.bottom(), button.y + 1);
    EXPECT_LE(button.bottom(), H + 1);
    EXPECT_FLOAT_EQ(s->panel()->alpha(), 1);
    EXPECT_NEAR(panel.width, 0.9f * G::stageWidth, 1);
    // A capsule is as wide as asked or up to 2 pixels less (whole-pixel halves).
    EXPECT_NEAR(button.width, 0.8f * G::stageWidth, 2);
    EXPECT_EQ(s->text->text(), "There are 5 questions.");
    EXPECT_EQ(s->text->parent(), s->panel()) << "the text moves with the panel";
}

TEST_F(PanelScreenBaseTest, AFadingTitleStaysInPlaceAndFadesIn) {
    DropScreen::motion = PanelScreenBase::TitleMotion::Fade;
    auto* s = enter();
    frames(1);
    // Read after one frame, while the title is still invisible: it must already be at its final
    // place, or the later comparison with y fails.
    const float y = s->titleBox()->y();
    EXPECT_FLOAT_EQ(s->titleBox()->alpha(), 0);
    EXPECT_GT(y, 0);
    seconds(1.2);
    EXPECT_FLOAT_EQ(s->titleBox()->alpha(), 1);
    EXPECT_FLOAT_EQ(s->titleBox()->y(), y);
    ui->tapOn(*s->button());
    // Halfway through the 0.4 s exit, so the fade is under way and the screen has not yet
    // switched.
    seconds(0.2);
    EXPECT_LT(s->titleBox()->alpha(), 1) << "it fades out on the exit";
}

TEST_F(PanelScreenBaseTest, TheFirstExitSwitchesOnceFourTenthsOfASecondLater) {
    auto* s = enter();
    seconds(1.5);
    ui->tapOn(*s->button());
    EXPECT_TRUE(s->leaving());
    EXPECT_EQ(DropScreen::buttonTaps, 1);
    // The extra taps land at 0.2 s and the switch is checked at 0.45 s. Had one of them restarted
    // the exit, the switch would come at 0.6 s and the last check would fail.
    seconds(0.2);
    ui->tapOn(*s->button());
    ASSERT_FALSE(TopBar::leftButtons().empty());
    ui->tapOn(*TopBar::leftButtons()[0]);
    EXPECT_EQ(DropScreen::buttonTaps, 1) << "no tap counts while leaving";
    EXPECT_EQ(MainStateManager::currentStateName(), "Panel");
    seconds(0.25);
    EXPECT_EQ(MainStateManager::currentStateName(), "Other");
}

TEST_F(PanelScreenBaseTest, LeavingBeforeTheEntryCancelsIt) {
    auto* s = enter();
    // Ten frames are about 0.17 s, well before the entry, so the Home tap meets a screen whose
    // pieces are still hidden.
    frames(10);
    ASSERT_FALSE(TopBar::leftButtons().empty());
    ui->tapOn(*TopBar::leftButtons()[0]);
    EXPECT_TRUE(s->leaving());
    seconds(0.3);
    EXPECT_FALSE(s->entered());
    // Together with the 0.3 s above this makes 0.5 s, enough for the 0.4 s exit.
    seconds(0.2);
    EXPECT_EQ(MainStateManager::currentStateName(), "Other");
}

TEST_F(PanelScreenBaseTest, AnExitToAScreenThatCannotBeEnteredLeavesTheScreenAsItIs) {
    auto* s = enter();
    seconds(1.5);
    // Taken at rest, as the reference for showing that a refused exit moves nothing.
    const float panelY = s->panel()->y(), buttonY = s->button()->y();
    DropScreen::target = "Missing";
    std::vector<std::string> told;
    // The hook is global and its lambda refers to the local list, so it is cleared right after the
    // tap, before that list goes out of scope.
    OverlayHooks::showMessageBox = [&](const std::string& title, const std::string&, double, std::function<void()>) {
        told.push_back(title);
    };
    ui->tapOn(*s->button());
    OverlayHooks::showMessageBox = nullptr;
    EXPECT_FALSE(s->leaving());
    EXPECT_EQ(told, std::vector<std::string>{"Sorry!"}) << "the tap is answered";
    // More than twice the exit time, so a switch that had been scheduled in spite of the refusal
    // would show here.
    seconds(1);
    EXPECT_EQ(MainStateManager::currentStateName(), "Panel");
    EXPECT_FLOAT_EQ(s->panel()->y(), panelY) << "no exit motion";
    EXPECT_FLOAT_EQ(s->button()->y(), buttonY);
    // The screen still takes an exit that can happen.
    DropScreen::target = "Other";
    // A refused exit must not count as the first one; if it did, this tap would be ignored and the
    // player would be stuck on the panel.
    ui->tapOn(*s->button());
    EXPECT_TRUE(s->leaving());
    seconds(0.5);
    EXPECT_EQ(MainStateManager::currentStateName(), "Other");
}

}  // namespace
}  // namespace zt::game::test
