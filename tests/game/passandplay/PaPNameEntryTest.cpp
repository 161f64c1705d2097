// The pass-and-play name entry: the two fields (emptied on every focus, at
// most eight characters, whole characters removed), "Begin" with the names
// as they stand or a message when the content cannot fill a game, the
// toggle and BACK.
#include "game/passandplay/PaPScreenFixture.h"

namespace zt::game::test {
namespace {

class PaPNameEntryTest : public PaPScreenFixture {
protected:
    // Uses the fixture's default wait of 1.5 seconds before the test touches the screen. The
    // result is null if another screen is showing, so the tests assert it first.
    PaP_NameEntry* entry() { return enter<PaP_NameEntry>("PaP_NameEntry"); }
};

TEST_F(PaPNameEntryTest, TheLayoutFitsTheReferenceScreen) {
    auto* s = entry();
    ASSERT_TRUE(s);
    const zt::Rect toggle = s->toggle()->getBounds(nullptr);
    // On the stage 480 wide the toggle should be 456 wide, and the fields below 384. The
    // tolerances leave room for rounding.
    EXPECT_NEAR(toggle.width, 0.95f * 480, 1.5);
    EXPECT_NEAR(toggle.height, 60, 0.5);
    EXPECT_NEAR(toggle.y, TopBar::bounds().bottom() + 10, 0.5);
    EXPECT_EQ(s->toggle()->onlineLabel()->text(), "Online");
    const zt::Rect f1 = s->player1Field()->getBounds(nullptr), f2 = s->player2Field()->getBounds(nullptr);
    EXPECT_NEAR(f1.width, 0.8f * 480, 1);
    EXPECT_NEAR(f2.y - f1.bottom(), 10, 1);
    const zt::Rect begin = s->beginButton()->getBounds(nullptr);
    EXPECT_GE(begin.y, f2.bottom());
    // The stage is 320 high, so Begin has to end within it, with half a pixel of slack. Together
    // with the checks around it, this keeps subtitle, fields and button from overlapping.
    EXPECT_LE(begin.bottom(), 320.5f);
    EXPECT_GE(f1.y, s->subtitle()->getBounds(nullptr).bottom() - 0.5f);
}

TEST_F(PaPNameEntryTest, BeginWithoutTypingPlaysPlayer1AgainstPlayer2) {
    auto* s = entry();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->player1Field()->text(), "Player 1");
    EXPECT_EQ(s->player1Field()->label(), "Player 1") << "a script finds the field by its name";
    tapOn(*s->beginButton());
    // The game is set up during the tap itself, while the screen changes later. The names and
    // questions can therefore be checked before any time passes.
    EXPECT_TRUE(PassAndPlayManager::isStarted());
    ASSERT_EQ(PassAndPlayManager::players().size(), 2u);
    EXPECT_EQ(PassAndPlayManager::players()[0].name, "Player 1");
    EXPECT_EQ(PassAndPlayManager::players()[1].name, "Player 2");
    EXPECT_EQ(PassAndPlayManager::questions().size(), 5u);
    // The old screen is still current after 0.35 seconds and has gone 0.1 seconds later. The
    // second press falls into that gap, where it must not start the game or the switch again.
    seconds(0.35);
    EXPECT_EQ(screen(), "PaP_NameEntry");
    tapOn(*s->beginButton());  // a second press while leaving changes nothing
    seconds(0.1);
    EXPECT_EQ(screen(), "PaP_Intro");
}

TEST_F(PaPNameEntryTest, AFocusedFieldStartsEmptyAndTakesEightWholeCharacters) {
    auto* s = entry();
    ASSERT_TRUE(s);
    auto* p1 = s->player1Field();
    auto* p2 = s->player2Field();
    tapOn(*p1);
    EXPECT_TRUE(p1->input().hasFocus());
    EXPECT_EQ(p1->text(), "") << "the old name goes as soon as the field is tapped";
    p1->input().typeText("Zoë");
    // Three characters are already there, so five of these nine fit: 3 + 5 = 8. The result takes
    // ten bytes in UTF-8 because ë and ö need two each, so a limit in bytes would cut it sooner.
    p1->input().typeText("Björkmans");
    EXPECT_EQ(p1->text(), "ZoëBjörk") << "eight characters, not bytes";
    p1->input().pressBackspace();
    EXPECT_EQ(p1->text(), "ZoëBjör");
    // Four presses remove r, ö, j and B. The ö has to go in one press, since removing a single
    // byte would leave invalid text.
    p1->input().pressBackspace();
    p1->input().pressBackspace();
    p1->input().pressBackspace();
    p1->input().pressBackspace();
    EXPECT_EQ(p1->text(), "Zoë") << "a whole character goes, never a broken one";

    tapOn(*p2);
    EXPECT_TRUE(p2->input().hasFocus());
    EXPECT_EQ(p1->text(), "Zoë") << "player 1 keeps what was typed";
    EXPECT_EQ(p2->text(), "");
    p2->input().typeText("Al");
    p2->input().pressEnter();
    EXPECT_FALSE(p2->input().hasFocus());
    tapOn(*p2);
    // Emptying happens on every focus, not just the first, so "Al" is lost although it was
    // confirmed with Enter.
    EXPECT_EQ(p2->text(), "") << "tapped again, it empties again";
    p2->input().typeText("Bo");

    tapOn(*s->beginButton());  // the keyboard is still open
    ASSERT_EQ(PassAndPlayManager::players().size(), 2u);
    EXPECT_EQ(PassAndPlayManager::players()[0].name, "Zoë");
    EXPECT_EQ(PassAndPlayManager::players()[1].name, "Bo");
    // The names are taken while field 2 still has the focus, so "Bo" counts without Enter. Focus
    // is dropped afterwards, or keys would go on reaching a screen that is leaving.
    EXPECT_FALSE(p2->input().hasFocus()) << "leaving ends the typing";
}

TEST_F(PaPNameEntryTest, AnEmptyNameIsAcceptedAsTyped) {
    auto* s = entry();
    ASSERT_TRUE(s);
    tapOn(*s->player1Field());
    // The tap empties the field and Enter ends the typing without restoring "Player 1", so the
    // game gets an empty name.
    s->player1Field()->input().pressEnter();
    tapOn(*s->beginButton());
    ASSERT_EQ(PassAndPlayManager::players().size(), 2u);
    EXPECT_EQ(PassAndPlayManager::players()[0].name, "");
}

TEST_F(PaPNameEntryTest, BeginWithTooFewQuestionsSaysSoAndStays) {
    // Of the fixture's eight questions four stay enabled, one short of the five a game needs.
    sql(G::mainDbPath(), {"UPDATE questions SET enabled = 0 WHERE id > 4"});
    auto* s = entry();
    ASSERT_TRUE(s);
    tapOn(*s->beginButton());
    EXPECT_FALSE(PassAndPlayManager::isStarted());
    ASSERT_TRUE(ErrorScreen::box());
    seconds(1);
    EXPECT_EQ(screen(), "PaP_NameEntry");
    // A failed start must not leave the screen marked as leaving.
    EXPECT_FALSE(s->leaving());
}

TEST_F(PaPNameEntryTest, TheToggleStaysUntilOnlinePlayExistsAndBackLeadsToTheMenu) {
    auto* s = entry();
    ASSERT_TRUE(s);
    // This fixture registers no online game list, so the toggle has nowhere to go and only writes
    // a trace.
    tapOn(*s->toggle()->onlineLabel());
    seconds(1);
    EXPECT_EQ(screen(), "PaP_NameEntry");
    EXPECT_TRUE(traced("online play is not built yet"));

    ASSERT_FALSE(TopBar::leftButtons().empty());
    tapOn(*TopBar::leftButtons().front());
    seconds(0.45);
    EXPECT_EQ(screen(), "MainMenu");
}

// Registers a plain screen under the online list's name, which is enough for the toggle to switch
// instead of staying.
class PaPNameEntryWithOnlineTest : public PaPScreenFixture {
protected:
    std::vector<quarn::StateClass> screens() override {
        // The base list is extended, not replaced, because the name entry itself still has to be
        // registered.
        auto s = PaPScreenFixture::screens();
        s.push_back(quarn::stateClass<quarn::StateGpu>("Online_GameList"));
        return s;
    }
};

TEST_F(PaPNameEntryWithOnlineTest, TheToggleLeadsToTheOnlineGameList) {
    auto* s = enter<PaP_NameEntry>("PaP_NameEntry");
    ASSERT_TRUE(s);
    // False stands for the Offline side, the state expected before the tap.
    EXPECT_FALSE(s->toggle()->left()) << "the Offline half is lit";
    tapOn(*s->toggle());
    seconds(0.35);
    EXPECT_EQ(screen(), "PaP_NameEntry");
    seconds(0.1);
    EXPECT_EQ(screen(), "Online_GameList");
}

}  // namespace
}  // namespace zt::game::test
