// The friends list, the intro and waiting screens and the winner screen:
// who is offered, which counts and totals show, where each button leads,
// the verdict and the share texts.
#include "components/overlays/ShareScreen.h"
#include "fakes/FakeSocialNetwork.h"
#include "sharers/ShareText.h"
#include "game/online/OnlineScreenFixture.h"

namespace zt::game::test {
namespace {

using M = OnlineMultiplayerManager;

// Plays the face-off screens by tapping their buttons and reading back the current screen, the
// message boxes and the veil. The screens take their input from static state, not from arguments:
// Online_FriendsList::existingGamesFriendIDs, Online_GameIntro::gameObj and the match held by
// OnlineMultiplayerManager. A test therefore fills these first, then calls enter and lets settle
// or seconds run the screen. Server replies are given by hand with answer(open(...)[0], ...), and
// the social network is a fake whose answers and failures the test sets.
class FriendsListTest : public OnlineScreenFixture {};

TEST_F(FriendsListTest, FriendsWithTheGameAndNoMatchAreOfferedAndOneLeadsToTheIntroWhenReady) {
    // The ids of friends who already have a match are kept encoded, while M::p2().id further down
    // is the plain "2002". Cy is 3003, so Bo is the one left to offer.
    Online_FriendsList::existingGamesFriendIDs = std::vector<std::string>{Encode::encode("3003")};
    auto* screenPtr = enter<Online_FriendsList>("Online_FriendsList");
    ASSERT_NE(screenPtr, nullptr);
    EXPECT_FALSE(veilUp);
    ASSERT_EQ(screenPtr->rows().size(), 1u) << "Cy has a match, Di has not the game";
    EXPECT_EQ(screenPtr->rows()[0]->label(), "Bo Nash");
    EXPECT_EQ(screenPtr->rows()[0]->pillWord(), "Play");
    EXPECT_FALSE(screenPtr->emptyStateShown());
    ui->tapOn(*screenPtr->rows()[0]);
    settle(1);
    EXPECT_EQ(screen(), "Online_FriendsList") << "waits for the questions";
    EXPECT_TRUE(veilUp);
    // Nobody answers the question download, so its 6 s time-out is what lets the tap go on to the
    // intro.
    DataFixture::calls.advance(6);  // the content check gives up
    settle(2);
    EXPECT_EQ(screen(), "Online_GameIntro");
    EXPECT_EQ(M::p2().id, "2002");
    // A new match has no server record yet, so the intro must not find one left here.
    EXPECT_FALSE(Online_GameIntro::gameObj);
}

// With Bo and Cy both taken and Di without the game, no friend is left to offer, so the empty
// state takes the place of the rows.
TEST_F(FriendsListTest, EveryFriendTakenShowsTheInviteStateWithRandomOpponentAbove) {
    Online_FriendsList::existingGamesFriendIDs =
        std::vector<std::string>{Encode::encode("2002"), Encode::encode("3003")};
    auto* s = enter<Online_FriendsList>("Online_FriendsList");
    EXPECT_TRUE(s->rows().empty());
    EXPECT_TRUE(s->emptyStateShown());
    EXPECT_NE(s->emptyText().find("None of your Facebook friends"), std::string::npos) << s->emptyText();
    ASSERT_NE(s->randomButton(), nullptr);
    ui->tapOn(*s->randomButton());
    settle(1);
    EXPECT_EQ(screen(), "Online_GameIntro") << "at once, under the turn's veil";
    EXPECT_TRUE(veilUp);
    // A default FB_PlayerDO stands for an opponent who is not known yet.
    EXPECT_EQ(M::p2(), FB_PlayerDO());
}

TEST_F(FriendsListTest, RandomOpponentWithoutAProfileAsksToSignIn) {
    // Without a social network there is no profile to play under. The button is still shown, but a
    // tap answers with a message and stays on the list.
    social->supported = false;
    auto* s = enter<Online_FriendsList>("Online_FriendsList");
    ASSERT_TRUE(s->emptyStateShown());
    ui->tapOn(*s->randomButton());
    settle(1);
    EXPECT_EQ(screen(), "Online_FriendsList");
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("sign into Facebook"), std::string::npos);
}

TEST_F(FriendsListTest, SignedOutTheListSaysSoAndInviteFriendsSaysWhyItCannotInvite) {
    struct Case {
        const char* what;
        bool supported;
        const char* inviteSays;
    };
    const Case cases[] = {{"no social network on this device", false, "not available here"},
                          {"the sign-in failed", true, "sign into Facebook"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        social->supported = c.supported;
        // Set again for each case, together with a failing sign-in, so that no attempt made on
        // entry can leave the player signed in.
        social->setLoggedIn(false);
        social->loginOutcome = SocialEventKind::LoginFailed;
        auto* s = enter<Online_FriendsList>("Online_FriendsList");
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(veilUp);
        ASSERT_TRUE(s->emptyStateShown());
        EXPECT_NE(s->emptyText().find("not logged into Facebook"), std::string::npos) << s->emptyText();
        // Signed out, nothing is known about the player's friends, so the text must not claim that
        // none of them is available.
        EXPECT_EQ(s->emptyText().find("None of your Facebook friends"), std::string::npos);
        ASSERT_NE(s->inviteButton(), nullptr);
        // Boxes pile up over the cases and over entering the screen; emptied here, the count of 1
        // below belongs to this tap.
        boxes.clear();
        ui->tapOn(*s->inviteButton());
        settle(1);
        EXPECT_TRUE(social->appRequests.empty());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.inviteSays), std::string::npos) << boxes[0];
        // Leaves the list so that the next case enters a new one with its own settings.
        MainStateManager::state("MainMenu");
        settle();
    }
}

