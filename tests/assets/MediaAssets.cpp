/*
 * Reads the asset build's manifests and the packaged content database for the other asset tests.
 * Unreadable input is not reported: the readers return empty lists or empty text, so callers must
 * check that they got something. Database text passes through percent-decoding first and is then
 * split into single answers.
 */
#include "assets/MediaAssets.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "support/TestSupport.h"
#include "utils/PercentEncoding.h"

namespace zt::test {

namespace {
std::filesystem::path manifestDir() { return std::filesystem::path(ZT_ASSETBAKE_SOURCE_DIR) / "manifest"; }

// Keeps empty items between separators but drops one after the last: "a,,b" gives three items,
// "a," gives one, and empty text gives none.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, sep)) out.push_back(item);
    return out;
}
}  // namespace

std::vector<std::string> manifestLines(const std::string& file) {
    std::ifstream in(manifestDir() / file);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

std::vector<std::string> manifestNames(const std::string& file) {
    std::vector<std::string> out;
    // Without a space find() gives npos, and the whole line is the name.
    for (const auto& line : manifestLines(file)) out.push_back(line.substr(0, line.find(' ')));
    return out;
}

std::vector<std::string> fixedTexts() {
    std::vector<std::string> out;
    for (std::string line : manifestLines("fixed-texts.txt")) {
        // Looks for a backslash followed by "n", two characters in the file, and puts one line
        // break in their place.
        for (size_t at; (at = line.find("\\n")) != std::string::npos;) line.replace(at, 2, "\n");
        out.push_back(line);
    }
    return out;
}

ContentTexts builtContentTexts() {
    ContentTexts t;
    sqlite3* db = nullptr;
    const auto path = assetsDir() / "db" / "main.db";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it is closed here too; closing
        // null does nothing.
        sqlite3_close(db);
        return t;
    }
    auto each = [&](const char* sql, auto fn) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        // If the statement cannot be prepared, st stays null and the query gives no rows.
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> cols;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                // Decoding comes before the callbacks split on ',' and '|', so an answer must not
                // contain either character.
                cols.push_back(game::PercentEncoding::unescape(text ? text : ""));
            }
            fn(cols);
        }
        sqlite3_finalize(st);
    };
    each("SELECT title FROM themes", [&](const auto& c) { t.titles.push_back(c[0]); });
    each("SELECT question, topFive, otherAnswers FROM questions", [&](const auto& c) {
        t.questions.push_back(c[0]);
        // An entry is the answer, a bar and its score: "Towel|30" gives "Towel".
        for (const auto& entry : split(c[1], ',')) t.answers.push_back(entry.substr(0, entry.find('|')));
        for (const auto& other : split(c[2], ',')) t.answers.push_back(other);
    });
    each("SELECT question, otherAnswers FROM surveyQuestions", [&](const auto& c) {
        t.questions.push_back(c[0]);
        for (const auto& option : split(c[1], ',')) t.answers.push_back(option.substr(0, option.find('|')));
    });
    sqlite3_close(db);
    return t;
}

std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace zt::test
