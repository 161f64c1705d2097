#include "managers/ContentMerge.h"

#include <nlohmann/json.hpp>

#include "G.h"
#include "dataObjects/CountdownDO.h"
#include "platform/util/Log.h"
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
        bool kept = tx.record([&] {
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
    for (const auto& r : records) parsed.push_back(Record::fromObject(r));
    Database db(G::mainDbPath());
    if (!db.openSync()) return {};
    auto counts = mergeServer(db, parsed, {storedIds.begin(), storedIds.end()});
    db.dispose();
    return counts;
}

template ContentMerge::Counts ContentMerge::mergeReply<ThemeDO>(const std::vector<nlohmann::json>&,
                                                                const std::vector<std::int32_t>&);
template ContentMerge::Counts ContentMerge::mergeReply<QuestionDO>(const std::vector<nlohmann::json>&,
                                                                   const std::vector<std::int32_t>&);

}  // namespace zt::game
