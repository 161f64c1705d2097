#pragma once
// The rows of a long list that exist at a time: a row is built when it comes
// into the list's window (or within `margin` rows of it), stays while it is
// within a window's worth of rows of it, or the margin when that is more (a
// short scroll back builds nothing), and is released beyond that. A list of
// thousands of rows holds a few windows' worth. The question list and the
// answer grid build their rows through it.
#include <cstddef>
#include <functional>
#include <vector>

namespace zt::game {

class BuiltRows {
public:
    using RowCall = std::function<void(std::size_t row)>;

    BuiltRows(RowCall build, RowCall release) : _build(std::move(build)), _release(std::move(release)) {}

    // `rows` rows, row k's top at top + k * step and `rowHeight` high, in a
    // list scrolled to `position` whose window is `listHeight` high.
    void update(std::size_t rows, float top, float step, float rowHeight, float position, float listHeight,
                std::size_t margin = 0);
    bool isBuilt(std::size_t row) const;
    // Forgets every row without releasing it (its list is going).
    void clear() { _built.clear(); }

private:
    RowCall _build, _release;
    std::vector<std::size_t> _built;  // which rows exist now
};

}  // namespace zt::game
