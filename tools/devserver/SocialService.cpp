/*
 * Loads the people and their friendships once, in the constructor, and answers three GET routes
 * from them: one person, that person's friends, and a profile picture. The route handlers only
 * read the two maps, so they take no lock; code that changes the maps later would need one. The
 * handlers hold `this`, so the service must outlive the routes it adds. Each id in a friend list
 * is also a key of the people map, and building the friends' JSON relies on that.
 */
#include "SocialService.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "AvatarPicture.h"
#include "platform/util/Json.h"
#include "platform/util/Log.h"
#include "platform/util/UrlEncoding.h"

namespace zt::dev {
namespace {
// A file that cannot be opened gives nullopt, which the constructor treats as absent and not as an
// error.
std::optional<nlohmann::json> readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return json::parse(s.str(), "SocialService.load");
}

// These are the same characters the picture route's pattern accepts, so each id loaded from the
// file can be reached by its picture address. Widen one only together with the other.
bool validId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}
}  // namespace

SocialService::SocialService(const std::filesystem::path& dataDir) {
    auto people = readJson(dataDir / "identities.json");
    // The return also skips friendships.json, since the cast brings its own friendships. An empty
    // list is still a list: it gives a server with no people, not the cast.
    if (!people || !people->is_array()) {
        if (people) ZT_TRACE("SocialService.load", "identities.json is not a list; using the built-in cast");
        useBuiltInCast();
        return;
    }
    for (const auto& p : *people) {
        std::string id = json::getString(p, "id");
        if (!validId(id)) {
            ZT_TRACE("SocialService.load", "a person without a usable id is skipped");
            continue;
        }
        // A repeated id replaces the earlier person. Someone without an "installed" value counts
        // as installed.
        _people[id] = {{"first_name", json::getString(p, "first_name")},
                       {"last_name", json::getString(p, "last_name")},
                       {"installed", json::getBool(p, "installed", true)}};
    }
    auto pairs = readJson(dataDir / "friendships.json");
    if (pairs && pairs->is_array()) {
        for (const auto& pair : *pairs) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) continue;
            std::string a = pair[0], b = pair[1];
            // Pairs with an unknown id or a person paired with themselves are dropped. Without the
            // first check, person() would throw on the unknown id and the whole friends request
            // would answer 500.
            if (!_people.count(a) || !_people.count(b) || a == b) continue;
            _friends[a].push_back(b);
            _friends[b].push_back(a);
        }
    }
}

void SocialService::useBuiltInCast() {
    struct P {
        const char *id, *first, *last;
        bool installed;
    };
    const P cast[] = {{"100001", "Robin", "Vale", true},  {"100002", "Mara", "Holt", true},
                      {"100003", "Theo", "Brandt", true}, {"100004", "Ines", "Cole", true},
                      {"100005", "Otto", "Lindqvist", false}};
    for (const auto& p : cast) {
        _people[p.id] = {{"first_name", p.first}, {"last_name", p.last}, {"installed", p.installed}};
    }
    // The first person is a friend of the other four, and each of those has only the first: 100001
    // lists four friends, 100003 lists just 100001.
    for (int i = 1; i < 5; ++i) {
        _friends[cast[0].id].push_back(cast[i].id);
        _friends[cast[i].id].push_back(cast[0].id);
    }
}

// The id must be known, because at() throws otherwise; the routes check it first. `withInstalled`
// is set for friends and not for "me".
nlohmann::json SocialService::person(const std::string& id, const std::string& host, bool withInstalled) const {
    const auto& p = _people.at(id);
    nlohmann::json o = {{"id", id},
                        {"first_name", p["first_name"]},
                        {"last_name", p["last_name"]},
                        {"picture",
                         {{"data",
                           {{"url", "http://" + host + "/devSocial/picture/" + url::encodeComponent(id) + ".png"},
                            {"is_silhouette", false}}}}}};
    if (withInstalled) o["installed"] = p["installed"];
    return o;
}

void SocialService::addRoutes(RouteTable& routes) {
    routes.get("/devSocial/me", [this](const RequestVars& vars) {
        std::string id = vars.nonEmpty("identity");
        if (!_people.count(id)) return Reply::error(404, "no such person");
        return Reply::json(person(id, vars.host(), false).dump());
    });
    routes.get("/devSocial/me/friends", [this](const RequestVars& vars) {
        std::string id = vars.nonEmpty("identity");
        if (!_people.count(id)) return Reply::error(404, "no such person");
        nlohmann::json data = nlohmann::json::array();
        auto it = _friends.find(id);
        // A known person without friends gets an empty `data` list with status 200, not a 404.
        if (it != _friends.end())
            for (const auto& f : it->second) data.push_back(person(f, vars.host(), true));
        return Reply::json(nlohmann::json{{"data", data}, {"paging", nlohmann::json::object()}}.dump());
    });
    routes.get(R"(/devSocial/picture/([A-Za-z0-9_-]+)\.png)", [this](const RequestVars& vars) {
        std::string id = vars.match(1);
        if (!_people.count(id)) return Reply::error(404, "no such person");
        auto png = AvatarPicture::png(id);
        // The string is built from the iterator range, so zero bytes inside the picture are kept.
        return Reply{200, std::string(png.begin(), png.end()), "image/png"};
    });
}

}  // namespace zt::dev
