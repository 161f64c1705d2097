#pragma once
// "Top Friends:" and, below it, the three best friends' scores on a
// category, highest first.
#include <memory>
#include <vector>

#include "components/other/ThemeScoreButton.h"
#include "platform/controls/ScrollContainer.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class FriendThemeScoresHolder : public quarn::StateGpu {
public:
    FriendThemeScoresHolder(const std::vector<ThemeScoreDO>& friendScores, float maxWidth, float maxHeight);
    const std::vector<std::shared_ptr<ThemeScoreButton>>& rows() const { return _rows; }
    quarn::TextField* title() const { return _title.get(); }

private:
    std::shared_ptr<quarn::TextField> _title;
    std::shared_ptr<zt::ScrollContainer> _list;
    std::vector<std::shared_ptr<ThemeScoreButton>> _rows;
};

}  // namespace zt::game
