#pragma once
// The questions of one run and the cursor on the one played or revealed
// now. The cursor steps on one at a time and from the last question back to
// the first; the caller reads that wrap as its own end (of a player's turn,
// of the run). Before a run, and after a run could not start, it stands on
// no question.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "dataObjects/QuestionDO.h"

namespace zt::game {

class QuestionCursor {
public:
    // The run's questions; the cursor on the first (on none when empty).
    void start(std::vector<QuestionDO> questions);
    // No questions, no cursor.
    void clear();
    // One question on, or the first from none. True when it wrapped from the
    // last question back to the first. Nothing without questions.
    bool step();
    // The cursor on `index`, or on none when there is no such question.
    void moveTo(std::size_t index);

    const std::vector<QuestionDO>& questions() const { return _questions; }
    // The question the cursor is on: an element of `questions`, or none.
    const QuestionDO* current() const;
    // The same, or a blank question when the cursor is on none.
    const QuestionDO& currentOrBlank() const;
    // The 1-based place of the current question; 0 when on none.
    std::int32_t place() const;

private:
    std::vector<QuestionDO> _questions;
    std::optional<std::size_t> _index;
};

}  // namespace zt::game
