/*
 * Answers each lookup by asking the layers in order of priority and taking the first that has the
 * key. The three stored layers are separate maps, so reloading or clearing one leaves the others
 * intact, while the environment is read afresh on each lookup. The typed getters build on the same
 * lookup and convert the text on each call.
 */
#include "platform/app/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/util/Json.h"
#include "platform/util/Log.h"

namespace zt {

Settings& Settings::global() {
    static Settings s;
    return s;
}

void Settings::setDefaults(const Table& defaults) {
    _defaults.clear();
    // For a key listed twice, the later entry wins.
    for (const auto& [k, v] : defaults) _defaults[k] = v;
}

bool Settings::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Drops values from an earlier load, so the defaults really apply.
        _file.clear();
        ZT_TRACE("Settings.loadFile", "no settings file at \"", path, "\"; using the defaults");
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return loadText(s.str(), path);
}

bool Settings::loadText(std::string_view text, std::string_view origin) {
    _file.clear();
    auto parsed = json::parse(text, "Settings.loadFile");
    if (!parsed || !parsed->is_object()) {
        ZT_TRACE("Settings.loadFile", "\"", origin, "\" is not a JSON object; using the defaults");
        return false;
    }
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        auto value = json::toText(it.value());
        if (!value) {
            // Names the key only, never the value. A skipped member does not make the load fail.
            ZT_TRACE("Settings.loadFile", "setting \"", it.key(), "\" is not a text; skipped");
            continue;
        }
        _file[it.key()] = *value;
    }
    return true;
}

void Settings::set(const std::string& key, std::string value) { _set[key] = std::move(value); }
void Settings::unset(const std::string& key) { _set.erase(key); }

std::string Settings::environmentName(std::string_view key) {
    std::string name = "ZT_SETTING_";
    // Keys that differ only in case share one variable.
    for (char c : key) name += char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::optional<std::string> Settings::find(const std::string& key) const {
    if (auto it = _set.find(key); it != _set.end()) return it->second;
    // A variable that is set but empty still counts and hides the file's value.
    if (const char* env = std::getenv(environmentName(key).c_str())) return std::string(env);
    if (auto it = _file.find(key); it != _file.end()) return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    return std::nullopt;
}

bool Settings::has(const std::string& key) const { return find(key).has_value(); }

std::string Settings::get(const std::string& key) const { return find(key).value_or(""); }

long long Settings::getInt(const std::string& key, long long fallback) const {
    auto v = find(key);
    if (!v) return fallback;
    long long n = 0;
    const char* b = v->data();
    const char* e = b + v->size();
    auto [end, ec] = std::from_chars(b, e, n);
    // The whole text must be a number in range: "-5" is read, but "12 ", "+5", an empty text and
    // an overflowing number give the fallback.
    if (ec != std::errc() || end != e) {
        ZT_TRACE("Settings.getInt", "setting \"", key, "\" is not a whole number; using the fallback");
        return fallback;
    }
    return n;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    auto v = find(key);
    if (!v) return fallback;
    std::string s;
    for (char c : *v) s += char(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true" || s == "1" || s == "yes" || s == "on") return true;
    // An empty value means false, whereas a missing key gives the fallback.
    if (s == "false" || s == "0" || s == "no" || s == "off" || s.empty()) return false;
    ZT_TRACE("Settings.getBool", "setting \"", key, "\" is not a yes/no value; using the fallback");
    return fallback;
}

std::vector<std::string> Settings::keys() const {
    // The set removes duplicates and sorts the keys. A key found only in the environment is not
    // listed.
    std::set<std::string> all;
    for (const auto* layer : {&_defaults, &_file, &_set})
        for (const auto& [k, v] : *layer) all.insert(k);
    return {all.begin(), all.end()};
}

}  // namespace zt
