#pragma once
// The one pass-and-play game in progress: the questions drawn for it, the
// players in turn order with the answers they gave, and two cursors (whose
// turn it is, which question is played or revealed). It lives for the whole
// run, keeps nothing on disk and sends nothing anywhere.
//
// One game: init; per turn one nextQuestion after each pick, fillEmptyAnswers
// when the time runs out and one nextPlayer at the turn's end; then the
// reveal steps the question cursor once before each question after the first.
// At the end of each turn the player who played holds one answer per question,
// the k-th answering the k-th question.
#include <cstddef>
#include <string>
#include <vector>

#include "dataObjects/MultiplayerDO.h"
#include "dataObjects/QuestionDO.h"
#include "utils/QuestionCursor.h"

namespace zt::game {

class PassAndPlayManager {
public:
    PassAndPlayManager() = delete;

    // Questions per player in every game.
    static constexpr int NUM_QUESTIONS = 5;

    // Starts a new game with `count` questions drawn now (no two with the same
    // text) and one player per name, in order, replacing the previous game.
    // When the content holds fewer than `count` drawable questions with
    // different texts, or no name is given, nothing changes and it returns
    // false: a game is never started short.
    static bool init(int count, const std::vector<std::string>& names);
    // The question cursor one on; after the last question it wraps to the
    // first and the current player is finished.
    static void nextQuestion();
    // Ends the current player's turn: the next player, or the end of the game
    // after the last one (the player cursor then stays); the question cursor
    // goes back to the first question.
    static void nextPlayer();
    // Blank answers (rank 0, "", 0) until the player has one per question.
    static void fillEmptyAnswers(MultiplayerDO& player);

    static int numQuestions() { return state().numQuestions; }
    static std::vector<MultiplayerDO>& players() { return state().players; }
    static const std::vector<QuestionDO>& questions() { return state().questions.questions(); }
    // The player whose turn it is (the last player once the game is over).
    static MultiplayerDO& currentPlayer();
    // 0 for the first player.
    static std::size_t currentPlayerIndex() { return state().player; }
    // The question played or revealed: an element of `questions` (a blank
    // one before a game).
    static const QuestionDO& currentQuestion() { return state().questions.currentOrBlank(); }
    // Its 1-based position (0 before a game).
    static int currentQuestionID() { return state().questions.place(); }
    static bool isStarted() { return state().started; }
    static bool currentPlayerFinished() { return state().playerFinished; }
    static bool endOfGame() { return state().endOfGame; }

    // Forgets the game (tests: every run starts without one).
    static void reset() { state() = State{}; }

private:
    struct State {
        int numQuestions = 0;
        std::vector<MultiplayerDO> players;
        QuestionCursor questions;
        std::size_t player = 0;
        bool started = false;
        bool playerFinished = false;
        bool endOfGame = false;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace zt::game
