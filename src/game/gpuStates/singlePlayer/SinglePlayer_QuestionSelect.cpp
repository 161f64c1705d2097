#include "gpuStates/singlePlayer/SinglePlayer_QuestionSelect.h"

#include "G.h"
#include "components/btns/PreRender.h"
#include "gpuStates/singlePlayer/SinglePlayer_GameScreen.h"
#include "managers/AnalyticsManager.h"
#include "managers/GameManager.h"
#include "managers/QuestionManager.h"
#include "managers/ThemeManager.h"
#include "platform/util/Log.h"

namespace zt::game {

std::vector<QuestionDO> SinglePlayer_QuestionSelect::questionsOf(int themeID) {
    auto questions = QuestionManager::getAllThemeQuestions(themeID);
    GameManager::getPlayedQuestionScores(questions);
    for (const auto& lock : GameManager::getAllUnlockedQuestions())
        for (auto& q : questions)
            if (q.id == lock.id) q.locked = lock.locked;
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

    const float rowH = 60 * u, step = 70 * u;
    zt::Texture::Ptr openSkin, lockedSkin;
    auto star = ui::assetTexture("star");
    int number = 1;
    for (const auto& q : questionsOf(themeDO->id)) {
        auto& skin = q.locked != 0 ? lockedSkin : openSkin;
        auto row = std::make_shared<QuestionSelectButton>(number, q, _list->viewWidth(), rowH, nullptr, nullptr,
                                                          nullptr, star, skin);
        if (!skin) skin = row->getSkin();
        row->setY((number - 1) * step);
        _list->addItem(row);
        _rows.push_back(row);
        ++number;
    }
    _list->addEventListener(zt::Event::TRIGGERED, [this](zt::Event& e) {
        if (!rowsTakeTaps()) return;
        onRowTapped(e.dataAs<QuestionDO>());
    });
}

void SinglePlayer_QuestionSelect::onRowTapped(const QuestionDO& question) {
    // The lock is checked before anything is handed over: a locked row plays nothing.
    if (question.locked != 0) return;
    SinglePlayer_GameScreen::questionDO = question;
    leaveTo("SinglePlayer_GameScreen");
}

}  // namespace zt::game
