/*
 * Plays a social network from settings and a development server. Logins, dialogs and photo posts
 * end with a configured outcome queued through later(), while permitted graph requests go over
 * HTTP and are answered from the loader's signals. Both paths meet in deliver(), which updates the
 * login state before emitting on events.
 */
#include "platform/social/DevSocialNetwork.h"

#include <algorithm>

#include "platform/app/Settings.h"
#include "platform/net/HttpLoader.h"
#include "platform/net/ServiceQueue.h"
#include "platform/util/Json.h"
#include "platform/util/Log.h"

namespace zt {
namespace {

// Returns the value of the first choice whose name equals the setting exactly; an empty text
// matches none of the names used here and takes the fallback too.
template <typename T>
T pick(const Settings& s, const char* key, std::initializer_list<std::pair<const char*, T>> choices, T fallback) {
    std::string v = s.get(key);
    for (const auto& [name, value] : choices)
        if (v == name) return value;
    ZT_TRACE("DevSocialConfig.fromSettings", "\"", key, "\" has no known outcome; using the default");
    return fallback;
}

}  // namespace

DevSocialConfig DevSocialConfig::fromSettings(const Settings& s) {
    DevSocialConfig c;
    c.server = s.get("server");
    c.identity = s.get("devIdentity");
    c.loginOutcome = pick(s, "devLoginOutcome",
                          {{"loggedIn", SocialEventKind::LoggedIn},
                           {"failed", SocialEventKind::LoginFailed},
                           {"cancelled", SocialEventKind::LoginCancelled}},
                          SocialEventKind::LoggedIn);
    c.dialogOutcome = pick(s, "devDialogOutcome",
                           {{"finished", SocialEventKind::DialogFinished},
                            {"failed", SocialEventKind::DialogFailed},
                            {"cancelled", SocialEventKind::DialogCancelled}},
                           SocialEventKind::DialogFinished);
    c.photoPostAnswered = pick(s, "devPhotoPostOutcome", {{"answered", true}, {"failed", false}}, true);
    return c;
}

DevSocialNetwork::DevSocialNetwork(DevSocialConfig config) : _config(std::move(config)) {}
DevSocialNetwork::~DevSocialNetwork() = default;

std::string DevSocialNetwork::routeFor(const std::string& server, const std::string& path) {
    // Trailing slashes are cut so that "host//" and "me" give "host/devSocial/me".
    std::string base = server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/devSocial/" + path;
}

void DevSocialNetwork::initialise(const std::string& appId) {
    _initialised = true;
    ZT_TRACE("DevSocialNetwork.initialise", appId.empty() ? "without an application id" : "with the application id");
}

void DevSocialNetwork::later(SocialEvent event) {
    // The event is moved into the closure because it is delivered after this call has returned;
    // _life drops it if the network is destroyed first.
    ServiceQueue::post(_life, [this, event = std::move(event)] { deliver(event); });
}

void DevSocialNetwork::deliver(const SocialEvent& event) {
    // Set before the emit, so listeners already see the new isLoggedIn(). Until the queued event
    // is delivered it stays false, so a graphRequest() made right after login() fails.
    if (event.kind == SocialEventKind::LoggedIn) _loggedIn = true;
    if (event.kind == SocialEventKind::LoggedOut) _loggedIn = false;
    // A copy, so the Signal being emitted survives a listener that destroys the network.
    auto signal = events;
    signal.emit(event);
}

void DevSocialNetwork::login(const std::vector<std::string>&) {
    if (_loggedIn) return;
    later({_config.loginOutcome, {}, {}});
}

void DevSocialNetwork::logout() {
    if (!_loggedIn) return;
    later({SocialEventKind::LoggedOut, {}, {}});
}

void DevSocialNetwork::graphRequest(const std::string& path, const std::string& method, const nlohmann::json& params) {
    // Only these two exact paths are served, and only by GET; a refusal is queued, so the caller
    // gets its event after this call returns.
    if (!_loggedIn || (path != "me" && path != "me/friends") || method != "GET") {
        ZT_TRACE("DevSocialNetwork.graphRequest", "\"", path, "\" cannot be answered",
                 _loggedIn ? "" : " (not logged in)");
        later({SocialEventKind::RequestFailed, path, {}});
        return;
    }
    HttpRequest request(routeFor(_config.server, path));
    request.variables.set("identity", _config.identity);
    request.variables.set("fields", json::getString(params, "fields"));

    auto loader = std::make_unique<HttpLoader>();
    HttpLoader* raw = loader.get();
    auto done = [this, raw] {
        // Matches by address, so other requests still running keep their loaders.
        std::erase_if(_loaders, [raw](const auto& l) { return l.get() == raw; });
    };
    raw->complete.connect([this, raw, path, done](const std::string& text) {
        auto answer = json::parse(text, "DevSocialNetwork.graphRequest");
        done();  // destroys the loader: only locals from here on
        // Valid JSON that is not an object, such as "[]", counts as a failure.
        if (answer && answer->is_object())
            deliver({SocialEventKind::RequestAnswered, path, std::move(*answer)});
        else
            deliver({SocialEventKind::RequestFailed, path, {}});
    });
    raw->ioError.connect([this, path, done](const HttpError&) {
        done();
        deliver({SocialEventKind::RequestFailed, path, {}});
    });
    // Stored before load() so that the loader has an owner for the whole request and done() can
    // find it.
    _loaders.push_back(std::move(loader));
    raw->load(request);
}

void DevSocialNetwork::feedDialog(const FeedPost&) { later({_config.dialogOutcome, {}, {}}); }

void DevSocialNetwork::appRequestDialog(const std::string&, const std::string&) {
    later({_config.dialogOutcome, {}, {}});
}

void DevSocialNetwork::postPhoto(const std::string&, const std::vector<std::uint8_t>& png) {
    if (!_config.photoPostAnswered || png.empty()) {
        later({SocialEventKind::RequestFailed, "me/photos", {}});
        return;
    }
    // The counter rises only for answered posts, so the first gives {"id": "devPhoto1"} and the
    // next "devPhoto2".
    later({SocialEventKind::RequestAnswered, "me/photos", {{"id", "devPhoto" + std::to_string(++_photoCount)}}});
}

}  // namespace zt
