/*
 * Turns a database row, a cursor row or a server's JSON object into a question record. The public
 * overloads all forward to one template, which reads the members by name, so the sources share the
 * same member names and defaults. Only the fetching of percent-encoded texts differs by source.
 */
#include "dataObjects/QuestionDO.h"

#include <nlohmann/json.hpp>

#include "utils/ObjectMembers.h"
#include "utils/PercentEncoding.h"

namespace zt::game {

QuestionDO::QuestionDO(std::int32_t id_, std::int32_t themeID_, std::int32_t pos_, std::string question_,
                       std::string topFive_, std::string otherAnswers_, std::int32_t coinCost_,
                       std::int32_t locked_, std::int32_t enabled_, std::string timestamp_, std::int32_t score_,
                       std::string stars_)
    : id(id_),
      themeID(themeID_),
      pos(pos_),
      question(std::move(question_)),
      topFive(std::move(topFive_)),
      otherAnswers(std::move(otherAnswers_)),
      coinCost(coinCost_),
      locked(locked_),
      enabled(enabled_),
      timestamp(std::move(timestamp_)),
      score(score_),
      stars(std::move(stars_)) {}

namespace {
// A stored text, unescaped; read in place where the row holds it as text
// (a category's list reads thousands of rows).
std::string unescaped(const DbRow& row, std::string_view name) {
    // get_if yields null for a null pointer as well as for a value of another kind, so both go on
    // to the conversion below.
    if (const auto* text = std::get_if<std::string>(row.get(name))) return PercentEncoding::unescape(*text);
    return PercentEncoding::unescape(ObjectMembers::toText(row, name));
}
std::string unescaped(const DbCursor& row, std::string_view name) {
    // Held in a local because get_if needs its address, and the pointer it returns lasts only as
    // long as this variant.
    const DbValueView v = row.get(name);
    if (const auto* text = std::get_if<std::string_view>(&v)) return PercentEncoding::unescape(*text);
    return PercentEncoding::unescape(ObjectMembers::toText(v));
}
std::string unescaped(const nlohmann::json& obj, std::string_view name) {
    return PercentEncoding::unescape(ObjectMembers::toText(obj, name));
}

// A further source type needs its own `unescaped` overload, and `toInt`, `toText` and `has` in
// ObjectMembers.
template <typename Obj>
QuestionDO build(const Obj& o) {
    using M = ObjectMembers;
    QuestionDO q;
    q.id = M::toInt(o, "id");
    q.themeID = M::toInt(o, "themeID");
    q.pos = M::toInt(o, "pos");
    q.question = unescaped(o, "question");
    q.topFive = unescaped(o, "topFive");
    q.otherAnswers = unescaped(o, "otherAnswers");
    q.coinCost = M::toInt(o, "coinCost");
    q.locked = M::toInt(o, "locked");
    q.enabled = M::toInt(o, "enabled");
    // Copied without percent-decoding, as is `stars`.
    q.timestamp = M::toText(o, "timestamp");
    // Presence is tested first because 0 is a real score: a stored 0 stays 0, while an absent
    // member gives -1, never played.
    q.score = M::has(o, "score") ? M::toInt(o, "score") : -1;
    q.stars = M::toText(o, "stars");
    return q;
}
}  // namespace

QuestionDO QuestionDO::fromObject(const DbRow& row) { return build(row); }
QuestionDO QuestionDO::fromObject(const DbCursor& row) { return build(row); }
QuestionDO QuestionDO::fromObject(const nlohmann::json& obj) { return build(obj); }

}  // namespace zt::game
