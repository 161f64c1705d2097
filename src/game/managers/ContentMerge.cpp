#include "managers/ContentMerge.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iterator>
#include <type_traits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "G.h"
#include "dataObjects/CountdownDO.h"
#include "platform/util/Log.h"
#include "utils/ContentTextLimits.h"
#include "utils/Numbers.h"
#include "utils/ObjectMembers.h"
#include "utils/PercentEncoding.h"

namespace zt::game {
namespace {

using E = PercentEncoding;

// A column of a content table as a server record gives it: a number (or its
// decimal text), a percent-encoded text, or a plain text. A required member
// must be there: a required number is a key and must be a whole number in
// the 32-bit range, a required text must not be empty.
enum class Kind { Number, Encoded, Plain };
struct Column {
    const char* name;
    Kind kind;
    bool required;
    bool list = false;  // an answers list, cut entry by entry
};

// The columns of each content table, in the order of its insert statement
// (id first); its update statement sets every other column in that order and
// takes the id last.
template <typename Record>
struct Table;

template <>
struct Table<ThemeDO> {
    static constexpr const char* name = "themes";
    static constexpr Column columns[] = {{"id", Kind::Number, true},       {"pos", Kind::Number, false},
                                         {"title", Kind::Encoded, true},  {"coinCost", Kind::Number, false},
                                         {"locked", Kind::Number, false},  {"enabled", Kind::Number, false},
                                         {"timestamp", Kind::Plain, false}};
    static constexpr std::size_t enabled = 5, timestamp = 6;
    static constexpr const char* insertSql =
        "INSERT INTO themes (id, pos, title, coinCost, locked, enabled, timestamp) VALUES (?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char* updateSql =
        "UPDATE themes SET pos = ?, title = ?, coinCost = ?, locked = ?, enabled = ?, timestamp = ? WHERE id = ?";
    static constexpr const char* lookupSql = "SELECT timestamp FROM themes WHERE id = ? LIMIT 1";
};

template <>
struct Table<QuestionDO> {
    static constexpr const char* name = "questions";
    static constexpr Column columns[] = {
        {"id", Kind::Number, true},           {"themeID", Kind::Number, true},
        {"pos", Kind::Number, false},         {"question", Kind::Encoded, true},
        {"topFive", Kind::Encoded, true, true}, {"otherAnswers", Kind::Encoded, false, true},
        {"coinCost", Kind::Number, false},    {"locked", Kind::Number, false},
        {"enabled", Kind::Number, false},     {"timestamp", Kind::Plain, false}};
    static constexpr std::size_t themeID = 1, enabled = 8, timestamp = 9;
    static constexpr const char* insertSql =
        "INSERT INTO questions (id, themeID, pos, question, topFive, otherAnswers, coinCost, locked, enabled, "
        "timestamp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char* updateSql =
        "UPDATE questions SET themeID = ?, pos = ?, question = ?, topFive = ?, otherAnswers = ?, coinCost = ?, "
        "locked = ?, enabled = ?, timestamp = ? WHERE id = ?";
    static constexpr const char* lookupSql = "SELECT timestamp FROM questions WHERE id = ? LIMIT 1";
};

// One record as the values of its table's columns, texts as they are stored
// (percent-encoded). The texts point into the records merged or into the
// merge's Texts, which outlive the statements that read them.
struct Value {
    Value(std::int32_t n = 0) : number(n) {}
    Value(std::string_view t) : text(t) {}
    std::int32_t number = 0;
    std::string_view text;
};
template <typename Record>
struct Row {
    std::array<Value, std::size(Table<Record>::columns)> values;
    std::int32_t id() const { return values[0].number; }
    std::int32_t enabled() const { return values[Table<Record>::enabled].number; }
    std::string_view timestamp() const { return values[Table<Record>::timestamp].text; }
};
// Texts the merge had to encode itself; a deque never moves what it holds.
using Texts = std::deque<std::string>;

std::string_view keep(Texts& texts, std::string text) { return texts.emplace_back(std::move(text)); }

// The rows of records read from the packaged file or made by the game.
Row<ThemeDO> rowOf(const ThemeDO& t, Texts& texts) {
    return {{t.id, t.pos, keep(texts, E::escape(t.title)), t.coinCost, t.locked, t.enabled, std::string_view(t.timestamp)}};
}
Row<QuestionDO> rowOf(const QuestionDO& q, Texts& texts) {
    return {{q.id, q.themeID, q.pos, keep(texts, E::escape(q.question)), keep(texts, E::escape(q.topFive)),
             keep(texts, E::escape(q.otherAnswers)), q.coinCost, q.locked, q.enabled, std::string_view(q.timestamp)}};
}

template <typename Record>
std::vector<Row<Record>> rowsOf(const std::vector<Record>& records, Texts& texts) {
    std::vector<Row<Record>> rows;
    rows.reserve(records.size());
    for (const auto& r : records) rows.push_back(rowOf(r, texts));
    return rows;
}

// The three statements of a merge into one table, prepared once and bound
// straight from the rows. A statement that fails leaves a trace line (the
// first few) and is undone by SQLite alone.
template <typename Record>
class Statements {
public:
    Statements(Database& db, const char* where) : _db(db.connection()), _where(where) {
        _insert = prepare(Table<Record>::insertSql);
        _update = prepare(Table<Record>::updateSql);
        _lookup = prepare(Table<Record>::lookupSql);
    }
    ~Statements() {
        for (sqlite3_stmt* st : {_insert, _update, _lookup}) sqlite3_finalize(st);
    }
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;

