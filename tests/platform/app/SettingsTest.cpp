/*
 * Checks how a setting gets its value from stacked layers: built-in defaults, then a JSON file,
 * then environment variables, then values set in code, each overriding the ones before. Input that
 * cannot be read must leave the lower layers in force. The last two tests check the game's own
 * table of defaults, as a table and as JSON text. Environment variables and the log hook are
 * process-wide, so the tests that use them also take them away again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>

#include "game/SettingsDefaults.h"
#include "platform/app/Settings.h"
#include "platform/util/Log.h"
#include "support/TestSupport.h"

namespace zt {
namespace {

void writeFile(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// Holds an environment variable for one scope. The constructor overwrites an existing value, and
// the destructor removes the variable instead of putting an earlier value back.
struct EnvVar {
    std::string name;
    EnvVar(std::string n, const char* value) : name(std::move(n)) { setenv(name.c_str(), value, 1); }
    ~EnvVar() { unsetenv(name.c_str()); }
};

TEST(Settings, LaterLayersWinDefaultsFileEnvironmentSet) {
    test::TempDir dir;
    writeFile(dir.path() / "settings.json", R"({"a": "file", "b": "file", "c": "file", "n": 12})");
    Settings s({{"a", "default"}, {"b", "default"}, {"c", "default"}, {"d", "default"}});
    ASSERT_TRUE(s.loadFile((dir.path() / "settings.json").string()));
    EnvVar envB("ZT_SETTING_B", "env");
    EnvVar envC("ZT_SETTING_C", "env");
    s.set("c", "set");
    EXPECT_EQ(s.get("d"), "default");
    EXPECT_EQ(s.get("a"), "file");
    EXPECT_EQ(s.get("b"), "env");
    EXPECT_EQ(s.get("c"), "set");
    EXPECT_EQ(s.getInt("n"), 12);  // a number in the file counts as its text
    // unset removes only the value set in code, so the next layer down shows through: "env", not
    // the "file" beneath it.
    s.unset("c");
    EXPECT_EQ(s.get("c"), "env");
    EXPECT_FALSE(s.has("unknown"));
    // get answers an unknown key with an empty string, the same as a setting that is empty, so has
    // is needed to tell them apart.
    EXPECT_EQ(s.get("unknown"), "");
}

TEST(Settings, EnvironmentNameIsTheKeyUpperCased) {
    EXPECT_EQ(Settings::environmentName("scramblerKey"), "ZT_SETTING_SCRAMBLERKEY");
    Settings s({{"socialBackend", "none"}});
    // The variable appears after the Settings object was built and still wins, so the environment
    // has to be consulted at lookup time.
    EnvVar env("ZT_SETTING_SOCIALBACKEND", "dev");
    EXPECT_EQ(s.get("socialBackend"), "dev");
}

TEST(Settings, MissingOrBrokenFileKeepsDefaultsWithATraceLine) {
    test::TempDir dir;
    std::vector<std::string> lines;
    // The hook refers to the local vector, so it has to be removed before the vector goes away.
    log::setHook([&](const std::string& l) { lines.push_back(l); });
    // The array and the string are valid JSON, but the top level must be an object, so they are
    // refused like the cut-off and the empty text.
    const char* broken[] = {"{\"server\": ", "[\"server\", \"x\"]", "\"just text\"", ""};
    for (const char* text : broken) {
        Settings s({{"server", ""}, {"k", "v"}});
        writeFile(dir.path() / "s.json", text);
        lines.clear();
        EXPECT_FALSE(s.loadFile((dir.path() / "s.json").string())) << text;
        EXPECT_EQ(s.get("server"), "");
        EXPECT_EQ(s.get("k"), "v");
        EXPECT_FALSE(lines.empty()) << text;
    }
    Settings s({{"k", "v"}});
    lines.clear();
    EXPECT_FALSE(s.loadFile((dir.path() / "absent.json").string()));
    EXPECT_EQ(s.get("k"), "v");
    EXPECT_FALSE(lines.empty());
    // A member that is no text is skipped; the others are taken.
    ASSERT_TRUE(s.loadText(R"({"k": {"nested": 1}, "x": "y"})"));
    EXPECT_EQ(s.get("k"), "v");
    EXPECT_EQ(s.get("x"), "y");
    log::setHook(nullptr);
}

TEST(Settings, NumbersAndYesNoValuesFallBackWhenUnreadable) {
    // A number must fill the whole value: "4x" gives the fallback 7, not 4. "junk" is asked with
    // both fallbacks to prove that the answer comes from the fallback.
    Settings s({{"i", "42"}, {"neg", "-3"}, {"bad", "4x"}, {"t", "true"}, {"one", "1"}, {"off", "off"}, {"junk", "maybe"}});
    EXPECT_EQ(s.getInt("i"), 42);
    EXPECT_EQ(s.getInt("neg"), -3);
    EXPECT_EQ(s.getInt("bad", 7), 7);
    EXPECT_EQ(s.getInt("none", 5), 5);
    EXPECT_TRUE(s.getBool("t"));
    EXPECT_TRUE(s.getBool("one"));
    EXPECT_FALSE(s.getBool("off", true));
    EXPECT_TRUE(s.getBool("junk", true));
    EXPECT_FALSE(s.getBool("junk", false));
}

TEST(SettingsDefaults, TableNamesEverySettingOnceWithSafeDefaults) {
    const auto& table = game::settingsDefaults();
    std::set<std::string> keys;
    for (const auto& [k, v] : table) EXPECT_TRUE(keys.insert(k).second) << "twice: " << k;
    for (const char* k : {"server", "scramblerKey", "socialAppId", "leaderboardIdIos", "leaderboardIdOther",
                          "supportAddress", "shareLink", "siteLink", "sharePictureLink", "notificationDisplayName",
                          "devIdentity", "socialBackend", "devDialogOutcome", "devPhotoPostOutcome",
                          "devMicroblogOutcome"})
        EXPECT_TRUE(keys.count(k)) << k;
    Settings s(table);
    EXPECT_EQ(s.get("server"), "");  // offline unless told otherwise
    EXPECT_EQ(s.get("socialBackend"), "none");
    EXPECT_EQ(s.get("scramblerKey"), "mirvak417");
    EXPECT_TRUE(std::regex_match(s.get("scramblerKey"), std::regex("[a-z]{6}[0-9]{3}")));
}

TEST(SettingsDefaults, PackagedFileTextReadsBackAsTheSameTable) {
    Settings fromFile;
    ASSERT_TRUE(fromFile.loadText(game::settingsDefaultsJson()));
    for (const auto& [k, v] : game::settingsDefaults()) EXPECT_EQ(fromFile.get(k), v) << k;
    // Needed besides the loop: a key lost from the JSON reads as "", which would pass unnoticed
    // where the default is empty too. The count also catches extra keys.
    EXPECT_EQ(fromFile.keys().size(), game::settingsDefaults().size());
}

}  // namespace
}  // namespace zt
