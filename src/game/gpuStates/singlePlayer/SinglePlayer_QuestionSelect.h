#pragma once
// The question list of one category: a row per question with its number,
// the start of its text, its stars and last score; a locked question shows a
// lock and cannot be played.
#include <memory>
#include <optional>
#include <vector>

#include "components/btns/QuestionSelectButton.h"
#include "dataObjects/QuestionDO.h"
#include "dataObjects/ThemeDO.h"
#include "gpuStates/singlePlayer/SinglePlayerListScreen.h"

namespace zt::game {

class SinglePlayer_QuestionSelect : public SinglePlayerListScreen {
public:
    static constexpr int FALLBACK_THEME_ID = 28;
    // The category to list, set by the caller before the switch; never cleared.
    static inline std::optional<ThemeDO> themeDO;

    SinglePlayer_QuestionSelect();

    // The category's questions with the player's saved plays and unlocks.
    static std::vector<QuestionDO> questionsOf(int themeID);
    const std::vector<std::shared_ptr<QuestionSelectButton>>& rows() const { return _rows; }

private:
    void onRowTapped(const QuestionDO& question);

    std::vector<std::shared_ptr<QuestionSelectButton>> _rows;
};

}  // namespace zt::game
