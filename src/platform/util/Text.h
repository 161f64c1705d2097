#pragma once
// Text helpers: UTF-8 and UTF-16 conversion, code-point access, and the
// upper-casing that answer tiles and bars use.
//
// Upper- and lower-casing go through a small table for Latin letters (ASCII,
// Latin-1 Supplement, Latin Extended-A), never through the C locale, so the
// result is the same on every device. Letters outside that range are left as
// they are. The German sharp s stays "ß": turning it into "SS" would change
// the length of an answer (tiles count letters), and the capital form U+1E9E
// is missing from most fonts.
#include <string>
#include <string_view>
#include <vector>

namespace zt::text {

// Replacement for bytes that are not valid UTF-8 and for unpaired surrogates.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8 into code points; every invalid or truncated sequence
// (overlong forms and surrogates included) becomes one U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
// Appends the UTF-8 form of one code point (invalid ones as U+FFFD).
void appendUtf8(std::string& out, char32_t c);
std::string encodeUtf8(std::u32string_view codePoints);

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// Number of code points.
std::size_t length(std::string_view utf8);
// Up to `count` code points from code point `start` (clamped to the text).
std::string substr(std::string_view utf8, std::size_t start, std::size_t count = std::string::npos);

char32_t toUpper(char32_t c);
char32_t toLower(char32_t c);
std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);

// Case-insensitive comparison by the same table (code point by code point).
int compareIgnoreCase(std::string_view a, std::string_view b);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// True for the characters a line may break at (space, tab).
bool isBreakSpace(char32_t c);

}  // namespace zt::text
