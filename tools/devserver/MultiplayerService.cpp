#include "MultiplayerService.h"

#include <nlohmann/json.hpp>

#include "SqliteDb.h"
#include "platform/util/Json.h"

namespace zt::dev {
namespace {
constexpr const char* kTextColumns[] = {"p1ID",        "p2ID",        "p1g1Score",   "p2g1Score",
                                        "p1g2Score",   "p2g2Score",   "p1g1Answers", "p2g1Answers",
                                        "p1g2Answers", "p2g2Answers", "timestamp"};
constexpr const char* kIntColumns[] = {"p1WinCount", "p2WinCount", "p1Nudges", "p2Nudges", "turn", "game"};

void createTable(SqliteDb& db) {
    db.exec("CREATE TABLE IF NOT EXISTS matches (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "p1ID TEXT NOT NULL, p2ID TEXT NOT NULL, "
            "p1g1Score TEXT NOT NULL DEFAULT '-1', p2g1Score TEXT NOT NULL DEFAULT '-1', "
            "p1g2Score TEXT NOT NULL DEFAULT '-1', p2g2Score TEXT NOT NULL DEFAULT '-1', "
            "p1g1Answers TEXT NOT NULL DEFAULT '', p2g1Answers TEXT NOT NULL DEFAULT '', "
            "p1g2Answers TEXT NOT NULL DEFAULT '', p2g2Answers TEXT NOT NULL DEFAULT '', "
            "p1WinCount INTEGER NOT NULL DEFAULT 0, p2WinCount INTEGER NOT NULL DEFAULT 0, "
            "p1Nudges INTEGER NOT NULL DEFAULT 0, p2Nudges INTEGER NOT NULL DEFAULT 0, "
            "turn INTEGER NOT NULL DEFAULT 1, game INTEGER NOT NULL DEFAULT 1, "
            "timestamp TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)");
}

nlohmann::json matchObject(const SqlRow& row) {
    nlohmann::json m = nlohmann::json::object();
    for (const auto& [name, value] : row) {
        if (const auto* i = std::get_if<long long>(&value))
            m[name] = name == "id" ? nlohmann::json(std::to_string(*i)) : nlohmann::json(*i);
        else if (const auto* s = std::get_if<std::string>(&value))
            m[name] = *s;
        else
            m[name] = "";
    }
    return m;
}
}  // namespace

MultiplayerService::MultiplayerService(std::filesystem::path dataDir) : _db(dataDir / "multiplayer.db") {
    SqliteDb db(_db.string(), SqliteDb::Mode::ReadWriteCreate);
    createTable(db);
    _actions["getGames"] = [this](const RequestVars& vars) { return getGames(vars); };
}

void MultiplayerService::addRoutes(RouteTable& routes) {
    routes.get(PATH, [this](const RequestVars& vars) {
        std::string action = vars.nonEmpty("action");
        auto it = _actions.find(action);
        if (it == _actions.end()) throw BadRequest("unknown action " + action);
        return it->second(vars);
    });
}

Reply MultiplayerService::getGames(const RequestVars& vars) const {
    std::string player = vars.nonEmpty("playerID");
    SqliteDb db(_db.string(), SqliteDb::Mode::ReadWriteCreate);
    auto rows = db.query("SELECT * FROM matches WHERE p1ID = ?1 OR p2ID = ?1 ORDER BY id", {player});
    if (!rows) return Reply::error(500, "cannot read");
    // The service's answer for a player without matches is the empty text.
    if (rows->empty()) return Reply::text("");
    nlohmann::json list = nlohmann::json::array();
    for (const auto& row : *rows) list.push_back(matchObject(row));
    return Reply::json(list.dump());
}

long long MultiplayerService::storeMatch(const std::filesystem::path& dataDir, const nlohmann::json& match) {
    std::filesystem::create_directories(dataDir);
    SqliteDb db((dataDir / "multiplayer.db").string(), SqliteDb::Mode::ReadWriteCreate);
    createTable(db);
    std::string columns = "id";
    std::string marks = "?1";
    std::vector<SqlValue> values;
    if (auto id = zt::json::toInt(match.value("id", nlohmann::json())))
        values.emplace_back(static_cast<long long>(*id));
    else
        values.emplace_back(nullptr);
    for (const char* c : kTextColumns) {
        if (!match.contains(c)) continue;
        columns += std::string(", ") + c;
        marks += ", ?" + std::to_string(values.size() + 1);
        values.emplace_back(zt::json::getString(match, c));
    }
    for (const char* c : kIntColumns) {
        if (!match.contains(c)) continue;
        columns += std::string(", ") + c;
        marks += ", ?" + std::to_string(values.size() + 1);
        values.emplace_back(static_cast<long long>(zt::json::getInt(match, c)));
    }
    if (!db.exec("INSERT INTO matches (" + columns + ") VALUES (" + marks + ")", values)) return -1;
    auto rows = db.query("SELECT last_insert_rowid() AS id");
    if (!rows || rows->empty()) return -1;
    return std::get<long long>(rows->front()[0].second);
}

}  // namespace zt::dev
