#pragma once
// The ranks list: the header "Your Ranking", the user bar, and the 36 ranks
// in a scrolling list with the player's own rank marked and, when the player
// is linked to the social network, each friend's picture on the row of the
// rank the friend holds. A player not linked yet is first offered the link.
#include <memory>
#include <vector>

#include "components/bars/UserBar.h"
#include "components/overlays/SlideDownHeader.h"
#include "components/popups/RankButton.h"
#include "managers/FriendDataManager.h"
#include "platform/controls/ScrollContainer.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class RankPopup : public quarn::StateGpu {
public:
    RankPopup();
    void purge(zt::Event* e) override;

    // The list, once built (empty before).
    const std::vector<std::shared_ptr<RankButton>>& rows() const { return _rows; }
    zt::ScrollContainer* list() const { return _list.get(); }
    UserBar* userBar() const { return _userBar.get(); }
    const SlideDownHeader& header() const { return _header; }
    bool waitingForAnswer() const { return _promptListening; }
    FriendDataManager* flow() const { return _flow.get(); }

    // Shows and hides the rows by the scroll position.
    void updateRowVisibility();

protected:
    void onReady() override;

private:
    void startFlow();
    void buildList(const std::vector<FB_PlayerDO>* friends);
    void stopPrompt();

    SlideDownHeader _header;
    std::shared_ptr<UserBar> _userBar;
    std::shared_ptr<zt::ScrollContainer> _list;
    std::vector<std::shared_ptr<RankButton>> _rows;
    std::unique_ptr<FriendDataManager> _flow;
    bool _promptListening = false;
    float _rowW = 0, _rowH = 0;
};

}  // namespace zt::game
