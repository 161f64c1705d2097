/*
 * Pins down the text scrambling: every UTF-8 byte is XORed with the key byte at its position, the
 * key repeating, and the result is written as Base64. Since both steps can be undone with the same
 * key, one group of tests goes there and back, another compares against fixed results, and the
 * last feeds input that cannot be decoded.
 */
#include <gtest/gtest.h>

#include "platform/util/Base64.h"
#include "utils/Encode.h"

namespace zt::game {
namespace {

class EncodeTest : public ::testing::Test {
protected:
    // The key is static state of `Encode`, so it is set before each test. The fixed results below
    // hold for this key only.
    void SetUp() override { Encode::setKey("mirvak417"); }
};

TEST_F(EncodeTest, RoundTripsEveryText) {
    for (std::string text : {"", "0", "5000", "true", "1700000000000", "Grüße aus Köln", "日本語のテキスト",
                             "emoji 😀 and ü", "0123456789abcdefghij"}) {
        std::string scrambled = Encode::encode(text);
        EXPECT_EQ(Encode::decode(scrambled), text) << text;
        EXPECT_EQ(Encode::encode(text), scrambled) << "deterministic";
    }
}

TEST_F(EncodeTest, EmptyTextStaysEmpty) {
    EXPECT_EQ(Encode::encode(""), "");
    EXPECT_EQ(Encode::decode(""), "");
}

TEST_F(EncodeTest, CombinesEachByteWithTheKeyByteAtItsPositionModuloNine) {
    // Ten equal bytes: the tenth is combined with the first key byte again,
    // and a character of two bytes takes two key bytes.
    std::string text = "aaaaaaaaaaé";
    // Undoing just the Base64 step lays bare the XORed bytes, so the key's use can be checked
    // without relying on `decode`.
    auto bytes = zt::base64::decode(Encode::encode(text));
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), text.size());
    const std::string key = "mirvak417";
    for (std::size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>((*bytes)[i]), static_cast<unsigned char>(text[i] ^ key[i % 9])) << i;
    EXPECT_EQ((*bytes)[9], (*bytes)[0]);
}

TEST_F(EncodeTest, KnownScrambledForm) {
    // "0" XOR 'm' = 0x5D, Base64 "XQ=="; "true" -> 0x19 0x1B 0x07 0x13.
    EXPECT_EQ(Encode::encode("0"), "XQ==");
    // Byte by byte: 't' 0x74 ^ 'm' 0x6D = 0x19, and 'e' 0x65 ^ 'v' 0x76 = 0x13.
    EXPECT_EQ(Encode::encode("true"), "GRsHEw==");
}

TEST_F(EncodeTest, UnreadableInputGivesNothing) {
    struct Case {
        const char* input;
        const char* why;
    } cases[] = {
        {"not base64!", "characters outside the alphabet"},
        {"XQ=", "length not a multiple of four"},
        {"X===", "too much padding"},
        {"XQ==XQ==", "padding before the end"},
        {"/w==", "0xFF ^ 'm' = 0x92: a lone continuation byte"},
    };
    for (auto& c : cases) {
        // `tryDecode` reports the failure, whereas `decode` turns it into an empty text, which
        // looks the same as a decoded empty text.
        EXPECT_FALSE(Encode::tryDecode(c.input)) << c.why;
        EXPECT_EQ(Encode::decode(c.input), "") << c.why;
    }
}

}  // namespace
}  // namespace zt::game
