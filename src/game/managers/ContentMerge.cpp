#include "managers/ContentMerge.h"

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "G.h"
#include "dataObjects/CountdownDO.h"
#include "platform/util/Log.h"
#include "utils/Numbers.h"
#include "utils/ObjectMembers.h"
#include "utils/PercentEncoding.h"

namespace zt::game {
namespace {

using E = PercentEncoding;
std::int64_t n(std::int32_t v) { return v; }

// The columns of each content table with the values of a record, texts
// percent-encoded again; `rest` gives every column but `id`.
template <typename Record>
struct Table;

template <>
struct Table<ThemeDO> {
    static constexpr const char* name = "themes";
    static constexpr const char* insertSql =
        "INSERT INTO themes (id, pos, title, coinCost, locked, enabled, timestamp) VALUES (?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char* updateSql =
        "UPDATE themes SET pos = ?, title = ?, coinCost = ?, locked = ?, enabled = ?, timestamp = ? WHERE id = ?";
    static constexpr const char* lookupSql = "SELECT timestamp FROM themes WHERE id = ? LIMIT 1";
    static void rest(const ThemeDO& t, std::vector<DbValue>& v) {
        v.emplace_back(n(t.pos));
        v.emplace_back(E::escape(t.title));
        v.emplace_back(n(t.coinCost));
        v.emplace_back(n(t.locked));
        v.emplace_back(n(t.enabled));
        v.emplace_back(t.timestamp);
    }
};

template <>
struct Table<QuestionDO> {
    static constexpr const char* name = "questions";
    static constexpr const char* insertSql =
        "INSERT INTO questions (id, themeID, pos, question, topFive, otherAnswers, coinCost, locked, enabled, "
        "timestamp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char* updateSql =
        "UPDATE questions SET themeID = ?, pos = ?, question = ?, topFive = ?, otherAnswers = ?, coinCost = ?, "
        "locked = ?, enabled = ?, timestamp = ? WHERE id = ?";
    static constexpr const char* lookupSql = "SELECT timestamp FROM questions WHERE id = ? LIMIT 1";
    static void rest(const QuestionDO& q, std::vector<DbValue>& v) {
        v.emplace_back(n(q.themeID));
        v.emplace_back(n(q.pos));
        v.emplace_back(E::escape(q.question));
        v.emplace_back(E::escape(q.topFive));
        v.emplace_back(E::escape(q.otherAnswers));
        v.emplace_back(n(q.coinCost));
        v.emplace_back(n(q.locked));
        v.emplace_back(n(q.enabled));
        v.emplace_back(q.timestamp);
    }
};

template <typename Record>
bool insertRow(Database& db, const Record& r) {
    std::vector<DbValue> values;
    values.reserve(11);
    values.emplace_back(n(r.id));
    Table<Record>::rest(r, values);
    return db.exec(Table<Record>::insertSql, values);
}

template <typename Record>
bool updateRow(Database& db, const Record& r) {
    std::vector<DbValue> values;
    values.reserve(11);
    Table<Record>::rest(r, values);
    values.emplace_back(n(r.id));
    return db.exec(Table<Record>::updateSql, values);
}

// The stored timestamp of an id: nothing when there is no row; false when the
// lookup failed.
template <typename Record>
bool lookup(Database& db, std::int32_t id, std::optional<std::string>& timestamp) {
    auto r = db.querySync(Table<Record>::lookupSql, {n(id)});
    if (!r.ok) return false;
    timestamp.reset();
    if (!r.empty()) {
        const DbValue* v = r.rows.front().get("timestamp");
        const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
        timestamp = s ? *s : std::string();
    }
    return true;
}

template <typename Record>
bool apply(Database& db, ContentMerge::Action action, const Record& r, ContentMerge::Counts& c) {
    switch (action) {
        case ContentMerge::Action::Insert:
            if (!insertRow(db, r)) return false;
            ++c.inserted;
            return true;
        case ContentMerge::Action::Update:
            if (!updateRow(db, r)) return false;
            ++c.updated;
            return true;
        case ContentMerge::Action::Skip: ++c.skipped; return true;
    }
    return false;
}

template <typename Record, typename Decide>
ContentMerge::Counts mergeAll(const char* where, Database& db, const std::vector<Record>& records, Decide decide) {
    ContentMerge::Counts c;
    Transaction tx(db);
    if (!tx.active()) {
        ZT_TRACE(where, "could not start the merge into ", Table<Record>::name);
        return c;
    }
    for (const auto& r : records) {
        // A record is one lookup and at most one write.
        bool kept = tx.singleStatementRecord([&] {
            auto action = decide(r);
            return action && apply(db, *action, r, c);
        });
        if (!kept) ++c.failed;
    }
    c.committed = tx.commit();
    if (c.failed) ZT_TRACE(where, c.failed, " record(s) of ", Table<Record>::name, " skipped after a failed statement");
    if (!c.committed) ZT_TRACE(where, "the merge into ", Table<Record>::name, " did not commit");
    return c;
}

template <typename Record>
ContentMerge::Counts packaged(Database& db, const std::vector<Record>& records) {
    return mergeAll("ContentMerge.mergePackaged", db, records, [&](const Record& r) -> std::optional<ContentMerge::Action> {
        std::optional<std::string> stored;
        if (!lookup<Record>(db, r.id, stored)) return std::nullopt;
        return ContentMerge::packagedRule(stored, r.timestamp);
    });
}

template <typename Record>
ContentMerge::Counts server(Database& db, const std::vector<Record>& records, std::unordered_set<std::int32_t>& ids) {
    return mergeAll("ContentMerge.mergeServer", db, records, [&](const Record& r) -> std::optional<ContentMerge::Action> {
        std::optional<std::string> stored;
        bool idStored = ids.count(r.id) != 0;
        if ((idStored || r.enabled == 0) && !lookup<Record>(db, r.id, stored)) return std::nullopt;
        auto action = ContentMerge::serverRule(idStored, r.enabled, stored, r.timestamp);
        if (action == ContentMerge::Action::Insert) ids.insert(r.id);
        return action;
    });
}

// The members of a server record the merge reads, with what each must be: a
// number (a whole number in the 32-bit range, or its decimal text) or a text.
// A required member must be there (and a required text must not be empty).
struct Member {
    const char* name;
    bool number;
    bool required;
};

template <typename Record>
struct Members;

template <>
struct Members<ThemeDO> {
    static constexpr Member list[] = {{"id", true, true},        {"pos", true, false},
                                      {"title", false, false},   {"coinCost", true, false},
                                      {"locked", true, false},   {"enabled", true, false},
                                      {"timestamp", false, false}};
};

template <>
struct Members<QuestionDO> {
    static constexpr Member list[] = {
        {"id", true, true},        {"themeID", true, true},       {"pos", true, false},
        {"question", false, true}, {"topFive", false, false},     {"otherAnswers", false, false},
        {"coinCost", true, false}, {"locked", true, false},       {"enabled", true, false},
        {"timestamp", false, false}};
};

bool wholeNumber(double v) { return std::isfinite(v) && v == std::trunc(v) && v >= INT32_MIN && v <= INT32_MAX; }

// Why a server record cannot be stored; empty when it can.
template <typename Record>
std::string refusal(const nlohmann::json& record) {
    if (!record.is_object()) return "not an object";
    for (const Member& m : Members<Record>::list) {
        auto it = record.find(m.name);
        if (it == record.end() || it->is_null()) {
            if (m.required) return std::string("no ") + m.name;
            continue;
        }
        const nlohmann::json& v = *it;
        if (m.number) {
            std::optional<double> value;
            if (v.is_number()) value = v.get<double>();
            if (v.is_string()) value = Numbers::parse(v.get_ref<const std::string&>());
            if (!value || !wholeNumber(*value) || (v.is_string() && v.get_ref<const std::string&>().empty()))
                return std::string(m.name) + " is not a whole number";
        } else {
            if (!v.is_string()) return std::string(m.name) + " is not a text";
            if (m.required && v.get_ref<const std::string&>().empty()) return std::string("no ") + m.name;
        }
    }
    return {};
}

// No category holds more questions than this: a reply that would add more
// (a broken or hostile server) has the rest of that category's new questions
// left out, with a trace line.
constexpr std::int64_t kMaxQuestionsPerCategory = 10'000;

void capCategories(Database& db, std::vector<QuestionDO>& parsed, const std::unordered_set<std::int32_t>& storedIds) {
    std::unordered_map<std::int32_t, std::int64_t> held, dropped;
    auto r = db.querySync("SELECT themeID, COUNT(*) AS n FROM questions GROUP BY themeID");
    for (const auto& row : r.rows) held[ObjectMembers::toInt(row, "themeID")] = ObjectMembers::toInt(row, "n");
    std::unordered_set<std::int32_t> added;
    std::erase_if(parsed, [&](const QuestionDO& q) {
        // An update takes no room, nor does a new record that is withdrawn.
        if (storedIds.count(q.id) || added.count(q.id) || q.enabled == 0) return false;
        if (held[q.themeID] >= kMaxQuestionsPerCategory) return ++dropped[q.themeID], true;
        ++held[q.themeID];
        added.insert(q.id);
        return false;
    });
    for (const auto& [theme, n] : dropped)
        ZT_TRACE("ContentMerge.mergeReply", "category ", theme, " is full at ", kMaxQuestionsPerCategory,
                 " questions; ", n, " new questions left out");
}

}  // namespace

ContentMerge::Action ContentMerge::packagedRule(const std::optional<std::string>& storedTimestamp,
                                                const std::string& packagedTimestamp) {
    if (!storedTimestamp) return Action::Insert;
    // An unreadable moment is NaN, and no comparison with NaN is true.
    return CountdownDO::timestampToDate(packagedTimestamp) > CountdownDO::timestampToDate(*storedTimestamp)
               ? Action::Update
               : Action::Skip;
}

ContentMerge::Action ContentMerge::serverRule(bool idStored, std::int32_t enabled,
                                              const std::optional<std::string>& storedTimestamp,
                                              const std::string& receivedTimestamp) {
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
    return server(db, records, storedIds);
}
ContentMerge::Counts ContentMerge::mergeServer(Database& db, const std::vector<QuestionDO>& records,
                                               std::unordered_set<std::int32_t> storedIds) {
    return server(db, records, storedIds);
}

template <typename Record>
ContentMerge::Counts ContentMerge::mergeReply(const std::vector<nlohmann::json>& records,
                                              const std::vector<std::int32_t>& storedIds) {
    std::vector<Record> parsed;
    parsed.reserve(records.size());
    std::size_t refused = 0;
    for (const auto& r : records) {
        // A record without its id, category or text, or with members of the
        // wrong type, would be stored as a blank (or another) record.
        if (auto why = refusal<Record>(r); !why.empty()) {
            if (++refused <= 3) ZT_TRACE("ContentMerge.mergeReply", "refused a record of ", Table<Record>::name, ": ", why);
            continue;
        }
        parsed.push_back(Record::fromObject(r));
    }
    if (refused > 3)
        ZT_TRACE("ContentMerge.mergeReply", refused, " records of ", Table<Record>::name, " refused in all");
    Database db(G::mainDbPath());
    if (!db.openSync()) return {};
    std::unordered_set<std::int32_t> stored(storedIds.begin(), storedIds.end());
    if constexpr (std::is_same_v<Record, QuestionDO>) capCategories(db, parsed, stored);
    auto counts = mergeServer(db, parsed, std::move(stored));
    db.dispose();
    return counts;
}

template ContentMerge::Counts ContentMerge::mergeReply<ThemeDO>(const std::vector<nlohmann::json>&,
                                                                const std::vector<std::int32_t>&);
template ContentMerge::Counts ContentMerge::mergeReply<QuestionDO>(const std::vector<nlohmann::json>&,
                                                                   const std::vector<std::int32_t>&);

}  // namespace zt::game
