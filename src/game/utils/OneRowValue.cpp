/*
 * Stores single player values as encoded text in row 1 of a table each. Methods without a Database
 * argument open the player database, hand the work to the overload that takes one, and dispose of
 * it; the number and bool forms convert around readText and writeText. A set shared by all
 * instances, guarded by a mutex, holds the file and table pairs whose read failed, and writeText
 * checks it before it updates. Call ensure before the first read, since a missing table or row
 * counts as a failed read and blocks writes until ensure creates the row.
 */
#include "utils/OneRowValue.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "G.h"
#include "platform/util/Log.h"
#include "quarn/utils/database/Database.h"
#include "utils/Encode.h"
#include "utils/Numbers.h"

namespace zt::game {
namespace {
// The values whose read failed in this run, by database file and table.
std::set<std::string>& unreadValues() {
    static std::set<std::string> s;
    return s;
}
std::mutex& unreadLock() {
    static std::mutex m;
    return m;
}
std::string keyOf(const std::filesystem::path& file, const std::string& table) {
    // Normalised by text alone, without touching the disk, so "a/./b.db" and "a/b.db" share one
    // key. The column is not part of the key.
    return file.lexically_normal().string() + '\n' + table;
}
std::filesystem::path fileOf(const Database& db) { return db.dbFile().value_or(std::filesystem::path{}); }
}  // namespace

// Table and column names are this program's own constants, never outside
// input; every value is bound.
OneRowValue::OneRowValue(std::string table, std::string column, std::string declaredType, std::string defaultText)
    : _table(std::move(table)),
      _column(std::move(column)),
      _declaredType(std::move(declaredType)),
      _default(std::move(defaultText)) {}

void OneRowValue::markUnreadable(const std::filesystem::path& file) const {
    std::lock_guard lock(unreadLock());
    // insert reports true only for a new key, so repeated failures of one value trace once.
    if (unreadValues().insert(keyOf(file, _table)).second)
        ZT_TRACE("OneRowValue", "the value of ", _table, " could not be read; it is not written again in this run");
}

bool OneRowValue::unreadable() const {
    std::lock_guard lock(unreadLock());
    return unreadValues().count(keyOf(G::userDbPath(), _table)) > 0;
}

bool OneRowValue::refusedWrite(const std::filesystem::path& file) const {
    bool refused;
    {
        // The lock ends with this block, before the trace line is written.
        std::lock_guard lock(unreadLock());
        refused = unreadValues().count(keyOf(file, _table)) > 0;
    }
    if (refused) ZT_TRACE("OneRowValue", "not stored: ", _table, " could not be read in this run");
    return refused;
}

OneRowValue::Ensure OneRowValue::ensure() const {
    Database db(G::userDbPath());
    if (!db.openSync()) return Ensure::Failed;
    Ensure result = ensure(db);
    db.dispose();
    return result;
}

OneRowValue::Ensure OneRowValue::ensure(Database& db) const {
    if (!db.exec("CREATE TABLE IF NOT EXISTS " + _table + " (id INTEGER, " + _column + " " + _declaredType + ")"))
        return Ensure::Failed;
    auto rows = db.querySync("SELECT id FROM " + _table + " LIMIT 1");
    if (!rows.ok) return Ensure::Failed;
    // An earlier failed-read mark stays here: the row may hold the very value that read missed, so
    // writes remain refused.
    if (!rows.empty()) return Ensure::Existing;
    if (!db.exec("INSERT INTO " + _table + " (id, " + _column + ") VALUES (1, ?)", {Encode::encode(_default)}))
        return Ensure::Failed;
    // There was no stored value a read could have missed: a read that
    // failed before (asked too early) protects nothing, and writes may go on.
    std::lock_guard lock(unreadLock());
    unreadValues().erase(keyOf(fileOf(db), _table));
    return Ensure::Created;
}

std::optional<std::string> OneRowValue::readText() const {
    Database db(G::userDbPath());
    if (!db.openSync()) {
        // A database that does not open counts as a failed read and blocks later writes, whereas a
        // failed open in writeText leaves no mark.
        markUnreadable(G::userDbPath());
        return std::nullopt;
    }
    auto text = readText(db);
    db.dispose();
    return text;
}

// Nothing means the read failed, while text that cannot be decoded gives the default and sets no
// mark, so a later write may replace it.
std::optional<std::string> OneRowValue::readText(Database& db) const {
    const std::string sql = "SELECT " + _column + " FROM " + _table + " WHERE id = 1";
    auto r = db.querySync(sql);
    // Another connection held the file past the busy time-out: once more,
    // and if it is still held, this read fails alone; the value itself is
    // fine, so later reads and writes go on.
    if (!r.ok && r.busy()) r = db.querySync(sql);
    // Tests the result of the second try. Returning before markUnreadable is what keeps a mere
    // lock from blocking writes for the rest of the run.
    if (!r.ok && r.busy()) {
        ZT_TRACE("OneRowValue.readText", "the player database is busy; ", _table, " was not read");
        return std::nullopt;
    }
    if (!r.ok) {
        markUnreadable(fileOf(db));
        return std::nullopt;
    }
    if (r.empty()) {
        ZT_TRACE("OneRowValue.readText", "no row in ", _table);
        markUnreadable(fileOf(db));
        return std::nullopt;
    }
    const DbValue* v = r.rows.front().get(_column);
    // Points into the row held by `r`, so it is valid only while `r` lives. It is null when the
    // column holds another type than text.
    const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
    if (!text) {
        ZT_TRACE("OneRowValue.readText", "the value of ", _table, " is not text; it reads as the default");
        return _default;
    }
    auto plain = Encode::tryDecode(*text);
    if (!plain) {
        ZT_TRACE("OneRowValue.readText", "the value of ", _table, " is unreadable; it reads as the default");
        return _default;
    }
    return plain;
}

std::string OneRowValue::textOrDefault() const { return readText().value_or(_default); }

namespace {
// Drops the fraction toward zero and clamps before the cast, because casting a double outside the
// 32-bit range is undefined: 7.9 gives 7, -2.5 gives -2 and 3000000000 gives 2147483647. A failed
// read passes through as nothing.
std::optional<std::int32_t> toInt(const std::optional<std::string>& text, const std::string& table,
                                  const std::string& fallback) {
    if (!text) return std::nullopt;
    auto n = Numbers::parse(*text);
    if (!n || text->empty()) {
        ZT_TRACE("OneRowValue.readInt", "the value of ", table, " is not a number; it reads as the default");
        n = Numbers::parse(fallback).value_or(0);
    }
    return static_cast<std::int32_t>(std::clamp(std::trunc(*n), -2147483648.0, 2147483647.0));
}
}  // namespace

std::optional<std::int32_t> OneRowValue::readInt() const { return toInt(readText(), _table, _default); }

std::optional<std::int32_t> OneRowValue::readInt(Database& db) const { return toInt(readText(db), _table, _default); }

// The fallback here serves failed reads only; text that is not a number has already become the
// default in toInt.
std::int32_t OneRowValue::intOrDefault() const {
    if (auto v = readInt()) return *v;
    return Numbers::textToInt32(_default);
}

// Unlike the int form, this keeps the fraction and does not clamp.
double OneRowValue::numberOrDefault() const {
    auto text = readText();
    if (text && !text->empty())
        if (auto n = Numbers::parse(*text)) return *n;
    if (text) ZT_TRACE("OneRowValue.numberOrDefault", "the value of ", _table, " is not a number");
    return Numbers::parse(_default).value_or(0);
}

// Only the exact text "true", as writeBool stores it, counts as true.
bool OneRowValue::boolOrDefault() const { return textOrDefault() == "true"; }

bool OneRowValue::writeText(const std::string& plain) const {
    // Checked before opening, so a refused write costs no connection. The overload checks again by
    // the file of its own connection.
    if (refusedWrite(G::userDbPath())) return false;
    Database db(G::userDbPath());
    if (!db.openSync()) return false;
    bool ok = writeText(db, plain);
    db.dispose();
    return ok;
}

bool OneRowValue::writeText(Database& db, const std::string& plain) const {
    if (refusedWrite(fileOf(db))) return false;
    // UPDATE never creates the row, so ensure must have inserted it before.
    return db.exec("UPDATE " + _table + " SET " + _column + " = ? WHERE id = 1", {Encode::encode(plain)});
}

bool OneRowValue::writeInt(std::int32_t v) const { return writeText(std::to_string(v)); }
bool OneRowValue::writeNumber(double v) const { return writeText(Numbers::text(v)); }
bool OneRowValue::writeBool(bool v) const { return writeText(v ? "true" : "false"); }

std::optional<std::int32_t> OneRowValue::add(Database& db, std::int32_t amount) const {
    auto current = readInt(db);
    if (!current) {
        ZT_TRACE("OneRowValue.add", "kept ", _table, " unchanged: its value could not be read");
        return std::nullopt;
    }
    // Done wide, then saturated: no amount wraps a counter around.
    auto next = static_cast<std::int64_t>(*current) + amount;
    // With 10 stored, an amount of -25 gives -15 and stores 0; 2147483640 plus 100 stores
    // 2147483647.
    auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 0, 2147483647));
    if (!writeText(db, std::to_string(value))) {
        ZT_TRACE("OneRowValue.add", "could not store ", _table);
        return std::nullopt;
    }
    return value;
}

