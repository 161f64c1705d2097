/*
 * Runs one asynchronous flow that collects the player's friends with their ranks and scores: login
 * if needed, profile request, friends request, then a download from the game's server. The current
 * step decides which event is accepted, so late or stray ones are dropped. Login and request
 * events arrive through the Facebook relay, the download through its own callback. A busy veil and
 * a time limit run together while the flow waits. The static helpers at the end work on plain data
 * and need no running flow.
 */
#include "managers/FriendDataManager.h"

#include <algorithm>

#include "G.h"
#include "Platform.h"
#include "managers/Facebook.h"
#include "managers/OverlayHooks.h"
#include "platform/util/Json.h"
#include "platform/util/Log.h"
#include "utils/Encode.h"
#include "utils/ManagerServices.h"
#include "utils/Numbers.h"

namespace zt::game {
namespace {
// Used both to send a request and to recognise its answer. Facebook::relay compares the same "me"
// text to store the player's id, so a change here must be made there too.
const std::string PROFILE_PATH = "me";
const std::string FRIENDS_PATH = "me/friends";
}  // namespace

FriendDataManager::FriendDataManager(Options options) : _options(std::move(options)) {}

// Listeners and the delayed call hold this object's pointer, so they must be gone before it is.
FriendDataManager::~FriendDataManager() { abandon(); }

// Works once per object: nothing below sets the step back to Idle, so a second call does nothing.
void FriendDataManager::start() {
    if (_step != Step::Idle) return;
    showVeil();
    // Facebook::login() does nothing for a player who is already logged in, so waiting for its
    // event here would only end at the time limit.
    if (Facebook::isAuthenticated()) {
        onLoggedIn();
        return;
    }
    _step = Step::LoggingIn;
    if (!_listening) {
        // Registered before login() so that an event raised inside that call is not missed. The
        // last argument is the owner key that stopListening() removes by.
        Facebook::dispatcher().addEventListener(Facebook::LOGGED_IN, [this](zt::Event& e) { onRelay(e); }, this);
        Facebook::dispatcher().addEventListener(Facebook::LOGIN_CANCELLED, [this](zt::Event& e) { onRelay(e); }, this);
        Facebook::dispatcher().addEventListener(Facebook::LOGIN_FAILED, [this](zt::Event& e) { onRelay(e); }, this);
        _listening = true;
    }
    Facebook::login();
}

// Ends the flow from any step without calling onSuccess or onFailure itself. A flow that has
// succeeded keeps that state.
void FriendDataManager::abandon() {
    stopListening();
    if (_timeLimitId) {
        zt::Juggler::main().remove(_timeLimitId);
        _timeLimitId = 0;
    }
    if (_cancelDownload) {
        // Moved out and cleared before the call, so that code reached from cancel() cannot run it
        // a second time.
        auto cancel = std::move(_cancelDownload);
        _cancelDownload = nullptr;
        cancel();
    }
    if (_veilUp) hideVeil();
    if (_step != Step::Succeeded) _step = Step::Ended;
}

void FriendDataManager::onRelay(const zt::Event& e) {
    const std::string& type = e.type;
    if (_step == Step::LoggingIn) {
        if (type == Facebook::LOGGED_IN) onLoggedIn();
        else if (type == Facebook::LOGIN_CANCELLED) onLoginCancelled();
        else if (type == Facebook::LOGIN_FAILED) onLoginFailed();
        return;
    }
    if (_step != Step::Profile && _step != Step::Friends) return;
    if (type == Facebook::REQUEST_FAILED) {
        if (_step == Step::Profile) onProfileRetrievalFailed();
        else onFriendsRetrievalFailed();
        return;
    }
    if (type != Facebook::REQUEST_ANSWERED) return;
    const zt::SocialEvent* se = Facebook::socialEvent(e);
    if (!se) return;
    // Each step takes only the answer for its own path.
    if (_step == Step::Profile && se->path == PROFILE_PATH) onProfileRetrieved(se->answer);
    else if (_step == Step::Friends && se->path == FRIENDS_PATH) onFriendsRetrieved(se->answer);
}

// Drops the login listeners first; askProfile() then registers its own for the two request events.
void FriendDataManager::onLoggedIn() {
    stopListening();
    askProfile();
}

void FriendDataManager::onLoginCancelled() { onLoginFailed(); }

// Also reached by a cancelled login and by the time limit. When waiting is allowed the step stays
// LoggingIn and, with the veil hidden, no limit runs, so a login much later still continues and
// onFailure can be called more than once.
void FriendDataManager::onLoginFailed() {
    hideVeil();
    if (_options.waitForLoginAfterFailure) {
        // Still listening: a login made later (the ranks overlay's prompt)
        // carries on with this flow.
        if (_options.onFailure) _options.onFailure();
        return;
    }
    stopListening();
    _step = Step::Ended;
    if (_options.onFailure) _options.onFailure();
}

void FriendDataManager::askProfile() {
    zt::SocialNetwork* net = Platform::social();
    if (!net) {
        fail("FriendDataManager.askProfile", "no social network");
        return;
    }
    // Raises the veil again after a failed login had hidden it, and restarts the limit. Later
    // steps do not restart it, so profile, friends and download share one period.
    showVeil();
    _step = Step::Profile;
    Facebook::dispatcher().addEventListener(Facebook::REQUEST_ANSWERED, [this](zt::Event& e) { onRelay(e); }, this);
    Facebook::dispatcher().addEventListener(Facebook::REQUEST_FAILED, [this](zt::Event& e) { onRelay(e); }, this);
    _listening = true;
    net->graphRequest(PROFILE_PATH, "GET", {{"fields", "picture,first_name,last_name"}});
}

void FriendDataManager::onProfileRetrieved(const nlohmann::json& answer) {
    _profile = FB_PlayerDO::fromObject(answer);
    zt::SocialNetwork* net = Platform::social();
    if (!net) {
        fail("FriendDataManager.onProfileRetrieved", "no social network");
        return;
    }
    // The step moves on before the request is sent, so even an answer given inside the call is
    // accepted. The listeners from askProfile() serve this request too.
    _step = Step::Friends;
    net->graphRequest(FRIENDS_PATH, "GET", {{"fields", "installed,picture,first_name,last_name"}});
}

void FriendDataManager::onProfileRetrievalFailed() { fail("FriendDataManager.onProfileRetrievalFailed", "the profile request failed"); }

void FriendDataManager::onFriendsRetrieved(const nlohmann::json& answer) {
    // The download answers through its own callback, so the relay is no longer needed.
    stopListening();
    _friends.clear();
    if (const auto* data = zt::json::member(answer, "data"); data && data->is_array()) {
        for (const auto& person : *data)
            if (zt::json::getBool(person, "installed")) _friends.push_back(FB_PlayerDO::fromObject(person));
    } else {
        ZT_TRACE("FriendDataManager.onFriendsRetrieved", "the answer has no list of persons; no friends");
    }
    // Having no friends is not a failure: an empty id text is still sent.
    getFriendsRanks(friendIDsText(_friends));
}

void FriendDataManager::onFriendsRetrievalFailed() { fail("FriendDataManager.onFriendsRetrievalFailed", "the friends request failed"); }

void FriendDataManager::getFriendsRanks(const std::string& friendIDs) {
    _step = Step::Downloading;
    auto& request = ManagerServices::request();
    if (!request) {
        fail("FriendDataManager.getFriendsRanks", "no network connection is set up");
        return;
    }
    ManagerServices::Form form{{"friendIDs", friendIDs}};
    std::string error;
    // The callback can outlive this object, so it tests this weak pointer before it touches any
    // member.
    std::weak_ptr<int> alive = _alive;
    auto cancel = request(G::GET_FRIEND_DATA, &form, [this, alive](const ManagerServices::Reply& reply) {
        // The step test drops a reply that comes after the flow has ended, for example through the
        // time limit.
        if (alive.expired() || _step != Step::Downloading) return;
        _cancelDownload = nullptr;
        if (!reply.ok) {
            ZT_TRACE("FriendDataManager.getFriendsRanks", "the friend-data download failed: ", reply.error);
            fail("FriendDataManager.getFriendsRanks", "download failed");
            return;
        }
        jsonLoaded(reply.body);
    }, error);
    if (!cancel) {
        ZT_TRACE("FriendDataManager.getFriendsRanks", "the download could not start: ", error);
        fail("FriendDataManager.getFriendsRanks", "download not started");
        return;
    }
    // If the reply came inside request(), the step has already moved on, and keeping the handle
    // would let abandon() cancel a finished download.
    if (_step == Step::Downloading) _cancelDownload = std::move(cancel);
}

void FriendDataManager::jsonLoaded(const std::string& body) {
    hideVeil();
    if (!mergeReply(_friends, body)) {
        _step = Step::Ended;
        if (_options.onFailure) _options.onFailure();
        return;
    }
    _step = Step::Succeeded;
    if (_options.onSuccess) _options.onSuccess();
}

// Joins the encoded ids with commas, without a trailing one. updateFriendRank() compares in this
// same encoded form, so both must use one encoding.
std::string FriendDataManager::friendIDsText(const std::vector<FB_PlayerDO>& friends) {
    std::string text;
    for (const auto& f : friends) {
        if (!text.empty()) text += ',';
        text += Encode::encode(f.id);
    }
    return text;
}

bool FriendDataManager::mergeReply(std::vector<FB_PlayerDO>& friends, const std::string& body) {
    auto parsed = zt::json::parse(body, "FriendDataManager.jsonLoaded");
    if (!parsed || !(parsed->is_array() || parsed->is_object())) {
        if (parsed) ZT_TRACE("FriendDataManager.jsonLoaded", "the reply is neither a list nor an object; no friend data");
        return false;
    }
    // Iterating an object visits its values, so a keyed reply works like a list. An empty reply
    // counts as success and leaves the friends unchanged.
    for (const auto& entry : *parsed) updateFriendRank(friends, entry);
    return true;
}

void FriendDataManager::updateFriendRank(std::vector<FB_PlayerDO>& friends, const nlohmann::json& entry) {
    if (!entry.is_object()) return;
    const auto* fbID = zt::json::member(entry, "fbID");
    if (!fbID || !fbID->is_string()) return;
    const std::string& id = fbID->get_ref<const std::string&>();
    for (auto& f : friends) {
        // There is no break after a match, so a friend listed twice is filled in both places. An
        // entry that matches nobody is ignored, and a later entry for the same id overwrites an
        // earlier one.
        if (Encode::encode(f.id) != id) continue;
        f.rank = zt::json::getInt(entry, "rank", 0);
        f.themeScores = zt::json::getString(entry, "themeScores");
    }
}

// Splits each friend's text into "id,score" pairs parted by bars. With "3,120|7,45" and theme 7,
// the first pass skips "3,120" and leaves "7,45"; the second yields score 45 with that friend's
// picture. A theme listed twice gives two results.
std::vector<ThemeScoreDO> FriendDataManager::scoresForTheme(const std::vector<FB_PlayerDO>& friends,
                                                           std::int32_t themeId) {
    std::vector<ThemeScoreDO> out;
    for (const auto& f : friends) {
        std::string_view rest = f.themeScores;
        while (!rest.empty()) {
            const auto bar = rest.find('|');
            std::string_view pair = rest.substr(0, bar);
            rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
            const auto comma = pair.find(',');
            std::string_view idText = pair.substr(0, comma);
            std::string_view scoreText = comma == std::string_view::npos ? std::string_view{} : pair.substr(comma + 1);
            // An empty id, as between the bars of "3,120||7,45", is skipped before it is parsed as
            // a number.
            if (idText.empty() || Numbers::textToInt32(idText) != themeId) continue;
            out.emplace_back(f.picture_url, Numbers::textToInt32(scoreText));
        }
    }
    return out;
}

std::vector<ThemeScoreDO> FriendDataManager::topScores(std::vector<ThemeScoreDO> scores, std::size_t count) {
    // A stable sort keeps equal scores in their incoming order: 5, 9, 5 with a count of 2 gives 9
    // and the first 5.
    std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    if (scores.size() > count) scores.resize(count);
    return scores;
}

void FriendDataManager::showVeil() {
    OverlayHooks::callShowBusyVeil();
    _veilUp = true;
    // Only one limit may run. A leftover one would end the flow early, counted from the previous
    // call.
    if (_timeLimitId) zt::Juggler::main().remove(_timeLimitId);
    std::weak_ptr<int> alive = _alive;
    _timeLimitId = zt::Juggler::main().delayedCall([this, alive] {
        if (alive.expired()) return;
        // This call has already fired, so its id is cleared before hideVeil() could try to remove
        // it.
        _timeLimitId = 0;
        onTimeLimit();
    }, TIME_LIMIT_SECONDS);
}

void FriendDataManager::hideVeil() {
    if (_timeLimitId) {
        zt::Juggler::main().remove(_timeLimitId);
        _timeLimitId = 0;
    }
    _veilUp = false;
    OverlayHooks::callHideBusyVeil();
}

void FriendDataManager::onTimeLimit() {
    ZT_TRACE("FriendDataManager.onTimeLimit", "no answer within ", TIME_LIMIT_SECONDS, " s; giving up");
    // A login timeout takes the login path rather than fail(), which would end the flow even when
    // a later login may continue it.
    if (_step == Step::LoggingIn) {
        onLoginFailed();
        return;
    }
    if (_cancelDownload) {
        auto cancel = std::move(_cancelDownload);
        _cancelDownload = nullptr;
        cancel();
    }
    fail("FriendDataManager.onTimeLimit", "time limit reached");
}

void FriendDataManager::stopListening() {
    if (!_listening) return;
    Facebook::dispatcher().removeEventListenersOf(this);
    _listening = false;
}

// Common end for failures after login. Listeners, veil and step are settled before onFailure runs,
// so the callback finds the flow finished.
void FriendDataManager::fail(const char* where, const char* why) {
    ZT_TRACE(where, why, "; no friends' data");
    stopListening();
    hideVeil();
    _step = Step::Ended;
    if (_options.onFailure) _options.onFailure();
}

}  // namespace zt::game
