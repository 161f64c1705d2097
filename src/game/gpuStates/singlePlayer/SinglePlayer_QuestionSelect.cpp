#include "gpuStates/singlePlayer/SinglePlayer_QuestionSelect.h"

#include "G.h"
#include "components/btns/PreRender.h"
#include "gpuStates/singlePlayer/SinglePlayer_GameScreen.h"
#include "managers/AnalyticsManager.h"
#include "managers/GameManager.h"
#include "managers/QuestionManager.h"
#include "managers/ThemeManager.h"
#include "components/other/BuiltRows.h"
#include "platform/display/Quad.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <unordered_map>

namespace zt::game {

std::vector<QuestionDO> SinglePlayer_QuestionSelect::questionsOf(int themeID) {
    auto questions = QuestionManager::getAllThemeQuestions(themeID);
    GameManager::getPlayedQuestionScores(questions);
    // The player's locks by question (the last stored for a question
    // decides): a few rows, looked up once per question of the category.
    std::unordered_map<std::int32_t, std::int32_t> locks;
    for (const auto& lock : GameManager::getAllUnlockedQuestions()) locks.insert_or_assign(lock.id, lock.locked);
    if (!locks.empty())
        for (auto& q : questions)
            if (auto it = locks.find(q.id); it != locks.end()) q.locked = it->second;
    return questions;
}

SinglePlayer_QuestionSelect::SinglePlayer_QuestionSelect()
    : SinglePlayerListScreen("SinglePlayer_ThemeSelect"),
      _window([this](std::size_t i) { _rows[i] = buildRow(i); },
              [this](std::size_t i) {
                  _list->removeItem(_rows[i].get(), true);
                  _rows[i].reset();
              }) {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "S_QuestionSelect");
    if (!themeDO) {
        themeDO = ThemeManager::getThemeByID(FALLBACK_THEME_ID);
        if (!themeDO) {
            ZT_TRACE("SinglePlayer_QuestionSelect", "no category handed over and no fallback category");
            themeDO = ThemeDO(FALLBACK_THEME_ID);
        }
    }
    const float u = static_cast<float>(G::scaleFactor);
    buildTitle("Category - " + themeDO->title, true);
    buildList(20, 0);

    _rowH = 60 * u;
    _step = 70 * u;
    _star = ui::assetTexture("star");
    _questions = questionsOf(themeDO->id);
    _rows.assign(_questions.size(), nullptr);
    // The list takes its full height at once from one clear stand-in for the
    // last row; rows themselves are built only while they are in the window
    // (a category may hold thousands of questions).
    if (!_questions.empty()) {
        auto extent = std::make_shared<zt::Quad>(_list->viewWidth(), _rowH, 0x000000);
        extent->setAlpha(0);
        extent->setTouchable(false);
        extent->setY(static_cast<float>(_questions.size() - 1) * _step);
        _list->addItem(extent);
    }
    updateWindow();
    _list->addEventListener(zt::Event::TRIGGERED, [this](zt::Event& e) {
        if (!rowsTakeTaps()) return;
        onRowTapped(e.dataAs<QuestionDO>());
    });
}

void SinglePlayer_QuestionSelect::onListScrolled() { updateWindow(); }

void SinglePlayer_QuestionSelect::updateWindow() {
    _window.update(_rows.size(), 0, _step, _rowH, _list->verticalScrollPosition(), _list->viewHeight());
}

std::shared_ptr<QuestionSelectButton> SinglePlayer_QuestionSelect::buildRow(std::size_t i) {
    const QuestionDO& q = _questions[i];
    auto& skin = q.locked != 0 ? _lockedSkin : _openSkin;
    auto row = std::make_shared<QuestionSelectButton>(static_cast<int>(i) + 1, q, _list->viewWidth(), _rowH, nullptr,
                                                      nullptr, nullptr, _star, skin);
    if (!skin) skin = row->getSkin();
    row->setY(static_cast<float>(i) * _step);
    _list->addItem(row);
    return row;
}

void SinglePlayer_QuestionSelect::onRowTapped(const QuestionDO& question) {
    // The lock is checked before anything is handed over: a locked row plays nothing.
    if (question.locked != 0) return;
    SinglePlayer_GameScreen::questionDO = question;
    leaveTo("SinglePlayer_GameScreen");
}

}  // namespace zt::game
