/*
 * Walks a list of questions by an optional index, which the moving methods set and current turns
 * into a pointer or null.
 */
#include "utils/QuestionCursor.h"

#include <utility>

namespace zt::game {

void QuestionCursor::start(std::vector<QuestionDO> questions) {
    _questions = std::move(questions);
    _index.reset();
    moveTo(0);
}

void QuestionCursor::clear() {
    _questions.clear();
    _index.reset();
}

bool QuestionCursor::step() {
    if (_questions.empty()) return false;
    if (!current()) {
        _index = 0;
        return false;
    }
    // With three questions, index 1 moves to 2 and gives false, then 2 returns to 0 and gives
    // true.
    if (*_index + 1 >= _questions.size()) {
        _index = 0;
        return true;
    }
    ++*_index;
    return false;
}

void QuestionCursor::moveTo(std::size_t index) {
    _index = index < _questions.size() ? std::optional(index) : std::nullopt;
}

const QuestionDO* QuestionCursor::current() const {
    if (!_index || *_index >= _questions.size()) return nullptr;
    // Points into the vector, so start and clear make it invalid.
    return &_questions[*_index];
}

const QuestionDO& QuestionCursor::currentOrBlank() const {
    static const QuestionDO blank;
    const QuestionDO* q = current();
    return q ? *q : blank;
}

std::int32_t QuestionCursor::place() const {
    return current() ? static_cast<std::int32_t>(*_index) + 1 : 0;
}

}  // namespace zt::game
