#pragma once
// The rows of a long scroll list, built only in and near the list's window:
// a row exists while it lies within a window's height of the window, or a
// longer reach the list asks for (so a short scroll finds its rows made, and
// a row just out of view can be scrolled to), and is released farther away.
// Entries may share a top (tiles side by side). The list takes its full
// height at once from one clear stand-in for the last row, so the scroll
// range never depends on which rows exist. A list of thousands of entries
// costs the rows on screen.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/ScrollContainer.h"
#include "platform/display/Quad.h"

namespace zt::game {

template <typename Row>
class RowWindow {
public:
    // Makes the row of entry `i`, `inWindow` when it lies in the window (the
    // window places it and adds it to the list).
    using Build = std::function<std::shared_ptr<Row>(std::size_t i, bool inWindow)>;
    // Told on every update, for each built row, whether it lies in the window.
    using Shown = std::function<void(Row& row, bool inWindow)>;

    struct Room {
        // How far beyond the window rows are built and kept, when that is
        // more than the window's height.
        float reach = 0;
        // Empty room the list keeps below the last row.
        float below = 0;
    };

    // The entries' tops in the list's content, in rising order, each row
    // `rowHeight` high. Releases the rows of an earlier layout.
    void layOut(zt::ScrollContainer* list, std::vector<float> tops, float rowHeight, Build build, Shown shown = {},
                Room room = {}) {
        clear();
        _list = list;
        _tops = std::move(tops);
        _rowH = rowHeight;
        _build = std::move(build);
        _shown = std::move(shown);
        _room = room;
        _rows.assign(_tops.size(), nullptr);
        if (!_list || _tops.empty()) return;
        _extent = std::make_shared<zt::Quad>(std::max(1.f, _list->viewWidth()), _rowH + _room.below, 0x000000);
        _extent->setAlpha(0);
        _extent->setTouchable(false);
        _extent->setY(_tops.back());
        _list->addItem(_extent);
    }

    // Builds the rows that came into the window and releases those far from it.
    void update() {
        if (!_list || _tops.empty() || _updating) return;
        _updating = true;
        const float s = _list->verticalScrollPosition(), H = _list->viewHeight();
        const auto [first, end] = span(s, H);
        const float reach = std::max(H, _room.reach);
        const auto [nearFirst, nearEnd] = span(s - reach, H + 2 * reach);
        std::vector<std::shared_ptr<Row>> released;
        std::erase_if(_built, [&](std::size_t i) {
            if (i >= nearFirst && i < nearEnd) return false;
            released.push_back(std::move(_rows[i]));
            return true;
        });
        for (auto& row : released) _list->removeItem(row.get(), true);
        for (std::size_t i = nearFirst; i < nearEnd; ++i) {
            if (_rows[i]) continue;
            auto row = _build(i, i >= first && i < end);
            if (!row) continue;
            row->setY(_tops[i]);
            _rows[i] = row;
            _built.push_back(i);
            _list->addItem(row);
        }
        if (_shown)
            for (std::size_t i : _built) _shown(*_rows[i], i >= first && i < end);
        _updating = false;
    }

    // Releases every row and the stand-in (the list itself stays).
    void clear() {
        if (_list) {
            for (std::size_t i : _built) _list->removeItem(_rows[i].get(), true);
            if (_extent) _list->removeItem(_extent.get(), true);
        }
        _built.clear();
        _rows.assign(_rows.size(), nullptr);
        _extent.reset();
    }
    // Forgets the list without touching it (it is being disposed whole).
    void drop() {
        _list = nullptr;
        _built.clear();
        _rows.clear();
        _tops.clear();
        _extent.reset();
    }

    // One entry per row, in list order; null while a row is not built.
    const std::vector<std::shared_ptr<Row>>& rows() const { return _rows; }
    std::size_t size() const { return _rows.size(); }
    // The entry a built row shows, or size() when it is none of them.
    std::size_t indexOf(const zt::DisplayObject* row) const {
        for (std::size_t i : _built)
            if (_rows[i].get() == row) return i;
        return _rows.size();
    }

private:
    // The entries [first, end) that lie at least partly inside [top, top + height).
    std::pair<std::size_t, std::size_t> span(float top, float height) const {
        // The rule of ListWindow::rowInWindow, over rising tops: the entries
        // wholly above come first, then those in the span, then those below.
        const float h = _rowH;
        auto first = std::partition_point(_tops.begin(), _tops.end(), [&](float t) { return top > t + h; });
        auto end = std::partition_point(first, _tops.end(), [&](float t) { return t < top + height; });
        return {static_cast<std::size_t>(first - _tops.begin()), static_cast<std::size_t>(end - _tops.begin())};
    }

    zt::ScrollContainer* _list = nullptr;
    std::vector<float> _tops;
    float _rowH = 0;
    Build _build;
    Shown _shown;
    Room _room;
    std::vector<std::shared_ptr<Row>> _rows;
    std::vector<std::size_t> _built;
    std::shared_ptr<zt::Quad> _extent;
    bool _updating = false;
};

}  // namespace zt::game
