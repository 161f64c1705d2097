/*
 * Pins down the text format of app scripts: source text or a file goes in, and out comes either a
 * Script with its list of typed commands or a false result with an error text. Script::parse is
 * fed string literals, while Script::load gets the path of a file written just before. The tests
 * share no state, and those that look into commands() first assert that a script came back.
 */
#include "platform/app/Script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TestSupport.h"

namespace zt {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ParsesEveryCommandWithItsArguments) {
    std::string error;
    auto script = Script::parse(
        "# a comment\n"
        "\n"
        "wait 1000\n"
        "  wait-screen MainMenu 2500  \n"
        "tap 10 20.5\n"
        "drag 1 2 3 4 250\n"
        "tap-text  Play Now \n"
        "tap-text \" OK \"\n"
        "shot menu/main.png\n"
        "expect-screen MainMenu\n"
        "quit\r\n",
        error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands();
    // Must stop here on a wrong count, since the checks below index up to c[8].
    ASSERT_EQ(c.size(), 9u);

    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].ms, 1000);
    EXPECT_EQ(c[0].line, 3);

    EXPECT_EQ(c[1].kind, Kind::WaitScreen);
    EXPECT_EQ(c[1].arg, "MainMenu");
    EXPECT_EQ(c[1].ms, 2500);
    EXPECT_EQ(c[1].text, "wait-screen MainMenu 2500");

    EXPECT_EQ(c[2].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(c[2].x1, 10);
    EXPECT_FLOAT_EQ(c[2].y1, 20.5f);

    EXPECT_EQ(c[3].kind, Kind::Drag);
    EXPECT_FLOAT_EQ(c[3].x1, 1);
    EXPECT_FLOAT_EQ(c[3].y1, 2);
    EXPECT_FLOAT_EQ(c[3].x2, 3);
    EXPECT_FLOAT_EQ(c[3].y2, 4);
    EXPECT_EQ(c[3].ms, 250);

    EXPECT_EQ(c[4].kind, Kind::TapText);
    EXPECT_EQ(c[4].arg, "Play Now");  // inner blanks kept, outer ones dropped
    EXPECT_EQ(c[5].arg, " OK ");      // quotes keep them

    EXPECT_EQ(c[6].kind, Kind::Shot);
    EXPECT_EQ(c[6].arg, "menu/main.png");
    EXPECT_EQ(c[7].kind, Kind::ExpectScreen);
    EXPECT_EQ(c[7].arg, "MainMenu");
    EXPECT_EQ(c[8].kind, Kind::Quit);
    EXPECT_EQ(c[8].line, 11);
}

// type and expect-text take the rest of the line as one argument, so inner blanks, the apostrophe
// and non-ASCII letters come through unchanged and in their own case. Key names are folded to
// lower case instead. Quotes are dropped but what they enclose is kept: one blank before "two" and
// two after it.
TEST(Script, TypingKeysAndExpectedTextsKeepTheirArguments) {
    std::string error;
    auto script = Script::parse("type  Zoë K \ntype \" two  \"\nkey Return\nkey backspace\nkey back\nexpect-text It's a Draw!\n",
                                error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].kind, Kind::Type);
    EXPECT_EQ(c[0].arg, "Zoë K");
    EXPECT_EQ(c[1].arg, " two  ");
    EXPECT_EQ(c[2].kind, Kind::Key);
    EXPECT_EQ(c[2].arg, "return") << "key names are not case-sensitive";
    EXPECT_EQ(c[3].arg, "backspace");
    EXPECT_EQ(c[4].arg, "back");
    EXPECT_EQ(c[5].kind, Kind::ExpectText);
    EXPECT_EQ(c[5].arg, "It's a Draw!");
}

TEST(Script, HelpListsEveryCommand) {
    const std::string help = Script::help();
    for (const char* usage : {"wait MS", "wait-screen NAME MS", "tap X Y", "drag X1 Y1 X2 Y2 MS", "tap-text TEXT",
                              "type TEXT", "key NAME", "expect-text TEXT", "shot FILE.png", "expect-screen NAME",
                              "quit"})
        EXPECT_NE(help.find(usage), std::string::npos) << usage;
    // Takes the names from keyNames(), so a new key fails here until help() mentions it. The usage
    // list above is written by hand and has to be extended for a new command.
    for (const auto& key : Script::keyNames()) EXPECT_NE(help.find(key), std::string::npos) << key;
}

TEST(Script, EmptyScriptHasNoCommands) {
    std::string error;
    auto script = Script::parse("\n# only comments\n   \n", error);
    // A script without commands is a success with an empty list, not an error.
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->commands().empty());
}

TEST(Script, BadLinesAreReportedWithTheirLineNumberAndText) {
    struct Case {
        const char* source;
        const char* expectedStart;
    };
    // One bad line refuses the whole script, even after a good one, as "wait 10" before "jump 3"
    // shows. Arguments that are missing, surplus or not numeric get the usage text; 1e999, too
    // large for a floating-point number, falls in that group. Readable but unacceptable values,
    // such as -5 or the key tab, get a reason of their own.
    const Case cases[] = {
        {"wait 10\njump 3\n", "line 2: jump 3: unknown command"},
        {"wait\n", "line 1: wait: expected wait MS"},
        {"wait soon\n", "line 1: wait soon: expected wait MS"},
        {"wait -5\n", "line 1: wait -5: a duration cannot be negative"},
        {"\n\ntap 1\n", "line 3: tap 1: expected tap X Y"},
        {"tap 1 2 3\n", "line 1: tap 1 2 3: expected tap X Y"},
        {"drag 1 2 3 4\n", "line 1: drag 1 2 3 4: expected drag X1 Y1 X2 Y2 MS"},
        {"wait-screen MainMenu\n", "line 1: wait-screen MainMenu: expected wait-screen NAME MS"},
        {"expect-screen\n", "line 1: expect-screen: expected expect-screen NAME"},
        {"expect-screen A B\n", "line 1: expect-screen A B: expected expect-screen NAME"},
        {"tap-text\n", "line 1: tap-text: expected tap-text TEXT"},
        {"shot\n", "line 1: shot: expected shot FILE.png"},
        {"shot dir/\n", "line 1: shot dir/: the shot needs a file name"},
        {"quit now\n", "line 1: quit now: expected quit"},
        {"tap 1e999 2\n", "line 1: tap 1e999 2: expected tap X Y"},
        {"type\n", "line 1: type: expected type TEXT"},
        {"key\n", "line 1: key: expected key NAME"},
        {"key tab\n", "line 1: key tab: unknown key \"tab\""},
        {"key return now\n", "line 1: key return now: expected key NAME"},
        {"expect-text\n", "line 1: expect-text: expected expect-text TEXT"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Script::parse(c.source, error)) << c.source;
        // rfind with position 0 can match only at the start, so this is a prefix test: the message
        // may go on after the expected part.
        EXPECT_EQ(error.rfind(c.expectedStart, 0), 0u) << "script: " << c.source << "error: " << error;
    }
}

TEST(Script, LoadReadsAFileAndReportsAMissingOne) {
    test::TempDir dir;
    auto file = dir.path() / "s.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // opens the file.
    std::ofstream(file) << "wait 5\nquit\n";
    std::string error;
    auto script = Script::load(file, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->commands().size(), 2u);

    EXPECT_FALSE(Script::load(dir.path() / "missing.txt", error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
}

}  // namespace
}  // namespace zt
