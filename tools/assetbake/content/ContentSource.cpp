/*
 * Reads the category files and the survey file into a Content, checking as it goes, and turns
 * answer lists back into flat strings. load sorts the category files, parses them with
 * loadCategory, then calls loadSurvey. Both parsers get key and value pairs from readLines and let
 * each line fill the record opened last. A record is checked when the next one opens or the file
 * ends, since its lines may come in varying order. A failed check throws, so the caller gets
 * complete content or none.
 */
#include "content/ContentSource.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <stdexcept>

namespace content {

namespace {

namespace fs = std::filesystem;

// Position for error messages. readLines sets the file name and the parsers advance the line. fail
// does not return, which is why toId can end with it.
struct Reader {
    std::string file;
    int line = 0;
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error(file + ":" + std::to_string(line) + ": " + why);
    }
};

std::string trim(const std::string& s) {
    // '\r' counts as blank, so files with CRLF line ends read the same. A blank string leaves a at
    // npos and returns before substr is reached.
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Question texts, titles and answers are drawn in the bitmap fonts, whose
// glyphs cover printable ASCII at least.
void checkText(const Reader& r, const std::string& text, const char* what) {
    if (text.empty()) r.fail(std::string("empty ") + what);
    // A UTF-8 letter outside ASCII arrives as bytes above 127 and is refused here.
    for (unsigned char c : text)
        if (c < 32 || c > 126) r.fail(std::string(what) + " holds a character outside printable ASCII");
}

// topFiveText and otherAnswersText join with ',' and '|' and escape nothing, so an answer holding
// either could not be told apart from two fields.
void checkAnswer(const Reader& r, const std::string& a) {
    checkText(r, a, "answer");
    if (a.find_first_of(",|") != std::string::npos) r.fail("an answer holds ',' or '|': " + a);
}

// Empty pieces are kept: "a,,b" gives three items, and an empty string gives one empty item.
// checkAnswer then rejects them, so a stray comma is an error.
std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        size_t comma = s.find(',', at);
        out.push_back(trim(s.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
        if (comma == std::string::npos) return out;
        at = comma + 1;
    }
}

bool isTimestamp(const std::string& t) {
    // YYYY-MM-DD HH:MM:SS with fields in range.
    if (t.size() != 19) return false;
    const std::string shape = "dddd-dd-dd dd:dd:dd";
    // The length test above keeps both indexes in range.
    for (size_t i = 0; i < t.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != shape[i]) return false;
    // The shape loop has proved these characters to be digits, so stoi cannot throw here.
    auto field = [&](size_t at) { return std::stoi(t.substr(at, 2)); };
    return field(5) >= 1 && field(5) <= 12 && field(8) >= 1 && field(8) <= 31 && field(11) <= 23 &&
           field(14) <= 59 && field(17) <= 59;
}

int toId(const Reader& r, const std::string& v) {
    try {
        size_t used = 0;
        int n = std::stoi(v, &used);
        // stoi stops at the first non-digit: "12x" yields 12 with used = 2 of 3 and is refused.
        // Overflow and non-numbers throw and reach the same message. Zero is refused too, so 0 can
        // mean "not given" in loadCategory.
        if (used == v.size() && n > 0) return n;
    } catch (const std::exception&) {
    }
    r.fail("not a positive id: " + v);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void parseTop(const Reader& r, const std::string& v, Question& q) {
    for (const std::string& entry : splitList(v)) {
        // Splitting at the last space lets answers hold spaces: "Ice cream 34" becomes "Ice cream"
        // and 34.
        const size_t sp = entry.find_last_of(' ');
        if (sp == std::string::npos) r.fail("a top answer needs its count: " + entry);
        const std::string answer = trim(entry.substr(0, sp)), count = entry.substr(sp + 1);
        checkAnswer(r, answer);
        if (count.empty() || !std::all_of(count.begin(), count.end(), ::isdigit)) r.fail("bad count in: " + entry);
        q.top.emplace_back(answer, std::stoi(count));
    }
}

// Runs once a question's lines have all been read, so the line number it reports is that of the
// next question or the end of the file.
void checkQuestion(const Reader& r, const Question& q) {
    if (q.ask.empty()) r.fail("question " + std::to_string(q.id) + " has no 'ask' line");
    if (q.top.size() != 5) r.fail("question " + std::to_string(q.id) + " needs exactly five top answers");
    int sum = 0;
    for (size_t i = 0; i < q.top.size(); ++i) {
        sum += q.top[i].second;
        if (q.top[i].second <= 0) r.fail("question " + std::to_string(q.id) + ": a top answer nobody gave");
        // Equal neighbours pass, so ties are allowed.
        if (i && q.top[i].second > q.top[i - 1].second)
            r.fail("question " + std::to_string(q.id) + ": top answers are not in descending order");
    }
    if (sum > 100) r.fail("question " + std::to_string(q.id) + ": more than 100 people answered");
    if (q.other.size() < 9) r.fail("question " + std::to_string(q.id) + " needs nine other answers");
    // One set serves both lists and compares in lower case, so "Dog" among the top answers clashes
    // with "dog" among the others.
    std::set<std::string> seen;
    for (auto& [a, n] : q.top)
        if (!seen.insert(lower(a)).second) r.fail("question " + std::to_string(q.id) + " repeats " + a);
    for (auto& a : q.other)
        if (!seen.insert(lower(a)).second) r.fail("question " + std::to_string(q.id) + " repeats " + a);
}

// Returns one entry per line of the file, blank lines and comments included, so that the callers'
// counting matches the real line numbers.
std::vector<std::pair<std::string, std::string>> readLines(const fs::path& p, Reader& r) {
    std::ifstream in(p);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::vector<std::pair<std::string, std::string>> out;
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        out.emplace_back(line, "");
        if (line.empty() || line[0] == '#') continue;
        const size_t sp = line.find(' ');
        // "ask Name a fruit" becomes the key "ask" and the value "Name a fruit". A line without a
        // space is a key with an empty value.
        out.back() = {line.substr(0, sp), sp == std::string::npos ? "" : trim(line.substr(sp + 1))};
    }
    r.file = p.filename().string();
    return out;
}

Category loadCategory(const fs::path& p) {
    Reader r;
    Category c;
    Question* q = nullptr;
    for (auto& [key, value] : readLines(p, r)) {
        ++r.line;
        if (key.empty() || key[0] == '#') continue;
        if (key == "category") c.id = toId(r, value);
        else if (key == "title") checkText(r, c.title = value, "title");
        else if (key == "position") c.pos = toId(r, value);
        else if (key == "question") {
            if (q) checkQuestion(r, *q);
            c.questions.push_back({});
            // push_back may move the questions, so the pointer is taken afresh after each one.
            q = &c.questions.back();
            q->id = toId(r, value);
            // Positions count from 1 in file order.
            q->pos = static_cast<int>(c.questions.size());
        } else if (key == "timestamp") {
            // Before the first question a timestamp belongs to the category, afterwards to the
            // open question.
            if (!isTimestamp(value)) r.fail("bad timestamp: " + value);
            (q ? q->timestamp : c.timestamp) = value;
        } else if (!q) r.fail("'" + key + "' before the first question");
        else if (key == "ask") checkText(r, q->ask = value, "question");
        else if (key == "top") parseTop(r, value, *q);
        else if (key == "other") {
            q->other = splitList(value);
            for (auto& a : q->other) checkAnswer(r, a);
        } else r.fail("unknown line '" + key + "'");
    }
    if (q) checkQuestion(r, *q);
    // Zero and empty mean the line was not given, as toId and checkText refuse such values.
    if (!c.id || !c.pos || c.title.empty() || c.timestamp.empty())
        r.fail("a category needs 'category', 'title', 'position' and 'timestamp'");
    // Questions without a timestamp of their own inherit the category's, just proved present.
    for (auto& each : c.questions)
        if (each.timestamp.empty()) each.timestamp = c.timestamp;
    return c;
}

std::vector<SurveyQuestion> loadSurvey(const fs::path& p) {
    Reader r;
    std::vector<SurveyQuestion> out;
    std::string stamp;
    // Checks the survey question opened last. It does nothing while none is open, so the first
    // 'survey' line and a file without any pass.
    auto finish = [&] {
        if (out.empty()) return;
        auto& s = out.back();
        if (s.ask.empty() || s.options.size() < 4 || s.options.size() > 6)
            r.fail("survey " + std::to_string(s.id) + " needs a question and four to six options");
    };
    for (auto& [key, value] : readLines(p, r)) {
        ++r.line;
        if (key.empty() || key[0] == '#') continue;
        if (key == "timestamp") {
            if (!isTimestamp(value)) r.fail("bad timestamp: " + value);
            // Holds for the survey questions that follow until another timestamp line replaces it;
            // those already opened keep theirs.
            stamp = value;
        } else if (key == "survey") {
            finish();
            if (stamp.empty()) r.fail("the timestamp comes before the first survey question");
            out.push_back({toId(r, value), "", {}, stamp});
        } else if (out.empty()) r.fail("'" + key + "' before the first survey question");
        else if (key == "ask") checkText(r, out.back().ask = value, "question");
        else if (key == "options") {
            out.back().options = splitList(value);
            for (auto& o : out.back().options) checkAnswer(r, o);
        } else r.fail("unknown line '" + key + "'");
    }
    finish();
    return out;
}

}  // namespace

Content load(const fs::path& dir) {
    Content c;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir / "categories"))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    // Question ids must be unique across the whole set of categories, which a single loadCategory
    // call cannot see.
    std::set<int> categoryIds, questionIds, surveyIds;
    for (auto& f : files) {
        c.categories.push_back(loadCategory(f));
        if (!categoryIds.insert(c.categories.back().id).second)
            throw std::runtime_error(f.filename().string() + ": category id used twice");
        for (auto& q : c.categories.back().questions)
            if (!questionIds.insert(q.id).second)
                throw std::runtime_error(f.filename().string() + ": question id " + std::to_string(q.id) + " used twice");
    }
    c.survey = loadSurvey(dir / "survey.txt");
    for (auto& s : c.survey)
        if (!surveyIds.insert(s.id).second)
            throw std::runtime_error("survey.txt: survey id " + std::to_string(s.id) + " used twice");
    return c;
}

// Two answers give "Dog|40,Cat|25". The text so far is empty just for the first one, which
// therefore gets no comma.
std::string topFiveText(const Question& q) {
    std::string out;
    for (auto& [answer, count] : q.top) out += (out.empty() ? "" : ",") + answer + "|" + std::to_string(count);
    return out;
}

std::string otherAnswersText(const std::vector<std::string>& answers) {
    std::string out;
    for (auto& a : answers) out += (out.empty() ? "" : ",") + a;
    return out;
}

}  // namespace content
