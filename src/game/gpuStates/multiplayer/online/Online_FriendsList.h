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
#include "gpuStates/multiplayer/online/OnlineListScreen.h"

namespace zt::game {

class Online_FriendsList : public OnlineListScreen<OnlineFriendSelectButton> {
public:
    // The scrambled ids of the opponents of the player's matches, handed
    // over by the game list; none: nobody is left out.
    static inline std::optional<std::vector<std::string>> existingGamesFriendIDs;

    Online_FriendsList();

    const std::vector<FB_PlayerDO>& installedFriends() const { return _installedFriends; }
    CurvedButton1* randomButton() const { return _random.get(); }
    bool emptyStateShown() const { return _emptyTitle != nullptr; }
    // The empty state's text ("" while none is shown).
    std::string emptyText() const;

    void purge(zt::Event* e) override;

protected:
    void onReady() override;

private:
    void onProfile(const OnlineProfileLoader::Result& r);
    void build();
    void choose(const FB_PlayerDO& opponent, bool waitForTurn);

    std::optional<std::vector<std::string>> _existing;
    FB_PlayerDO _playerFBObj;
    std::vector<FB_PlayerDO> _installedFriends;
    std::shared_ptr<CurvedButton1> _random;
    std::shared_ptr<zt::DisplayObject> _emptyTitle, _emptyText;
    bool _choosing = false;
};

}  // namespace zt::game
