#pragma once
// Downloads questions from the content server and merges them into the
// writable content database: the full list at start-up, the questions newer
// than the newest local one when online play prepares a game. Every call ends
// with exactly one "complete" on `dispatcher`, at most about 6 s later.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/display/EventDispatcher.h"

namespace zt::game {

class QuestionServerManager {
public:
    QuestionServerManager() = delete;

    // "complete": after the merge of a reply, after a failed request or an
    // unreadable reply, or 6 seconds after the call, whichever comes first.
    static zt::EventDispatcher& dispatcher();

    static void checkServerForQuestions(bool justNew = false);

    // Merges the records of one reply (the reply's JSON values) into the
    // writable content database, with the ids stored before the merge.
    static void mergeRecords(const std::vector<nlohmann::json>& records);
};

}  // namespace zt::game
