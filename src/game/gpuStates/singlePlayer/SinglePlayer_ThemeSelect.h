#pragma once
// The category list: every enabled category as a row with its progress; a
// tap opens the category's question list. Only the rows in the list's
// visible window are drawn.
#include <memory>
#include <vector>

#include "components/btns/ThemeSelectButton.h"
#include "dataObjects/ThemeDO.h"
#include "gpuStates/singlePlayer/SinglePlayerListScreen.h"

namespace zt::game {

class SinglePlayer_ThemeSelect : public SinglePlayerListScreen {
public:
    SinglePlayer_ThemeSelect();

    // The categories in list order: open ones first (stable), all shown open.
    static std::vector<ThemeDO> orderedThemes();
    const std::vector<std::shared_ptr<ThemeSelectButton>>& rows() const { return _rows; }

protected:
    void onListScrolled() override;

private:
    void updateWindow();

    std::vector<std::shared_ptr<ThemeSelectButton>> _rows;
};

}  // namespace zt::game
