/*
 * Lists the categories as rows and hands the tapped one to the question list. All rows are built
 * at once in the constructor, but those outside the list's window start hidden, and each scroll
 * reaches updateWindow, which switches their drawing on or off.
 */
#include "gpuStates/singlePlayer/SinglePlayer_ThemeSelect.h"

#include <algorithm>

#include "G.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "components/other/ListWindow.h"
#include "gpuStates/singlePlayer/SinglePlayer_QuestionSelect.h"
#include "managers/AnalyticsManager.h"
#include "managers/GameManager.h"
#include "managers/ThemeManager.h"

namespace zt::game {

std::vector<ThemeDO> SinglePlayer_ThemeSelect::orderedThemes() {
    auto themes = ThemeManager::getAllThemes();
    for (const auto& lock : GameManager::getAllUnlockedThemes())
        for (auto& t : themes)
            if (t.id == lock.id) t.locked = lock.locked;
    // The player's locks only decide the order: with A and C locked and B and D open, the result
    // is B, D, A, C. The flags are cleared afterwards, so this must run first.
    std::stable_partition(themes.begin(), themes.end(), [](const ThemeDO& t) { return t.locked == 0; });
    for (auto& t : themes) t.locked = 0;
    return themes;
}

SinglePlayer_ThemeSelect::SinglePlayer_ThemeSelect() : SinglePlayerListScreen("MainMenu") {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "S_ThemeSelect");
    const float u = static_cast<float>(G::scaleFactor);
    buildTitle("Choose a Category", false);
    buildList(10, 20);

    auto curve = ui::assetTexture("themeBtn_RightCurve");
    auto stretcher = ui::pixelColumn(curve, 0);
    auto star = ui::assetTexture("star");
    auto fill = ui::assetTexture("timerOrangeGrad");
    const float rowH = 70 * u, step = 80 * u;
    float y = 0;
    for (const auto& theme : orderedThemes()) {
        // The list starts at scroll position 0, so this tests the first view; later positions are
        // handled by updateWindow.
        const bool inWindow = ListWindow::rowInWindow(0, _list->viewHeight(), y, rowH);
        auto row = std::make_shared<ThemeSelectButton>(theme, _list->viewWidth(), rowH, curve, stretcher, star, fill,
                                                       inWindow);
        row->setY(y);
        if (!inWindow) row->setVisible(false);
        _list->addItem(row);
        _rows.push_back(row);
        y += step;
    }
    _list->addEventListener(zt::Event::TRIGGERED, [this](zt::Event& e) {
        if (!rowsTakeTaps()) return;
        // Handed over before leaving, as the question list reads this static in its constructor.
        // An event without a category gives one with id 0.
        SinglePlayer_QuestionSelect::themeDO = e.dataAs<ThemeDO>(ThemeDO(0));
        leaveTo("SinglePlayer_QuestionSelect");
    });
}

void SinglePlayer_ThemeSelect::onListScrolled() { updateWindow(); }

void SinglePlayer_ThemeSelect::updateWindow() {
    const float s = _list->verticalScrollPosition(), H = _list->viewHeight();
    // A row's y is its place within the list's content, so it is compared with the scroll position
    // and stays unchanged while scrolling.
    for (auto& row : _rows) row->setDrawn(ListWindow::rowInWindow(s, H, row->y(), row->rowHeight()));
}

}  // namespace zt::game
