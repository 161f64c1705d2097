#pragma once
// The question list of one category: a row per question with its number,
// the start of its text, its stars and last score; a locked question shows a
// lock and cannot be played.
#include <memory>
#include <optional>
#include <vector>

#include "components/btns/QuestionSelectButton.h"
#include "components/other/RowWindow.h"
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

    // The category's questions as their rows show them (no answers), with
    // the player's saved plays and unlocks.
    static std::vector<QuestionDO> questionsOf(int themeID);
    // One entry per question, in list order; only the rows in and near the
    // list's window are built (the others are null).
    const std::vector<std::shared_ptr<QuestionSelectButton>>& rows() const { return _window.rows(); }
    const std::vector<QuestionDO>& questions() const { return _questions; }

    void purge(zt::Event* e) override;

protected:
    void onListScrolled() override;

private:
    void onRowTapped(const QuestionDO& question);
    void updateWindow();
    std::shared_ptr<QuestionSelectButton> buildRow(std::size_t i);

    std::vector<QuestionDO> _questions;
    RowWindow<QuestionSelectButton> _window;
    zt::Texture::Ptr _openSkin, _lockedSkin, _star;
    float _rowH = 0, _step = 0;
};

}  // namespace zt::game
