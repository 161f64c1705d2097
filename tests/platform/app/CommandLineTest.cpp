/*
 * Feeds argument lists to CommandLine and checks what ends up in AppOptions or which error text
 * comes back. AppOptions registers its options on the parser through addTo, and parse then writes
 * the values into that same object. Other code can register more options on the same parser, and
 * the usage text is built from what was registered. An empty result means success, so the
 * assertions read the other way round.
 */
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"

namespace zt {
namespace {

// Returns nothing on success and the reason on failure. The parser holds on to o between addTo and
// parse, so o has to outlive it.
std::optional<std::string> parseInto(AppOptions& o, std::vector<std::string> args) {
    CommandLine cmd;
    o.addTo(cmd);
    return cmd.parse(args);
}

TEST(CommandLine, DefaultsDescribeTheReferenceRetinaScreen) {
    AppOptions o;
    ASSERT_FALSE(parseInto(o, {}));
    EXPECT_EQ(o.width, 960);
    EXPECT_EQ(o.height, 640);
    EXPECT_EQ(o.dpi, 326);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.virtualTime);
    EXPECT_TRUE(o.script.empty());
    EXPECT_TRUE(o.server.empty());
    EXPECT_TRUE(o.statsFile.empty()) << "no statistics unless asked for";
}

TEST(CommandLine, EveryAppOptionIsRead) {
    AppOptions o;
    // Mixes both spellings, a value as the next argument and a value after an equals sign.
    auto err = parseInto(o, {"--size", "480x320", "--dpi=163", "--data-dir", "/tmp/d", "--assets", "a",
                             "--headless", "--virtual-time", "--script", "s.txt", "--shot-dir", "out",
                             "--server", "http://127.0.0.1:8080", "--stats", "frames.tsv", "--help"});
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(o.width, 480);
    EXPECT_EQ(o.height, 320);
    EXPECT_EQ(o.dpi, 163);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.virtualTime);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.shotDir, "out");
    EXPECT_EQ(o.server, "http://127.0.0.1:8080");
    EXPECT_EQ(o.statsFile, "frames.tsv");
    EXPECT_TRUE(o.help);
}

// The expected text is only the start of the message, since rfind with position 0 matches nowhere
// else. The numbers need range checks as well as parsing: "nan" reads as a number for many
// parsers, and 0 and 99999 are well formed but refused.
TEST(CommandLine, WrongArgumentsAreRejectedWithAReasonAndLeaveDefaults) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--size"}, "--size needs a value WxH"},
        {{"--size", "480"}, "--size: expected WxH"},
        {{"--size", "0x320"}, "--size: expected WxH"},
        {{"--size", "480x320x2"}, "--size: expected WxH"},
        {{"--size", "99999x10"}, "--size: expected WxH"},
        {{"--dpi", "many"}, "--dpi: expected a density"},
        {{"--dpi", "0"}, "--dpi: expected a density"},
        {{"--dpi", "nan"}, "--dpi: expected a density"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--script", ""}, "--script: needs a folder or file"},
        {{"--stats"}, "--stats needs a value FILE"},
        {{"--stats", ""}, "--stats: needs a folder or file"},
    };
    for (const auto& c : cases) {
        // Fresh options for each case, so a value that slipped through would show against the
        // defaults.
        AppOptions o;
        auto err = parseInto(o, c.args);
        ASSERT_TRUE(err) << c.args[0];
        EXPECT_EQ(err->rfind(c.expected, 0), 0u) << *err;
        EXPECT_EQ(o.width, 960);
        EXPECT_EQ(o.dpi, 326);
    }
}

TEST(CommandLine, LaterFeaturesAddTheirOwnOptionsAndHelpListsThemAll) {
    AppOptions o;
    CommandLine cmd;
    o.addTo(cmd);
    std::string mode;
    bool dev = false;
    // A value handler reports its own verdict, and returning ok() accepts the value. A flag has
    // nothing to refuse.
    cmd.addOption("--mode", "NAME", "start in a mode", [&](const std::string& v) {
        mode = v;
        return CommandLine::ok();
    });
    cmd.addFlag("--dev", "development identity", [&] { dev = true; });

    ASSERT_FALSE(cmd.parse({"--mode", "survey", "--dev", "--size", "800x600"}));
    EXPECT_EQ(mode, "survey");
    EXPECT_TRUE(dev);
    EXPECT_EQ(o.width, 800);

    std::string help = cmd.usage("zentorra");
    for (const char* name : {"--size WxH", "--dpi N", "--data-dir DIR", "--assets DIR", "--headless",
                             "--virtual-time", "--script FILE", "--shot-dir DIR", "--server URL", "--stats FILE", "--help",
                             "--mode NAME", "--dev"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace zt