    // The stored timestamp of an id (a text column, else the empty text), or
    // nothing when there is no row; false when the lookup failed. The text
    // lasts until the next lookup.
    bool lookup(std::int32_t id, std::optional<std::string_view>& timestamp) {
        if (!_lookup) return false;
        sqlite3_bind_int(_lookup, 1, id);
        int rc = sqlite3_step(_lookup);
        timestamp.reset();
        if (rc == SQLITE_ROW) {
            int type = sqlite3_column_type(_lookup, 0);
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(_lookup, 0));
            if ((type == SQLITE_TEXT || type == SQLITE_BLOB) && text)
                _stored.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(_lookup, 0)));
            else
                _stored.clear();
            timestamp = _stored;
            rc = sqlite3_step(_lookup);  // LIMIT 1: the end
        }
        return finish(_lookup, rc);
    }

    bool insert(const Row<Record>& row) {
        if (!_insert) return false;
        const auto& v = row.values;
        for (std::size_t i = 0; i < v.size(); ++i) bind(_insert, static_cast<int>(i) + 1, i, v[i]);
        return finish(_insert, sqlite3_step(_insert));
    }

    bool update(const Row<Record>& row) {
        if (!_update) return false;
        const auto& v = row.values;
        for (std::size_t i = 1; i < v.size(); ++i) bind(_update, static_cast<int>(i), i, v[i]);
        bind(_update, static_cast<int>(v.size()), 0, v[0]);
        return finish(_update, sqlite3_step(_update));
    }

private:
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &st, nullptr) != SQLITE_OK) {
            fail();
            sqlite3_finalize(st);
            return nullptr;
        }
        return st;
    }
    static void bind(sqlite3_stmt* st, int at, std::size_t column, const Value& v) {
        if (Table<Record>::columns[column].kind == Kind::Number)
            sqlite3_bind_int(st, at, v.number);
        else  // the texts outlive the statement
            sqlite3_bind_text(st, at, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
    }
    bool finish(sqlite3_stmt* st, int rc) {
        if (rc != SQLITE_DONE) fail();
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }
    void fail() {
        if (++_failures <= 3) ZT_TRACE(_where, "a statement on ", Table<Record>::name, " failed: ", sqlite3_errmsg(_db));
    }

    sqlite3* _db;
    const char* _where;
    sqlite3_stmt* _insert = nullptr;
    sqlite3_stmt* _update = nullptr;
    sqlite3_stmt* _lookup = nullptr;
    std::string _stored;
    int _failures = 0;
};

template <typename Record>
bool apply(Statements<Record>& st, ContentMerge::Action action, const Row<Record>& row, ContentMerge::Counts& c) {
    switch (action) {
        case ContentMerge::Action::Insert:
            if (!st.insert(row)) return false;
            ++c.inserted;
            return true;
        case ContentMerge::Action::Update:
            if (!st.update(row)) return false;
            ++c.updated;
            return true;
        case ContentMerge::Action::Skip: ++c.skipped; return true;
    }
    return false;
}

template <typename Record, typename Decide>
ContentMerge::Counts mergeAll(const char* where, Database& db, const std::vector<Row<Record>>& rows, Decide decide) {
    ContentMerge::Counts c;
    Transaction tx(db);
    if (!tx.active()) {
        ZT_TRACE(where, "could not start the merge into ", Table<Record>::name);
        return c;
    }
    {
        Statements<Record> st(db, where);
        for (const auto& row : rows) {
            // A record is one lookup and at most one write.
            bool kept = tx.singleStatementRecord([&] {
                auto action = decide(st, row);
                return action && apply(st, *action, row, c);
            });
            if (!kept) ++c.failed;
        }
    }  // finalized before the commit
    c.committed = tx.commit();
    if (c.failed) ZT_TRACE(where, c.failed, " record(s) of ", Table<Record>::name, " skipped after a failed statement");
    if (!c.committed) ZT_TRACE(where, "the merge into ", Table<Record>::name, " did not commit");
    return c;
}

