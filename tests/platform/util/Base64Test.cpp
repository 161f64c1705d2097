/*
 * Checks base64 encoding and decoding against known pairs, by round trips and with malformed text,
 * which must decode to an empty optional.
 */
#include <gtest/gtest.h>

#include "platform/util/Base64.h"

namespace zt {
namespace {

TEST(Base64, StandardVectors) {
    // RFC 4648, section 10, plus the two characters beyond the letters.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},     {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(base64::encode(plain), coded);
        EXPECT_EQ(base64::decode(coded), plain) << coded;
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    // 37 leaves 1 when divided by 3, so lengths 0, 37 and 74 end with none, two and one padding
    // characters.
    for (std::size_t len = 0; len <= all.size(); len += 37)
        EXPECT_EQ(base64::decode(base64::encode(all.substr(0, len))), all.substr(0, len));
}

TEST(Base64, MalformedTextIsReportedAsFailure) {
    // Zh== and Zm9= have the right length but set bits in the unused tail of the last letter; -
    // and _ belong to the URL alphabet.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v!", "Zm 9", "Zg==Zg==", "=Zg=", "Zm=v", "Zh==", "Zm9=",
                            "Zm8-", "Zm8_"}) {
        EXPECT_FALSE(base64::decode(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace zt
