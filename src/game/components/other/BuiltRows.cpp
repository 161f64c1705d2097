/*
 * Turns a scroll position into a range of row indices, releases the built rows far outside it and
 * builds the missing ones near it. The two callbacks do the real work; only the indices are kept
 * here.
 */
#include "components/other/BuiltRows.h"

#include <algorithm>
#include <cmath>

#include "components/other/ListWindow.h"

namespace zt::game {

bool BuiltRows::isBuilt(std::size_t row) const { return std::find(_built.begin(), _built.end(), row) != _built.end(); }

void BuiltRows::update(std::size_t rows, float top, float step, float rowHeight, float position, float listHeight,
                       std::size_t margin) {
    if (rows == 0 || !(step > 0)) return;
    const float s = position - top;
    const long n = static_cast<long>(rows);
    // With step 50, a list 200 high and s = 120, first is 2 and last is floor(320 / 50) = 6. At
    // margin 0, keep is 5, so built rows up to 11 stay. The clamp holds an overscrolled position
    // to a real row.
    const long first = std::clamp(static_cast<long>(std::floor(s / step)), 0L, n - 1);
    const long last = std::clamp(static_cast<long>(std::floor((s + listHeight) / step)), 0L, n - 1);
    const long near = static_cast<long>(std::min<std::size_t>(margin, rows));
    const long keep = std::max(last - first + 1, near);
    const long lo = first - keep, hi = last + keep;
    // Released first: a row's release may not see rows built after it.
    std::vector<std::size_t> gone;
    std::erase_if(_built, [&](std::size_t i) {
        const long k = static_cast<long>(i);
        if (k >= lo && k <= hi) return false;
        gone.push_back(i);
        return true;
    });
    for (std::size_t i : gone) _release(i);
    for (long k = std::max(0L, first - near); k <= std::min(n - 1, last + near); ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (isBuilt(i)) continue;
        // The division counts the gap below a row as part of it: at step 50, height 40 and s = 95,
        // row 1 ends at 90 and is skipped.
        if (near == 0 && !ListWindow::rowInWindow(s, listHeight, static_cast<float>(k) * step, rowHeight)) continue;
        // Recorded before the callback, so isBuilt already answers true inside it.
        _built.push_back(i);
        _build(i);
    }
}

}  // namespace zt::game
