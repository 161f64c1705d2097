/*
 * Stacks one or two result bars in the given area and refills the same bars from the players'
 * answers whenever the question changes. Bar k always belongs to player k, so the player list is
 * cut to two before any bar is built. Each bar starts with a blank answer until changeAnswers() is
 * called.
 */
#include "components/carousel/ResultCarousel.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "components/other/AssetTexture.h"

namespace zt::game {

ResultCarousel::ResultCarousel(float maxWidth, float maxHeight, std::vector<MultiplayerDO> players)
    : _players(std::move(players)) {
    if (_players.size() > 2) _players.erase(_players.begin() + 2, _players.end());
    const float u = static_cast<float>(G::scaleFactor);
    // For maxHeight 220 at a scale factor of 1, h is 100: two bars start at 0 and 110, while a
    // single bar starts at 60.
    const float h = std::max(1.f, std::floor((maxHeight - 20 * u) / 2));
    const AnswerDO blank(0, "", 0);
    for (std::size_t k = 0; k < _players.size(); ++k) {
        const bool first = k == 0;
        auto bar = std::make_shared<M_ResultBar>(first ? "P1" : "P2", blank, maxWidth, h,
                                                 ui::assetTexture(first ? "top5_MainCurve" : "multi_MainCurve"),
                                                 ui::assetTexture(first ? "top5_LeftCurve" : "multi_LeftCurve"));
        const float y = _players.size() == 1 ? std::round((maxHeight - h) / 2) : first ? 0 : h + std::round(10 * u);
        bar->setY(y);
        addChild(bar);
        _bars.push_back(bar);
    }
}

void ResultCarousel::changeAnswers(int n) {
    const AnswerDO blank(0, "", 0);
    for (std::size_t k = 0; k < _bars.size(); ++k) {
        // Dereferenced without a check, so each player must carry an answer list, even if it is
        // empty.
        const auto& answers = *_players[k].answers;
        const bool has = n >= 1 && static_cast<std::size_t>(n) <= answers.size();
        _bars[k]->changeAnswer(has ? answers[n - 1] : blank);
    }
}

void ResultCarousel::showScore(int p) {
    if (_bars.empty()) return;
    (p == 1 || _bars.size() == 1 ? _bars[0] : _bars[1])->markAsCorrect();
}

void ResultCarousel::purge(zt::Event* e) {
    removeChildren(0, -1, true);
    // With the bars gone, later calls to changeAnswers() and showScore() do nothing.
    _bars.clear();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
