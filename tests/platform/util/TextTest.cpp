#include "platform/util/Text.h"

#include <gtest/gtest.h>

namespace zt::text {
namespace {

TEST(TextUpperCase, MapsLatinLettersThroughTheTable) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"hello world 123!", "HELLO WORLD 123!"},
        {"é", "É"},
        {"crème brûlée", "CRÈME BRÛLÉE"},
        {"ÿ", "Ÿ"},                      // the one Latin-1 letter whose capital is in Extended-A
        {"straße", "STRAßE"},            // sharp s stays: the answer keeps its length
        {"µ÷×", "µ÷×"},                  // not letters with a Latin capital
        {"ąćęłńśźż", "ĄĆĘŁŃŚŹŻ"},        // Latin Extended-A, even/odd pairs both ways
        {"ĳ ŀ ŉ ĸ", "Ĳ Ŀ ŉ ĸ"},          // ŉ and ĸ have no capital
        {"ıſ", "IS"},                    // dotless i and long s
        {"Привет ΑΒγ 日本", "Привет ΑΒγ 日本"},  // outside the table: untouched
        {"ALREADY UPPER", "ALREADY UPPER"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(toUpper(c.in), c.out) << c.in;
}

TEST(TextUpperCase, LowerCaseIsTheInverseOnCapitals) {
    for (char32_t c = 0x41; c <= 0x17F; ++c) {
        char32_t up = toUpper(c);
        if (up != c) {
            EXPECT_EQ(toUpper(toLower(up)), up) << std::hex << uint32_t(c);
        }
    }
    EXPECT_EQ(toLower("ÀÉÎÕÜ Ÿ İ"), "àéîõü ÿ i");
}

TEST(TextUpperCase, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(toUpper(std::string("a\xFF" "b")), "A\xEF\xBF\xBD" "B");
    EXPECT_EQ(toUpper(std::string("\xC3")), "\xEF\xBF\xBD");  // truncated é
}

TEST(TextCompare, IgnoresCaseOfLatinLetters) {
    EXPECT_TRUE(equalsIgnoreCase("Play Again", "PLAY AGAIN"));
    EXPECT_TRUE(equalsIgnoreCase("crème", "CRÈME"));
    EXPECT_FALSE(equalsIgnoreCase("Play", "Play "));
    EXPECT_FALSE(equalsIgnoreCase("straße", "STRASSE"));
    EXPECT_LT(compareIgnoreCase("apple", "BANANA"), 0);
    EXPECT_GT(compareIgnoreCase("Zebra", "apple"), 0);
    EXPECT_LT(compareIgnoreCase("ab", "ABC"), 0);
    EXPECT_EQ(compareIgnoreCase("", ""), 0);
}

TEST(TextUtf8, DecodesValidAndRejectsMalformedSequences) {
    EXPECT_EQ(decodeUtf8("aé€😀"), (std::u32string{U'a', U'é', U'€', U'😀'}));
    struct Case {
        std::string bytes;
        std::size_t codePoints;
    } bad[] = {
        {"\xC0\xAF", 2},          // overlong '/': each byte replaced
        {"\xED\xA0\x80", 3},      // a surrogate encoded in UTF-8
        {"\xF4\x90\x80\x80", 4},  // above U+10FFFF
        {"\xE2\x82", 2},          // truncated
        {"\x80", 1},              // lone continuation byte
    };
    for (const auto& c : bad) {
        auto cps = decodeUtf8(c.bytes);
        EXPECT_EQ(cps.size(), c.codePoints);
        for (char32_t cp : cps) EXPECT_EQ(cp, kReplacement);
    }
}

TEST(TextUtf8, RoundTripsThroughUtf16IncludingSurrogatePairs) {
    std::string s = "Zoë 😀 日本";
    auto u16 = utf8ToUtf16(s);
    EXPECT_EQ(u16.size(), 9u);  // the emoji takes two units
    EXPECT_EQ(utf16ToUtf8(u16), s);
    std::u16string lone = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    EXPECT_EQ(utf16ToUtf8(lone), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(TextUtf8, CountsAndCutsByCodePoint) {
    EXPECT_EQ(length("crème 😀"), 7u);
    EXPECT_EQ(substr("crème brûlée", 0, 5), "crème");
    EXPECT_EQ(substr("crème brûlée", 6), "brûlée");
    EXPECT_EQ(substr("abc", 5, 2), "");
    EXPECT_EQ(substr("abc", 1, 100), "bc");
}

}  // namespace
}  // namespace zt::text