template <typename Record>
ContentMerge::Counts packaged(Database& db, const std::vector<Record>& records) {
    Texts texts;
    auto rows = rowsOf(records, texts);
    return mergeAll<Record>("ContentMerge.mergePackaged", db, rows,
                            [](Statements<Record>& st, const Row<Record>& r) -> std::optional<ContentMerge::Action> {
                                std::optional<std::string_view> stored;
                                if (!st.lookup(r.id(), stored)) return std::nullopt;
                                return ContentMerge::packagedRule(stored, r.timestamp());
                            });
}

template <typename Record>
ContentMerge::Counts server(Database& db, const std::vector<Row<Record>>& rows, std::unordered_set<std::int32_t>& ids) {
    return mergeAll<Record>("ContentMerge.mergeServer", db, rows,
                            [&](Statements<Record>& st, const Row<Record>& r) -> std::optional<ContentMerge::Action> {
                                std::optional<std::string_view> stored;
                                bool idStored = ids.count(r.id()) != 0;
                                if ((idStored || r.enabled() == 0) && !st.lookup(r.id(), stored)) return std::nullopt;
                                auto action = ContentMerge::serverRule(idStored, r.enabled(), stored, r.timestamp());
                                if (action == ContentMerge::Action::Insert) ids.insert(r.id());
                                return action;
                            });
}

bool wholeNumber(double v) { return std::isfinite(v) && v == std::trunc(v) && v >= INT32_MIN && v <= INT32_MAX; }

// Reads a server record into `row`, each member looked up once; returns why
// the record cannot be stored, or the empty text when it can. The keys (the
// id, a question's category) must be whole numbers, as numbers or decimal
// texts; every other number converts as the records read it (a fraction is
// cut off; a missing, empty or non-numeric member is 0). A missing or null
// text is the empty text; a required text must be there and not empty. An
// encoded text is stored as the server sent it when it is already in the
// stored form, else decoded and encoded again into `texts`; one past the
// length no real text reaches is cut there (`cut` tells).
template <typename Record>
std::string read(const nlohmann::json& record, Row<Record>& row, Texts& texts, bool& cut) {
    if (!record.is_object()) return "not an object";
    for (std::size_t i = 0; i < row.values.size(); ++i) {
        const Column& m = Table<Record>::columns[i];
        Value& out = row.values[i];
        out = {};
        auto it = record.find(m.name);
        if (it == record.end() || it->is_null()) {
            if (m.required) return std::string("no ") + m.name;
            continue;
        }
        const nlohmann::json& v = *it;
        if (m.kind == Kind::Number && !m.required) {
            out.number = ObjectMembers::toInt(v);
            continue;
        }
        if (m.kind == Kind::Number) {
            std::optional<double> value;
            if (v.is_number()) value = v.get<double>();
            if (v.is_string()) {
                const auto& s = v.get_ref<const std::string&>();
                if (!s.empty()) value = Numbers::parse(s);
            }
            if (!value || !wholeNumber(*value)) return std::string(m.name) + " is not a whole number";
            out.number = static_cast<std::int32_t>(*value);
            continue;
        }
        if (!v.is_string()) return std::string(m.name) + " is not a text";
        const auto& s = v.get_ref<const std::string&>();
        if (m.required && s.empty()) return std::string("no ") + m.name;
        if (m.kind == Kind::Plain) {
            out.text = s;
            continue;
        }
        // Decoded, a text has no more characters than it has bytes here.
        if (s.size() > contentTextLimits::MAX_CHARACTERS) {
            std::string plain = E::unescape(s);
            if (m.list ? contentTextLimits::cutList(plain) : contentTextLimits::cut(plain)) {
                cut = true;
                out.text = keep(texts, E::escape(plain));
                continue;
            }
        }
        out.text = E::isEscaped(s) ? std::string_view(s) : keep(texts, E::escape(E::unescape(s)));
    }
    return {};
}

// No category holds more questions than this: a reply that would add more
// (a broken or hostile server) has the rest of that category's new questions
// left out, with a trace line.
constexpr std::int64_t kMaxQuestionsPerCategory = 10'000;

