#pragma once
// The store of settings: text values by key, in four layers, the later
// winning over the earlier:
//   1. the table of defaults (given by the game),
//   2. the packaged settings file (a JSON object of key -> text),
//   3. the environment: ZT_SETTING_<KEY> with the key upper-cased
//      ("scramblerKey" -> ZT_SETTING_SCRAMBLERKEY),
//   4. values set by the program (the command line: "--server URL" sets "server").
// It knows keys and values, not what they mean. Values are never traced:
// some of them are keys.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt {

class Settings {
public:
    using Table = std::vector<std::pair<std::string, std::string>>;

    Settings() = default;
    explicit Settings(const Table& defaults) { setDefaults(defaults); }
    Settings(std::initializer_list<Table::value_type> defaults) { setDefaults(Table(defaults)); }

    // The one store of the running game (filled by main, read by the game).
    static Settings& global();

    void setDefaults(const Table& defaults);
    // Reads the settings file. A missing or broken file (not JSON, not an
    // object) leaves the file layer empty, with a trace line, and returns
    // false; a member that is no text, number or Boolean is skipped.
    bool loadFile(const std::string& path);
    // Same, from the file's text.
    bool loadText(std::string_view text, std::string_view origin = "settings text");

    void set(const std::string& key, std::string value);
    // Removes a value set by the program (the lower layers show again).
    void unset(const std::string& key);

    bool has(const std::string& key) const;
    // The value, or "" for an unknown key.
    std::string get(const std::string& key) const;
    std::optional<std::string> find(const std::string& key) const;
    // A decimal whole number; `fallback` (with a trace line) when unreadable.
    long long getInt(const std::string& key, long long fallback = 0) const;
    // "true"/"1"/"yes"/"on" or "false"/"0"/"no"/"off"/""; else `fallback`
    // with a trace line.
    bool getBool(const std::string& key, bool fallback = false) const;

    // Every key that some layer (or the environment, for known keys) names.
    std::vector<std::string> keys() const;

    static std::string environmentName(std::string_view key);

private:
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _file;
    std::map<std::string, std::string> _set;
};

}  // namespace zt
