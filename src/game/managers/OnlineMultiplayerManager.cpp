/*
 * Carries one online turn from the choice of move to the submit queue, keeping it in a single
 * static Turn that the accessors read. moveFor names the next move and startMove runs the matching
 * init method, which sets or clears the match record and calls prepare. From there
 * onNewServerQuestionsUpdated runs, at once or after a question download, and has buildQuestions
 * draw or look up the questions. It ends in INIT_COMPLETE with the cursor started, or in fail with
 * INIT_FAILED. submitScore later turns currentPlayer into text and queues it.
 */
#include "managers/OnlineMultiplayerManager.h"

#include "G.h"
#include "managers/OnlinePlayedGamesManager.h"
#include "managers/OnlineSubmitQueue.h"
#include "managers/OverlayHooks.h"
#include "managers/QuestionManager.h"
#include "managers/QuestionServerManager.h"
#include "platform/util/Log.h"
#include "utils/AnswersText.h"
#include "utils/Encode.h"
#include "utils/QuestionCursor.h"

namespace zt::game {
namespace {
// Only the address matters: it tags this class's listeners on the question server's dispatcher so
// that they can be removed together.
const int kListenerOwner = 0;

struct Turn {
    std::optional<OnlineGameDO> gameObj;
    FB_PlayerDO p1;
    FB_PlayerDO p2;
    QuestionCursor questions;  // empty, and on none, until the turn is ready
    std::int32_t requested = 0;  // the count of a new set
    bool fetched = false;        // newer questions were fetched for this turn
    std::int64_t submitted = 0;  // the queue's place of the turn submitted last
};

Turn& turn() {
    static Turn t;
    return t;
}

// Missing may be cured by fetching newer questions, so it earns one retry; TooFew ends the turn at
// once.
enum class Build { Ready, Missing, TooFew };

std::shared_ptr<std::vector<QuestionDO>> copies(const std::vector<QuestionDO>& questions) {
    auto out = std::make_shared<std::vector<QuestionDO>>();
    for (const auto& q : questions) out->push_back(QuestionDO::clone(q));
    return out;
}

// One answer per question from an answers text, by position: missing
// entries are blanks, surplus ones are dropped, and each score comes from the
// question's own top five.
std::shared_ptr<std::vector<AnswerDO>> answersFrom(const std::string& text, const std::vector<QuestionDO>& questions) {
    auto entries = answersText::parse(text);
    auto out = std::make_shared<std::vector<AnswerDO>>();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (i >= entries.size()) {
            // With five questions and three entries, answers 4 and 5 become these blanks, so both
            // lists keep the same length.
            out->emplace_back(0, "", 0);
            continue;
        }
        const auto& e = entries[i];
        // A differing id is only traced: the answer still counts for the question at its position.
        if (e.questionID && *e.questionID != questions[i].id)
            ZT_TRACE("OnlineMultiplayerManager.answersFrom", "answer ", i + 1, " names question ", *e.questionID,
                     " instead of ", questions[i].id);
        out->emplace_back(0, e.answer, answersText::topFiveScore(questions[i].topFive, e.answer));
    }
    if (entries.size() > questions.size())
        ZT_TRACE("OnlineMultiplayerManager.answersFrom", "an answers text with ", entries.size(), " entries for ",
                 questions.size(), " questions; the rest is ignored");
    return out;
}

const std::string& opponentText(const OnlineGameDO& game, const FB_PlayerDO& player) {
    // 3 minus the player's number is the other place: 3 - 1 = 2 and 3 - 2 = 1.
    return game.answersOf(3 - OnlineMultiplayerManager::playerNumber(game, player), game.game);
}

// Without a match record the questions are drawn at random; with one they are looked up by the ids
// in the chooser's answers. After Missing or TooFew the list may be partly filled and must not be
// played.
Build buildQuestions(std::vector<QuestionDO>& questions) {
    auto& t = turn();
    if (!t.gameObj) {
        questions = QuestionManager::getRandomQuestions(t.requested);
        // The test for zero is needed because an empty draw for a count of 0 would otherwise pass
        // as Ready and start a turn without questions.
        if (t.requested <= 0 || static_cast<std::int32_t>(questions.size()) < t.requested) {
            ZT_TRACE("OnlineMultiplayerManager.buildTurn", "the draw gave ", questions.size(), " of ", t.requested,
                     " questions");
            return Build::TooFew;
        }
        return Build::Ready;
    }
    // The set number also serves as the chooser's player number below, so only 1 and 2 can name
    // whose answers to read.
    if (t.gameObj->game != 1 && t.gameObj->game != 2) {
        ZT_TRACE("OnlineMultiplayerManager.buildTurn", "a match with set number ", t.gameObj->game);
        return Build::TooFew;
    }
    // The set's questions are those its chooser (player `game`) played; the
    // other side's answers pair with them by position.
    auto entries = answersText::parse(t.gameObj->answersOf(t.gameObj->game, t.gameObj->game));
    if (entries.empty()) {
        ZT_TRACE("OnlineMultiplayerManager.buildTurn", "the set in play names no questions");
        return Build::TooFew;
    }
    // One missing question spoils the whole set, since answers pair by position: without question
    // 2, answer 2 would be scored against question 3. The loop still goes on, so that each missing
    // one is traced.
    bool missing = false;
    for (const auto& e : entries) {
        std::optional<QuestionDO> q;
        if (e.questionID) q = QuestionManager::getQuestionByID(*e.questionID);
        if (!q) {
            ZT_TRACE("OnlineMultiplayerManager.buildTurn", "the set names a question this device does not hold");
            missing = true;
            continue;
        }
        questions.push_back(*q);
    }
    return missing ? Build::Missing : Build::Ready;
}
}  // namespace

