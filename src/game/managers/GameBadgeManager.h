#pragma once
// The count on the main menu's "Multiplayer" button: the online matches in
// which it is the player's move. The last known count is kept in the player
// database so the menu shows it at once; a refresh asks the social network
// who the player is (and for the friends), then the multiplayer service for
// the player's matches, stores the new count and sends "complete".
#include <cstdint>
#include <string>
#include <vector>

#include "dataObjects/FB_PlayerDO.h"
#include "dataObjects/OnlineGameDO.h"
#include "platform/display/EventDispatcher.h"

namespace zt::game {

class GameBadgeManager {
public:
    GameBadgeManager() = delete;

    enum class Step { Idle, WaitingForProfile, WaitingForFriends, WaitingForGames, Ended };

    // Start-up: makes sure `gameBadges` has its row ("0").
    static void init();
    static std::int32_t badgeCount();
    static void setBadgeCount(std::int32_t count);
    // Starts a refresh and returns at once. A failure anywhere is silent:
    // the stored count stays and no "complete" is sent. A refresh started
    // while another waits replaces it: the older one's late reply is dropped.
    static void checkOnlineGames();
    static zt::EventDispatcher& dispatcher();

    // How many of the matches await the move of `player` (plain id).
    static std::int32_t countAwaitingMove(const std::vector<OnlineGameDO>& games, const FB_PlayerDO& player);

    static Step step() { return _step; }
    static const FB_PlayerDO& playerProfile() { return _playerFBObj; }
    // Back to idle, without listeners (tests).
    static void reset();

private:
    static void onRelay(zt::Event& e);
    static void listen();
    static void stopListening();
    static void requestGames();
    static void onGamesReply(std::uint64_t chain, const FB_PlayerDO& player, bool ok, const std::string& body);
    static void fail(const char* why);

    static inline Step _step = Step::Idle;
    static inline FB_PlayerDO _playerFBObj;
    static inline std::uint64_t _chain = 0;  // the current refresh; a games reply carries the one it belongs to
};

}  // namespace zt::game
