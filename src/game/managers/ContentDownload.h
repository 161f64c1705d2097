#pragma once
// One content download: the request, the 6-second time-out, and exactly one
// end (a readable reply, an I/O error, an unreadable reply or the time-out).
// A reply after the end is ignored.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "utils/ManagerServices.h"

namespace zt::game {

class ContentDownload {
public:
    static constexpr double TIMEOUT_SECONDS = 6;

    // `onRecords` gets the reply's records (a JSON list of objects, or the
    // member values of a JSON object) and merges them; `onEnd` runs once
    // after that or after any failure.
    static void start(const char* where, const std::string& url, const ManagerServices::Form* form,
                      std::function<void(const std::vector<nlohmann::json>&)> onRecords, std::function<void()> onEnd);

    // The records of a reply text; false when it is not a JSON list or object.
    static bool parseRecords(const std::string& body, std::vector<nlohmann::json>& records);
};

}  // namespace zt::game