zt::EventDispatcher& OnlineMultiplayerManager::dispatcher() {
    static zt::EventDispatcher d;
    return d;
}

std::optional<OnlineGameDO>& OnlineMultiplayerManager::gameObj() { return turn().gameObj; }
const FB_PlayerDO& OnlineMultiplayerManager::p1() { return turn().p1; }
const FB_PlayerDO& OnlineMultiplayerManager::p2() { return turn().p2; }
const std::vector<QuestionDO>& OnlineMultiplayerManager::questions() { return turn().questions.questions(); }
const QuestionDO* OnlineMultiplayerManager::currentQuestion() { return turn().questions.current(); }
const QuestionDO& OnlineMultiplayerManager::currentQuestionOrBlank() { return turn().questions.currentOrBlank(); }
void OnlineMultiplayerManager::setCurrentQuestion(std::size_t index) { turn().questions.moveTo(index); }
std::int32_t OnlineMultiplayerManager::currentQuestionID() { return turn().questions.place(); }

OnlineMultiplayerDO OnlineMultiplayerManager::opponentPlayer() {
    auto& t = turn();
    const auto& questions = t.questions.questions();
    if (!t.gameObj) return OnlineMultiplayerDO(copies(questions));
    return OnlineMultiplayerDO(copies(questions), answersFrom(opponentText(*t.gameObj, t.p1), questions));
}

// The record and the count must be in place before prepare, because buildQuestions reads both to
// decide on a random draw and its size. The download comes first so that the draw can include
// newly fetched questions.
void OnlineMultiplayerManager::initNew(std::int32_t count, const FB_PlayerDO& player, const FB_PlayerDO& opponent) {
    toShowResultScreen = false;
    numQuestions = count;
    turn().gameObj.reset();
    turn().requested = count;
    prepare(player, opponent, true);
}

void OnlineMultiplayerManager::initExisting(const OnlineGameDO& game, const FB_PlayerDO& player,
                                            const FB_PlayerDO& opponent) {
    toShowResultScreen = false;
    turn().gameObj = game;
    // Stays 0 until the set has been looked up; its real size is known only then.
    numQuestions = 0;
    prepare(player, opponent, false);
}

void OnlineMultiplayerManager::initFinished(const OnlineGameDO& game, const FB_PlayerDO& player,
                                            const FB_PlayerDO& opponent, std::int32_t set) {
    toShowResultScreen = true;
    // Marked when the replay starts, not when it ends. moveFor reads this value, so the next time
    // it is asked about the same turn it gives AnswerSet instead of the replay.
    if (auto number = game.matchNumber()) OnlinePlayedGamesManager::setGameResultsSeen(*number, 1);
    // The set number is changed on a copy: the answer lookups use `game` of the turn's record, so
    // this points them at the replayed set while the caller's record keeps the set in play.
    OnlineGameDO record = game;
    record.game = set;
    turn().gameObj = record;
    numQuestions = 0;
    prepare(player, opponent, false);
}

