#include <gtest/gtest.h>

#include "utils/PercentEncoding.h"

namespace zt::game {
namespace {

TEST(PercentEncodingTest, EscapesLikeTheClassicScriptFunction) {
    std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"AZaz09@*_+-./", "AZaz09@*_+-./"},
        {"Name a fruit", "Name%20a%20fruit"},
        {"A|40,B|30", "A%7C40%2CB%7C30"},
        {"100%", "100%25"},
        {"caf\u00e9", "caf%E9"},           // below 256: two digits
        {"\u20ac5", "%u20AC5"},            // above 255: %u and four digits
        {"\U0001F600", "%uD83D%uDE00"},    // one code unit each
        {"'\"~!#$&=?", "%27%22%7E%21%23%24%26%3D%3F"},
    };
    for (auto& [plain, coded] : vectors) {
        EXPECT_EQ(PercentEncoding::escape(plain), coded) << plain;
        EXPECT_EQ(PercentEncoding::unescape(coded), plain) << coded;
    }
}

TEST(PercentEncodingTest, UnescapeKeepsWhatIsNotAnEscape) {
    std::pair<std::string, std::string> vectors[] = {
        {"no escapes here", "no escapes here"},
        {"%", "%"},
        {"50%", "50%"},
        {"%zz", "%zz"},
        {"%4", "%4"},
        {"%u12", "%u12"},       // too few digits for %u: kept
        {"%u12G4", "%u12G4"},
        {"%u0041", "A"},
        {"%e9t%E9", "\u00e9t\u00e9"},  // either case of hex digits
        {"%C3%A9", "\u00c3\u00a9"},    // code units, not UTF-8 bytes
        {"a+b", "a+b"},                // a plus stays a plus
        {"Gr\u00fc%DFe", "Gr\u00fc\u00dfe"},  // literal non-ASCII is kept
    };
    for (auto& [coded, plain] : vectors) EXPECT_EQ(PercentEncoding::unescape(coded), plain) << coded;
}

TEST(PercentEncodingTest, LoneSurrogatesBecomeTheReplacementCharacter) {
    EXPECT_EQ(PercentEncoding::unescape("%uD83D"), "\uFFFD");
    EXPECT_EQ(PercentEncoding::unescape("%uDE00x"), "\uFFFDx");
    EXPECT_EQ(PercentEncoding::unescape("%uD83Dx%uDE00"), "\uFFFDx\uFFFD");
    EXPECT_EQ(PercentEncoding::unescape("%uD83D%uDE00"), "\U0001F600");
}

TEST(PercentEncodingTest, EscapeThenUnescapeGivesTheTextBack) {
    for (std::string t : {"What do people pack for a beach holiday?", "Sun cream|38,Towel|22",
                          "\u00bfQu\u00e9 tal? \u65e5\u672c \U0001F3D6", "%41 stays literal"})
        EXPECT_EQ(PercentEncoding::unescape(PercentEncoding::escape(t)), t);
}

TEST(PercentEncodingTest, ATextIsEscapedOnlyWhenDecodingAndEncodingGiveItBack) {
    std::pair<std::string, bool> cases[] = {
        {"", true},
        {"Name%20a%20fruit", true},
        {"Caf%E9%2C%u20AC", true},
        {"%00%7F%80%FF", true},
        {"Caf%e9", false},       // lower-case hex: written back upper-case
        {"%41", false},          // an escaped letter: written back bare
        {"%u00E9", false},       // below 256: written back as %E9
        {"%u20ac", false},
        {"a b", false},          // a blank needs its escape
        {"50%", false},          // a lone per-cent sign becomes %25
        {"%4", false},
        {"%u12", false},
        {"Gr\u00fc", false},     // literal non-ASCII
        {"%uD83D", false},       // a lone surrogate becomes U+FFFD
    };
    for (auto& [text, escaped] : cases) {
        EXPECT_EQ(PercentEncoding::isEscaped(text), escaped) << text;
        EXPECT_EQ(PercentEncoding::escape(PercentEncoding::unescape(text)) == text, escaped) << text;
    }
    // Whatever escape writes (one code unit at a time) counts as escaped.
    for (std::string t : {"What do people pack?", "Sun cream|38,Towel|22", "\u00bfQu\u00e9 tal? \u65e5\u672c", "%41"})
        EXPECT_TRUE(PercentEncoding::isEscaped(PercentEncoding::escape(t))) << t;
}

}  // namespace
}  // namespace zt::game
