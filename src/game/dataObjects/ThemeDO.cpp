/*
 * Builds category records from database rows and server objects through one shared template, so
 * both sources follow the same member names and the same decoding of the title.
 */
#include "dataObjects/ThemeDO.h"

#include <nlohmann/json.hpp>

#include "utils/ObjectMembers.h"
#include "utils/PercentEncoding.h"

namespace zt::game {

ThemeDO::ThemeDO(std::int32_t id_, std::int32_t pos_, std::string title_, std::int32_t coinCost_,
                 std::int32_t locked_, std::int32_t enabled_, std::string timestamp_)
    : id(id_),
      pos(pos_),
      title(std::move(title_)),
      coinCost(coinCost_),
      locked(locked_),
      enabled(enabled_),
      timestamp(std::move(timestamp_)) {}

namespace {
template <typename Obj>
ThemeDO build(const Obj& o) {
    using M = ObjectMembers;
    // The arguments go by position, and coinCost, locked and enabled are all integers: swapping
    // two would still compile.
    return ThemeDO(M::toInt(o, "id"), M::toInt(o, "pos"), PercentEncoding::unescape(M::toText(o, "title")),
                   M::toInt(o, "coinCost"), M::toInt(o, "locked"), M::toInt(o, "enabled"),
                   M::toText(o, "timestamp"));
}
}  // namespace

ThemeDO ThemeDO::fromObject(const DbRow& row) { return build(row); }
ThemeDO ThemeDO::fromObject(const nlohmann::json& obj) { return build(obj); }

}  // namespace zt::game
