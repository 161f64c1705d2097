/*
 * Checks JSON parsing that reports broken text through an empty optional, and getters that return
 * a fallback instead of failing when a member is missing or of an unsuitable kind.
 */
#include <gtest/gtest.h>

#include "platform/util/Json.h"

namespace zt {
namespace {

TEST(JsonParse, BrokenTextsGiveNothingInsteadOfThrowing) {
    for (const char* text : {"", "   ", "{", "[1,2", "{\"a\":}", "nul", "'single'", "{\"a\":1}}", "\xff\xfe"}) {
        EXPECT_FALSE(json::parse(text).has_value()) << text;
    }
}

TEST(JsonParse, ListsObjectsAndScalarsParse) {
    auto list = json::parse(R"([{"id": 3, "title": "Food%20%26%20Drink"}])");
    // list is tested first, as is_array() needs a parsed value.
    ASSERT_TRUE(list && list->is_array());
    // Percent escapes mean nothing in JSON and come back untouched.
    EXPECT_EQ(json::getString((*list)[0], "title"), "Food%20%26%20Drink");
    auto number = json::parse("42");
    ASSERT_TRUE(number);
    EXPECT_EQ(json::toInt(*number), 42);
}

TEST(JsonGetters, NumbersComeAsJsonNumbersOrDecimalTexts) {
    auto o = *json::parse(R"({"a": 7, "b": "12", "c": "3.9", "d": -2.7, "e": "x", "f": null,
                              "g": " 5 ", "h": 3000000000, "i": "", "j": true})");
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"a", 7},  {"b", 12}, {"c", 3},  {"d", -2}, {"e", -1}, {"f", -1},
                 {"g", 5},  {"h", -1}, {"i", -1}, {"j", -1}, {"missing", -1}};
    // Fractions are cut towards zero (3.9 to 3, -2.7 to -2), and 3000000000 is above the 32-bit
    // maximum of 2147483647. No usable entry equals -1, so a -1 here means the fallback.
    for (const auto& c : cases) EXPECT_EQ(json::getInt(o, c.key, -1), c.expected) << c.key;
}

TEST(JsonGetters, TextsAndBooleansFallBackOnOtherKinds) {
    auto o = *json::parse(R"({"s": "hi", "n": 5, "t": true, "ts": "true", "z": 0, "o": {}, "arr": []})");
    EXPECT_EQ(json::getString(o, "s"), "hi");
    EXPECT_EQ(json::getString(o, "n"), "5");
    EXPECT_EQ(json::getString(o, "o", "dflt"), "dflt");
    EXPECT_EQ(json::getString(o, "missing", "dflt"), "dflt");
    EXPECT_TRUE(json::getBool(o, "t"));
    EXPECT_TRUE(json::getBool(o, "ts"));
    // A default of true shows that the 0 itself was read as false; for the array it is the default
    // that comes back.
    EXPECT_FALSE(json::getBool(o, "z", true));
    EXPECT_TRUE(json::getBool(o, "arr", true));
    // Getters on something that is no object never throw.
    auto list = *json::parse("[1]");
    EXPECT_EQ(json::getInt(list, "a", 9), 9);
    EXPECT_EQ(json::member(list, "a"), nullptr);
}

}  // namespace
}  // namespace zt