TEST_F(FriendsListTest, ASilentNetworkNeverKeepsTheVeilUp) {
    // With its answer removed, the profile request stays open, which is what keeps the veil up.
    social->answers.erase("me");
    auto* s = enter<Online_FriendsList>("Online_FriendsList");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(veilUp);
    // A failure of "me/friends" must not be taken for the end of the "me" request the loader waits
    // for: the veil stays until the step's own time limit.
    social->failRequest("me/friends");  // somebody else's failure
    settle(1);
    EXPECT_TRUE(veilUp);
    seconds(OnlineProfileLoader::STEP_TIME_LIMIT + 0.1);
    EXPECT_FALSE(veilUp);
    EXPECT_EQ(s->randomButton(), nullptr);
}

class FaceOffTest : public OnlineScreenFixture {
protected:
    // A replayable turn: Bo created the match; Ada answered set 1.
    void prepareReplay(const std::string& mine, const std::string& bos) {
        auto g = OnlineGameDO::fromObject(match("16", "2002", "1001", 2, 1));
        // Bo created the match and is player 1, so his answers go into the p1 field and Ada's into
        // the p2 field. Swapping them would turn the verdict round.
        g.p1g1Answers = bos;
        g.p2g1Answers = mine;
        g.p1WinCount = 4;
        g.p2WinCount = 1;
        M::initFinished(g, ada, FB_PlayerDO("2002", "Bo", "Nash"), 1);
    }
};

TEST_F(FaceOffTest, TheIntroShowsTheWinCountsFromThePlayersPlace) {
    auto g = OnlineGameDO::fromObject(match("16", "2002", "1001", 2, 1));
    g.p1WinCount = 4;
    g.p2WinCount = 1;
    Online_GameIntro::gameObj = g;
    M::initExisting(g, ada, FB_PlayerDO("2002", "Bo", "Nash"));
    auto* intro = enter<Online_GameIntro>("Online_GameIntro");
    // The record counts by player number, the screen by side: Ada is player 2, so her orb shows
    // p2WinCount, 1, and Bo's shows p1WinCount, 4.
    EXPECT_EQ(intro->playerOrb()->scoreText(), "1") << "Ada is player 2";
    EXPECT_EQ(intro->opponentOrb()->scoreText(), "4");
    EXPECT_EQ(intro->opponentOrb()->nameText(), "Bo");
    ui->tapOn(*intro->playButton());
    settle(1);
    EXPECT_EQ(screen(), "Online_GameScreen");

    // The record is static and would outlast the screen. Without this reset the new match would be
    // introduced with Bo's match still in place.
    Online_GameIntro::gameObj.reset();
    M::initNew(5, ada, FB_PlayerDO());
    intro = enter<Online_GameIntro>("Online_GameIntro");
    EXPECT_EQ(intro->playerOrb()->scoreText(), "0");
    EXPECT_EQ(intro->opponentOrb()->nameText(), "????");
}

