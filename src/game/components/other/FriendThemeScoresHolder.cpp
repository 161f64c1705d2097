/*
 * Divides the given height between a title and a scrolling list, then fills the list with one row
 * per score. FriendDataManager::topScores decides which scores appear and in what order; the
 * constructor only sizes and places them. Each row also goes into _rows, which backs rows().
 */
#include "components/other/FriendThemeScoresHolder.h"

#include <algorithm>

#include "G.h"
#include "managers/FriendDataManager.h"

namespace zt::game {

FriendThemeScoresHolder::FriendThemeScoresHolder(const std::vector<ThemeScoreDO>& friendScores, float maxWidth,
                                                 float maxHeight) {
    const float sf = static_cast<float>(G::scaleFactor);
    // Three rows always fit under the title: on a shallow panel the title,
    // the gaps and the rows share the height instead of running past it.
    const float titleTop = std::min(10 * sf, 0.05f * maxHeight);
    // The smaller of a fixed size and a share of the height wins: at scale factor 1 the title is
    // 40 high from maxHeight 160 up, but 25 at maxHeight 100.
    const float titleH = std::min(40 * sf, 0.25f * maxHeight);
    const float gap = std::min(10 * sf, 0.04f * maxHeight);
    const float rest = std::max(1.f, maxHeight - titleTop - titleH);
    // At scale factor 1 and maxHeight 100, the top is 5, the title 25 and the gap 4. That leaves
    // 70, so a row gets (70 - 8) / 3, about 20.7.
    const float rowH = std::max(1.f, std::min(50 * sf, (rest - 2 * gap) / 3));
    _title = std::make_shared<quarn::TextField>(maxWidth, titleH, "Top Friends:", G::MyriadProBold, 24 * sf,
                                                0xFFFFFF, false, true);
    _title->setHAlign(zt::HAlign::LEFT);
    _title->setAutoScale(true);
    _title->setY(titleTop);
    addChild(_title);
    const float top = titleTop + titleH;
    _list = std::make_shared<zt::ScrollContainer>(maxWidth, std::max(1.f, maxHeight - top));
    _list->setHorizontalPolicy(zt::ScrollContainer::Policy::OFF);
    _list->setY(top);
    addChild(_list);
    int i = 0;
    for (const auto& s : FriendDataManager::topScores(friendScores)) {
        auto row = std::make_shared<ThemeScoreButton>(maxWidth, rowH, s);
        row->setY(i * (rowH + gap));
        _list->addItem(row);
        _rows.push_back(row);
        ++i;
    }
}

}  // namespace zt::game