std::int32_t OneRowValue::addClamped(std::int32_t amount) const {
    Database db(G::userDbPath());
    if (!db.openSync()) {
        markUnreadable(G::userDbPath());
        return Numbers::textToInt32(_default);
    }
    auto stored = add(db, amount);
    // After a failed write the stored value stands; after a failed read the
    // default is all there is to tell.
    std::optional<std::int32_t> now = stored;
    // With 5 stored and an amount of 3 whose write fails, this second read returns 5, not 8.
    if (!now) now = readInt(db);
    db.dispose();
    return now.value_or(Numbers::textToInt32(_default));
}

// `writes` must use the overloads that take the Database it is given; the others open a connection
// of their own, outside this transaction.
bool OneRowValue::together(const char* where, const std::function<bool(Database&)>& writes) {
    Database db(G::userDbPath());
    if (!db.openSync()) return false;
    bool stored = false;
    {
        // Scoped so that the transaction ends before the connection it works on is disposed of.
        Transaction tx(db);
        if (!tx.active())
            ZT_TRACE(where, "could not start a transaction; nothing stored");
        else if (!writes(db))
            ZT_TRACE(where, "not stored: a part of it failed, so none of it was kept");
        else if (!(stored = tx.commit()))
            ZT_TRACE(where, "not stored: the commit failed");
    }
    db.dispose();
    return stored;
}

}  // namespace zt::game
