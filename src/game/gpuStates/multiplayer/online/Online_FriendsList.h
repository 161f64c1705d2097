#pragma once
// Where a new online match begins: the friends who have the game and no
// match with the player yet, one row each, and "Random Opponent" above
// them. A choice prepares a new set of five questions in the turn model and
// leads to the intro.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/btns/CurvedButton1.h"
#include "components/btns/OnlineFriendSelectButton.h"
#include "components/other/TapGate.h"
#include "gpuStates/multiplayer/online/OnlineProfileLoader.h"
#include "platform/controls/ScrollContainer.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class Online_FriendsList : public quarn::StateGpu {
public:
    // The scrambled ids of the opponents of the player's matches, handed
    // over by the game list; none: nobody is left out.
    static inline std::optional<std::vector<std::string>> existingGamesFriendIDs;

    Online_FriendsList();

    const std::vector<std::shared_ptr<OnlineFriendSelectButton>>& rows() const { return _rows; }
    const std::vector<FB_PlayerDO>& installedFriends() const { return _installedFriends; }
    CurvedButton1* randomButton() const { return _random.get(); }
    bool emptyStateShown() const { return _emptyTitle != nullptr; }
    zt::ScrollContainer* list() const { return _list.get(); }

    void purge(zt::Event* e) override;

protected:
    void onReady() override;

private:
    void onProfile(const OnlineProfileLoader::Result& r);
    void build();
    void choose(const FB_PlayerDO& opponent, bool waitForTurn);
    void updateWindow();
    void leaveTo(const std::string& screen);

    std::optional<std::vector<std::string>> _existing;
    FB_PlayerDO _playerFBObj;
    std::vector<FB_PlayerDO> _installedFriends;
    std::vector<std::shared_ptr<OnlineFriendSelectButton>> _rows;
    std::shared_ptr<CurvedButton1> _random, _invite;
    std::shared_ptr<zt::ScrollContainer> _list;
    std::shared_ptr<zt::Image> _topStrip, _bottomStrip;
    std::shared_ptr<zt::DisplayObject> _emptyTitle, _emptyText;
    OnlineProfileLoader _loader;
    TapGate _gate;
    bool _leaving = false;
    bool _choosing = false;
};

}  // namespace zt::game
