/*
 * Keeps one small integer per match ID in a database table, with each operation running in its own
 * short open, query and close session through withUserDb. init has to create the table before the
 * other methods can do their work. addGame makes a match's row, which setGameResultsSeen then
 * changes and getGameResultsSeen reads. The three writing methods drop the outcome of their
 * statement.
 */
#include "managers/OnlinePlayedGamesManager.h"

#include "G.h"
#include "quarn/utils/database/Database.h"

namespace zt::game {
namespace {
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

void OnlinePlayedGamesManager::addGame(std::int64_t gameID) {
    withUserDb([gameID](Database& db) {
        if (!db.isOpen()) return false;
        auto existing = db.querySync("SELECT seenResults FROM OnlinePlayedGames WHERE gameID = ?", {gameID});
        // An existing row keeps its value: adding a match whose seenResults is 1 leaves it at 1
        // instead of putting it back to 0.
        if (existing.ok && !existing.empty()) return true;
        return db.exec("INSERT INTO OnlinePlayedGames (gameID, seenResults) VALUES (?, 0)", {gameID});
    });
}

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
        const DbValue* v = r.rows.front().get("seenResults");
        const std::int64_t* n = v ? std::get_if<std::int64_t>(v) : nullptr;
        return n ? static_cast<std::int32_t>(*n) : -1;
    });
}

}  // namespace zt::game
