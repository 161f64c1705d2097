// The online screens at the four screen sizes, checked on the display tree:
// the game list shows one whole row with its pill, a row's name stops before
// "Me", no text is drawn under the readable size (what does not fit is cut
// with an ellipsis), the one-player replay's orb stands in the middle, and a
// nameless opponent is named as the list names him.
#include "components/other/TextPicture.h"
#include "game/online/OnlineScreenFixture.h"
#include "gpuStates/multiplayer/online/Online_ResultScreens.h"
#include "support/ReadableText.h"

namespace zt::game::test {
namespace {

using M = OnlineMultiplayerManager;

// Measures real screens in stage pixels after they have been entered through the fixture, so a
// test sets up the match first, enters the screen, then reads bounds and text back from the
// display tree. Box sizes written in layout units are multiplied by u() to follow the stage size.
// Comparisons of edges mostly allow half a pixel for rounding, while those between separate
// objects, such as name against "Me", allow none.
class OnlineLayoutTest : public OnlineScreenAtSize {
protected:
    float u() const { return static_cast<float>(G::scaleFactor); }
    // The same null target is used for objects with different parents, so their rectangles share
    // one coordinate space and can be compared directly.
    static zt::Rect boundsOn(const zt::DisplayObject& o) { return o.getBounds(nullptr); }
    // Answers of both sets, so that the winner screen after a replay shows its challenge line.
    void prepareReplay(const FB_PlayerDO& opponent) {
        // Ada is player 1 here. The set 1 answers for player 1 already come with match(), so only
        // player 2's have to be filled in; their points add up to 40 + 30 + 0 + 40 + 20 = 130.
        auto g = OnlineGameDO::fromObject(match("16", "1001", "2002", 1, 2));
        g.p2g1Answers = "1|A|40,2|B|30,3|F|0,4|A|40,5|C|20";
        M::initFinished(g, ada, opponent, 1);
    }
};

TEST_P(OnlineLayoutTest, ShrinkingStopsAtTheReadableSizeAndWhatDoesNotFitEndsWithAnEllipsis) {
    struct Case {
        const char* text;
        float width, height;
        bool multiline;
        bool cut;
    };
    // The last two rows hold the same text: it fits whole in a box of 300 by 40 units and must be
    // cut in one of 120 by 24, so the box alone decides the outcome.
    const Case cases[] = {{"Bo", 60, 20, false, false},
                          {"Random Opponent", 40, 12, false, true},
                          {"Maximiliana-Josephine Featherstonehaugh", 60, 8, false, true},  // lower than a line
                          {"Ada has challenged you to a rematch!\nPlay now!", 300, 40, true, false},
                          {"Ada has challenged you to a rematch!\nPlay now!", 120, 24, true, true}};
    for (const auto& c : cases) {
        for (const std::string font : {std::string("BitmapFont2"), std::string(G::MyriadProBold)}) {
            SCOPED_TRACE(std::string(c.text) + " in " + font);
            // A new field for each font and case, because fitReadable changes the field's text and
            // size. The font starts at 40 units, larger than most of these boxes can hold, so the
            // fit has to shrink it.
            zt::TextField f(c.width * u(), c.height * u(), c.text, font, 40 * u(), 0xFFFFFF, false, c.multiline);
            ui::fitReadable(f);
            EXPECT_GE(f.laidOutFontSize(), ui::readableSize() - 0.01f);
            const bool cut = f.text() != c.text;
            EXPECT_EQ(cut, c.cut) << f.text();
            if (cut) {
                // The ellipsis is one character but three bytes in UTF-8, hence the last three
                // bytes of the string.
                EXPECT_EQ(f.text().substr(f.text().size() - 3), "\u2026");
                // Only the width is checked after a cut. The box 8 units high is lower than one
                // line, so a height check could not hold for it.
                EXPECT_LE(f.textBounds().width, f.boxWidth() + 0.5f);
            }
        }
    }
}

TEST_P(OnlineLayoutTest, TheGameListShowsItsFirstRowWholeWithItsPill) {
    struct Case {
        const char* what;
        nlohmann::json reply;
    };
    // Ada is 1001, and the turn names the place that moves next. In match 16 she is player 2 with
    // turn 2, so the move is hers; in match 13 she is player 1 with turn 2, so it is the
    // opponent's. The explicit array keeps a single match a list of one.
    const Case cases[] = {{"my move", nlohmann::json::array({match("16", "2002", "1001", 2, 1)})},
                          {"their move only", nlohmann::json::array({match("13", "1001", "2002", 2, 1)})},
                          {"many", nlohmann::json::array({match("16", "2002", "1001", 2, 1), match("17", "3003", "1001", 2, 1),
                                                          match("13", "1001", "2002", 2, 1)})}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* list = listWith(c.reply);
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->rows().empty());
        const auto& row = *list->rows()[0];
        ASSERT_TRUE(row.drawn());
        ASSERT_NE(row.pill(), nullptr);
        // Clear of the fade strips, which cover the list's edges.
        const zt::Rect view = boundsOn(*list->list());
        // The fade height is declared in layout units and has to be scaled before it is taken off
        // the list's bottom edge in pixels.
        const float fade = Online_GameList::FADE_UNITS * u();
        const zt::Rect r = boundsOn(row), pill = boundsOn(*row.pill());
        EXPECT_GE(r.y, view.y - 0.5f);
        EXPECT_LE(r.bottom(), view.bottom() - fade + 0.5f) << "the row ends above the bottom fade";
        EXPECT_LE(pill.bottom(), view.bottom() - fade + 0.5f);
        EXPECT_LE(pill.right(), view.right() + 0.5f);
        EXPECT_TRUE(zt::test::readable(ui->stage(), ui::readableSize()));
        // Going back to the menu makes the next case enter the list afresh, with a games request
        // of its own for listWith to answer.
        MainStateManager::state("MainMenu");
        settle();
    }
}

TEST_P(OnlineLayoutTest, ARowsNameStopsBeforeMeAndLongNamesAreCutReadably) {
    const float W = static_cast<float>(G::stageWidth);
    // The first person has only an id, so the row must find a label without a name; the second has
    // a name far too long for the row.
    const FB_PlayerDO people[] = {FB_PlayerDO("5005"), FB_PlayerDO("2002", "Bartholomew-Maximilian", "Featherstonehaugh")};
    for (const auto& person : people) {
        auto row = std::make_shared<OnlineGameSelectButton>(ada, person, OnlineGameDO::fromObject(match("13", "1001", "5005", 2, 1)),
                                                            std::round(0.95f * W), 80 * u(), true,
                                                            OnlineGameSelectButton::NUDGE);
        // The row is put on the stage by hand, without a list around it, and taken off again below
        // so that the next person's row is measured alone.
        ui->root().addChild(row);
        ASSERT_NE(row->nameLine(), nullptr);
        ASSERT_NE(row->meLabel(), nullptr);
        EXPECT_LE(boundsOn(*row->nameLine()).right(), boundsOn(*row->meLabel()).x) << row->label();
        EXPECT_TRUE(zt::test::readable(*row, ui::readableSize())) << row->label();
        row->removeFromParent(true);
    }
}

TEST_P(OnlineLayoutTest, TheFaceOffScreensDrawNoTextUnderTheReadableSize) {
    const FB_PlayerDO longNamed("2002", "Maximiliana-Josephine", "Nash");
    auto g = OnlineGameDO::fromObject(match("16", "2002", "1001", 2, 1));
    // The intro's static match and the manager's match are both set before the screen is entered,
    // and from the same object, so the two agree.
    Online_GameIntro::gameObj = g;
    M::initExisting(g, ada, longNamed);
    auto* intro = enter<Online_GameIntro>("Online_GameIntro");
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(zt::test::readable(ui->stage(), ui::readableSize())) << "intro";
    const std::string& shown = intro->opponentOrb()->nameText();
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << "a name too long for the orb is cut: " << shown;
    const zt::Rect line = boundsOn(*intro->opponentOrb()->nameLine());
    EXPECT_LE(intro->opponentOrb()->nameLine()->textBounds().width, line.width + 0.5f);

    // Five answers of 40 points make a full set of 200 before the score is submitted. No reply is
    // given to the request, which keeps the submission open while the waiting screen is checked.
    for (int i = 0; i < 5; ++i) M::currentPlayer.addAnswer(AnswerDO(1, "A", 40));
    M::submitScore();  // still being sent: the waiting screen says so
    enter<Online_GameWaiting>("Online_GameWaiting");
    EXPECT_TRUE(zt::test::readable(ui->stage(), ui::readableSize())) << "waiting";
    MainStateManager::state("MainMenu");
    settle();

    // Replaces the match in play with a finished one, so the winner screen is checked
    // independently of the submission left open above.
    prepareReplay(longNamed);
    auto* winner = enter<Online_GameWinner>("Online_GameWinner");
    ASSERT_NE(winner->challengeLine(), nullptr);
    EXPECT_TRUE(zt::test::readable(ui->stage(), ui::readableSize())) << "winner";
    EXPECT_EQ(winner->playerOrb()->score(), M::currentPlayer.totalScore()) << "the score reads the whole number";
}

TEST_P(OnlineLayoutTest, TheOnePlayerReplaysOrbStandsInTheMiddleClearOfTheBarAndSkip) {
    MainStateManager::reset();
    MainStateManager::init(layer.get(), {quarn::stateClass<Online_ResultScreen_1PLAYER>("Online_ResultScreen_1PLAYER"),
                                         quarn::stateClass<quarn::StateGpu>("Online_GameWaiting")});
    enterOnePlayerReplay();
    auto* replay = dynamic_cast<Online_ResultScreen_1PLAYER*>(MainStateManager::manager()->current());
    ASSERT_NE(replay, nullptr);
    ASSERT_EQ(replay->orbs().size(), 1u);
    const zt::Rect orb = boundsOn(*replay->orbs()[0]), bar = boundsOn(*replay->carousel()->bars()[0]);
    const zt::Rect skip = boundsOn(*replay->skipButton());
    const float W = static_cast<float>(G::stageWidth);
    // The centres are compared, not the left edges, so the check holds whatever the orb's width;
    // one pixel is allowed for rounding.
    EXPECT_NEAR(orb.x + orb.width / 2, W / 2, 1.f);
    EXPECT_GE(orb.y, bar.bottom()) << "under the bar";
    EXPECT_LE(orb.bottom(), skip.y) << "above Skip";
    EXPECT_TRUE(zt::test::readable(ui->stage(), ui::readableSize()));
}

TEST_P(OnlineLayoutTest, ANamelessOpponentIsNamedAsTheListNamesHim) {
    // A default player has neither id nor name, which sends both the challenge line and the share
    // text to the fallback name.
    prepareReplay(FB_PlayerDO());
    auto* winner = enter<Online_GameWinner>("Online_GameWinner");
    ASSERT_NE(winner->challengeLine(), nullptr);
    EXPECT_EQ(winner->challengeLine()->text(), "Random Opponent has challenged you to a rematch!\nPlay now!");
    // The search includes the space before the name, so a share text that ran the name into the
    // word before it would fail.
    EXPECT_NE(Online_GameWinner::shareText().find(" Random Opponent in the #Zentorra"), std::string::npos)
        << Online_GameWinner::shareText();
}

// Six tests at four sizes give 24 runs, each with its size in the name, such as 480x320.
INSTANTIATE_TEST_SUITE_P(Sizes, OnlineLayoutTest, onlineScreenSizes(), screenSizeName);

}  // namespace
}  // namespace zt::game::test
