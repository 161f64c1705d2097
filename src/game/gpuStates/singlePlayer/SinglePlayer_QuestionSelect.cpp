#include "gpuStates/singlePlayer/SinglePlayer_QuestionSelect.h"

#include "G.h"
#include "components/other/AssetTexture.h"
#include "gpuStates/singlePlayer/SinglePlayer_GameScreen.h"
#include "managers/AnalyticsManager.h"
#include "managers/GameManager.h"
#include "managers/QuestionManager.h"
#include "managers/ThemeManager.h"
#include "platform/util/Log.h"

#include <unordered_map>

namespace zt::game {

std::vector<QuestionDO> SinglePlayer_QuestionSelect::questionsOf(int themeID) {
    auto questions = QuestionManager::getThemeQuestionRows(themeID);
    GameManager::getPlayedQuestionScores(questions);
    // A map of the player's few locks, not of the category's questions: the
    // last lock stored for an id counts.
    std::unordered_map<std::int32_t, std::int32_t> locks;
    for (const auto& lock : GameManager::getAllUnlockedQuestions()) locks.insert_or_assign(lock.id, lock.locked);
    if (!locks.empty())
        for (auto& q : questions)
            if (auto it = locks.find(q.id); it != locks.end()) q.locked = it->second;
    return questions;
}

SinglePlayer_QuestionSelect::SinglePlayer_QuestionSelect() : SinglePlayerListScreen("SinglePlayer_ThemeSelect") {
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
    // Rows are built only in and near the window: a category may hold
    // thousands of questions.
    std::vector<float> tops(_questions.size());
    for (std::size_t i = 0; i < tops.size(); ++i) tops[i] = static_cast<float>(i) * _step;
    _window.layOut(_list.get(), std::move(tops), _rowH, [this](std::size_t i, bool) { return buildRow(i); });
    updateWindow();
    _list->addEventListener(zt::Event::TRIGGERED, [this](zt::Event& e) {
        if (!rowsTakeTaps()) return;
        onRowTapped(e.dataAs<QuestionDO>());
    });
}

void SinglePlayer_QuestionSelect::onListScrolled() { updateWindow(); }

void SinglePlayer_QuestionSelect::purge(zt::Event* e) {
    // The list goes with the screen: the window forgets it and its rows.
    _window.drop();
    SinglePlayerListScreen::purge(e);
}

void SinglePlayer_QuestionSelect::updateWindow() { _window.update(); }

std::shared_ptr<QuestionSelectButton> SinglePlayer_QuestionSelect::buildRow(std::size_t i) {
    const QuestionDO& q = _questions[i];
    auto& skin = q.locked != 0 ? _lockedSkin : _openSkin;
    auto row = std::make_shared<QuestionSelectButton>(static_cast<int>(i) + 1, q, _list->viewWidth(), _rowH, nullptr,
                                                      nullptr, nullptr, _star, skin);
    if (!skin) skin = row->getSkin();
    return row;
}

void SinglePlayer_QuestionSelect::onRowTapped(const QuestionDO& question) {
    // The lock is checked before anything is handed over: a locked row plays nothing.
    if (question.locked != 0) return;
    // The list holds what its rows show; the game gets the whole question,
    // with the player's lock and last play as the row has them.
    auto whole = QuestionManager::getQuestionByID(question.id);
    if (!whole) {
        ZT_TRACE("SinglePlayer_QuestionSelect", "question ", question.id, " is no longer offered");
        return;
    }
    whole->locked = question.locked;
    whole->score = question.score;
    whole->stars = question.stars;
    SinglePlayer_GameScreen::questionDO = std::move(whole);
    leaveTo("SinglePlayer_GameScreen");
}

}  // namespace zt::game
