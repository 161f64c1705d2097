// The introduction: shown once per installation (the flag is stored before
// anything shows), seven pages by "Next" with a cross-fade that ignores taps,
// and one "complete" after it has slid out and been freed.
#include "components/overlays/IntroScreen.h"
#include "components/popups/IntroPopup.h"
#include "game/ui2/Ui2Fixture.h"
#include "utils/OneRowValue.h"

namespace zt::game::test {
namespace {

class IntroScreenTest : public Ui2Fixture {
protected:
    void SetUp() override {
        Ui2Fixture::SetUp();
        IntroScreen::init(overlays.get());
        IntroScreen::instance()->addEventListener(zt::Event::COMPLETE, [this](zt::Event&) {
            ++completes;
            contentWhenComplete = IntroScreen::contentCount();
        });
    }
    void TearDown() override {
        IntroScreen::resetForTests();
        Ui2Fixture::TearDown();
    }
    IntroPopup* popup() const { return dynamic_cast<IntroPopup*>(IntroScreen::currentPopup()); }
    std::string storedText() const {
        return OneRowValue("introSeen", "introSeen", "TEXT", "false").readText().value_or("<none>");
    }

    int completes = 0;
    int contentWhenComplete = -1;
};

TEST_F(IntroScreenTest, TheFlagIsStoredBeforeAnythingShowsAndNeverShowsAgain) {
    EXPECT_FALSE(IntroScreen::isIntroSeen());
    EXPECT_EQ(storedText(), "false");  // created on first use
    IntroScreen::show();
    EXPECT_EQ(storedText(), "true");
    EXPECT_TRUE(IntroScreen::isIntroSeen());
    ASSERT_NE(popup(), nullptr);
    // A run closed during the introduction keeps the flag.
    IntroScreen::resetForTests();
    EXPECT_TRUE(IntroScreen::isIntroSeen());
}

TEST_F(IntroScreenTest, AStoredValueThatIsNotTrueReadsAsNotSeen) {
    for (const char* stored : {"'garbage!'", "'dHJ1ZQ=='"}) {  // not Base64 of the scrambled text; plain Base64 of "true"
        SCOPED_TRACE(stored);
        IntroScreen::isIntroSeen();
        sql(G::userDbPath(), {std::string("UPDATE introSeen SET introSeen = ") + stored + " WHERE id = 1"});
        EXPECT_FALSE(IntroScreen::isIntroSeen());
    }
}

TEST_F(IntroScreenTest, SixNextsReachTheLastPageAndTheSeventhCloses) {
    IntroScreen::show();
    ui->seconds(1);
    ASSERT_NE(popup(), nullptr);
    auto* p = popup();
    EXPECT_EQ(p->currentPage(), 1);
    EXPECT_TRUE(p->page(1)->visible());
    EXPECT_FALSE(p->page(2)->visible());
    for (int i = 0; i < 6; ++i) {
        ui->tapOn(*p->nextButton());
        ui->tapOn(*p->nextButton());  // during the cross-fade: ignored
        ui->seconds(0.5);
    }
    EXPECT_EQ(p->currentPage(), 7);
    EXPECT_EQ(p->tracker()->position(), 6);
    EXPECT_NEAR(p->tracker()->marker()->x(), p->tracker()->dotX(6), 0.01f);
    EXPECT_NEAR(p->page(7)->alpha(), 1.f, 0.001f);
    EXPECT_EQ(completes, 0);
    ui->tapOn(*p->nextButton());
    EXPECT_FALSE(IntroScreen::isShown());
    ui->seconds(0.7);
    EXPECT_EQ(completes, 0);
    ui->seconds(0.2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(contentWhenComplete, 0);
}

TEST_F(IntroScreenTest, CloseOnAnyPageCompletesOnceAfterTheFreeing) {
    IntroScreen::show();
    ui->seconds(1);
    auto* p = popup();
    ui->tapOn(*p->nextButton());
    ui->seconds(0.5);
    ui->tapOn(*p->nextButton());
    ui->seconds(0.5);
    EXPECT_EQ(p->currentPage(), 3);
    ui->tapOn(*p->header().closeButton());
    ui->tapOn(*p->header().closeButton());
    ui->seconds(2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(contentWhenComplete, 0);
}

}  // namespace
}  // namespace zt::game::test