void OnlineMultiplayerManager::prepare(const FB_PlayerDO& player, const FB_PlayerDO& opponent, bool download) {
    auto& t = turn();
    t.p1 = player;
    t.p2 = opponent;
    t.questions.clear();
    // A turn that downloads now has used its one fetch, so a later Missing fails instead of
    // fetching again.
    t.fetched = download;
    playerFinished = false;
    currentPlayer = OnlineMultiplayerDO();
    // A listener left from an earlier turn would otherwise finish this one when the old download
    // completes.
    QuestionServerManager::dispatcher().removeEventListenersOf(&kListenerOwner);
    OverlayHooks::callShowBusyVeil();
    if (!download) {
        onNewServerQuestionsUpdated();
        return;
    }
    // Added before the check starts, so that a completion sent during the call is not missed.
    QuestionServerManager::dispatcher().addEventListener(
        "complete", [](zt::Event&) { onNewServerQuestionsUpdated(); }, &kListenerOwner);
    QuestionServerManager::checkServerForQuestions(true);
}

// Second half of every preparation, called directly or by the download's event. The listener goes
// first, so that a later download by someone else does not rebuild a turn already in play.
void OnlineMultiplayerManager::onNewServerQuestionsUpdated() {
    QuestionServerManager::dispatcher().removeEventListenersOf(&kListenerOwner);
    auto& t = turn();
    std::vector<QuestionDO> questions;
    switch (buildQuestions(questions)) {
        case Build::Ready:
            break;
        case Build::Missing:
            if (!t.fetched) {
                // The opponent's set may hold questions newer than this
                // device's: fetch those once, then try again.
                t.fetched = true;
                // The busy veil stays up through this second pass. `fetched` is now true, so a set
                // still incomplete after it goes to fail.
                QuestionServerManager::dispatcher().addEventListener(
                    "complete", [](zt::Event&) { onNewServerQuestionsUpdated(); }, &kListenerOwner);
                QuestionServerManager::checkServerForQuestions(true);
                return;
            }
            fail("This game uses questions\nthat are not on this device.\n\nPlease try again later.");
            return;
        case Build::TooFew:
            fail("There are not enough\nquestions to play\nthis game.");
            return;
    }
    OverlayHooks::callHideBusyVeil();
    // Taken before the list is moved into the cursor, which is why the copies below are read from
    // the cursor and not from `questions`.
    numQuestions = static_cast<std::int32_t>(questions.size());
    t.questions.start(std::move(questions));
    currentPlayer = OnlineMultiplayerDO(copies(t.questions.questions()));
    // Only a replay starts with the player's own stored answers; in a turn to be played they are
    // still to be given.
    if (toShowResultScreen && t.gameObj)
        currentPlayer.answers = answersFrom(t.gameObj->answersOf(playerNumber(*t.gameObj, t.p1), t.gameObj->game),
                                            t.questions.questions());
    // Sent last, because listeners may read the questions, the cursor and the player's side
    // straight away.
    dispatcher().dispatchEventWith(INIT_COMPLETE);
}

// The cursor is emptied before the event, so listeners find no current question. The record and
// both players stay set.
void OnlineMultiplayerManager::fail(const std::string& message) {
    turn().questions.clear();
    numQuestions = 0;
    OverlayHooks::callHideBusyVeil();
    OverlayHooks::callShowMessageBox("Sorry!", message, -1, [] { OverlayHooks::callHideMessageBox(); });
    dispatcher().dispatchEventWith(INIT_FAILED);
}

void OnlineMultiplayerManager::nextQuestion() {
    if (turn().questions.step()) playerFinished = true;
}

void OnlineMultiplayerManager::fillEmptyAnswers(OnlineMultiplayerDO& side) {
    while (side.answers->size() < side.questions->size()) side.answers->emplace_back(0, "", 0);
}

// An unanswered question still gets an entry with its id: five questions and three answers give
// five entries. The opponent's device rebuilds the set from these ids, so leaving one out would
// shorten the set there.
std::string OnlineMultiplayerManager::answersText(const OnlineMultiplayerDO& side) {
    std::vector<answersText::Entry> entries;
    for (std::size_t i = 0; i < side.questions->size(); ++i) {
        answersText::Entry e;
        e.questionID = (*side.questions)[i].id;
        if (i < side.answers->size()) {
            e.answer = (*side.answers)[i].answer;
            e.score = (*side.answers)[i].score;
        }
        entries.push_back(std::move(e));
    }
    return answersText::format(entries);
}

