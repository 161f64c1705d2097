/*
 * Serves the survey questions from the content database and appends the players' answers to a
 * separate database. The constructor creates the answers table, so the submit route can insert
 * straight away. Each submit opens its own connection, so requests share no handle.
 */
#include "SurveyService.h"

#include "SqliteDb.h"

namespace zt::dev {

SurveyService::SurveyService(std::filesystem::path contentDb, std::filesystem::path dataDir)
    : _content(std::move(contentDb)), _db(std::move(dataDir) / "survey.db") {
    SqliteDb db(_db.string(), SqliteDb::Mode::ReadWriteCreate);
    db.exec("CREATE TABLE IF NOT EXISTS surveyAnswers (questionID INTEGER NOT NULL, answerID INTEGER NOT NULL)");
}

void SurveyService::addRoutes(RouteTable& routes) {
    routes.get("/appScripts/live/getAllSurveyQuestions.php", [this](const RequestVars&) {
        auto body = _content.rowsAsJson("SELECT id, question, otherAnswers, enabled, timestamp FROM surveyQuestions "
                                        "ORDER BY id");
        if (!body) return Reply::error(500, "content database unavailable");
        return Reply::json(*body);
    });
    routes.post("/appScripts/live/submitSurveyAnswer.php", [this](const RequestVars& vars) {
        // Both numbers are read before the database is opened, so a bad variable ends in a 400
        // with nothing stored.
        const int questionID = vars.integer("questionID");
        const int answerID = vars.integer("answerID");
        SqliteDb db(_db.string(), SqliteDb::Mode::ReadWriteCreate);
        // A failed open also makes exec return false, so it ends in this same 500.
        if (!db.exec("INSERT INTO surveyAnswers (questionID, answerID) VALUES (?1, ?2)",
                     {static_cast<long long>(questionID), static_cast<long long>(answerID)}))
            return Reply::error(500, "cannot store");
        return Reply::text(std::to_string(questionID));
    });
}

}  // namespace zt::dev
