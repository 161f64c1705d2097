#pragma once
// The readable content sources (one file per category, one survey file),
// parsed and checked before they go into the packaged database.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace content {

struct Question {
    int id = 0;
    int pos = 0;
    std::string ask;
    std::vector<std::pair<std::string, int>> top;  // answer, how many of 100 gave it
    std::vector<std::string> other;
    std::string timestamp;
};

struct Category {
    int id = 0;
    int pos = 0;
    std::string title;
    std::string timestamp;
    std::vector<Question> questions;
};

struct SurveyQuestion {
    int id = 0;
    std::string ask;
    std::vector<std::string> options;
    std::string timestamp;
};

struct Content {
    std::vector<Category> categories;
    std::vector<SurveyQuestion> survey;
};

// Reads `dir`/categories/*.txt (in name order) and `dir`/survey.txt. Throws
// std::runtime_error naming the file and line of the first fault: a malformed
// line, a repeated id, a top five that is not five answers in descending
// order summing to at most 100, fewer than nine other answers, an answer that
// holds "," or "|" or repeats a top answer, a text outside printable ASCII,
// a bad timestamp, or survey options outside four to six.
Content load(const std::filesystem::path& dir);

// The decoded texts of the packaged formats.
std::string topFiveText(const Question& q);       // "answer|score,..."
std::string otherAnswersText(const std::vector<std::string>& answers);  // "a,b,..."

}  // namespace content
