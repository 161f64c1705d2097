#pragma once
// The player's current online turn: who plays whom, the match record it
// belongs to (none while the player chooses a new set), its questions, the
// question cursor, the player's answers and the opponent's for the replays.
// `p1` is always the player on this device, `p2` the opponent; player 1 and
// player 2 of a match record are the match's places.
//
// A turn starts with initNew, initExisting or initFinished and is ready at
// "INIT_COMPLETE" on `dispatcher` (sent before the call returns when nothing
// has to be downloaded, so listen first). A turn that cannot be played (too
// few questions, questions this device does not hold even after fetching
// the newer ones) tells the player in the message box and ends with
// "INIT_FAILED" instead.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dataObjects/FB_PlayerDO.h"
#include "dataObjects/OnlineGameDO.h"
#include "dataObjects/OnlineMultiplayerDO.h"
#include "dataObjects/QuestionDO.h"
#include "managers/OnlineSubmitQueue.h"
#include "platform/display/EventDispatcher.h"

namespace zt::game {

class OnlineMultiplayerManager {
public:
    OnlineMultiplayerManager() = delete;

    static inline const std::string INIT_COMPLETE = "INIT_COMPLETE";
    static inline const std::string INIT_FAILED = "INIT_FAILED";
    // Told when a match's opponent cannot be read on this device.
    static constexpr const char* UNKNOWN_OPPONENT_TEXT =
        "The other player of this game\nis not known on this device,\nso it cannot be played here.";
    // Told when the finished turn could not be kept for sending.
    static constexpr const char* NOT_KEPT_TEXT =
        "Your turn could not be saved\non this device. It is still\nyour move: please play again.";
    static zt::EventDispatcher& dispatcher();

    // True for a replay of finished results (initFinished) until the next
    // initialisation.
    static inline bool toShowResultScreen = false;
    static inline std::int32_t numQuestions = 0;
    static inline bool playerFinished = false;
    // The player's side: copies of the questions and the player's answers.
    static inline OnlineMultiplayerDO currentPlayer;

    // The match record of the turn; none when the player chooses a new set.
    static std::optional<OnlineGameDO>& gameObj();
    static const FB_PlayerDO& p1();
    static const FB_PlayerDO& p2();
    static const std::vector<QuestionDO>& questions();
    // The cursor: the question it is on (none before a turn is ready) and
    // its 1-based place.
    static const QuestionDO* currentQuestion();
    // The cursor's question, or a blank one before a turn is ready.
    static const QuestionDO& currentQuestionOrBlank();
    static void setCurrentQuestion(std::size_t index);
    static std::int32_t currentQuestionID();
    // The opponent's side of set `game` of `gameObj`, read afresh each time:
    // one answer per question (blanks for missing entries), each scored by
    // this device's top five rather than by the sent score.
    static OnlineMultiplayerDO opponentPlayer();

    static void initNew(std::int32_t count, const FB_PlayerDO& player, const FB_PlayerDO& opponent);
    static void initExisting(const OnlineGameDO& game, const FB_PlayerDO& player, const FB_PlayerDO& opponent);
    static void initFinished(const OnlineGameDO& game, const FB_PlayerDO& player, const FB_PlayerDO& opponent,
                             std::int32_t set);

    // To the next question; from the last back to the first, setting
    // playerFinished.
    static void nextQuestion();
    // Blank answers (rank 0, empty, 0) until the side has one per question.
    static void fillEmptyAnswers(OnlineMultiplayerDO& side);
    // The answers text of a side, one entry per question.
    static std::string answersText(const OnlineMultiplayerDO& side);
    // Queues the player's turn for the service (it is sent at once, and kept
    // until the service has it). A turn of a match whose opponent is not
    // known on this device is refused with a message: only a new set for a
    // random opponent goes without one, since the service reads an empty
    // opponent as "find someone".
    static void submitScore();
    // Where the turn submitted last stands in the submit queue.
    static OnlineSubmitQueue::Status submittedTurnStatus();
    // The waiting turns of the player's matches, by the opponent's scrambled
    // id: such a match shows the turn as sent and cannot be played again
    // until the queue has sent it.
    static std::map<std::string, OnlineSubmitQueue::Status> queuedMatches(const FB_PlayerDO& player);

    // 1 when the person is player 1 of the record (by scrambled id), else 2.
    static std::int32_t playerNumber(const OnlineGameDO& game, const FB_PlayerDO& person);
    // It is the person's move: player 1 with turn 1, or player 2 with turn
    // 2, on set 1 or 2. Any other `turn` or `game` is nobody's move here.
    static bool isMyTurn(const OnlineGameDO& game, const FB_PlayerDO& person);

    // What the player does next in a match, by its turn and set and by the
    // seen-results store.
    enum class Move { NotMine, ChooseNewSet, AnswerSet, ReplaySet1, ReplaySet2 };
    static Move moveFor(const OnlineGameDO& game, const FB_PlayerDO& person);
    // Starts that move (nothing for NotMine); "INIT_COMPLETE" follows, or
    // "INIT_FAILED" with a message when the record's opponent cannot be
    // read on this device (the turn would reach a stranger's match).
    static void startMove(Move move, const OnlineGameDO& game, const FB_PlayerDO& player,
                          const FB_PlayerDO& opponent);
    // Drops a turn still being prepared: no event and no message follow it
    // (its caller has given up waiting).
    static void abandon();

    // Forgets the turn (tests and a fresh start).
    static void reset();

private:
    static void prepare(const FB_PlayerDO& player, const FB_PlayerDO& opponent, bool download);
    static void onNewServerQuestionsUpdated();
    static bool buildTurn(bool lastTry);
    static void fail(const std::string& message);
};

}  // namespace zt::game
