#include "utils/OneRowValue.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "platform/util/Log.h"
#include "quarn/utils/database/Database.h"
#include "utils/Encode.h"
#include "utils/Numbers.h"

namespace zt::game {

// Table and column names are this program's own constants, never outside
// input; every value is bound.
OneRowValue::OneRowValue(std::string table, std::string column, std::string declaredType, std::string defaultText)
    : _table(std::move(table)),
      _column(std::move(column)),
      _declaredType(std::move(declaredType)),
      _default(std::move(defaultText)) {}

OneRowValue::Ensure OneRowValue::ensure() const {
    Database db(G::userDbPath());
    if (!db.openSync()) return Ensure::Failed;
    Ensure result = Ensure::Failed;
    if (db.exec("CREATE TABLE IF NOT EXISTS " + _table + " (id INTEGER, " + _column + " " + _declaredType + ")")) {
        auto rows = db.querySync("SELECT id FROM " + _table + " LIMIT 1");
        if (rows.ok && !rows.empty())
            result = Ensure::Existing;
        else if (rows.ok && db.exec("INSERT INTO " + _table + " (id, " + _column + ") VALUES (1, ?)",
                                    {Encode::encode(_default)}))
            result = Ensure::Created;
    }
    db.dispose();
    return result;
}

std::optional<std::string> OneRowValue::readText() const {
    Database db(G::userDbPath());
    if (!db.openSync()) return std::nullopt;
    auto r = db.querySync("SELECT " + _column + " FROM " + _table + " WHERE id = 1");
    db.dispose();
    if (!r.ok) return std::nullopt;
    if (r.empty()) {
        ZT_TRACE("OneRowValue.readText", "no row in ", _table);
        return std::nullopt;
    }
    const DbValue* v = r.rows.front().get(_column);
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

std::optional<std::int32_t> OneRowValue::readInt() const {
    auto text = readText();
    if (!text) return std::nullopt;
    auto n = Numbers::parse(*text);
    if (!n || text->empty()) {
        ZT_TRACE("OneRowValue.readInt", "the value of ", _table, " is not a number; it reads as the default");
        n = Numbers::parse(_default).value_or(0);
    }
    return static_cast<std::int32_t>(std::clamp(std::trunc(*n), -2147483648.0, 2147483647.0));
}

std::int32_t OneRowValue::intOrDefault() const {
    if (auto v = readInt()) return *v;
    return Numbers::textToInt32(_default);
}

double OneRowValue::numberOrDefault() const {
    auto text = readText();
    if (text && !text->empty())
        if (auto n = Numbers::parse(*text)) return *n;
    if (text) ZT_TRACE("OneRowValue.numberOrDefault", "the value of ", _table, " is not a number");
    return Numbers::parse(_default).value_or(0);
}

bool OneRowValue::boolOrDefault() const { return textOrDefault() == "true"; }

bool OneRowValue::writeText(const std::string& plain) const {
    Database db(G::userDbPath());
    if (!db.openSync()) return false;
    bool ok = db.exec("UPDATE " + _table + " SET " + _column + " = ? WHERE id = 1", {Encode::encode(plain)});
    db.dispose();
    return ok;
}

bool OneRowValue::writeInt(std::int32_t v) const { return writeText(std::to_string(v)); }
bool OneRowValue::writeNumber(double v) const { return writeText(Numbers::text(v)); }
bool OneRowValue::writeBool(bool v) const { return writeText(v ? "true" : "false"); }

std::int32_t OneRowValue::addClamped(std::int32_t amount) const {
    auto current = readInt();
    if (!current) {
        ZT_TRACE("OneRowValue.addClamped", "kept ", _table, " unchanged: its value could not be read");
        return Numbers::textToInt32(_default);
    }
    auto next = static_cast<std::int64_t>(*current) + amount;
    auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 0, 2147483647));
    if (!writeInt(value)) {
        ZT_TRACE("OneRowValue.addClamped", "could not store ", _table);
        return *current;
    }
    return value;
}

}  // namespace zt::game
