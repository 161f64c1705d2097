/*
 * Turns an experience total into one of a fixed ladder of ranks and pays each rank's coin bonus
 * through the player database. The ladder is built once and read by position, rank n at index n -
 * 1. Both payers, payRanksUpTo and settleRanks, read the stored highest paid rank, credit the gap
 * and move the record forward inside one OneRowValue::together call, so the record decides what is
 * still owed. The upload to the friend service stands apart from the payment and reports its
 * failures only in the trace.
 */
#include "managers/LevelManager.h"

#include <algorithm>

#include "G.h"
#include "managers/CoinsManager.h"
#include "managers/Facebook.h"
#include "managers/ThemeManager.h"
#include "managers/XPManager.h"
#include "platform/util/Log.h"
#include "quarn/utils/database/Database.h"
#include "utils/Encode.h"
#include "utils/ManagerServices.h"
#include "utils/OneRowValue.h"

namespace zt::game {
namespace {
// The band widths follow no formula: the values are the rule.
std::vector<LevelDO> buildTable() {
    struct Row {
        const char* name;
        std::int32_t minXP, maxXP;
    };
    // Rows must stay in ascending order without gaps, because levelForXP takes the first band that
    // fits. A row's position gives its rank number, so inserting or moving a row also shifts the
    // bonuses and the meaning of the rank stored as paid. The last row's maxXP of 0 marks an open
    // end.
    static constexpr Row rows[] = {
        {"Newbie", 0, 1},           {"Learner", 2, 5},          {"Novice", 6, 9},
        {"Cowboy", 10, 19},         {"Trainee", 20, 49},        {"Star Saver", 50, 99},
        {"Champ", 100, 199},        {"Whiz Kid", 200, 399},     {"Teacher", 400, 699},
        {"Graduate", 700, 1099},    {"Professional", 1100, 1599}, {"Ace", 1600, 2199},
        {"The Dude", 2200, 2899},   {"Knight", 2900, 3699},     {"Wizard", 3700, 4599},
        {"Top Dog", 4600, 5599},    {"Super Star", 5600, 6699}, {"Fanatic", 6700, 7899},
        {"High Roller", 7900, 9199}, {"King Pin", 9200, 10599}, {"Unbeatable", 10600, 12099},
        {"The Boss", 12100, 13699}, {"Veteran", 13700, 15299},  {"Sheriff", 15300, 16999},
        {"The Don", 17000, 18899},  {"Flash", 18900, 20899},    {"Brain-Box", 20900, 22999},
        {"Specialist", 23000, 25199}, {"Hot Stuff", 25200, 28499}, {"Warrior", 28500, 30899},
        {"First-Rate", 30900, 33399}, {"Star Demon", 33400, 35999}, {"Big Cheese", 36000, 38699},
        {"Chief", 38700, 41499},    {"V.I.P", 41500, 44399},    {"Galactic", 44400, 0},
    };
    std::vector<LevelDO> table;
    std::int32_t level = 0;
    for (const auto& r : rows) {
        ++level;
        // The bonus grows by ten coins a rank: rank 1 gives 10, rank 7 gives 70, rank 36 gives
        // 360.
        table.emplace_back(level, r.name, r.minXP, r.maxXP, 10 * level);
    }
    return table;
}

std::vector<LevelDO>& table() {
    static std::vector<LevelDO> t;
    if (t.empty()) t = buildTable();
    return t;
}

// The highest rank whose bonus was paid; "0" until it is first recorded.
const OneRowValue& ranksPaid() {
    static const OneRowValue v("rankBonusPaid", "level", "TEXT", "0");
    return v;
}

// The bonuses of ranks from..to (ranks of the table only).
std::int64_t bonusesOf(std::int32_t from, std::int32_t to) {
    // Ranks 3 to 5 give 30 + 40 + 50 = 120. A range with `from` above `to` gives 0, and numbers
    // outside the table are skipped.
    const auto& all = table();
    std::int64_t sum = 0;
    for (std::int32_t lvl = std::max(from, 1); lvl <= to && lvl <= static_cast<std::int32_t>(all.size()); ++lvl)
        sum += all[static_cast<std::size_t>(lvl - 1)].bonusCoins;
    return sum;
}

// Credits the bonuses of ranks from..to and records `to` as paid, on the
// caller's transaction.
bool pay(Database& db, std::int32_t from, std::int32_t to, std::int32_t& paid) {
    const auto coins = static_cast<std::int32_t>(std::min<std::int64_t>(bonusesOf(from, to), INT32_MAX));
    if (coins > 0 && !CoinsManager::addCoins(db, coins)) return false;
    if (!ranksPaid().writeText(db, std::to_string(to))) return false;
    // Set only after both writes have succeeded, so a failed payment leaves the caller's count at
    // 0.
    paid = coins;
    return true;
}
}  // namespace

void LevelManager::init() {
    table();
    settleRanks();
}

const std::vector<LevelDO>& LevelManager::levels() { return table(); }

LevelDO LevelManager::levelForXP(std::int32_t totalXP) {
    const auto& all = levels();
    // Only the upper bounds are compared: 150 passes 99 and stops at 199, which is Champ, rank 7.
    // From 44400 on no bound fits, not even the last row's 0, and the loop falls through to the
    // last rank. A negative total gives rank 1.
    for (const auto& l : all)
        if (l.maxXP >= totalXP) return l;
    return all.back();
}

LevelDO LevelManager::currentLevel() { return levelForXP(XPManager::totalXP()); }

// Has a side effect: finding a following rank also uploads it, so this is not a plain lookup. No
// bonus is paid here.
LevelDO LevelManager::getNextLevel(const LevelDO& level) {
    const auto& all = levels();
    auto it = std::find_if(all.begin(), all.end(), [&](const LevelDO& l) { return l.level == level.level; });
    if (it == all.end()) {
        ZT_TRACE("LevelManager.getNextLevel", "no rank ", level.level, "; the current rank stands");
        return currentLevel();
    }
    if (std::next(it) == all.end()) return *it;
    const LevelDO& next = *std::next(it);
    saveDataToServer(next);
    return next;
}

std::string LevelManager::themeScoresText() {
    std::string text;
    for (const auto& theme : ThemeManager::getAllThemes(true)) {
        // The separator goes before every entry but the first, giving for example "1,50|2,0" for
        // two themes.
        if (!text.empty()) text += '|';
        text += std::to_string(theme.id) + ',' + std::to_string(ThemeManager::getThemeScore(theme.id));
    }
    return text;
}

std::optional<std::int32_t> LevelManager::rankPaid() { return ranksPaid().readInt(); }

std::int32_t LevelManager::payRanksUpTo(std::int32_t level) {
    // Keeps the record inside the table: 0 becomes 1 and 40 becomes 36. A larger stored number
    // would make later ranks look paid.
    level = std::clamp<std::int32_t>(level, 1, static_cast<std::int32_t>(table().size()));
    std::int32_t paid = 0;
    bool stored = OneRowValue::together("LevelManager.payRanksUpTo", [&](Database& db) {
        if (ranksPaid().ensure(db) == OneRowValue::Ensure::Failed) return false;
        auto upTo = ranksPaid().readInt(db);
        if (!upTo) return false;
        if (*upTo >= level) return true;  // paid already
        // With 4 stored and `level` 6 this pays ranks 5 and 6, 50 + 60 = 110 coins. With nothing
        // recorded it pays rank 6 alone, 60 coins, since the earlier ranks can't be told apart as
        // paid or unpaid.
        return pay(db, *upTo <= 0 ? level : *upTo + 1, level, paid);
    });
    // `paid` may already be set when the transaction as a whole fails, so it counts only when
    // `stored` is true.
    return stored ? paid : 0;
}

std::int32_t LevelManager::settleRanks() {
    std::int32_t paid = 0;
    std::int32_t reached = 0;
    bool stored = OneRowValue::together("LevelManager.settleRanks", [&](Database& db) {
        if (ranksPaid().ensure(db) == OneRowValue::Ensure::Failed) return false;
        auto upTo = ranksPaid().readInt(db);
        // The experience is read on the same database handle as the record, and a failed read of
        // either one ends the attempt without paying.
        auto xp = XPManager::totalXP(db);
        if (!upTo || !xp) return false;
        reached = levelForXP(*xp).level;
        if (*upTo <= 0) return ranksPaid().writeText(db, std::to_string(reached));
        if (*upTo >= reached) return true;
        // With 4 stored and 120 experience the rank reached is 7, so ranks 5, 6 and 7 pay 50 + 60
        // + 70 = 180 coins.
        return pay(db, *upTo + 1, reached, paid);
    });
    if (!stored || paid == 0) return 0;
    ZT_TRACE("LevelManager.settleRanks", "the bonuses of ranks passed up to ", reached, " are credited (", paid,
             " coins)");
    // Sent after the transaction has ended, so a rank whose payment failed is not uploaded.
    // `reached` is at least 1 here, which keeps the index in range.
    saveDataToServer(table()[static_cast<std::size_t>(reached - 1)]);
    return paid;
}

void LevelManager::saveDataToServer(const LevelDO& level) {
    std::string id = Encode::encode(Facebook::fbID());
    if (id.empty()) return;  // never identified by the network on this device
    auto& request = ManagerServices::request();
    if (!request) {
        ZT_TRACE("LevelManager.saveDataToServer", "no network connection is set up; friend data not sent");
        return;
    }
    ManagerServices::Form form{{"fbID", id}, {"rank", std::to_string(level.level)}, {"themeScores", themeScoresText()}};
    std::string error;
    // Fire and forget: the reply is not read and a failure is not retried;
    // the next identification or level-up sends everything again.
    auto cancel = request(G::SUBMIT_FB_DATA, &form, [](const ManagerServices::Reply& reply) {
        if (!reply.ok) ZT_TRACE("LevelManager.saveDataToServer", "the friend-data upload failed: ", reply.error);
    }, error);
    if (!cancel) ZT_TRACE("LevelManager.saveDataToServer", "the friend-data upload could not start: ", error);
}

}  // namespace zt::game
