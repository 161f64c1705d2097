/*
 * Checks percent-encoding in its component and form variants, and the ordered list of names and
 * values that is written in the form variant.
 */
#include <gtest/gtest.h>

#include "platform/net/UrlVariables.h"
#include "platform/util/UrlEncoding.h"

namespace zt {
namespace {

TEST(UrlEncoding, ComponentAndFormVectors) {
    struct Case {
        std::string plain, component, form;
    } cases[] = {
        {"", "", ""},
        {"abcXYZ019-_.~", "abcXYZ019-_.~", "abcXYZ019-_.%7E"},
        {"a b", "a%20b", "a+b"},
        {"3,120|7,0", "3%2C120%7C7%2C0", "3%2C120%7C7%2C0"},
        {"x=1&y=2", "x%3D1%26y%3D2", "x%3D1%26y%3D2"},
        {"+/*", "%2B%2F%2A", "%2B%2F*"},
        {"\xc3\xa9", "%C3%A9", "%C3%A9"},
        {"Zm9v+Yg==", "Zm9v%2BYg%3D%3D", "Zm9v%2BYg%3D%3D"},
    };
    for (const auto& c : cases) {
        // The cases show three differences: a space becomes %20 or +, ~ stays or becomes %7E, and
        // * becomes %2A or stays.
        EXPECT_EQ(url::encodeComponent(c.plain), c.component) << c.plain;
        EXPECT_EQ(url::encodeForm(c.plain), c.form) << c.plain;
        EXPECT_EQ(url::decodeForm(c.form), c.plain) << c.form;
    }
}

TEST(UrlEncoding, BrokenPercentEscapesFailToDecode) {
    // %%41 fails because the first % is followed by %4, which is no hex pair.
    for (const char* bad : {"%", "%4", "%G1", "a%2", "%%41"}) EXPECT_FALSE(url::decodeForm(bad)) << bad;
    EXPECT_EQ(url::decodeForm("%4a%4A"), "JJ");
}

TEST(UrlVariables, EncodeKeepsOrderReplacesDuplicatesAndDecodesBack) {
    UrlVariables v{{"fbID", "Zm9v+Yg=="}, {"rank", "7"}, {"themeScores", ""}};
    // Replaces the value in place, so rank remains the second item.
    v.set("rank", "8");
    EXPECT_EQ(v.encode(), "fbID=Zm9v%2BYg%3D%3D&rank=8&themeScores=");
    auto back = UrlVariables::decode(v.encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->items(), v.items());
    EXPECT_FALSE(UrlVariables::decode("a=%zz"));
    // A name without = gets an empty value, and the empty piece between the two & is no error.
    EXPECT_EQ(UrlVariables::decode("a&&b=1")->get("a"), "");
}

}  // namespace
}  // namespace zt
