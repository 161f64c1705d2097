// Writes the packaged content database db/main.db from the content sources.
// Texts are stored percent-encoded, as the game reads them. The file is built
// in a scratch file and compacted with VACUUM INTO, so the same sources always
// give the same bytes.
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "Baker.h"
#include "content/ContentSource.h"
#include "managers/ContentIndexes.h"
#include "utils/PercentEncoding.h"

namespace {

namespace fs = std::filesystem;
using zt::game::PercentEncoding;

// The question list falls back to this category, and the game and result
// screens to this question, when none was handed over.
constexpr int kFallbackCategory = 28;
// The messages in checkFallbacks spell out both ids as text, so change them together with these
// constants.
constexpr int kFallbackQuestion = 30;

// The inserts in bakeContent name no columns and rely on this order, so adding or moving a column
// means changing their value lists too.
const char* const kSchema =
    "CREATE TABLE themes (id INTEGER PRIMARY KEY, pos INTEGER, title TEXT, coinCost INTEGER, locked INTEGER, "
    "enabled INTEGER, timestamp TEXT);"
    "CREATE TABLE questions (id INTEGER PRIMARY KEY, themeID INTEGER, pos INTEGER, question TEXT, topFive TEXT, "
    "otherAnswers TEXT, coinCost INTEGER, locked INTEGER, enabled INTEGER, timestamp TEXT);"
    "CREATE TABLE surveyQuestions (id INTEGER PRIMARY KEY, question TEXT, otherAnswers TEXT, enabled INTEGER, "
    "timestamp TEXT);";

// Owns one SQLite connection and turns errors into exceptions. Copying is disabled because two
// owners would close the same handle.
class Db {
public:
    explicit Db(const fs::path& p) {
        if (sqlite3_open(p.c_str(), &_db) != SQLITE_OK) fail("open");
    }
    ~Db() { sqlite3_close(_db); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void exec(const std::string& sql) {
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
    }
    using Value = std::variant<int, std::string>;
    // Runs one statement with its values bound in order. It expects SQLITE_DONE from a single
    // step, so it suits statements that return no rows, which includes VACUUM INTO.
    void insert(const char* sql, const std::vector<Value>& values) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &st, nullptr) != SQLITE_OK) fail(sql);
        for (size_t i = 0; i < values.size(); ++i) {
            // SQLite numbers parameters from 1, so values[0] goes to position 1.
            const int at = static_cast<int>(i) + 1;
            if (auto* n = std::get_if<int>(&values[i])) sqlite3_bind_int(st, at, *n);
            else {
                const auto& s = std::get<std::string>(values[i]);
                // SQLITE_TRANSIENT makes SQLite take its own copy of the text, and the explicit
                // length means no terminator is needed.
                sqlite3_bind_text(st, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(st);
        // Finalized before the result is checked, so a failed step does not leave a statement open
        // that would keep the connection from closing.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) fail(sql);
    }

private:
    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error("SQLite: " + what + ": " + sqlite3_errmsg(_db));
    }
    sqlite3* _db = nullptr;
};

// The category must exist and hold at least one question, while the fallback question may sit in
// any category.
void checkFallbacks(const content::Content& c) {
    bool category = false, question = false;
    for (auto& cat : c.categories) {
        if (cat.id == kFallbackCategory && !cat.questions.empty()) category = true;
        for (auto& q : cat.questions) question |= q.id == kFallbackQuestion;
    }
    if (!category) throw std::runtime_error("content: the fallback category 28 is missing or empty");
    if (!question) throw std::runtime_error("content: the fallback question 30 is missing");
}

// A file that cannot be opened gives an empty string, not an error; bakeContent tests for that.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Content is loaded and checked before any file is touched, and main.db is written last, so a
// failure on the way leaves the previous database in place.
void bakeContent(const bake::Context& ctx) {
    const content::Content c = content::load(ctx.src / "content");
    checkFallbacks(c);
    const fs::path dir = ctx.out / "db", scratch = dir / "main.db.scratch", packed = dir / "main.db.packed";
    fs::create_directories(dir);
    // Leftovers of an interrupted run would break this one: CREATE TABLE fails on existing tables,
    // and VACUUM INTO refuses a target that is not empty.
    fs::remove(scratch);
    fs::remove(packed);
    {
        // The inner block closes the connection before the packed file is read and the scratch
        // file is deleted.
        Db db(scratch);
        // The page size has to be set before the first table is created. Without a journal or
        // syncing a crash can ruin the file, which is acceptable for a scratch copy that is
        // rebuilt on each run.
        db.exec("PRAGMA page_size = 4096; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
        db.exec(kSchema);
        for (const char* index : zt::game::kContentIndexes) db.exec(index);
        db.exec("BEGIN");
        for (auto& cat : c.categories) {
            // Every category is open; its first question is open, the rest
            // unlock one by one as the player goes.
            db.insert("INSERT INTO themes VALUES (?, ?, ?, 0, 0, 1, ?)",
                      {cat.id, cat.pos, PercentEncoding::escape(cat.title), cat.timestamp});
            // An id used twice, even in different categories, violates the primary key and stops
            // the bake with an exception.
            for (auto& q : cat.questions)
                db.insert("INSERT INTO questions VALUES (?, ?, ?, ?, ?, ?, 0, ?, 1, ?)",
                          {q.id, cat.id, q.pos, PercentEncoding::escape(q.ask),
                           PercentEncoding::escape(content::topFiveText(q)),
                           PercentEncoding::escape(content::otherAnswersText(q.other)), q.pos == 1 ? 0 : 1,
                           q.timestamp});
        }
        for (auto& s : c.survey)
            db.insert("INSERT INTO surveyQuestions VALUES (?, ?, ?, 1, ?)",
                      {s.id, PercentEncoding::escape(s.ask), PercentEncoding::escape(content::otherAnswersText(s.options)),
                       s.timestamp});
        db.exec("COMMIT");
        // VACUUM cannot run inside a transaction, so the COMMIT has to come first.
        db.insert("VACUUM INTO ?", {packed.string()});
    }
    const std::string bytes = readFile(packed);
    // Both temporary files go before the empty check, so they are gone even when it throws.
    fs::remove(scratch);
    fs::remove(packed);
    if (bytes.empty()) throw std::runtime_error("content: the compacted database is empty");
    bake::writeIfChanged(dir / "main.db", bytes);
}

}  // namespace

ZT_REGISTER_BAKER("content", bakeContent);