void capCategories(Database& db, std::vector<Row<QuestionDO>>& rows, const std::unordered_set<std::int32_t>& storedIds) {
    std::unordered_map<std::int32_t, std::int64_t> held, dropped;
    auto r = db.querySync("SELECT themeID, COUNT(*) AS n FROM questions GROUP BY themeID");
    for (const auto& row : r.rows) held[ObjectMembers::toInt(row, "themeID")] = ObjectMembers::toInt(row, "n");
    std::unordered_set<std::int32_t> added;
    added.reserve(rows.size());
    std::erase_if(rows, [&](const Row<QuestionDO>& q) {
        // An update takes no room, nor does a new record that is withdrawn.
        if (storedIds.count(q.id()) || q.enabled() == 0 || !added.insert(q.id()).second) return false;
        std::int32_t theme = q.values[Table<QuestionDO>::themeID].number;
        if (held[theme] >= kMaxQuestionsPerCategory) {
            added.erase(q.id());
            return ++dropped[theme], true;
        }
        ++held[theme];
        return false;
    });
    for (const auto& [theme, n] : dropped)
        ZT_TRACE("ContentMerge.mergeReply", "category ", theme, " is full at ", kMaxQuestionsPerCategory,
                 " questions; ", n, " new questions left out");
}

}  // namespace

ContentMerge::Action ContentMerge::packagedRule(std::optional<std::string_view> storedTimestamp,
                                                std::string_view packagedTimestamp) {
    if (!storedTimestamp) return Action::Insert;
    // An unreadable moment is NaN, and no comparison with NaN is true.
    return CountdownDO::timestampToDate(packagedTimestamp) > CountdownDO::timestampToDate(*storedTimestamp)
               ? Action::Update
               : Action::Skip;
}

ContentMerge::Action ContentMerge::serverRule(bool idStored, std::int32_t enabled,
                                              std::optional<std::string_view> storedTimestamp,
                                              std::string_view receivedTimestamp) {
    if (!idStored && enabled != 0) return Action::Insert;
    if (!storedTimestamp) return Action::Skip;  // a new record that is withdrawn
    // Equal texts skip; any other text (earlier or later) replaces the row.
    return *storedTimestamp == receivedTimestamp ? Action::Skip : Action::Update;
}

ContentMerge::Counts ContentMerge::mergePackaged(Database& db, const std::vector<ThemeDO>& records) {
    return packaged(db, records);
}
ContentMerge::Counts ContentMerge::mergePackaged(Database& db, const std::vector<QuestionDO>& records) {
    return packaged(db, records);
}
ContentMerge::Counts ContentMerge::mergeServer(Database& db, const std::vector<ThemeDO>& records,
                                               std::unordered_set<std::int32_t> storedIds) {
    Texts texts;
    return server<ThemeDO>(db, rowsOf(records, texts), storedIds);
}
ContentMerge::Counts ContentMerge::mergeServer(Database& db, const std::vector<QuestionDO>& records,
                                               std::unordered_set<std::int32_t> storedIds) {
    Texts texts;
    return server<QuestionDO>(db, rowsOf(records, texts), storedIds);
}

template <typename Record>
ContentMerge::Counts ContentMerge::mergeReply(const std::vector<nlohmann::json>& records,
                                              const std::vector<std::int32_t>& storedIds) {
    Texts texts;  // before the rows that point into it
    std::vector<Row<Record>> rows(records.size());
    std::size_t kept = 0, refused = 0, cut = 0;
    for (const auto& r : records) {
        // A record without its id, category or texts, or with texts or keys
        // of the wrong type, would be stored as a blank (or another) record.
        bool wasCut = false;
        if (auto why = read<Record>(r, rows[kept], texts, wasCut); !why.empty()) {
            if (++refused <= 3) ZT_TRACE("ContentMerge.mergeReply", "refused a record of ", Table<Record>::name, ": ", why);
            continue;
        }
        if (wasCut && ++cut <= 3)
            ZT_TRACE("ContentMerge.mergeReply", "record ", rows[kept].id(), " of ", Table<Record>::name,
                     ": a text past ", contentTextLimits::MAX_CHARACTERS, " characters was cut there");
        ++kept;
    }
    rows.resize(kept);
    if (refused > 3)
        ZT_TRACE("ContentMerge.mergeReply", refused, " records of ", Table<Record>::name, " refused in all");
    if (cut > 3) ZT_TRACE("ContentMerge.mergeReply", cut, " records of ", Table<Record>::name, " had texts cut in all");
    Database db(G::mainDbPath());
    if (!db.openSync()) return {};
    std::unordered_set<std::int32_t> stored(storedIds.begin(), storedIds.end());
    if constexpr (std::is_same_v<Record, QuestionDO>) capCategories(db, rows, stored);
    auto counts = server<Record>(db, rows, stored);
    db.dispose();
    return counts;
}

template ContentMerge::Counts ContentMerge::mergeReply<ThemeDO>(const std::vector<nlohmann::json>&,
                                                                const std::vector<std::int32_t>&);
template ContentMerge::Counts ContentMerge::mergeReply<QuestionDO>(const std::vector<nlohmann::json>&,
                                                                   const std::vector<std::int32_t>&);

}  // namespace zt::game
