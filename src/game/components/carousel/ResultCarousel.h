#pragma once
// The result carousel of the reveals: one M_ResultBar per player ("P1" in
// the first player's look at the top, "P2" 10 units below it; a single bar
// stands in the middle), re-filled for every question. A mode uses it by
// handing in its players (their answers in question order) or by deriving a
// carousel that reads its own model (pass-and-play's PaP_ResultCarousel).
#include <memory>
#include <vector>

#include "components/bars/M_ResultBar.h"
#include "dataObjects/MultiplayerDO.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class ResultCarousel : public quarn::StateGpu {
public:
    // One or two players; more are not shown.
    ResultCarousel(float maxWidth, float maxHeight, std::vector<MultiplayerDO> players);

    // Bar k shows player k's n-th answer (n from 1), its score hidden; 0, or
    // a question a player has no answer for, shows the blank answer.
    void changeAnswers(int n);
    // Reveals bar 1's score for p = 1 and the second bar's for any other p.
    void showScore(int p);

    const std::vector<std::shared_ptr<M_ResultBar>>& bars() const { return _bars; }
    const std::vector<MultiplayerDO>& players() const { return _players; }

    void purge(zt::Event* e) override;

private:
    std::vector<MultiplayerDO> _players;
    std::vector<std::shared_ptr<M_ResultBar>> _bars;
};

}  // namespace zt::game