void OnlineMultiplayerManager::submitScore() {
    auto& t = turn();
    const std::string opponent = Encode::encode(t.p2.id);
    if (t.gameObj && opponent.empty()) {
        ZT_TRACE("OnlineMultiplayerManager.submitScore", "the turn's opponent is not known; the turn is not sent");
        // Without this, submittedTurnStatus would go on reporting the turn submitted before.
        t.submitted = 0;
        OverlayHooks::callShowMessageBox("Sorry!", UNKNOWN_OPPONENT_TEXT, -1, [] { OverlayHooks::callHideMessageBox(); });
        return;
    }
    // The queue's place is kept for submittedTurnStatus; 0 means that the turn was not stored.
    t.submitted = OnlineSubmitQueue::add({t.p1.first_name + " " + t.p1.last_name, Encode::encode(t.p1.id), opponent,
                                          answersText(currentPlayer), currentPlayer.totalScore()});
    // Not kept, so never sent: the match stays on the player's move, and the
    // player hears it now rather than finding the turn gone later.
    if (!t.submitted)
        OverlayHooks::callShowMessageBox("Sorry!", NOT_KEPT_TEXT, -1, [] { OverlayHooks::callHideMessageBox(); });
}

OnlineSubmitQueue::Status OnlineMultiplayerManager::submittedTurnStatus() {
    return turn().submitted ? OnlineSubmitQueue::statusOfTurn(turn().submitted) : OnlineSubmitQueue::Status::None;
}

std::map<std::string, OnlineSubmitQueue::Status> OnlineMultiplayerManager::queuedMatches(const FB_PlayerDO& player) {
    return OnlineSubmitQueue::waitingMatches(Encode::encode(player.id));
}

std::int32_t OnlineMultiplayerManager::playerNumber(const OnlineGameDO& game, const FB_PlayerDO& person) {
    return Encode::encode(person.id) == game.p1ID ? 1 : 2;
}

bool OnlineMultiplayerManager::isMyTurn(const OnlineGameDO& game, const FB_PlayerDO& person) {
    return game.turn == playerNumber(game, person) && (game.game == 1 || game.game == 2);
}

// A player whose turn equals the set number chooses that set. With turn 1 and set 2, player 1
// first replays set 1, then answers. With turn 2 and set 1, player 2 replays set 2 only if it is
// complete; in a young match it is not, and the answer comes at once.
OnlineMultiplayerManager::Move OnlineMultiplayerManager::moveFor(const OnlineGameDO& game, const FB_PlayerDO& person) {
    if (!isMyTurn(game, person)) return Move::NotMine;
    if (game.turn == game.game) return Move::ChooseNewSet;
    auto number = game.matchNumber();
    // A match without a number, or with no row in the store (-1), counts as not replayed.
    const bool replayed = number && OnlinePlayedGamesManager::getGameResultsSeen(*number) == 1;
    if (game.turn == 1) return replayed ? Move::AnswerSet : Move::ReplaySet1;
    return game.setComplete(2) && !replayed ? Move::ReplaySet2 : Move::AnswerSet;
}

void OnlineMultiplayerManager::startMove(Move move, const OnlineGameDO& game, const FB_PlayerDO& player,
                                         const FB_PlayerDO& opponent) {
    // Checked here for every move, because ChooseNewSet runs without a match record and
    // submitScore refuses an unknown opponent only when there is one.
    if (move != Move::NotMine && opponent.id.empty()) {
        // An empty opponent would make the service pair the turn with a
        // stranger, and this match would wait for the player for good.
        ZT_TRACE("OnlineMultiplayerManager.startMove", "the opponent's id of match ", game.id,
                 " cannot be read on this device");
        fail(UNKNOWN_OPPONENT_TEXT);
        return;
    }
    switch (move) {
        case Move::NotMine: return;
        case Move::ChooseNewSet: initNew(G::NUM_ONLINE_QUESTIONS, player, opponent); return;
        case Move::AnswerSet: initExisting(game, player, opponent); return;
        case Move::ReplaySet1: initFinished(game, player, opponent, 1); return;
        case Move::ReplaySet2: initFinished(game, player, opponent, 2); return;
    }
}

// Only the listener is removed: the turn's data and the busy veil are left as they are.
void OnlineMultiplayerManager::abandon() {
    QuestionServerManager::dispatcher().removeEventListenersOf(&kListenerOwner);
}

// Besides the turn, this drops every listener on the dispatcher, so screens must add theirs again.
void OnlineMultiplayerManager::reset() {
    QuestionServerManager::dispatcher().removeEventListenersOf(&kListenerOwner);
    dispatcher().removeEventListeners();
    turn() = Turn();
    toShowResultScreen = false;
    numQuestions = 0;
    playerFinished = false;
    currentPlayer = OnlineMultiplayerDO();
}

}  // namespace zt::game
