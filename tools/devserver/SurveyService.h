#pragma once
// The survey paths: the survey questions of the content database (texts as
// stored, percent-encoded), and the players' answers, kept in "survey.db"
// (table surveyAnswers: questionID, answerID) in the server's data folder.
// An answer is answered with its question's id.
#include <filesystem>

#include "ContentService.h"
#include "RouteTable.h"

namespace zt::dev {

class SurveyService : public DevService {
public:
    SurveyService(std::filesystem::path contentDb, std::filesystem::path dataDir);
    void addRoutes(RouteTable& routes) override;

private:
    ContentService _content;
    std::filesystem::path _db;
};

}  // namespace zt::dev
