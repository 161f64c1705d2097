#pragma once
// The lobby of online play: signs the player in, loads the profile, the
// friends who have the game and the matches, sends any turn still waiting
// in the submit queue, and lists the matches in "Your Turn" and "Their
// Turn". A row starts the player's move, a replay or a nudge; "New game"
// leads to the friends list, the toggle to pass-and-play.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "components/btns/CurvedButton1.h"
#include "components/btns/OnlineGameSelectButton.h"
#include "components/btns/OnlineOfflineToggle.h"
#include "dataObjects/OnlineGameDO.h"
#include "gpuStates/multiplayer/online/OnlineListScreen.h"
#include "utils/ManagerServices.h"

namespace zt::game {

class Online_GameList : public OnlineListScreen<OnlineGameSelectButton> {
public:
    static constexpr double SAFETY_HIDE_SECONDS = 10;
    static constexpr double SEND_TIME_LIMIT = 5;
    static constexpr double ROW_TAP_TIME_LIMIT = 10;
    // The gap between the list and the toggle above it and the buttons below it, in units.
    static constexpr float LIST_GAP_UNITS = 6;
    static constexpr double GAMES_TIME_LIMIT = 10;

    Online_GameList();

    // One listed match: which of the matches, its opponent and its row's state.
    struct Listed {
        std::size_t match;
        FB_PlayerDO opponent;
        std::string state;
    };

    // The state of a row for a match, by its turn, set, nudges and its value
    // in the seen-results store.
    static std::string rowStateFor(const OnlineGameDO& game, const FB_PlayerDO& player, std::int32_t seen);
    // Builds the list from a getGames reply (the empty text: no matches).
    void buildFromReply(const std::string& body);

    const std::vector<OnlineGameDO>& matches() const { return _matches; }
    // The listed matches in list order (rows() holds their rows, where built).
    const std::vector<Listed>& listed() const { return _listed; }
    // The message shown in the list area ("" when none).
    const std::string& messageTitle() const { return _messageTitle; }
    const std::string& messageText() const { return _messageText; }
    bool hasHeader(const std::string& text) const;
    CurvedButton1* newGameButton() const { return _newGame.get(); }
    OnlineOfflineToggle* toggle() const { return _toggle.get(); }

    void purge(zt::Event* e) override;

protected:
    void onReady() override;

private:
    void onProfile(const OnlineProfileLoader::Result& r);
    void requestGames();
    void showMessage(const std::string& title, const std::string& text);
    // The games could not be loaded: said once, in the list area.
    void showLoadFailed();
    void onRowTapped(std::size_t listed);
    void onGameFetched(std::uint64_t tap, const ManagerServices::Reply& reply, std::size_t listed);
    void endTap(std::uint64_t tap, bool tellPlayer);
    void hideVeil();
    FB_PlayerDO opponentOf(const OnlineGameDO& game,
                           const std::unordered_map<std::string, const FB_PlayerDO*>& friends) const;

    FB_PlayerDO _player;
    std::vector<FB_PlayerDO> _friends;
    std::vector<OnlineGameDO> _matches;
    std::vector<Listed> _listed;
    bool _gotReply = false;
    std::vector<std::shared_ptr<zt::DisplayObject>> _headers;
    std::vector<std::string> _headerTexts;
    std::shared_ptr<OnlineOfflineToggle> _toggle;
    std::shared_ptr<CurvedButton1> _newGame;
    std::vector<std::shared_ptr<zt::DisplayObject>> _message;
    std::string _messageTitle, _messageText;
    ManagerServices::Cancel _gamesRequest, _gameRequest;
    zt::AnimationId _safetyHide = 0, _tapLimit = 0, _gamesLimit = 0;
    bool _loadFailed = false;
    std::uint64_t _tap = 0;  // the current row tap; 0: none
    std::uint64_t _taps = 0;
    float _listTop = 0;
};

}  // namespace zt::game
