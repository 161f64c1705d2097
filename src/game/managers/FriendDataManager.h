#pragma once
// The friends' data flow: the player's profile and the friends who play the
// game from the social network, then each friend's rank and category scores
// from the content server. Every owner (the ranks overlay, the
// category-complete overlay) runs its own instance; destroying or abandoning
// it stops listening, so a late answer changes nothing.
//
// The busy veil is up while the flow works. The flow never keeps it up
// forever: after TIME_LIMIT_SECONDS behind the veil it gives up the way a
// failure does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "dataObjects/FB_PlayerDO.h"
#include "dataObjects/ThemeScoreDO.h"
#include "platform/anim/Juggler.h"
#include "platform/display/EventDispatcher.h"

namespace zt::game {

class FriendDataManager {
public:
    enum class Step { Idle, LoggingIn, Profile, Friends, Downloading, Succeeded, Ended };

    struct Options {
        // After a cancelled or failed login, keep listening for a login made
        // another way while the owner is shown (the category-complete panel).
        bool waitForLoginAfterFailure = false;
        std::function<void()> onSuccess;
        std::function<void()> onFailure;
    };

    static constexpr double TIME_LIMIT_SECONDS = 30;

    explicit FriendDataManager(Options options);
    ~FriendDataManager();
    FriendDataManager(const FriendDataManager&) = delete;
    FriendDataManager& operator=(const FriendDataManager&) = delete;

    void start();
    // Stops listening, drops a pending download, hides nothing.
    void abandon();

    Step step() const { return _step; }
    const FB_PlayerDO& profile() const { return _profile; }
    const std::vector<FB_PlayerDO>& friends() const { return _friends; }

    // The download's one form variable: each friend's scrambled id, in order,
    // joined by ",".
    static std::string friendIDsText(const std::vector<FB_PlayerDO>& friends);
    // Merges a reply body (a list or an object of entries) into the friends;
    // false (with a trace line) when the body is no JSON list or object.
    static bool mergeReply(std::vector<FB_PlayerDO>& friends, const std::string& body);
    // One entry: every friend whose scrambled id equals its fbID takes its
    // rank and category scores.
    static void updateFriendRank(std::vector<FB_PlayerDO>& friends, const nlohmann::json& entry);
    // The friends' scores on one category (a friend naming it twice gives two).
    static std::vector<ThemeScoreDO> scoresForTheme(const std::vector<FB_PlayerDO>& friends, std::int32_t themeId);
    // Highest first, at most `count`.
    static std::vector<ThemeScoreDO> topScores(std::vector<ThemeScoreDO> scores, std::size_t count = 3);

private:
    void onLoggedIn();
    void onLoginCancelled();
    void onLoginFailed();
    void askProfile();
    void onProfileRetrieved(const nlohmann::json& answer);
    void onProfileRetrievalFailed();
    void onFriendsRetrieved(const nlohmann::json& answer);
    void onFriendsRetrievalFailed();
    void getFriendsRanks(const std::string& friendIDs);
    void jsonLoaded(const std::string& body);
    void onRelay(const zt::Event& e);

    void showVeil();
    void hideVeil();
    void onTimeLimit();
    void stopListening();
    void fail(const char* where, const char* why);

    Options _options;
    Step _step = Step::Idle;
    FB_PlayerDO _profile;
    std::vector<FB_PlayerDO> _friends;
    bool _listening = false;
    bool _veilUp = false;
    zt::AnimationId _timeLimitId = 0;
    std::function<void()> _cancelDownload;
    // Callbacks hold a weak reference: once the flow is gone they do nothing.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace zt::game