TEST_F(FaceOffTest, TheWaitingScreenSaysWhileTheTurnIsStillBeingSent) {
    M::initNew(5, ada, FB_PlayerDO("2002", "Bo", "Nash"));
    // Lets the question check of the new match run into its 6 s time-out before the turn is
    // played.
    DataFixture::calls.advance(6);
    // Five answers of 40 points give the 200 shown on the player's orb.
    for (int i = 0; i < 5; ++i) M::currentPlayer.addAnswer(AnswerDO(1, "A", 40));
    M::submitScore();  // no reply yet
    auto* waiting = enter<Online_GameWaiting>("Online_GameWaiting");
    EXPECT_EQ(waiting->playerOrb()->scoreText(), "200");
    EXPECT_EQ(waiting->opponentOrb()->scoreText(), "waiting");
    ASSERT_NE(waiting->sendingLine(), nullptr);
    answer(open("submitScore")[0], "OK");
    MainStateManager::state("MainMenu");
    settle();
    waiting = enter<Online_GameWaiting>("Online_GameWaiting");
    EXPECT_EQ(waiting->sendingLine(), nullptr);
    MainStateManager::state("MainMenu");
    settle();

    // A turn of another match failing in the queue is not this match's.
    OnlineSubmitQueue::add({"Ada Reed", Encode::encode("1001"), Encode::encode("3003"), "1|A|40", 40});
    answer(open("submitScore")[0], "", false, 500);
    // Two turns are now in the queue. Each answer calls open() again, because the next request is
    // sent once the one before it has been answered.
    M::submitScore();  // the new round tries Cy's turn first, then this one
    answer(open("submitScore")[0], "", false, 500);
    answer(open("submitScore")[0], "OK");
    // The turn left over is Cy's. The screen must look for a turn of its own match; going by
    // pending() alone would show the sending line here.
    ASSERT_EQ(OnlineSubmitQueue::pending(), 1);
    waiting = enter<Online_GameWaiting>("Online_GameWaiting");
    EXPECT_EQ(waiting->sendingLine(), nullptr);
    ui->tapOn(*waiting->continueButton());
    settle(1);
    EXPECT_EQ(screen(), "Online_GameList");
}

TEST_F(FaceOffTest, TheWaitingScreenSaysWhenTheTurnHasFailedSeveralTries) {
    M::initNew(5, ada, FB_PlayerDO("2002", "Bo", "Nash"));
    DataFixture::calls.advance(6);
    for (int i = 0; i < 5; ++i) M::currentPlayer.addAnswer(AnswerDO(1, "A", 40));
    M::submitScore();
    for (int tries = 1; tries <= OnlineSubmitQueue::STUCK_AFTER_TRIES; ++tries) {
        // The first try is made by submitScore itself, so send() is called from the second on. The
        // loop ends after exactly STUCK_AFTER_TRIES failures.
        if (tries > 1) OnlineSubmitQueue::send();
        answer(open("submitScore")[0], "", false, 500);
    }
    auto* waiting = enter<Online_GameWaiting>("Online_GameWaiting");
    ASSERT_NE(waiting->sendingLine(), nullptr);
    EXPECT_EQ(waiting->sendingLine()->text(), Online_GameWaiting::NOT_SENT_TEXT);
}

TEST_F(FaceOffTest, AButtonToAScreenThisBuildLacksLeavesThePlayerWhereHeIs) {
    MainStateManager::reset();
    // Continue leads to Online_GameList, which is left out of this table of states.
    MainStateManager::init(layer.get(), {quarn::stateClass<quarn::StateGpu>("MainMenu"),
                                         quarn::stateClass<Online_GameWaiting>("Online_GameWaiting")});
    M::initNew(5, ada, FB_PlayerDO("2002", "Bo", "Nash"));
    auto* waiting = enter<Online_GameWaiting>("Online_GameWaiting");
    ASSERT_NE(waiting, nullptr);
    ui->tapOn(*waiting->continueButton());
    settle(1);
    EXPECT_EQ(screen(), "Online_GameWaiting");
    // Compares the object, not the name: a screen left and entered again would have the same name
    // but be a new object.
    EXPECT_EQ(MainStateManager::manager()->current(), waiting) << "not entered anew";
    // The player is told the truth: the screen is not in this build.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Sorry! | This part of the game is not\navailable in this version.");
}

