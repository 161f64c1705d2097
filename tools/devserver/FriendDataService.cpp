/*
 * Stores and returns friend entries in one SQLite table with a row per fbID. The constructor
 * creates the table, and each handler then opens a connection of its own. A submit is checked for
 * rank and score format before it replaces the player's row; a download looks up a comma-separated
 * list of ids one by one.
 */
#include "FriendDataService.h"

#include <nlohmann/json.hpp>

#include "SqliteDb.h"
#include "platform/util/Json.h"
#include "platform/util/Log.h"

namespace zt::dev {
namespace {
// The error text in the submit handler names this limit too, so the two change together.
constexpr int kLastRank = 36;

// Takes digits with an optional minus: "-5" passes, while "", "-", "+5" and "1.0" do not. The text
// must also be readable by parseInt.
bool isWholeNumber(std::string_view s) {
    if (s.empty()) return false;
    std::size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return json::parseInt(s).has_value();
}

// Keeps empty parts and returns at least one: "a||b" gives "a", "" and "b", and "" gives one empty
// part. After the last separator the count passed to substr is huge, and substr cuts it to the end
// of the text.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(sep, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}
}  // namespace

FriendDataService::FriendDataService(std::filesystem::path dataDir) : _db(dataDir / "friendData.db") {
    SqliteDb db(_db.string(), SqliteDb::Mode::ReadWriteCreate);
    db.exec("CREATE TABLE IF NOT EXISTS friendData (fbID TEXT PRIMARY KEY, rank INTEGER NOT NULL, "
            "themeScores TEXT NOT NULL)");
}

// "3,120|7,-1" passes. "3,120|" fails, because the closing bar leaves an empty part that does not
// split into two numbers.
bool FriendDataService::validThemeScores(const std::string& text) {
    if (text.empty()) return true;
    for (const auto& pair : split(text, '|')) {
        auto parts = split(pair, ',');
        if (parts.size() != 2 || !isWholeNumber(parts[0]) || !isWholeNumber(parts[1])) return false;
    }
    return true;
}

void FriendDataService::addRoutes(RouteTable& routes) {
    routes.post("/appScripts/live/submitFriendData.php", [this](const RequestVars& vars) {
        std::string fbID = vars.nonEmpty("fbID");
        int rank = vars.integer("rank");
        std::string scores = vars.text("themeScores");
        if (rank < 1 || rank > kLastRank) throw BadRequest("rank outside 1 to 36");
        if (!validThemeScores(scores)) throw BadRequest("themeScores is not a category-scores text");
        SqliteDb db(_db.string(), SqliteDb::Mode::ReadWriteCreate);
        // fbID is the primary key, so a second submit overwrites rank and scores instead of adding
        // a row.
        if (!db.exec("INSERT INTO friendData (fbID, rank, themeScores) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(fbID) DO UPDATE SET rank = excluded.rank, themeScores = excluded.themeScores",
                     {fbID, static_cast<long long>(rank), scores}))
            return Reply::error(500, "cannot store");
        return Reply::text("OK");
    });

    routes.post("/appScripts/live/getFriendData.php", [this](const RequestVars& vars) {
        std::string ids = vars.text("friendIDs");
        nlohmann::json list = nlohmann::json::array();
        if (ids.empty()) return Reply::json(list.dump());
        SqliteDb db(_db.string(), SqliteDb::Mode::ReadWriteCreate);
        for (const auto& id : split(ids, ',')) {
            // Skips the gaps in a list such as "a,,b". Ids without a row are simply absent from
            // the reply, and an id named twice is listed twice.
            if (id.empty()) continue;
            auto rows = db.query("SELECT fbID, rank, themeScores FROM friendData WHERE fbID = ?1", {id});
            if (!rows) return Reply::error(500, "cannot read");
            for (const auto& row : *rows) {
                // Values are taken by position, so the order of the SELECT matters; std::get
                // throws if a column holds another type.
                list.push_back({{"fbID", std::get<std::string>(row[0].second)},
                                {"rank", std::get<long long>(row[1].second)},
                                {"themeScores", std::get<std::string>(row[2].second)}});
            }
        }
        return Reply::json(list.dump());
    });
}

}  // namespace zt::dev
