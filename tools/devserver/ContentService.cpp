/*
 * Answers the content paths by running SELECTs on the content database and sending the rows as
 * JSON. The routes go through answer(), which turns a failed query into a 500, and on to
 * rowsAsJson(), which opens a read-only connection for each call. No connection or result is held
 * between requests.
 */
#include "ContentService.h"

#include <nlohmann/json.hpp>

#include "platform/util/Log.h"

namespace zt::dev {
namespace {
// These names become the keys of the JSON objects, so a change here changes what clients receive.
const char* kThemeColumns = "id, pos, title, coinCost, locked, enabled, timestamp";
const char* kQuestionColumns =
    "id, themeID, pos, question, topFive, otherAnswers, coinCost, locked, enabled, timestamp";

// A value that is neither number nor text, such as a NULL, goes out as an empty text.
nlohmann::json toJson(const SqlRow& row) {
    nlohmann::json o = nlohmann::json::object();
    for (const auto& [name, v] : row) {
        if (std::holds_alternative<long long>(v)) o[name] = std::get<long long>(v);
        else if (std::holds_alternative<double>(v)) o[name] = std::get<double>(v);
        else if (std::holds_alternative<std::string>(v)) o[name] = std::get<std::string>(v);
        else o[name] = "";
    }
    return o;
}
}  // namespace

// A query without rows gives "[]"; only a failed one gives nothing.
std::optional<std::string> ContentService::rowsAsJson(const std::string& sql, const std::vector<SqlValue>& params) const {
    SqliteDb db(_contentDb.string(), SqliteDb::Mode::ReadOnly);
    auto rows = db.query(sql, params);
    if (!rows) return std::nullopt;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : *rows) list.push_back(toJson(r));
    return list.dump();
}

Reply ContentService::answer(const std::string& sql, const std::vector<SqlValue>& params) const {
    auto body = rowsAsJson(sql, params);
    if (!body) return Reply::error(500, "content database unavailable");
    return Reply::json(*body);
}

// The handlers capture `this`, so the service must outlive the routes.
void ContentService::addRoutes(RouteTable& routes) {
    routes.get("/appScripts/live/getThemes.php", [this](const RequestVars&) {
        return answer(std::string("SELECT ") + kThemeColumns + " FROM themes ORDER BY pos, id");
    });
    routes.get("/appScripts/live/getAllQuestions.php", [this](const RequestVars&) {
        return answer(std::string("SELECT ") + kQuestionColumns + " FROM questions ORDER BY themeID, pos, id");
    });
    // Newer than the named question: changed after it (by timestamp text,
    // whose order is the order of the moments). An id the server does not
    // know (0 from a client without questions, say) gets every question.
    routes.post("/appScripts/live/getAllNewQuestions.php", [this](const RequestVars& vars) {
        // For an unknown id the subquery is NULL, and comparing with NULL would select nothing;
        // COALESCE makes it '', which sorts before every non-empty text.
        long long newest = vars.integer("usersNewestQuestionID");
        return answer(std::string("SELECT ") + kQuestionColumns +
                          " FROM questions WHERE timestamp > COALESCE("
                          "(SELECT timestamp FROM questions WHERE id = ?1), '') ORDER BY timestamp, id",
                      {newest});
    });
}

}  // namespace zt::dev
