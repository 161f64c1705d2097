#pragma once
// Writing content records (categories, questions) into a content database,
// and the two merge rules: the packaged content at start-up (newer moment
// wins) and a server reply (a differing timestamp text wins). Every merge runs
// in one transaction with a savepoint per record: a record whose statement
// fails is skipped and the rest commit.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "dataObjects/QuestionDO.h"
#include "dataObjects/ThemeDO.h"
#include "quarn/utils/database/Database.h"

namespace zt::game {

class ContentMerge {
public:
    ContentMerge() = delete;

    enum class Action { Insert, Update, Skip };

    // Packaged record against the writable row of its id (none: no row).
    static Action packagedRule(std::optional<std::string_view> storedTimestamp, std::string_view packagedTimestamp);
    // Server record: `idStored` from the ids collected before the merge; the
    // stored row's timestamp when it was looked up (none: no row).
    static Action serverRule(bool idStored, std::int32_t enabled, std::optional<std::string_view> storedTimestamp,
                             std::string_view receivedTimestamp);

    struct Counts {
        int inserted = 0;
        int updated = 0;
        int skipped = 0;
        int failed = 0;
        bool committed = false;
    };

    // `db` must be open. Records are merged in their order.
    static Counts mergePackaged(Database& db, const std::vector<ThemeDO>& records);
    static Counts mergePackaged(Database& db, const std::vector<QuestionDO>& records);
    // `storedIds`: every id stored before the reply arrived; an id inserted by
    // this merge joins it, so a reply that lists a new id twice inserts it once.
    static Counts mergeServer(Database& db, const std::vector<ThemeDO>& records, std::unordered_set<std::int32_t> storedIds);
    static Counts mergeServer(Database& db, const std::vector<QuestionDO>& records, std::unordered_set<std::int32_t> storedIds);

    // A server reply's records (categories or questions) into the writable
    // content database, with the ids stored before the merge. A record that
    // is no object, lacks its id or its title (a question: its category, its
    // text or its top five), has a key that is no whole number or a text that
    // is no text is refused with a trace line; other numbers convert as the
    // records read them. Texts past a length no real one reaches are cut.
    template <typename Record>
    static Counts mergeReply(const std::vector<nlohmann::json>& records, const std::vector<std::int32_t>& storedIds);
};

}  // namespace zt::game