TEST_F(FaceOffTest, TheVerdictNamesTheOutcomeAndTheShareTextTheOpponent) {
    struct Case {
        const char *mine, *bos;
        int verdict;
        const char *title, *opening;
    };
    // An answer reads question id, answer, points. Ada's 40 + 30 = 70 beats Bo's 30, her 0 loses
    // to 30, and 40 against 40 is a draw. Verdict 1 means the player on this device and 2 the
    // opponent, although Ada is player 2 in the record.
    const Case cases[] = {{"1|A|40,2|B|30", "1|B|30,2|F|0", 1, "You win!", "I have just beaten "},
                          {"1|F|0,2|F|0", "1|B|30,2|F|0", 2, "You lose!", "I have just lost to "},
                          {"1|A|40,2|F|0", "1|A|40,2|F|0", 0, "It's a Draw!", "I have just drawn with "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        prepareReplay(c.mine, c.bos);
        auto* winner = enter<Online_GameWinner>("Online_GameWinner");
        ASSERT_NE(winner, nullptr);
        EXPECT_EQ(Online_GameWinner::winningPlayer(), c.verdict);
        EXPECT_EQ(winner->title()->text(), c.title);
        EXPECT_EQ(Online_GameWinner::shareText(),
                  std::string(c.opening) + "Bo Nash in the #Zentorra multiplayer app! " + ShareText::shareLink());
        MainStateManager::state("MainMenu");
        settle();
    }
}

TEST_F(FaceOffTest, AfterAReplayPlayStartsTheOtherSetStraightOnTheQuestionScreen) {
    auto g = OnlineGameDO::fromObject(match("16", "1001", "2002", 1, 2));
    g.p2g1Answers = "1|A|40,2|B|30,3|F|0,4|A|40,5|C|20";
    // Bo's answers to set 2 settle which questions Ada gets: 6 and then 5, in the order of this
    // string and not sorted by id.
    g.p2g2Answers = "6|A|40,5|B|30";
    M::initFinished(g, ada, FB_PlayerDO("2002", "Bo", "Nash"), 1);
    auto* winner = enter<Online_GameWinner>("Online_GameWinner");
    ASSERT_NE(winner->challengeLine(), nullptr);
    EXPECT_EQ(winner->challengeLine()->text(), "Bo has challenged you to a rematch!\nPlay now!");
    ui->tapOn(*winner->middleButton());
    settle(1);
    EXPECT_EQ(screen(), "Online_GameScreen");
    // Must be off again, or the turn about to be played would still count as the replay of a
    // finished one.
    EXPECT_FALSE(M::toShowResultScreen);
    ASSERT_TRUE(M::gameObj());
    EXPECT_EQ(M::gameObj()->game, 2);
    ASSERT_EQ(M::questions().size(), 2u);
    EXPECT_EQ(M::questions()[0].id, 6);
}

TEST_F(FaceOffTest, TweetItWithoutASheetTellsThePlayerAndTakesNoPicture) {
    auto sheet = std::make_unique<zt::test::FakeMicroblogSheet>();
    sheet->available = false;
    // Platform takes over the sheet on the next line; this pointer only looks at it afterwards.
    auto* s = sheet.get();
    Platform::setMicroblog(std::move(sheet));
    prepareReplay("1|A|40", "1|B|30");
    enter<Online_GameWinner>("Online_GameWinner");
    ShareScreen::shareTwitterScreenshot();
    EXPECT_TRUE(s->opened.empty());
    ASSERT_FALSE(boxes.empty());
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(boxes.back().rfind("There has been a problem", 0), 0u);

    // A post's completion is its own reply, not another request's.
    ShareScreen::shareFBScreenshot();
    ASSERT_EQ(social->photoPosts.size(), 1u);
    // Ada's 40 points beat Bo's 30, so the post opens with the winner's wording.
    EXPECT_EQ(social->photoPosts[0].first.rfind("I have just beaten Bo Nash", 0), 0u);
}

}  // namespace
}  // namespace zt::game::test
