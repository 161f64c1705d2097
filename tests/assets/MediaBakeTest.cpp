// The asset build is reproducible: baking fonts, sounds, particles, content
// and settings again gives exactly the bytes of the packaged tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "assets/MediaAssets.h"
#include "support/TestSupport.h"

#if __has_include("SettingsDefaults.h")
#include <nlohmann/json.hpp>

#include "SettingsDefaults.h"
#endif

namespace zt::test {
namespace {

// Bakes into an empty temporary folder and compares each file written there with the packaged file
// at the same relative path. The comparison runs from the new files to the packaged ones, so a
// packaged file that is no longer baked goes unnoticed.
TEST(MediaBake, BakingAgainGivesThePackagedBytes) {
#ifndef ZT_ASSETBAKE_BINARY
    GTEST_SKIP() << "the asset build is not part of this build";
#else
    TempDir out;
    const std::string cmd = std::string("\"") + ZT_ASSETBAKE_BINARY + "\" --src \"" + ZT_ASSETBAKE_SOURCE_DIR +
                            "\" --out \"" + out.path().string() +
                            "\" --only fonts,sounds,particles,content,settings > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::set<std::string> folders;
    for (const auto& f : std::filesystem::recursive_directory_iterator(out.path())) {
        if (!f.is_regular_file()) continue;
        const auto rel = std::filesystem::relative(f.path(), out.path());
        EXPECT_EQ(fileBytes(f.path()), fileBytes(assetsDir() / rel)) << rel.string() << " differs between bakes";
        // Takes the first part of the path, so "fonts/a.ttf" gives "fonts", while settings.json at
        // the top gives its own name.
        folders.insert(rel.begin()->string());
    }
    // "textures" belongs here although no textures are asked for, because the bitmap fonts are
    // kept under it.
    EXPECT_EQ(folders, (std::set<std::string>{"db", "fonts", "particles", "settings.json", "sounds", "textures"}));
    EXPECT_FALSE(std::filesystem::exists(out.path() / "db" / "main.db.scratch")) << "no scratch files are left";
#endif
}

#if __has_include("SettingsDefaults.h")
TEST(MediaBake, SettingsFileHoldsEveryDefault) {
    // With exceptions turned off, bad JSON gives a discarded value, which is_object() rejects.
    const auto parsed = nlohmann::json::parse(fileBytes(assetsDir() / "settings.json"), nullptr, false);
    ASSERT_TRUE(parsed.is_object());
    // Equal sizes, together with the key check below, also rule out extra keys in the file.
    EXPECT_EQ(parsed.size(), game::settingsDefaults().size());
    for (const auto& [key, value] : game::settingsDefaults()) {
        ASSERT_TRUE(parsed.contains(key)) << key;
        EXPECT_EQ(parsed[key], value) << key;
    }
}
#endif

}  // namespace
}  // namespace zt::test
