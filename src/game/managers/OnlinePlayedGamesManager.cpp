#include "managers/OnlinePlayedGamesManager.h"

#include "G.h"
#include "quarn/utils/database/Database.h"

namespace zt::game {
namespace {
// The value of a row, -1 when it holds no whole number.
std::int32_t seenOf(const DbRow& row) {
    const DbValue* v = row.get("seenResults");
    const std::int64_t* n = v ? std::get_if<std::int64_t>(v) : nullptr;
    return n ? static_cast<std::int32_t>(*n) : -1;
}

// Runs `fn` on a freshly opened player database and closes it on every path.
template <typename Fn>
auto withUserDb(Fn&& fn) {
    Database db(G::userDbPath());
    db.openSync();
    // The result outlives the session, so `fn` must not return anything that points into `db`.
    auto result = fn(db);
    db.dispose();
    return result;
}
}  // namespace

void OnlinePlayedGamesManager::init() {
    withUserDb([](Database& db) {
        return db.isOpen() && db.exec("CREATE TABLE IF NOT EXISTS OnlinePlayedGames (gameID INTEGER, seenResults INTEGER)");
    });
}

void OnlinePlayedGamesManager::addGame(std::int64_t gameID) { addGames({gameID}); }

void OnlinePlayedGamesManager::setGameResultsSeen(std::int64_t gameID, std::int32_t value) {
    withUserDb([&](Database& db) {
        return db.isOpen() && db.exec("UPDATE OnlinePlayedGames SET seenResults = ? WHERE gameID = ?",
                                      {std::int64_t(value), gameID});
    });
}

std::int32_t OnlinePlayedGamesManager::getGameResultsSeen(std::int64_t gameID) {
    return withUserDb([gameID](Database& db) -> std::int32_t {
        if (!db.isOpen()) return -1;
        auto r = db.querySync("SELECT seenResults FROM OnlinePlayedGames WHERE gameID = ? LIMIT 1", {gameID});
        if (!r.ok || r.empty()) return -1;
        return seenOf(r.rows.front());
    });
}

std::unordered_map<std::int64_t, std::int32_t> OnlinePlayedGamesManager::addGames(
    const std::vector<std::int64_t>& gameIDs) {
    std::unordered_map<std::int64_t, std::int32_t> seen;
    if (gameIDs.empty()) return seen;
    withUserDb([&](Database& db) {
        if (!db.isOpen()) return false;
        Transaction t(db);
        // One read of the table (it holds no index): the first row of a
        // match counts, as in getGameResultsSeen.
        auto r = db.querySync("SELECT gameID, seenResults FROM OnlinePlayedGames ORDER BY rowid");
        // Without the table's rows (or the transaction) an insert could
        // enter a match twice: every value stays unknown.
        if (!t.active() || !r.ok) return false;
        for (const auto& row : r.rows) {
            const DbValue* id = row.get("gameID");
            if (const std::int64_t* n = id ? std::get_if<std::int64_t>(id) : nullptr) seen.try_emplace(*n, seenOf(row));
        }
        std::vector<std::int64_t> added;
        for (std::int64_t id : gameIDs) {
            if (seen.contains(id)) continue;
            const bool stored = t.singleStatementRecord(
                [&] { return db.exec("INSERT INTO OnlinePlayedGames (gameID, seenResults) VALUES (?, 0)", {id}); });
            seen[id] = stored ? 0 : -1;
            if (stored) added.push_back(id);
        }
        if (!added.empty() && !t.commit())
            for (std::int64_t id : added) seen[id] = -1;  // nothing was stored after all
        return true;
    });
    // A match the store could not be read or written for has no value.
    for (std::int64_t id : gameIDs) seen.try_emplace(id, -1);
    return seen;
}

}  // namespace zt::game
