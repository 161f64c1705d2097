/*
 * Runs turn-based two-player quiz matches over HTTP, keeping each match as one row of an SQLite
 * file. A request names an action, which picks a handler; the handler takes the shared lock, opens
 * its own database connection, reads the match, checks the move and writes the result back. Set 1
 * is chosen by player 1 and set 2 by player 2, and the pair of turn and set in play says whether
 * the mover is answering the other's set or choosing one. From a new match it goes: player 2
 * answers set 1, player 2 chooses set 2, player 1 answers set 2, player 1 chooses a new set 1, and
 * so on. Points are counted here from the content database, not taken from the client.
 */
#include "MultiplayerService.h"

#include <nlohmann/json.hpp>

#include <set>

#include "G.h"
#include "SqliteDb.h"
#include "platform/util/Json.h"
#include "platform/util/Log.h"
#include "utils/AnswersText.h"
#include "utils/Encode.h"
#include "utils/PercentEncoding.h"

namespace zt::dev {
namespace {
// These names serve both as JSON keys and as SQL columns in storeMatch. A column left out of the
// two lists is ignored there and keeps its table default.
constexpr const char* kTextColumns[] = {"p1ID",        "p2ID",        "p1g1Score",   "p2g1Score",
                                        "p1g2Score",   "p2g2Score",   "p1g1Answers", "p2g1Answers",
                                        "p1g2Answers", "p2g2Answers", "timestamp"};
constexpr const char* kIntColumns[] = {"p1WinCount", "p2WinCount", "p1Nudges", "p2Nudges", "turn", "game"};
// The names also become the keys of the JSON sent to clients, so renaming one changes the replies.
// Match::of looks values up by name, so the order here is free.
constexpr const char* kMatchColumns =
    "id, p1ID, p2ID, p1g1Score, p2g1Score, p1g2Score, p2g2Score, p1g1Answers, p2g1Answers, p1g2Answers, "
    "p2g2Answers, p1WinCount, p2WinCount, p1Nudges, p2Nudges, turn, game, timestamp";

// Safe to repeat on every start, since existing tables are left alone. For the same reason a
// column added here does not appear in a database file that already has the table.
void createTables(SqliteDb& db) {
    db.exec("CREATE TABLE IF NOT EXISTS matches (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "p1ID TEXT NOT NULL, p2ID TEXT NOT NULL, "
            "p1g1Score TEXT NOT NULL DEFAULT '-1', p2g1Score TEXT NOT NULL DEFAULT '-1', "
            "p1g2Score TEXT NOT NULL DEFAULT '-1', p2g2Score TEXT NOT NULL DEFAULT '-1', "
            "p1g1Answers TEXT NOT NULL DEFAULT '', p2g1Answers TEXT NOT NULL DEFAULT '', "
            "p1g2Answers TEXT NOT NULL DEFAULT '', p2g2Answers TEXT NOT NULL DEFAULT '', "
            "p1WinCount INTEGER NOT NULL DEFAULT 0, p2WinCount INTEGER NOT NULL DEFAULT 0, "
            "p1Nudges INTEGER NOT NULL DEFAULT 0, p2Nudges INTEGER NOT NULL DEFAULT 0, "
            "turn INTEGER NOT NULL DEFAULT 1, game INTEGER NOT NULL DEFAULT 1, "
            "timestamp TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)");
    // Everyone who has asked for games or sent a turn: the pool of random
    // opponents.
    db.exec("CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY)");
    // The last submit applied per sender and named opponent, so that a retry
    // whose first reply was lost changes nothing.
    db.exec("CREATE TABLE IF NOT EXISTS lastSubmits (sender TEXT NOT NULL, p2 TEXT NOT NULL, "
            "answers TEXT NOT NULL, score INTEGER NOT NULL, PRIMARY KEY (sender, p2))");
    // A record of nudges sent. Whether a player may still nudge is decided by p1Nudges and
    // p2Nudges in the match row, not by these rows.
    db.exec("CREATE TABLE IF NOT EXISTS nudges (matchID INTEGER NOT NULL, fromID TEXT NOT NULL, "
            "toID TEXT NOT NULL, sentAt TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)");
}

// Turns a row into the object clients receive. The id goes out as text and other integers as
// numbers, so id 12 with turn 2 gives "id":"12" and "turn":2; a value that is neither integer nor
// text becomes the empty text.
nlohmann::json matchObject(const SqlRow& row) {
    nlohmann::json m = nlohmann::json::object();
    for (const auto& [name, value] : row) {
        if (const auto* i = std::get_if<long long>(&value))
            m[name] = name == "id" ? nlohmann::json(std::to_string(*i)) : nlohmann::json(*i);
        else if (const auto* s = std::get_if<std::string>(&value))
            m[name] = *s;
        else
            m[name] = "";
    }
    return m;
}

// Gives integers in decimal. An absent column and a value of another type both give the empty
// text.
std::string textOf(const SqlRow& row, const std::string& name) {
    for (const auto& [n, v] : row)
        if (n == name) {
            if (const auto* s = std::get_if<std::string>(&v)) return *s;
            if (const auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
        }
    return {};
}

// Text is parsed as a number; an absent column, another type or unreadable text gives 0.
long long intOf(const SqlRow& row, const std::string& name) {
    for (const auto& [n, v] : row)
        if (n == name) {
            if (const auto* i = std::get_if<long long>(&v)) return *i;
            if (const auto* s = std::get_if<std::string>(&v)) return json::parseInt(*s).value_or(0);
        }
    return 0;
}

// One match as the cycle works on it; index 0 is player 1, set index 0 set 1.
struct Match {
    // The fields mirror the row: of() fills them and save() writes all of them back, so a change
    // made in between is kept only if save() runs.
    long long id = 0;
    std::string ids[2];
    // Indexed by player, then set, each one less than its number: p2g1Score is score[1][0]. Kept
    // as text like the column, with "-1" for a set not played yet.
    std::string score[2][2];
    std::string answers[2][2];
    long long wins[2] = {0, 0};
    // 1 while the player may nudge, 0 once it is spent; choosing a new set gives it back.
    long long nudges[2] = {0, 0};
    // The number of the player to move, 1 or 2.
    int turn = 1;
    // The number of the set in play, which is also the number of the player who chose or is to
    // choose it. When turn equals game the mover chooses; when they differ the mover answers.
    int game = 1;

    // Takes numbers counted from 1, not array indexes: key(2, 1, "Score") gives "p2g1Score".
    static std::string key(int player, int set, const char* what) {
        return "p" + std::to_string(player) + "g" + std::to_string(set) + what;
    }
    static Match of(const SqlRow& row) {
        Match m;
        m.id = intOf(row, "id");
        m.ids[0] = textOf(row, "p1ID");
        m.ids[1] = textOf(row, "p2ID");
        for (int p = 1; p <= 2; ++p)
            for (int s = 1; s <= 2; ++s) {
                m.score[p - 1][s - 1] = textOf(row, key(p, s, "Score"));
                m.answers[p - 1][s - 1] = textOf(row, key(p, s, "Answers"));
            }
        m.wins[0] = intOf(row, "p1WinCount");
        m.wins[1] = intOf(row, "p2WinCount");
        m.nudges[0] = intOf(row, "p1Nudges");
        m.nudges[1] = intOf(row, "p2Nudges");
        m.turn = static_cast<int>(intOf(row, "turn"));
        m.game = static_cast<int>(intOf(row, "game"));
        return m;
    }
    // The values must stay in the order of the placeholders, which runs by set and then by player:
    // ?4 is p2g1Score, so score[1][0] comes before score[0][1]. Each save also renews the
    // timestamp.
    bool save(SqliteDb& db) const {
        return db.exec("UPDATE matches SET p1ID = ?1, p2ID = ?2, p1g1Score = ?3, p2g1Score = ?4, p1g2Score = ?5, "
                       "p2g2Score = ?6, p1g1Answers = ?7, p2g1Answers = ?8, p1g2Answers = ?9, p2g2Answers = ?10, "
                       "p1WinCount = ?11, p2WinCount = ?12, p1Nudges = ?13, p2Nudges = ?14, turn = ?15, "
                       "game = ?16, timestamp = CURRENT_TIMESTAMP WHERE id = ?17",
                       {ids[0], ids[1], score[0][0], score[1][0], score[0][1], score[1][1], answers[0][0],
                        answers[1][0], answers[0][1], answers[1][1], wins[0], wins[1], nudges[0], nudges[1],
                        static_cast<long long>(turn), static_cast<long long>(game), id});
    }
};

// Unreadable text counts as not played, like "-1". A total of 0 counts as played.
bool played(const std::string& score) { return json::parseInt(score).value_or(-1) != -1; }

// The condition is pasted into the SQL, so callers pass fixed text and bind the values through
// params. If several rows fit, the one with the lowest id is taken. A failed read gives nothing,
// just as no match does.
std::optional<Match> loadMatch(SqliteDb& db, const std::string& where, const std::vector<SqlValue>& params) {
    auto rows = db.query(std::string("SELECT ") + kMatchColumns + " FROM matches WHERE " + where +
                             " ORDER BY id LIMIT 1",
                         params);
    if (!rows || rows->empty()) return std::nullopt;
    return Match::of(rows->front());
}

// Looks both ways round, since either player may have started the match.
bool havePair(SqliteDb& db, const std::string& a, const std::string& b) {
    return loadMatch(db, "(p1ID = ?1 AND p2ID = ?2) OR (p1ID = ?2 AND p2ID = ?1)", {a, b}).has_value();
}
}  // namespace

MultiplayerService::MultiplayerService(std::filesystem::path dataDir, std::filesystem::path contentDb)
    : _db(dataDir / "multiplayer.db"), _contentDb(std::move(contentDb)) {
    // This connection only prepares the tables; each handler opens its own.
    SqliteDb db(_db.string(), SqliteDb::Mode::ReadWriteCreate);
    createTables(db);
    // The handlers capture this, so the service must outlive the server's routes. DevServer::stop
    // keeps to that by dropping the server before the services.
    _actions["getGames"] = [this](const RequestVars& vars) { return getGames(vars); };
    _actions["getGame"] = [this](const RequestVars& vars) { return getGame(vars); };
    _actions["submitScore"] = [this](const RequestVars& vars) { return submitScore(vars); };
    _actions["submitNudge"] = [this](const RequestVars& vars) { return submitNudge(vars); };
}

// All actions share one path and differ only in the action variable.
void MultiplayerService::addRoutes(RouteTable& routes) {
    routes.get(PATH, [this](const RequestVars& vars) {
        std::string action = vars.nonEmpty("action");
        auto it = _actions.find(action);
        if (it == _actions.end()) throw BadRequest("unknown action " + action);
        return it->second(vars);
    });
}

void MultiplayerService::rememberPlayer(SqliteDb& db, const std::string& player) {
    db.exec("INSERT OR IGNORE INTO players (id) VALUES (?1)", {player});
}

// Gives the player the matches still without a second player, at most one per creator. If A has
// matches 5 and 8 waiting, the player gets 5; havePair then finds that pair, so 8 stays for
// someone else. The player's own waiting matches are left out by the query.
void MultiplayerService::giveWaitingMatches(SqliteDb& db, const std::string& player) {
    auto waiting = db.query("SELECT id, p1ID FROM matches WHERE p2ID = '' AND p1ID != ?1 ORDER BY id", {player});
    if (!waiting) return;
    for (const auto& row : *waiting) {
        std::string creator = textOf(row, "p1ID");
        if (havePair(db, creator, player)) continue;
        db.exec("UPDATE matches SET p2ID = ?1 WHERE id = ?2 AND p2ID = ''", {player, intOf(row, "id")});
    }
}

// An id arrives encoded; it must decode to one or more digits. The empty text fails, so a caller
// that allows "no opponent named" has to test for it first.
bool MultiplayerService::isPlayerId(const std::string& id) {
    auto plain = game::Encode::tryDecode(id);
    if (!plain || plain->empty()) return false;
    for (char c : *plain)
        if (c < '0' || c > '9') return false;
    return true;
}

// Returns the reply to send when the set may not be played, or nothing when it is acceptable. The
// checks on the text alone come first, so the content database is opened only for a set of the
// right size without repeats.
std::optional<Reply> MultiplayerService::newSetRefusal(const std::string& answers) const {
    const auto ids = game::answersText::questionIDs(answers);
    if (ids.size() != std::size_t(game::G::NUM_ONLINE_QUESTIONS))
        return Reply::error(400, "a set holds " + std::to_string(game::G::NUM_ONLINE_QUESTIONS) + " questions");
    std::set<int> seen;
    for (const auto& id : ids)
        if (!id || !seen.insert(*id).second) return Reply::error(400, "a question twice in one set");
    SqliteDb content(_contentDb.string(), SqliteDb::Mode::ReadOnly);
    if (!content.ok()) return Reply::error(500, "no content to check the set against");
    // A question must exist and be enabled. This holds only for newly chosen sets: a question
    // disabled later can still be answered in a set already in play.
    for (int id : seen) {
        auto rows = content.query("SELECT id FROM questions WHERE id = ?1 AND enabled = 1", {static_cast<long long>(id)});
        if (!rows) return Reply::error(500, "cannot read the content");
        if (rows->empty()) return Reply::error(400, "a question the content does not hold");
    }
    return std::nullopt;
}

Reply MultiplayerService::getGames(const RequestVars& vars) {
    std::string player = vars.nonEmpty("playerID");
    if (!isPlayerId(player)) throw BadRequest("playerID is not a player id");
    std::lock_guard<std::mutex> hold(_lock);
    SqliteDb db(_db.string(), SqliteDb::Mode::ReadWriteCreate);
    // Both steps come before the list is read, so a match handed over just now is already in this
    // reply.
    rememberPlayer(db, player);
    giveWaitingMatches(db, player);
    auto rows = db.query(std::string("SELECT ") + kMatchColumns + " FROM matches WHERE p1ID = ?1 OR p2ID = ?1 ORDER BY id",
                         {player});
    if (!rows) return Reply::error(500, "cannot read");
    // The service's answer for a player without matches is the empty text.
    if (rows->empty()) return Reply::text("");
    nlohmann::json list = nlohmann::json::array();
    for (const auto& row : *rows) list.push_back(matchObject(row));
    return Reply::json(list.dump());
}

Reply MultiplayerService::getGame(const RequestVars& vars) {
    long long id = vars.integer("gameID");
    std::lock_guard<std::mutex> hold(_lock);
    SqliteDb db(_db.string(), SqliteDb::Mode::ReadWriteCreate);
    auto rows = db.query(std::string("SELECT ") + kMatchColumns + " FROM matches WHERE id = ?1", {id});
    if (!rows) return Reply::error(500, "cannot read");
    if (rows->empty()) return Reply::error(404, "no such match");
    // A list with one object, the same shape as an entry of getGames, not a bare object.
    return Reply::json(nlohmann::json::array({matchObject(rows->front())}).dump());
}

// Adds up the points of each answer against its question's stored top five. A question that is
// unreadable or not found adds nothing, and so does one whose row cannot be read.
int MultiplayerService::totalOf(const std::string& answers) const {
    SqliteDb content(_contentDb.string(), SqliteDb::Mode::ReadOnly);
    if (!content.ok()) {
        ZT_TRACE("MultiplayerService.totalOf", "no content to score against; the total is 0");
        return 0;
    }
    int total = 0;
    for (const auto& e : game::answersText::parse(answers)) {
        if (!e.questionID) continue;
        auto rows = content.query("SELECT topFive FROM questions WHERE id = ?1",
                                  {static_cast<long long>(*e.questionID)});
        if (!rows || rows->empty()) continue;
        // The content database stores texts percent-encoded, so they are decoded before the
        // comparison.
        total += game::answersText::topFiveScore(game::PercentEncoding::unescape(textOf(rows->front(), "topFive")),
                                                 e.answer);
    }
    return total;
}

Reply MultiplayerService::submitScore(const RequestVars& vars) {
    vars.text("playerName");
    vars.text("isIOSFree");
    std::string sender = vars.nonEmpty("p1ID");
    std::string opponent = vars.text("p2ID");
    std::string answers = vars.nonEmpty("answers");
    // The client's own score is used only to recognise a retry; the match stores the total worked
    // out here.
    long long score = vars.integer("score");
    // Kept in the order sent, because the comparisons with a stored set further down are
    // order-sensitive.
    auto ids = game::answersText::questionIDs(answers);
    for (const auto& id : ids)
        if (!id) throw BadRequest("answers with an unreadable question id");
    if (opponent == sender) throw BadRequest("a match against oneself");
    if (!isPlayerId(sender) || (!opponent.empty() && !isPlayerId(opponent)))
        throw BadRequest("a player id that is not a player id");

    // Held to the end, so no other request handled by this service can change the match between
    // reading it and saving it.
    std::lock_guard<std::mutex> hold(_lock);
    SqliteDb db(_db.string(), SqliteDb::Mode::ReadWriteCreate);
    if (!db.ok()) return Reply::error(500, "cannot open the matches");
    // Done outside the transaction below, so the sender joins the pool of opponents even if this
    // turn is refused.
    rememberPlayer(db, sender);
    // A retry of the submit applied last (its reply was lost): already done.
    auto last = db.query("SELECT answers, score FROM lastSubmits WHERE sender = ?1 AND p2 = ?2", {sender, opponent});
    if (last && !last->empty() && textOf(last->front(), "answers") == answers &&
        intOf(last->front(), "score") == score)
        return Reply::text("OK");

    const int total = totalOf(answers);
    std::optional<Match> found;
    if (opponent.empty()) {
        // A random opponent: someone the server knows who has no match with
        // the sender yet; else the match waits for the next player who asks.
        auto pick = db.query("SELECT id FROM players WHERE id != ?1 AND id NOT IN "
                             "(SELECT p2ID FROM matches WHERE p1ID = ?1 UNION SELECT p1ID FROM matches WHERE p2ID = ?1) "
                             "ORDER BY RANDOM() LIMIT 1",
                             {sender});
        if (!pick) return Reply::error(500, "cannot read the players");
        // With nobody to pick, the opponent stays empty and the match is stored with an empty
        // p2ID, which giveWaitingMatches looks for.
        opponent = pick->empty() ? std::string() : textOf(pick->front(), "id");
    } else {
        found = loadMatch(db, "(p1ID = ?1 AND p2ID = ?2) OR (p1ID = ?2 AND p2ID = ?1)", {sender, opponent});
    }

    // A set the sender chooses: a new match, or the sender's own set in play.
    const bool choosing = !found || ((found->turn == 1 || found->turn == 2) && found->turn == found->game &&
                                     found->ids[found->turn - 1] == sender);
    // Checked before the transaction starts, so a refusal here needs no rollback. Answers to the
    // other player's set skip this and are compared with that set instead.
    if (choosing)
        if (auto refusal = newSetRefusal(answers)) return *refusal;

    // IMMEDIATE takes SQLite's write lock at once, so a busy database shows here and not halfway
    // through the writes.
    if (!db.exec("BEGIN IMMEDIATE")) return Reply::error(500, "cannot write");
    bool stored = false;
    if (!found) {
        // The sender becomes player 1 with set 1 already played, so player 2 moves next on set 1.
        // Player 2's score keeps its default of '-1', and the sender gets one nudge.
        stored = db.exec("INSERT INTO matches (p1ID, p2ID, p1g1Answers, p1g1Score, turn, game, p1Nudges) "
                         "VALUES (?1, ?2, ?3, ?4, 2, 1, 1)",
                         {sender, opponent, answers, std::to_string(total)});
    } else {
        Match m = *found;
        // The match was found by a pair that includes the sender, so whoever is not player 1 is
        // player 2.
        const int s = m.ids[0] == sender ? 1 : 2;
        // The other player's number: 3 - 1 is 2 and 3 - 2 is 1.
        const int o = 3 - s;
        if (m.turn != s || (m.game != 1 && m.game != 2)) {
            db.exec("ROLLBACK");
            return Reply::error(409, "not this player's move");
        }
        const int g = m.game;
        // The other player's own set has that player's number, hence o - 1 for both player and
        // set. Say player 2 has just answered set 1 with questions 4, 8, 15: turn and set are now
        // both 2, and sending 4, 8, 15 again would otherwise be stored as player 2's set 2.
        if (m.turn == g && played(m.score[s - 1][o - 1]) &&
            game::answersText::questionIDs(m.answers[o - 1][o - 1]) == ids) {
            // A second answer to the set the sender has answered already (a
            // turn played twice), not a new set of the sender's own.
            db.exec("ROLLBACK");
            return Reply::error(409, "this set has been answered already");
        }
        if (m.turn == g) {
            // Choosing: the sender's new set; the other player has yet to answer it.
            m.answers[s - 1][g - 1] = answers;
            m.score[s - 1][g - 1] = std::to_string(total);
            // The slot still holds the other player's answers from the previous round. Without
            // clearing it and its score, the new set would look answered already.
            m.answers[o - 1][g - 1].clear();
            m.score[o - 1][g - 1] = "-1";
            m.turn = o;
            m.nudges[s - 1] = 1;
        } else {
            // Answering the other player's set: the same questions, in order.
            if (game::answersText::questionIDs(m.answers[o - 1][g - 1]) != ids) {
                db.exec("ROLLBACK");
                return Reply::error(409, "these are not the questions of the set");
            }
            // The turn does not pass on here. After player 2 answers set 1, turn stays 2 and the
            // set becomes 2, so player 2's next submit is a choice.
            m.answers[s - 1][g - 1] = answers;
            m.score[s - 1][g - 1] = std::to_string(total);
            // The set is decided as soon as both have played it: 120 against 95 gives player 1 a
            // win, and equal totals give neither one.
            if (played(m.score[0][g - 1]) && played(m.score[1][g - 1])) {
                int a = json::parseInt(m.score[0][g - 1]).value_or(0);
                int b = json::parseInt(m.score[1][g - 1]).value_or(0);
                if (a > b) ++m.wins[0];
                if (b > a) ++m.wins[1];
            }
            // The same player goes on to choose the next set of their own.
            m.game = s;
        }
        stored = m.save(db);
    }
    // Written in the same transaction as the match, so a turn is never stored without its retry
    // record. The key is p2ID as the client sent it, not the opponent picked at random, because a
    // retry sends the empty value again.
    stored = stored && db.exec("INSERT OR REPLACE INTO lastSubmits (sender, p2, answers, score) VALUES (?1, ?2, ?3, ?4)",
                               {sender, vars.text("p2ID"), answers, score});
    // A failed COMMIT also ends in the rollback, so the client can send the same turn again.
    if (!stored || !db.exec("COMMIT")) {
        db.exec("ROLLBACK");
        return Reply::error(500, "cannot store the turn");
    }
    return Reply::text("OK");
}

Reply MultiplayerService::submitNudge(const RequestVars& vars) {
    vars.text("playerName");
    vars.text("isIOSFree");
    long long id = vars.integer("gameID");
    std::string sender = vars.nonEmpty("p1ID");
    std::string other = vars.nonEmpty("p2ID");
    std::lock_guard<std::mutex> hold(_lock);
    SqliteDb db(_db.string(), SqliteDb::Mode::ReadWriteCreate);
    auto m = loadMatch(db, "id = ?1", {id});
    if (!m) return Reply::error(404, "no such match");
    // 0 marks a sender who is in neither place of the match.
    int s = m->ids[0] == sender ? 1 : (m->ids[1] == sender ? 2 : 0);
    if (s == 0) return Reply::error(403, "not a player of this match");
    // For player s the other id is at index 2 - s: index 1 for player 1, index 0 for player 2. A
    // match still waiting for an opponent has an empty id there and is refused.
    if (m->ids[2 - s] != other) return Reply::error(409, "not the other player of this match");
    // A nudge is for the player being waited for, so it is refused while it is the sender's own
    // move, and also once the sender's nudge for this set is spent.
    if (m->turn == s || m->nudges[s - 1] <= 0) return Reply::error(409, "no nudge to spend");
    m->nudges[s - 1] = 0;
    if (!db.exec("BEGIN IMMEDIATE")) return Reply::error(500, "cannot write");
    // Spending the nudge and recording it succeed or fail together.
    if (!m->save(db) || !db.exec("INSERT INTO nudges (matchID, fromID, toID) VALUES (?1, ?2, ?3)", {id, sender, other}) ||
        !db.exec("COMMIT")) {
        db.exec("ROLLBACK");
        return Reply::error(500, "cannot store the nudge");
    }
    return Reply::text("OK");
}

// Inserts a match given as a JSON object and returns its id, or -1 when it cannot be stored, for
// example because the id is taken or a player id is missing. Other absent fields take the table
// defaults, such as turn 1 and scores of '-1'.
long long MultiplayerService::storeMatch(const std::filesystem::path& dataDir, const nlohmann::json& match) {
    std::filesystem::create_directories(dataDir);
    SqliteDb db((dataDir / "multiplayer.db").string(), SqliteDb::Mode::ReadWriteCreate);
    createTables(db);
    std::string columns = "id";
    std::string marks = "?1";
    std::vector<SqlValue> values;
    if (auto id = zt::json::toInt(match.value("id", nlohmann::json())))
        values.emplace_back(static_cast<long long>(*id));
    else
        values.emplace_back(nullptr);
    for (const char* c : kTextColumns) {
        if (!match.contains(c)) continue;
        columns += std::string(", ") + c;
        // The placeholder number is taken before the value is added: with only the id in the list
        // the next mark is ?2. Keep these lines in this order, or marks and values no longer
        // match.
        marks += ", ?" + std::to_string(values.size() + 1);
        values.emplace_back(zt::json::getString(match, c));
    }
    for (const char* c : kIntColumns) {
        if (!match.contains(c)) continue;
        columns += std::string(", ") + c;
        marks += ", ?" + std::to_string(values.size() + 1);
        values.emplace_back(static_cast<long long>(zt::json::getInt(match, c)));
    }
    if (!db.exec("INSERT INTO matches (" + columns + ") VALUES (" + marks + ")", values)) return -1;
    // The last row id belongs to the connection, so this must run on the one that did the insert.
    auto rows = db.query("SELECT last_insert_rowid() AS id");
    if (!rows || rows->empty()) return -1;
    return std::get<long long>(rows->front()[0].second);
}

}  // namespace zt::dev
