/*
 * Converts database columns and JSON members to 32-bit integers or texts; a missing name or a
 * value of another kind gives 0 or the empty text. Stored rows are first turned into views, so
 * they share one conversion with rows read in place. JSON members are looked up by name, then
 * tested type by type.
 */
#include "utils/ObjectMembers.h"

#include "utils/Numbers.h"

namespace zt::game {

namespace {
// A text in the result points into the stored value, so the row must outlive it.
DbValueView viewOf(const DbValue* v) {
    if (!v) return {};
    return std::visit([](const auto& x) -> DbValueView { return x; }, *v);
}
}  // namespace

std::int32_t ObjectMembers::toInt(const DbRow& row, std::string_view name) { return toInt(viewOf(row.get(name))); }
std::string ObjectMembers::toText(const DbRow& row, std::string_view name) { return toText(viewOf(row.get(name))); }

std::int32_t ObjectMembers::toInt(const DbValueView& v) {
    if (auto i = std::get_if<std::int64_t>(&v)) return Numbers::toInt32(static_cast<double>(*i));
    if (auto d = std::get_if<double>(&v)) return Numbers::toInt32(*d);
    if (auto s = std::get_if<std::string_view>(&v)) return Numbers::textToInt32(*s);
    return 0;
}

std::string ObjectMembers::toText(const DbValueView& v) {
    if (auto s = std::get_if<std::string_view>(&v)) return std::string(*s);
    if (auto i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&v)) return Numbers::text(*d);
    return {};
}

namespace {
// The pointer leads into the object. A member holding JSON null is found too, so it counts as
// present although it converts to 0 or the empty text.
const nlohmann::json* member(const nlohmann::json& obj, std::string_view name) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}
}  // namespace

bool ObjectMembers::has(const nlohmann::json& obj, std::string_view name) { return member(obj, name) != nullptr; }

std::int32_t ObjectMembers::toInt(const nlohmann::json& obj, std::string_view name) {
    const nlohmann::json* v = member(obj, name);
    return v ? toInt(*v) : 0;
}

std::int32_t ObjectMembers::toInt(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        // Integers above the signed 64-bit maximum are held as unsigned; read as signed they would
        // turn negative.
        return v.is_number_unsigned() ? Numbers::toInt32(static_cast<double>(v.get<std::uint64_t>()))
                                      : Numbers::toInt32(static_cast<double>(v.get<std::int64_t>()));
    }
    if (v.is_number()) return Numbers::toInt32(v.get<double>());
    if (v.is_string()) return Numbers::textToInt32(v.get_ref<const std::string&>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return 0;
}

std::string ObjectMembers::toText(const nlohmann::json& obj, std::string_view name) {
    const nlohmann::json* v = member(obj, name);
    if (!v || v->is_null()) return {};
    if (v->is_string()) return v->get<std::string>();
    // Tested before the general number case, which also matches integers: going through a double,
    // 9007199254740993 would lose its last digit.
    if (v->is_number_integer()) return v->dump();
    if (v->is_number()) return Numbers::text(v->get<double>());
    if (v->is_boolean()) return v->get<bool>() ? "true" : "false";
    return {};
}

}  // namespace zt::game
